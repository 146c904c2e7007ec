#version 330 compatibility
// Glare from the bright parts of an image: streaks along rays or a round glow.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

out vec2 vTexCoord;

void main()
{
    HV_TransformQuad(vTexCoord);
}
