#version 330 compatibility
// An image drawn with its colour and alpha clamped to 0..1 (float buffers before recording).
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

out vec2 vTexCoord;

void main()
{
    HV_TransformQuad(vTexCoord);
}
