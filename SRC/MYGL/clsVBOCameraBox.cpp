/*
 * Builds the cube from -1 to 1 as 8 corners and 12 edges given as 24 line indices, then uploads
 * them through VBOWireObject_cls::Upload.
 */
#include "MYGL/clsVBOCameraBox.h"

#include "CORE/clsLineIndex.h"
#include "CORE/clsVertex.h"

void VBOCameraBox_cls::BuildArrays(std::vector<float>& xyz, std::vector<unsigned int>& indices)
{
    xyz.assign(3 * msNumVertex, 0.0f);
    indices.assign(msNumIndex, 0u);
    Vertex_cls vertex;
    float* p = xyz.data();
    // Corners 0 to 3 run around the face at z = -1, and corners 4 to 7 repeat them at z = 1.
    vertex.Set3f(p + 0, -1, -1, -1);
    vertex.Set3f(p + 3, 1, -1, -1);
    vertex.Set3f(p + 6, 1, 1, -1);
    vertex.Set3f(p + 9, -1, 1, -1);
    vertex.Set3f(p + 12, -1, -1, 1);
    vertex.Set3f(p + 15, 1, -1, 1);
    vertex.Set3f(p + 18, 1, 1, 1);
    vertex.Set3f(p + 21, -1, 1, 1);
    // Four edges of the lower face, four vertical edges, and four edges of the upper face.
    static const int kLines[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {1, 5},
                                      {2, 6}, {3, 7}, {4, 5}, {5, 6}, {6, 7}, {7, 4}};
    LineIndex_cls line;
    for (int i = 0; i < 12; ++i) line.SetLine(indices.data(), i, kLines[i][0], kLines[i][1]);
}

void VBOCameraBox_cls::SetGeometry(VBOWireObject_cls* target)
{
    // A null target is ignored.
    if (!target) return;
    std::vector<float> xyz;
    std::vector<unsigned int> indices;
    BuildArrays(xyz, indices);
    target->Upload(xyz, indices);
}
