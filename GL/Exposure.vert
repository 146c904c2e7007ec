#version 330 compatibility
// Colour correction of an image: input levels, gamma, hue and saturation.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

out vec2 vTexCoord;

void main()
{
    HV_TransformQuad(vTexCoord);
}
