#version 330 compatibility
// Particle spheres, Phong shading: position and normal interpolated, the light summed per
// fragment with the colours of the particle's row of the colour table. With sphereImpostor set
// each particle (centre and radius in spherePlace) is ray-cast by the fragment stage over a
// stand-in that covers its outline: 1 a point, skipping the spheres a point cannot show (wider
// than the largest point, reaching behind the eye or nearest the eye outside the view); 2 a
// square facing the eye just in front of the sphere, one instance each, for those only.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

layout(location = 1) in vec2 colorCurveST;
layout(location = 2) in float filterAlpha;
layout(location = 3) in int paramBit;
layout(location = 4) in vec4 spherePlace;

uniform int sphereImpostor;
uniform vec3 sphereViewport;  // half the viewport's width and height in pixels, the largest point
uniform sampler2D textureColorCurve;
#ifdef HV_SPHERE_SUN
// At most two lights, all directional: their terms are alike over a sphere, worked out here.
uniform int lightNumber;
uniform int lightRecieve[7];
flat out vec3 vSunL0;
flat out vec3 vSunL1;
flat out vec3 vSunKd0;
flat out vec3 vSunKd1;
flat out vec3 vSunKs0;
flat out vec3 vSunKs1;
#endif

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
const int HV_SUN_LIGHT_MAX = 8;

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
    vSphere = vec4(C, r);
    vEyePosIn = nearest;
    vNormal = nearest - C;
    vTexCoord = vec2(0.0);
    gl_FrontColor = gl_Color;
    // The point about the sphere's nearest point that covers the square's corners as seen.
    vec4 mid = gl_ProjectionMatrix * vec4(nearest, 1.0);
    float size = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec4 p = gl_ProjectionMatrix * vec4(corners[i], 1.0);
        ok = ok && p.w > 0.0 && mid.w > 0.0;
        vec2 e = abs(p.xy / p.w - mid.xy / mid.w) * sphereViewport.xy;
        size = max(size, max(e.x, e.y));
    }
    // Whole pixels, no fewer than the outline is wide: a point covers the pixels whose centres
    // lie in its square, and every fragment of it is shaded.
    size = ceil(2.0 * size);
    // A point whose centre lies outside the view is dropped whole, with what it would show.
    bool point = ok && size <= sphereViewport.z && all(lessThanEqual(abs(mid.xyz), vec3(mid.w)));
    if (sphereImpostor == 1) {
        gl_Position = point ? mid : kCulled;
        gl_PointSize = point ? size : 1.0;
        return;
    }
    // A triangle strip: lower left, lower right, upper left, upper right.
    int k = gl_VertexID & 3;
    vec3 P = corners[k < 2 ? k : 5 - k];
#ifndef HV_LEAN
    gl_ClipVertex = vec4(P, 1.0);
#endif
    gl_Position = ok && !point ? gl_ProjectionMatrix * vec4(P, 1.0) : kCulled;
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
#ifdef HV_SPHERE_SUN
    // vRow0 carries the emission with all the ambient light instead.
    vRow0.rgb += gl_LightModel.ambient.rgb * vRow3;
    vSunL0 = vSunL1 = vec3(0.0, 0.0, 1.0);
    vSunKd0 = vSunKd1 = vSunKs0 = vSunKs1 = vec3(0.0);
    int j = 0;
    for (int i = 0; i < min(lightNumber, HV_SUN_LIGHT_MAX); ++i) {
        if (i < 7 && lightRecieve[i] == 0) continue;
        vRow0.rgb += gl_LightSource[i].ambient.rgb * vRow3;
        vec3 L = normalize(gl_LightSource[i].position.xyz);
        vec3 kd = gl_LightSource[i].diffuse.rgb * vRow1;
        vec3 ks = gl_LightSource[i].specular.rgb * vRow2;
        if (j == 0) {
            vSunL0 = L;
            vSunKd0 = kd;
            vSunKs0 = ks;
        } else if (j == 1) {
            vSunL1 = L;
            vSunKd1 = kd;
            vSunKs1 = ks;
        }
        ++j;
    }
#endif
}
