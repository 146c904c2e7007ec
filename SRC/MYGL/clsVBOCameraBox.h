// The wire cube from -1 to 1: bounding boxes and the body of the camera gizmo.
#pragma once
#include <vector>

#include "MYGL/clsVBOWireObject.h"

class VBOCameraBox_cls : public VBOWireObject_cls {
public:
    static constexpr int msNumVertex = 8;
    static constexpr int msNumIndex = 24;

    void Initialize() { SetGeometry(this); }
    void SetGeometry(VBOWireObject_cls* target);
    using VBOWireObject_cls::Draw;
    void Draw() { VBOWireObject_cls::Draw(true); }
    // The vertex and line-index arrays that SetGeometry uploads.
    static void BuildArrays(std::vector<float>& xyz, std::vector<unsigned int>& indices);
};
