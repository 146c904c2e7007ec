#version 330 compatibility
// Particle spheres, toon shading. With a boldness above 0 the half of the sphere that faces
// away from the eye is inflated by that fraction of the radius; drawn without face culling, its
// back faces show as a dark rim around the sphere.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

uniform float boldness;

layout(location = 1) in vec2 colorCurveST;
layout(location = 2) in float filterAlpha;
layout(location = 3) in int paramBit;

out vec3 vEyePos;
out vec3 vNormal;
out vec2 vTexCoord;
out vec2 vST;
out float vAlpha;
flat out int vBits;

void main()
{
    vec4 vertex = gl_Vertex;
    vec4 eye = gl_ModelViewMatrix * vertex;
    vec3 n = gl_NormalMatrix * gl_Normal;
    if (boldness > 0.0 && dot(n, -eye.xyz) < 0.0) vertex.xyz += gl_Normal * boldness;
    eye = gl_ModelViewMatrix * vertex;
    vEyePos = eye.xyz / eye.w;
    vNormal = normalize(n);
    vTexCoord = (gl_TextureMatrix[0] * gl_MultiTexCoord0).st;
    gl_ClipVertex = eye;
    gl_Position = gl_ProjectionMatrix * eye;
    vST = colorCurveST;
    vAlpha = filterAlpha;
    vBits = paramBit;
}
