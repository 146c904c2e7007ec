#include "FILTER/clsFilterDepth.h"

#include <GL/gl.h>
#include <wx/intl.h>

#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLExtention.h"
#include "MYGL/clsGLTexture.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

FilterDepth_cls::FilterDepth_cls(wxString name) : FilterBase_cls("FilterDepth_cls", name)
{
    AddOneDimParam("DepthMax", "M", 1.0);
}

void FilterDepth_cls::CopyDepthComponent(GLTexture_cls** out, FBO_cls* fbo)
{
    if (!out || !fbo || !fbo->mpCDepthTexture || fbo->mpCDepthTexture->mTexName == 0) return;
    const int w = fbo->mWidthFBO, h = fbo->mHeightFBO;
    GLTexture_cls* copy = new GLTexture_cls;
    *out = copy;
    copy->mWidth = w;
    copy->mHeight = h;
    copy->GenerateAndBindTexture();
    // The settings of the frame buffer's own depth texture, so the copy is between equals.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLExtentions_cls* gl = GetPCGLExtentions();
    GLExtentions_cls local;
    (gl ? gl : &local)->CopyTexture2D(fbo->mpCDepthTexture->mTexName, copy->mTexName, w, h, true);
}

void FilterDepth_cls::Begin(FBO_cls*)
{
    const std::vector<float> values = GetVParam("DepthMax", GetCurrentNT(), true);
    DepthParam_cls record;
    if (!values.empty()) record.mDepthMax = values[0];
    if (ShaderCtrl_cls* shaders = GetPCShaderCtrl()) shaders->BeginShader("Depth", &record);
}

void FilterDepth_cls::End()
{
    if (ShaderCtrl_cls* shaders = GetPCShaderCtrl()) shaders->EndShader();
}

void FilterDepth_cls::SyncFromBuffer(FilterDepthBuffer_cls* copy)
{
    if (!copy) return;
    mCConfList.SyncFromCommand(copy->mCConfList);
    SyncronizeParamForFilter("DepthMax", {(float)copy->mCDepthMax.GetBodyDOUBLE()});
}

FilterDepthBuffer_cls::FilterDepthBuffer_cls(FilterDepth_cls* source) : FilterBase_cls(*source), mpCSource(source)
{
    mCConfList.SetTag(source->mCConfList.mstrTag);
    mCConfList.Add(&mCDepthMax, "DepthMax=", "1", "");
    SyncFromSrc();
}

void FilterDepthBuffer_cls::SyncFromSrc()
{
    mCConfList.SyncFrom(mpCSource->mCConfList);
    mCDepthMax.SetBodyFromData(mpCSource->GetVParam("DepthMax", GetCurrentNT(), false));
}

void FilterDepthBuffer_cls::ForceSrcToSyncBuffer()
{
    mpCSource->SyncFromBuffer(this);
}

MultiInputPanel_cls* FilterDepthBuffer_cls::GetPCNewPanel(wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, GetStrName(), true);
    panel->mdNextStep = 0.1;
    panel->CombineConfItem(mCDepthMax, _("DepthMax"), true);
    panel->FinishSetting();
    return panel;
}
