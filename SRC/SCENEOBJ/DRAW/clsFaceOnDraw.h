// The GL part of facing the viewer: capturing the current matrices and turning the model-view.
#pragma once

class FaceOn_cls;

class FaceOnDraw_cls {
public:
    // Captures the projection and the transposed model-view of the current context and stores
    // the fixed-size scale.
    static void GetScaleForFixSizedObject(FaceOn_cls& face);
    // Multiplies the model-view by the inverse of the captured rotation and, with fixedSize,
    // scales by the captured fixed-size scale.
    static void SetFaceOn(const FaceOn_cls& face, bool fixedSize);
};
