#version 330 compatibility
// Slices of a volume box: the 3-D texture coordinate through the texture matrix, the eye-space
// position and the slice colour (brightening factor, and opacity times the slice weight).
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

out vec3 vTexCoord;
out vec3 vEyePos;

void main()
{
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    vEyePos = eye.xyz / eye.w;
    vTexCoord = (gl_TextureMatrix[0] * gl_MultiTexCoord0).xyz;
    gl_ClipVertex = eye;
    gl_Position = gl_ProjectionMatrix * eye;
    gl_FrontColor = gl_Color;
}
