#version 330 compatibility
// Billboards: every particle goes on to the geometry stage as it is; there it becomes a quad.
layout(location = 0) in vec3 vertex;
layout(location = 1) in float pointSize;
layout(location = 2) in float colorCurveS;
layout(location = 3) in float colorCurveT;
layout(location = 4) in float filterAlpha;
layout(location = 5) in int paramBit;
layout(location = 6) in int twistID;

out vec3 gCenter;
out float gSize;
out vec2 gST;
out float gAlpha;
flat out int gBits;
flat out int gID;

void main()
{
    gCenter = vertex;
    gSize = pointSize;
    gST = vec2(colorCurveS, colorCurveT);
    gAlpha = filterAlpha;
    gBits = paramBit;
    gID = twistID;
    gl_Position = vec4(vertex, 1.0);
}
