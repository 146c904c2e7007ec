#version 330 compatibility
// A textured quad as fixed-function drawing places it, for the decal-on-white program.
out vec2 vTexCoord;

void main()
{
    vTexCoord = (gl_TextureMatrix[0] * gl_MultiTexCoord0).st;
    gl_ClipVertex = gl_ModelViewMatrix * gl_Vertex;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
