/*
 * Builds the text object's "Text" input panel and keeps its rows in step with the external-link
 * switch. GetPCNewPanel adds the rows in order and stores the indices of the path line and the
 * typed-text row in the object. HideAndShow later uses those indices to show the path line and
 * enable the text row. The new panel gets that state before it is returned.
 */
#include "WIDGETCTRL/SCENE/clsTextObjPanel.h"

#include <wx/intl.h>

#include "SCENEOBJ/clsTextObj.h"
#include "SCENEOBJ/clsTextProp.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"

MultiInputPanel_cls* TextObjPanel_cls::GetPCNewPanel(TextObj_cls& text, wxWindow* parent)
{
    TextProp_cls& prop = *text.mpCTextProp;
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, _("Text"), false);
    panel->CombineConfItem(prop.mCTextExternal, _("External Link"), true);
    // The returned index names the two-column line that holds the path item and its ".." button,
    // so the line is shown or hidden as one.
    text.miRowPath = panel->CombineSizer(2, "", true);
    panel->CombineConfItem(prop.mCTextPath, "", true);
    panel->CombineButton(ID_BTN_TEXT_PATH, "..", 30, true);
    panel->CombineSizer(2, _("Text"), true);
    text.miRowText = panel->CombineConfItem(prop.mCTextText, _("Text"), true);
    const int font = panel->CombineBitmapPanel(ID_BTN_TEXT_FONT, "Font", 24, true);
    panel->mbNextNoUndo = true;  // keyed into "Scale" by the object page
    panel->CombineConfItem(prop.mCTextScale, _("Scale"), true);
    panel->CombineConfItem(prop.mCTextTracking, _("Auto Tracking"), true);
    panel->CombineSizer(2, _("Option"), true);
    panel->CombineConfItem(text.mCXRay, _("X-Ray"), true);
    panel->CombineConfItem(text.mCDepthTest, _("Depth Test"), true);
    panel->FinishSetting();
    PanelRows_cls::SetFontButton(panel, font);
    // Applies the current switch at once, so a new panel opens with the path line and text row
    // already matching it.
    HideAndShow(text, panel);
    return panel;
}

bool TextObjPanel_cls::HideAndShow(TextObj_cls& text, MultiInputPanel_cls* panel)
{
    const bool external = text.mpCTextProp->mCTextExternal.GetBodyBOOL();
    const bool changed = PanelRows_cls::ShowRow(panel, text.miRowPath, external);
    // An index that is negative or past this panel's items is skipped rather than enabling a row
    // it does not name.
    if (panel && text.miRowText >= 0 && text.miRowText < (int)panel->mVCInputItem.size())
        panel->mVCInputItem[(size_t)text.miRowText].Enable(!external);
    return changed;
}

void TextObjPanel_cls::SetPathGUI(TextObj_cls& text, MultiInputPanel_cls* panel, wxString path)
{
    PanelRows_cls::SetPathGUI(panel, &text.mpCTextProp->mCTextPath, path);
}
