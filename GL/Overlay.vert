#version 330 compatibility
// A picture or a layer laid over the image, placed by two scales about the centre.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

out vec2 vTexCoord;

void main()
{
    HV_TransformQuad(vTexCoord);
}
