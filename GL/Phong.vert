#version 330 compatibility
// Phong shading: position and normal are interpolated and the light is summed per fragment.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

out vec3 vEyePos;
out vec3 vNormal;
out vec2 vTexCoord;

void main()
{
    HV_TransformVertex(vEyePos, vNormal, vTexCoord);
}
