#version 330 compatibility
// The eye-space normal as colour (0.5 + 0.5 n), for normal-map output.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

out vec3 vEyePos;
out vec3 vNormal;
out vec2 vTexCoord;

void main()
{
    HV_TransformVertex(vEyePos, vNormal, vTexCoord);
}
