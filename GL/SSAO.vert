#version 330 compatibility
// Ambient occlusion from the scene's depth: creases darkened, edges lightened.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

out vec2 vTexCoord;

void main()
{
    HV_TransformQuad(vTexCoord);
}
