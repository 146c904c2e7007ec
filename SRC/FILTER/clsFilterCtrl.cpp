#include "FILTER/clsFilterCtrl.h"

#include <GL/gl.h>

#include "MYGL/clsFBO.h"

FilterCtrl_cls::~FilterCtrl_cls()
{
    Clear();
}

void FilterCtrl_cls::Clear()
{
    for (FBO_cls*& layer : mpCFBOforNavigatorLayer) {
        delete layer;
        layer = nullptr;
    }
}

bool FilterCtrl_cls::IsVaildFilterExist(wxString)
{
    return false;
}

FBO_cls* FilterCtrl_cls::GetNewPCFilterProcessed(FBO_cls* source, std::vector<float>,
                                                 PositionAndDirection_cls, Camera_cls*, FBO_cls*,
                                                 bool navigatorShown, int eye)
{
    if (!source) return nullptr;
    if (!navigatorShown) {
        Clear();
        return source;
    }
    eye = eye == 1 ? 1 : 0;
    const int w = source->mWidthFBO, h = source->mHeightFBO;
    FBO_cls*& layer = mpCFBOforNavigatorLayer[eye];
    if (!layer) layer = new FBO_cls(w, h, source->mppCurrent, "mpCFBOforNavigatorLayer");
    // The layer serves every view in turn: it belongs to the canvas painting now, never to one
    // that may have been closed since.
    layer->mppCurrent = source->mppCurrent;
    layer->SetGeometryFBO(w, h);
    if (!layer->MakeFBO(true, false) || !source->IsUsable()) return source;
    // The source stays untouched: the navigator is drawn onto this copy only.
    glCopyImageSubData(source->mTexName, GL_TEXTURE_2D, 0, 0, 0, 0, layer->mTexName, GL_TEXTURE_2D,
                       0, 0, 0, 0, w, h, 1);
    return layer;
}
