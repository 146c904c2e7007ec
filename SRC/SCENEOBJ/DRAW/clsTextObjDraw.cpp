/*
 * Draws a text object with its material. First, on the first sample of an unprocessed object, the
 * material's texture sequence is checked. The object's text items are then rebuilt when the text
 * or font changed. Next the material's shader, blending, depth and texture state are set, and
 * every item is drawn at the interpolated "Scale" value. All GL attributes are pushed and popped
 * around the drawing, and the shader ends after the pop.
 */
#include "SCENEOBJ/DRAW/clsTextObjDraw.h"

#include <GL/gl.h>

#include <vector>

#include "CORE/clsClassProvider.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DRAW/clsMaterialDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialOptionDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialTextureDraw.h"
#include "SCENEOBJ/DRAW/clsTextItemDraw.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsTextObj.h"
#include "SCENEOBJ/clsTextProp.h"
#include "TIME/clsTimeCtrl.h"

void TextObjDraw_cls::GLDraw(TextObj_cls& object, int lightCount, int sampleIndex)
{
    Material_cls& material = *object.mpCMaterial;
    // The sequence is checked only on sample 0 of an object whose processed mark is still 0, so it
    // is not checked again for later samples.
    if (sampleIndex == 0 && object.mProcessedMark == 0) material.CheckTextureSequence();
    ShadowVolumeCtrl_cls* volumes = ClassProvider_cls::GetPCShadowVolumeCtrl();
    // The shadow-volume controller in state 1 draws nothing of the text, before any GL state is
    // pushed.
    if (volumes && volumes->mSVState == 1) return;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    wxString text;
    TextItemCtrlDraw_cls& items = TextItemCtrlDraw_cls::Of(object);
    if (object.GetStrText(text)) items.CheckAndPrepare(object.mpCTextProp->mCTextFontDesc.GetBodySTR(), text);
    // The attributes must be popped on this early return too, so the GL attribute stack stays
    // balanced.
    if (text.empty() || items.mVpCTexture.empty()) {
        glPopAttrib();
        return;
    }
    MaterialDraw_cls::BeginShader(material, lightCount, sampleIndex, true);
    if (object.mCDepthTest.GetBodyBOOL()) glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    MaterialOptionDraw_cls::SetBlendFunc(material);
    MaterialOptionDraw_cls::SetDepthMask(material);
    MaterialDraw_cls::SetGLMaterialSetting(material);
    glEnable(GL_TEXTURE_2D);
    MaterialTextureDraw_cls::BindTexture(material, 0);
    glEnable(GL_LIGHTING);
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    ParamGroup_cls* group = object.mpCTextProp->GetPCParamGroup("Scale");
    std::vector<double> v;
    // Without the group or the time controller, scale comes out 0 or is read at time 0; a scale of
    // 0 skips the drawing.
    if (group) v = group->GetVInterpolatedValue(time ? time->GetCurrentNT(false) : 0.0, true, nullptr, false);
    const float scale = v.empty() ? 0.0f : (float)v[0];
    // Index -1 draws every item; the tracking flag decides whether the items face the viewer.
    if (scale != 0.0f) items.GLDrawBase(scale, -1, object.mpCTextProp->mCTextTracking.GetBodyBOOL(), false);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glPopAttrib();
    MaterialDraw_cls::EndShader(material);
}
