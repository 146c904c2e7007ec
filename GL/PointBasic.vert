#version 330 compatibility
// Particles as GL points. pointSize is in pixels; with a base distance it is the size at that
// distance from the eye and shrinks with distance. A point never grows past the view's height.
// Kept to the least: the vertex stage runs on one thread in software renderers.
// Lean variants, for the features a draw uses: HV_LEAN (no fog, no dissolve), HV_LEAN_BITS
// (every particle has these material bits), HV_LEAN_COLOR (no pseudo sphere: the point's colour
// is looked up here, once per point instead of once per pixel), HV_LEAN_ROWS (pseudo spheres:
// the four rows of the colour table likewise), HV_LEAN_ONE_COLOR (every point of the colour the
// uniform leanColor gives).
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

#if (defined(HV_LEAN_COLOR) && !defined(HV_LEAN_ONE_COLOR)) || defined(HV_LEAN_ROWS)
#define HV_LEAN_VERTEX_COLOR
uniform sampler2D textureColorCurve;
flat out vec4 vColor;
#endif
#ifdef HV_LEAN_ROWS
flat out vec3 vKd;
flat out vec3 vKs;
flat out vec3 vKa;
#endif
#ifndef HV_LEAN_COLOR
out vec3 vEyePos;
#endif
#if !defined(HV_LEAN_COLOR) && !defined(HV_LEAN_ROWS)
out vec2 vST;
#endif
#ifndef HV_LEAN_OPAQUE
flat out float vAlpha;
#endif
#ifndef HV_LEAN_BITS
flat out int vBits;
#endif
#ifndef HV_LEAN
// A point lies at one depth: its fog is that of its centre, worked out once here rather than
// for every pixel.
flat out float vFog;

//##FUNC_FOG_EFFECT##
#endif

void main()
{
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    vec3 eyePos = eye.xyz / eye.w;
    gl_ClipVertex = eye;
    gl_Position = gl_ProjectionMatrix * eye;
    float size = pointSize;
    if (baseDistance > 0.0) size *= baseDistance / max(length(eyePos), 1e-6);
    gl_PointSize = clamp(size, 1.0, max(viewport.w, 1.0));
#ifdef HV_LEAN_VERTEX_COLOR
    vColor = texture(textureColorCurve, vec2(colorCurveS, colorCurveT));
#endif
#ifdef HV_LEAN_ROWS
    vKd = texture(textureColorCurve, vec2(colorCurveS, colorCurveT + 0.25 * float(1))).rgb;
    vKs = texture(textureColorCurve, vec2(colorCurveS, colorCurveT + 0.25 * float(2))).rgb;
    vKa = texture(textureColorCurve, vec2(colorCurveS, colorCurveT + 0.25 * float(3))).rgb;
#endif
#ifndef HV_LEAN_COLOR
    vEyePos = eyePos;
#endif
#if !defined(HV_LEAN_COLOR) && !defined(HV_LEAN_ROWS)
    vST = vec2(colorCurveS, colorCurveT);
#endif
#ifndef HV_LEAN_OPAQUE
    vAlpha = filterAlpha;
#endif
#ifndef HV_LEAN_BITS
    vBits = paramBit;
#endif
#ifndef HV_LEAN
    vFog = FogFactor(eyePos, -eyePos.z, fogMode);
#endif
}
