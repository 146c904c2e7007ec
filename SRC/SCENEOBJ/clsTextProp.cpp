/*
 * Holds a text object's settings, the font, text, file and scale, as settings-list items.
 * "TextScale=" mirrors a keyed "Scale" group.
 */
#include "SCENEOBJ/clsTextProp.h"

TextProp_cls::TextProp_cls(wxString owner, wxString unused) : Attribute_cls("TextProp_cls", "TextProp")
{
    (void)unused;
    SetConfListTagForSceneObjAttribute("TextProp", owner);
    const wxString tag = "VIEW3D::PROPERTY_OBJECT";
    mCConfList.Add(&mCTextFontDesc, "TextFontDesc=", "Arial 24", tag);
    mCConfList.Add(&mCTextText, "TextText=", "Text", tag);
    mCConfList.Add(&mCTextExternal, "TextExternal=", "0", tag);
    mCConfList.Add(&mCTextPath, "TextPath=", "None", tag);
    mCConfList.Add(&mCTextTracking, "TextTracking=", "0", tag);
    mCConfList.Add(&mCTextScale, "TextScale=", "0.2", tag);
    InitializeAndPushParam(GetPCNewParamGroup("Scale", "S", "", ""), 0.1, 0.0, 0.0);
}

// Sets "TextScale=" from the "Scale" group's value at time t.
void TextProp_cls::SyncronizeConf(double t)
{
    SyncronizeConfAndParam(t, "Scale", mCTextScale);
}

// The reverse direction: writes "TextScale=" back into the "Scale" group.
void TextProp_cls::SyncronizeParam(wxString owner)
{
    SyncronizeParamAndConf(owner, "Scale", mCTextScale);
}
