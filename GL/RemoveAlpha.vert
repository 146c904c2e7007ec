#version 330 compatibility
// An image made opaque: its transparency resolved over black or a tile pattern.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

out vec2 vTexCoord;

void main()
{
    HV_TransformQuad(vTexCoord);
}
