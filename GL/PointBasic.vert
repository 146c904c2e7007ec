#version 330 compatibility
// Particles as GL points. pointSize is in pixels; with a base distance it is the size at that
// distance from the eye and shrinks with distance. A point never grows past the view's height.
// Kept to the least: the vertex stage runs on one thread in software renderers.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

uniform float baseDistance;
uniform vec4 viewport;
uniform int fogMode;

layout(location = 1) in float pointSize;
layout(location = 2) in float colorCurveS;
layout(location = 3) in float colorCurveT;
layout(location = 4) in float filterAlpha;
layout(location = 5) in int paramBit;

out vec3 vEyePos;
out vec2 vST;
out float vAlpha;
flat out int vBits;
// A point lies at one depth: its fog is that of its centre, worked out once here rather than
// for every pixel.
flat out float vFog;

//##FUNC_FOG_EFFECT##

void main()
{
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    vEyePos = eye.xyz / eye.w;
    gl_ClipVertex = eye;
    gl_Position = gl_ProjectionMatrix * eye;
    float size = pointSize;
    if (baseDistance > 0.0) size *= baseDistance / max(length(vEyePos), 1e-6);
    gl_PointSize = clamp(size, 1.0, max(viewport.w, 1.0));
    vST = vec2(colorCurveS, colorCurveT);
    vAlpha = filterAlpha;
    vBits = paramBit;
    vFog = FogFactor(vEyePos, -vEyePos.z, fogMode);
}
