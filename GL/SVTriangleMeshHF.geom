#version 330 compatibility
// SetParameter GL_GEOMETRY_INPUT_TYPE_EXT=GL_TRIANGLES_ADJACENCY_EXT
// SetParameter GL_GEOMETRY_OUTPUT_TYPE_EXT=GL_TRIANGLE_STRIP
// SetParameter GL_GEOMETRY_VERTICES_OUT_EXT=24
//
// For every triangle that faces the light: a side quad on each silhouette edge (the neighbour
// across the edge is missing or faces away), and the two caps that close the volume. Only the
// faces of one side are emitted per draw: the front faces (toward the camera) when
// cullingSide == 0 and the back faces when it is 1, with the sides swapped for closed meshes
// (forClosed = 1 instead of -1), so that the stencil passes count front and back faces apart.
layout(triangles_adjacency) in;
layout(triangle_strip, max_vertices = 24) out;

//##COMMON_DEFINITIONS_SHADER##

uniform float shadowLength;
uniform float offsetFactor;
uniform int cullingSide;
uniform int forClosed;

in vec3 vEye[];

bool FacesLight(vec3 a, vec3 b, vec3 c)
{
    vec3 n = cross(b - a, c - a);
    return dot(n, -HV_LightRayDir(gl_LightSource[0].position, (a + b + c) / 3.0)) > 0.0;
}

bool Degenerate(vec3 a, vec3 b, vec3 c)
{
    return length(cross(b - a, c - a)) < 1e-12;
}

// Moved slightly away from the light, so that the volume does not fight with the lit surface.
vec3 Near(vec3 p)
{
    return p + HV_LightRayDir(gl_LightSource[0].position, p) * offsetFactor * max(1.0, -p.z);
}

vec3 Far(vec3 p)
{
    return p + HV_LightRayDir(gl_LightSource[0].position, p) * shadowLength;
}

// Emits the triangle when it faces the side drawn now (1 toward the camera, -1 away).
void EmitTriangle(vec3 a, vec3 b, vec3 c, float wantedSide)
{
    float side = dot(cross(b - a, c - a), -a) > 0.0 ? 1.0 : -1.0;
    if (side != wantedSide) return;
    gl_Position = gl_ProjectionMatrix * vec4(a, 1.0);
    EmitVertex();
    gl_Position = gl_ProjectionMatrix * vec4(b, 1.0);
    EmitVertex();
    gl_Position = gl_ProjectionMatrix * vec4(c, 1.0);
    EmitVertex();
    EndPrimitive();
}

void main()
{
    float side = float(cullingSide == 0 ? 1 : -1) * float(-forClosed);
    vec3 v[6];
    for (int i = 0; i < 6; ++i) v[i] = vEye[i];
    if (Degenerate(v[0], v[2], v[4]) || !FacesLight(v[0], v[2], v[4])) return;
    for (int e = 0; e < 3; ++e) {
        vec3 a = v[2 * e];
        vec3 o = v[2 * e + 1];
        vec3 b = v[(2 * e + 2) % 6];
        if (Degenerate(a, o, b) || !FacesLight(a, o, b)) {
            EmitTriangle(Near(a), Far(a), Near(b), side);
            EmitTriangle(Near(b), Far(a), Far(b), side);
        }
    }
    EmitTriangle(Near(v[0]), Near(v[2]), Near(v[4]), side);
    EmitTriangle(Far(v[0]), Far(v[4]), Far(v[2]), side);
}
