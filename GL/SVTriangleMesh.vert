#version 330 compatibility
// Stencil shadow volumes of triangle meshes drawn with adjacency: vertices go to eye space, the
// geometry stage extrudes the silhouette away from light 0 (the light of the shadow step).
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

out vec3 vEye;

void main()
{
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    vEye = eye.xyz / eye.w;
    gl_Position = gl_ProjectionMatrix * eye;
}
