/*
 * Fills six points at ±1 on each axis with indices 0 to 5, so when drawn as lines the pairs give
 * the X, Y and Z segments; SetGeometry uploads them to a wire object.
 */
#include "MYGL/clsVBOEmpty.h"

#include "CORE/clsVertex.h"

void VBOEmpty_cls::BuildArrays(std::vector<float>& xyz, std::vector<unsigned int>& indices)
{
    xyz.assign(3 * msNumVertex, 0.0f);
    indices.assign(msNumIndex, 0u);
    Vertex_cls vertex;
    float* p = xyz.data();
    vertex.Set3f(p + 0, -1, 0, 0);
    vertex.Set3f(p + 3, 1, 0, 0);
    vertex.Set3f(p + 6, 0, -1, 0);
    vertex.Set3f(p + 9, 0, 1, 0);
    vertex.Set3f(p + 12, 0, 0, -1);
    vertex.Set3f(p + 15, 0, 0, 1);
    for (int i = 0; i < msNumIndex; ++i) indices[i] = (unsigned int)i;
}

void VBOEmpty_cls::SetGeometry(VBOWireObject_cls* target)
{
    if (!target) return;
    std::vector<float> xyz;
    std::vector<unsigned int> indices;
    BuildArrays(xyz, indices);
    target->Upload(xyz, indices);
}
