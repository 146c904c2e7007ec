#version 330 compatibility
// Depth of field: the image blurred by each pixel's distance from the focal plane.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

out vec2 vTexCoord;

void main()
{
    HV_TransformQuad(vTexCoord);
}
