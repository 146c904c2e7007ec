#version 330 compatibility
// Height field: a vertex of the surface (z 1) is lifted to twice the height that one channel of
// the height image gives at its texture coordinate; a vertex of the base (z 0) stays, so the
// block spans z 0 to 2. The normal follows the image's slope there.
// A vertex's height and slopes depend on the image alone: the drawing works them out once per
// image with HV_HF_LIFT defined (written to hfLiftOut, nothing drawn), and every frame reads
// them from hfLift. Where that could not be done, hfSampled makes every frame work them out.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

uniform sampler2D textureHeight;
uniform int channel;

// 0 red, 1 green, 2 blue, 3 luminosity, 4 the colour's length scaled to [0, 1].
float HeightAt(vec2 uv)
{
    vec3 c = textureLod(textureHeight, uv, 0.0).rgb;
    if (channel == 1) return c.g;
    if (channel == 2) return c.b;
    if (channel == 3) return dot(c, vec3(0.299, 0.587, 0.114));
    if (channel == 4) return length(c) / sqrt(3.0);
    return c.r;
}

// The height, then its slopes along x and y.
vec3 LiftAt(vec2 uv)
{
    float h = HeightAt(uv);
    vec2 texel = 1.0 / vec2(textureSize(textureHeight, 0));
    // z = 2h over x = 2u - 1: dz/dx = dh/du.
    float dx = (HeightAt(uv + vec2(texel.x, 0.0)) - HeightAt(uv - vec2(texel.x, 0.0))) / (2.0 * texel.x);
    float dy = (HeightAt(uv + vec2(0.0, texel.y)) - HeightAt(uv - vec2(0.0, texel.y))) / (2.0 * texel.y);
    return vec3(h, dx, dy);
}

#ifdef HV_HF_LIFT
out vec3 hfLiftOut;

void main()
{
    hfLiftOut = LiftAt(gl_MultiTexCoord0.st);
    gl_Position = vec4(0.0, 0.0, 0.0, 1.0);
}
#else
in vec3 hfLift;
uniform int hfSampled;

out vec3 vEyePos;
out vec3 vNormal;
out vec2 vTexCoord;
out float vHeight;

void main()
{
    vec3 lift = (hfSampled != 0) ? LiftAt(gl_MultiTexCoord0.st) : hfLift;
    float h = lift.x;
    float dx = lift.y;
    float dy = lift.z;
    vec4 p = vec4(gl_Vertex.xy, gl_Vertex.z * 2.0 * h, 1.0);
    vec4 eye = gl_ModelViewMatrix * p;
    vEyePos = eye.xyz / eye.w;
    vNormal = normalize(gl_NormalMatrix * vec3(-dx, -dy, 1.0));
    vTexCoord = (gl_TextureMatrix[0] * gl_MultiTexCoord0).st;
    vHeight = h;
    gl_ClipVertex = eye;
    gl_Position = gl_ProjectionMatrix * eye;
    gl_FrontColor = gl_Color;
}
#endif
