#version 330 compatibility
// Particle spheres, Phong shading: position and normal interpolated, the light summed per
// fragment with the colours of the particle's row of the colour table. With sphereImpostor set
// each instance is a square facing the eye just in front of its sphere (centre and radius in
// spherePlace), which the fragment stage ray-casts.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

layout(location = 1) in vec2 colorCurveST;
layout(location = 2) in float filterAlpha;
layout(location = 3) in int paramBit;
layout(location = 4) in vec4 spherePlace;

uniform int sphereImpostor;
uniform sampler2D textureColorCurve;

out vec3 vEyePosIn;
out vec3 vNormal;
out vec2 vTexCoord;
out vec2 vST;
out float vAlpha;
flat out int vBits;
flat out vec4 vSphere;
// The particle's four rows of the colour table (emission with alpha, diffuse, specular,
// ambient), alike over the sphere: read once per vertex rather than per fragment.
flat out vec4 vRow0;
flat out vec3 vRow1;
flat out vec3 vRow2;
flat out vec3 vRow3;

const vec4 kCulled = vec4(0.0, 0.0, 2.0, 1.0);

// The square that covers the sphere's outline: the tangent cone from the eye cut by the plane
// that touches the sphere's near side (in an orthographic view the sphere's own square).
void Square(vec3 C, float r, out vec3 corners[4], out vec3 nearest, out bool ok)
{
    bool ortho = gl_ProjectionMatrix[2][3] == 0.0;
    vec3 w = vec3(0.0, 0.0, 1.0);
    float halfSize = r;
    ok = true;
    if (!ortho) {
        float d = length(C);
        // The eye inside the sphere sees its back faces only, which are culled.
        ok = d > r * 1.0001;
        w = -C / max(d, 1e-30);
        halfSize = ok ? r * (d - r) / sqrt(d * d - r * r) : 0.0;
    }
    vec3 u = normalize(cross(abs(w.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), w));
    vec3 v = cross(w, u);
    nearest = C + w * r;
    corners[0] = nearest + (-u - v) * halfSize;
    corners[1] = nearest + (u - v) * halfSize;
    corners[2] = nearest + (u + v) * halfSize;
    corners[3] = nearest + (-u + v) * halfSize;
}

void Impostor()
{
    vec4 c = gl_ModelViewMatrix * vec4(spherePlace.xyz, 1.0);
    vec3 C = c.xyz / c.w;
    float r = abs(spherePlace.w) * length(gl_ModelViewMatrix[0].xyz);
    vec3 corners[4];
    vec3 nearest;
    bool ok;
    Square(C, r, corners, nearest, ok);
    // A triangle strip: lower left, lower right, upper left, upper right.
    int k = gl_VertexID & 3;
    vec3 P = corners[k < 2 ? k : 5 - k];
    vSphere = vec4(C, r);
    vEyePosIn = P;
    vNormal = nearest - C;
    vTexCoord = vec2(0.0);
#ifndef HV_LEAN
    gl_ClipVertex = vec4(P, 1.0);
#endif
    gl_Position = ok ? gl_ProjectionMatrix * vec4(P, 1.0) : kCulled;
    gl_FrontColor = gl_Color;
}

void main()
{
    if (sphereImpostor != 0) {
        Impostor();
    } else {
        HV_TransformVertex(vEyePosIn, vNormal, vTexCoord);
        vSphere = vec4(0.0);
    }
    vST = colorCurveST;
    vRow0 = texture(textureColorCurve, colorCurveST);
    vRow1 = texture(textureColorCurve, colorCurveST + vec2(0.0, 0.25)).rgb;
    vRow2 = texture(textureColorCurve, colorCurveST + vec2(0.0, 0.5)).rgb;
    vRow3 = texture(textureColorCurve, colorCurveST + vec2(0.0, 0.75)).rgb;
    vAlpha = filterAlpha;
    vBits = paramBit;
}
