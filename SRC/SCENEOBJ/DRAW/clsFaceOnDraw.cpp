/*
 * Stores the fixed-size scale GLPerspective derives from a face-on object's own projection and
 * transposed model-view, then multiplies its face-on matrix, and optionally that scale, into the
 * model-view.
 */
#include "SCENEOBJ/DRAW/clsFaceOnDraw.h"

#include <GL/gl.h>

#include "MYGL/clsGLPerspective.h"
#include "SCENEOBJ/clsFaceOn.h"

void FaceOnDraw_cls::GetScaleForFixSizedObject(FaceOn_cls& face)
{
    face.mdFixSizeScale = GLPerspective_cls::GetScaleForFixSizedObject(face.mfProjection, face.mfModelViewT);
}

void FaceOnDraw_cls::SetFaceOn(const FaceOn_cls& face, bool fixedSize)
{
    double m[16];
    face.GetFaceOnMatrix(m);
    glMultMatrixd(m);
    if (fixedSize) glScaled(face.mdFixSizeScale, face.mdFixSizeScale, face.mdFixSizeScale);
}
