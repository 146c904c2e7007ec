#version 330 compatibility
// Lines in their vertex colour, with dissolve and fog.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

out vec3 vEyePos;

void main()
{
    vec3 normal;
    vec2 texCoord;
    HV_TransformVertex(vEyePos, normal, texCoord);
}
