#version 330 compatibility
// Toon shading with an outline; per-fragment like Phong.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

out vec3 vEyePos;
out vec3 vNormal;
out vec2 vTexCoord;

void main()
{
    HV_TransformVertex(vEyePos, vNormal, vTexCoord);
}
