#version 330 compatibility
// Streamlines widened to polygons: the vertex stage passes the points on, the geometry stage
// turns each segment (with its neighbours) into a quad of lineWidth pixels.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

uniform mat4 matrix16;

in int lineIndexAttrib;
in float filterAlphaAttrib;

out vec3 gEyePos;
out vec3 gClipPos;
out float gU;
out float gAlpha;
flat out int gLine;

void main()
{
    vec3 normal;
    vec2 texCoord;
    HV_TransformVertex(gEyePos, normal, texCoord);
    vec4 p = matrix16 * gl_Vertex;
    gClipPos = p.xyz / p.w;
    gU = gl_MultiTexCoord0.s;
    gAlpha = filterAlphaAttrib;
    gLine = lineIndexAttrib;
}
