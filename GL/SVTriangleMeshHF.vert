#version 330 compatibility
// Stencil shadow volumes of a height field: its meshes displaced as the "HF" program displaces
// them, then extruded by the triangle-mesh shadow-volume geometry stage.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

uniform sampler2D textureHeight;
uniform int channel;

out vec3 vEye;

float HeightAt(vec2 uv)
{
    vec3 c = textureLod(textureHeight, uv, 0.0).rgb;
    if (channel == 1) return c.g;
    if (channel == 2) return c.b;
    if (channel == 3) return dot(c, vec3(0.299, 0.587, 0.114));
    if (channel == 4) return length(c) / sqrt(3.0);
    return c.r;
}

void main()
{
    float h = HeightAt(gl_MultiTexCoord0.st);
    vec4 eye = gl_ModelViewMatrix * vec4(gl_Vertex.xy, gl_Vertex.z * 2.0 * h, 1.0);
    vEye = eye.xyz / eye.w;
    gl_Position = gl_ProjectionMatrix * eye;
}
