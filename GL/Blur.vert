#version 330 compatibility
// A one-dimensional blur of an image along its rows or its columns.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

out vec2 vTexCoord;

void main()
{
    HV_TransformQuad(vTexCoord);
}
