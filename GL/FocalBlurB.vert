#version 330 compatibility
// Depth of field that keeps sharp foreground edges: each sample's own blur decides.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

out vec2 vTexCoord;

void main()
{
    HV_TransformQuad(vTexCoord);
}
