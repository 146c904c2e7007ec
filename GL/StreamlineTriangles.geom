#version 330 compatibility
// SetParameter GL_GEOMETRY_INPUT_TYPE_EXT=GL_LINES_ADJACENCY_EXT
// SetParameter GL_GEOMETRY_OUTPUT_TYPE_EXT=GL_TRIANGLE_STRIP
// SetParameter GL_GEOMETRY_VERTICES_OUT_EXT=4
//
// One quad per segment between vertices 1 and 2, lineWidth pixels wide on the screen. Its ends
// are turned to the bisector with the neighbouring segments of the same line, so that the quads
// of a line meet without gaps. Segments that join two lines are left out.
layout(lines_adjacency) in;
layout(triangle_strip, max_vertices = 4) out;

uniform float lineWidth;
uniform vec4 viewport;
uniform int mappingType;

in vec3 gEyePos[];
in vec3 gClipPos[];
in float gU[];
in float gAlpha[];
flat in int gLine[];

out vec3 vEyePos;
out vec3 vClipPos;
out float vU;
out float vAlpha;
out vec2 vST;
flat out int vLine;

vec2 Screen(vec4 p)
{
    return p.xy / max(abs(p.w), 1e-6) * 0.5 * viewport.zw;
}

void Emit(int i, vec2 offset, float s, float t)
{
    vec4 p = gl_in[i].gl_Position;
    p.xy += offset / (0.5 * viewport.zw) * p.w;
    gl_Position = p;
    gl_ClipVertex = gl_in[i].gl_ClipVertex;
    gl_FrontColor = gl_in[i].gl_FrontColor;
    vEyePos = gEyePos[i];
    vClipPos = gClipPos[i];
    vU = gU[i];
    vAlpha = gAlpha[i];
    vST = vec2(s, t);
    vLine = gLine[1];
    EmitVertex();
}

void main()
{
    if (gLine[1] != gLine[2]) return;
    vec2 a = Screen(gl_in[1].gl_Position);
    vec2 b = Screen(gl_in[2].gl_Position);
    vec2 d = b - a;
    if (dot(d, d) < 1e-12) d = vec2(1.0, 0.0);
    d = normalize(d);
    vec2 n = vec2(-d.y, d.x);
    // The ends follow the bisector with a neighbour of the same line, at most doubled in length.
    vec2 n1 = n, n2 = n;
    if (gLine[0] == gLine[1]) {
        vec2 d0 = a - Screen(gl_in[0].gl_Position);
        if (dot(d0, d0) > 1e-12) {
            vec2 m = normalize(vec2(-d0.y, d0.x) + n);
            n1 = m / max(dot(m, n), 0.5);
        }
    }
    if (gLine[3] == gLine[2]) {
        vec2 d3 = Screen(gl_in[3].gl_Position) - b;
        if (dot(d3, d3) > 1e-12) {
            vec2 m = normalize(vec2(-d3.y, d3.x) + n);
            n2 = m / max(dot(m, n), 0.5);
        }
    }
    float w = 0.5 * max(lineWidth, 1.0);
    float s0 = mappingType == 1 ? gU[1] : 0.0;
    float s1 = mappingType == 1 ? gU[2] : 1.0;
    Emit(1, n1 * w, s0, 0.0);
    Emit(1, -n1 * w, s0, 1.0);
    Emit(2, n2 * w, s1, 0.0);
    Emit(2, -n2 * w, s1, 1.0);
    EndPrimitive();
}
