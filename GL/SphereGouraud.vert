#version 330 compatibility
// Particle spheres, Gouraud shading: the sphere mesh placed by the model-view matrix, the light
// summed per vertex with the colours of the particle's row of the colour table.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##
//##FUNC_SPOT_EFFECT##
//##FUNC_PARTICLE##

uniform int lightNumber;
uniform int lightRecieve[7];

layout(location = 1) in vec2 colorCurveST;
layout(location = 2) in float filterAlpha;
layout(location = 3) in int paramBit;

out vec3 vEyePos;
out vec2 vTexCoord;
out vec2 vST;
out float vAlpha;
flat out int vBits;
out vec3 vBase;
out vec3 vDirect;

void main()
{
    vec3 normal;
    HV_TransformVertex(vEyePos, normal, vTexCoord);
    vST = colorCurveST;
    vAlpha = filterAlpha;
    vBits = paramBit;
    ParticleLight(colorCurveST, lightNumber, lightRecieve, normalize(normal), normalize(-vEyePos), vEyePos, false,
                  vBase, vDirect);
}
