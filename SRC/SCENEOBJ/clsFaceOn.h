// Turning a drawing toward the viewer (a billboard), optionally at a constant size on the
// screen: the matrices captured while drawing and the scale they give. The GL capture and the
// turn are the drawing part's (SCENEOBJ/DRAW/clsFaceOnDraw.h).
#pragma once

class FaceOn_cls {
public:
    // The column-major matrix that undoes the captured model-view rotation: its upper 3 x 3 is
    // the transpose of the model-view's, no translation.
    void GetFaceOnMatrix(double* out) const;

    float mfProjection[16] = {};  // as GL gives it, column-major
    float mfModelViewT[16] = {};  // the model-view row by row
    double mdFixSizeScale = 0;    // world size of one unit that keeps its size on the screen
};
