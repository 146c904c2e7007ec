// Writes one vertex into a float array.
#pragma once

class Vertex_cls {
public:
    void Set3f(float* v, float x, float y, float z)
    {
        v[0] = x;
        v[1] = y;
        v[2] = z;
    }
};
