#version 330 compatibility
// A surface that shows a volume: its texture coordinate, taken into the volume's box by the
// texture matrix, and the section colour.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

out vec3 vTexCoord;

void main()
{
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    vTexCoord = (gl_TextureMatrix[0] * gl_MultiTexCoord0).xyz;
    gl_ClipVertex = eye;
    gl_Position = gl_ProjectionMatrix * eye;
    gl_FrontColor = gl_Color;
}
