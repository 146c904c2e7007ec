#version 330 compatibility
// Particle spheres, Phong shading: position and normal interpolated, the light summed per
// fragment with the colours of the particle's row of the colour table.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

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
    HV_TransformVertex(vEyePos, vNormal, vTexCoord);
    vST = colorCurveST;
    vAlpha = filterAlpha;
    vBits = paramBit;
}
