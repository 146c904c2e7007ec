#version 330 compatibility
// Streamlines as plain line strips. The u coordinate picks the colour on texture unit 1; the
// line index hides the joins between neighbouring lines of the strip.
#define HV_VERTEX_STAGE
//##COMMON_DEFINITIONS_SHADER##

uniform mat4 matrix16;

in int lineIndexAttrib;
in float filterAlphaAttrib;

out vec3 vEyePos;
out vec3 vClipPos;
out float vU;
out float vAlpha;
out float vLine;
flat out float vLineFlat;

void main()
{
    vec3 normal;
    vec2 texCoord;
    HV_TransformVertex(vEyePos, normal, texCoord);
    vec4 p = matrix16 * gl_Vertex;
    vClipPos = p.xyz / p.w;
    vU = gl_MultiTexCoord0.s;
    vAlpha = filterAlphaAttrib;
    vLine = float(lineIndexAttrib);
    vLineFlat = float(lineIndexAttrib);
}
