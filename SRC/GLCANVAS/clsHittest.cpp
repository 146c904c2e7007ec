/*
 * Picks the scene object under the pointer with GL selection mode. HitTestBegin binds a 128 by 128
 * FBO created on first use, clears it, sets a narrow frustum around the pointer from the view
 * pose, and enters selection mode when asked. The scene draw then fills the reference table in
 * step with the GL names. HitTestEnd leaves the FBO and decodes the hit records into an object.
 * Without selection the render stays in the FBO, and Draw shows it as a loupe.
 */
#include "GLCANVAS/clsHittest.h"

#include <GL/gl.h>

#include <algorithm>

#include "CORE/clsClassProvider.h"
#include "CORE/clsPosition.h"
#include "GLCANVAS/clsOverlayImage.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLPerspective.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

Hittest_cls::Hittest_cls()
{
    std::fill(std::begin(mSelectBuffer), std::end(mSelectBuffer), 0xFFFFFFFFu);
}

Hittest_cls::~Hittest_cls()
{
    delete mpCFBO;
}

void Hittest_cls::ClearReferTable()
{
    std::fill(std::begin(mSelectBuffer), std::end(mSelectBuffer), 0xFFFFFFFFu);
    // Must run before the scene draw, since name n is resolved as the n-th object pushed
    // afterwards.
    mVpCReferTable.clear();
}

void Hittest_cls::SetReferTable(SceneObj_cls* object)
{
    // No duplicate check; IsObjectInTable is a linear search.
    mVpCReferTable.push_back(object);
}

bool Hittest_cls::IsObjectInTable(SceneObj_cls* object) const
{
    return std::find(mVpCReferTable.begin(), mVpCReferTable.end(), object) != mVpCReferTable.end();
}

void Hittest_cls::HitTestBegin(PositionAndDirection_cls& pose, double angle, double cx, double cy, bool select)
{
    // Created on the first pick and kept until the destructor.
    if (!mpCFBO) {
        mpCFBO = new FBO_cls(IMAGE_SIZE, IMAGE_SIZE, nullptr, "");
        mpCFBO->MakeFBO(false, false);
    }
    mpCFBO->Begin(true, false);
    if (ColorProvider_cls* colors = ClassProvider_cls::GetPCColorProvider())
        colors->SetGLClearColor("GLBG", true, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_LINE_SMOOTH);
    glDisable(GL_TEXTURE_2D);
    GLPerspective_cls::SetProjection(IMAGE_SIZE, IMAGE_SIZE);
    GLPerspective_cls::SetFrustumPartial(IMAGE_SIZE, IMAGE_SIZE, angle, 0.1, 100, cx, cy, 0.03);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    GLPerspective_cls::SetModelView(pose.mPosition, pose.mDirection);
    // The select buffer has to be registered before glRenderMode switches to GL_SELECT.
    glSelectBuffer(kSelectBufferSize, mSelectBuffer);
    if (select) glRenderMode(GL_SELECT);
    glInitNames();
}

SceneObj_cls* Hittest_cls::GetPCFromBuffer()
{
    const GLint hits = glRenderMode(GL_RENDER);
    // An overflowing buffer holds no usable record: more than it can hold lie under the pointer.
    if (hits <= 0) return nullptr;
    // Records: name count, minimum depth, maximum depth, then the names. The last name of the
    // last record (the object drawn last under the pointer) wins.
    GLuint index = 0;
    size_t pos = 0;
    for (GLint r = 0; r < hits; ++r) {
        // Each record needs 3 header words plus count names inside the 100 words; a record running
        // past the end yields null. For example, with 2 hits and a first count of 1, the second
        // record starts at word 4 and its first name is at word 7.
        if (pos + 3 > (size_t)kSelectBufferSize) return nullptr;
        const GLuint count = mSelectBuffer[pos];
        if (count == 0 || pos + 3 + count > (size_t)kSelectBufferSize) return nullptr;
        index = mSelectBuffer[pos + 3 + count - 1];
        pos += 3 + count;
    }
    // A name outside the table gives null.
    return index < mVpCReferTable.size() ? mVpCReferTable[index] : nullptr;
}

SceneObj_cls* Hittest_cls::HitTestEnd(bool select)
{
    if (mpCFBO) mpCFBO->End();
    // Without selection mode there are no hit records to read.
    if (!select) return nullptr;
    return GetPCFromBuffer();
}

void Hittest_cls::Draw(int, int, int imageW, int imageH)
{
    if (mpCFBO && mpCFBO->IsUsable()) DrawOverlayImage(*mpCFBO, 64, 4, imageW, imageH);
}
