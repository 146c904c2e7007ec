#version 330 compatibility
// A depth image turned into grey: eye distance / depthMax, from the projection terms 10 and 14.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

out vec2 vTexCoord;

void main()
{
    HV_TransformQuad(vTexCoord);
}
