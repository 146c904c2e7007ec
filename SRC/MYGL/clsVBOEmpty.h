// The three axis segments from -1 to 1: the look of an empty object and of the view's pivot.
#pragma once
#include <vector>

#include "MYGL/clsVBOWireObject.h"

class VBOEmpty_cls : public VBOWireObject_cls {
public:
    static constexpr int msNumVertex = 6;
    static constexpr int msNumIndex = 6;

    void Initialize() { SetGeometry(this); }
    void SetGeometry(VBOWireObject_cls* target);
    using VBOWireObject_cls::Draw;
    void Draw() { VBOWireObject_cls::Draw(true); }
    // The vertex and line-index arrays that SetGeometry uploads.
    static void BuildArrays(std::vector<float>& xyz, std::vector<unsigned int>& indices);
};
