/*
 * Builds a material's "Texture" panel and keeps its rows in step with the texture part.
 * GetPCNewPanelTexture records the row indices of its lines in the texture, and HideAndShowTexture
 * and UpdatePathColor read them back to enable, hide and colour rows. Rows are counted from the
 * path line's sizer: the path field is one after it and the "Clear" button three after it.
 * Reordering the path line's fields therefore breaks both later methods.
 */
#include "WIDGETCTRL/PROPERTY/clsMaterialTexturePanel.h"

#include <wx/intl.h>

#include "SCENEOBJ/clsMaterialTexture.h"
#include "SIMDATA/clsImageSequence.h"
#include "WIDGETCTRL/DATAPANEL/clsPropPath.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"

MultiInputPanel_cls* MaterialTexturePanel_cls::GetPCNewPanelTexture(MaterialTexture_cls& texture, wxWindow* parent,
                                                                     ConfItemSTR_cls& unused, int& pathRow)
{
    (void)unused;
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Texture", false);
    panel->mLabelWidth = 80;

    // The four fields that follow (path, "..", "Clear" and the switch) share this line, and
    // pathRow and mIndexPanelPath get the same index.
    pathRow = texture.mIndexPanelPath = panel->CombineSizer(4, _("TexturePath"), true);
    panel->CombineConfItem(texture.mCTexturePath, "", true);
    panel->CombineButton(ID_BTN_TEXTURE_OPEN, "..", 30, true);
    const int clearRow = panel->CombineBitmapPanel(ID_BTN_TEXTURE_CLEAR, "Clear", 24, true);
    // A proportion of 0 keeps the switch at its own width; setting it back to 1 lets the later
    // fields stretch again.
    panel->mProportion = 0;
    panel->CombineConfItem(texture.mCTextureUse, "", true);
    panel->mProportion = 1;

    texture.mIndexPanelOffset = panel->CombineSizer(2, _("Offset"), true);
    panel->CombineConfItem(texture.mCTextureOffset, _("Offset"), true);
    panel->CombineConfItem(texture.mCTextureSequence, _("Image Sequence"), true);

    // Each SetChoiceList feeds only the next choice field, so it comes right before that field,
    // and an entry's position in the array is its index.
    wxString mapping[] = {"Along X", "Along Y", "Along Z", "UV"};
    panel->SetChoiceList(4, mapping);
    texture.mIndexPanelMapping = panel->CombineConfItem(texture.mCMapping, _("Mapping"), true);

    texture.mIndexPanelInterpolate = panel->CombineSizer(2, _("Interpolate"), true);
    wxString filter[] = {"Nearest", "Linear"};
    panel->SetChoiceList(2, filter);
    panel->CombineConfItem(texture.mCTexFilter, "", true);
    wxString wrap[] = {"Clamp at edge", _("Repeat"), "Clamp"};
    panel->SetChoiceList(3, wrap);
    panel->CombineConfItem(texture.mCTexWrap, "", true);
    panel->FinishSetting();

    // The cast leaves the row unstyled when its window is not a bitmap panel; mbSendEvent lets the
    // button's clicks reach the hosting page.
    if (BitmapPanel_cls* clear = dynamic_cast<BitmapPanel_cls*>(panel->mVCInputItem[(size_t)clearRow].mpCWindow)) {
        clear->AddBitmapStr("wxART_CLEAR_PANEL", "wxART_CLEAR_PANEL_P");
        clear->SetBitmapStrDisable("wxART_CLEAR_PANEL_D");
        clear->SetBorder(4, 4);
        clear->mbSendEvent = true;
    }
    return panel;
}

bool MaterialTexturePanel_cls::HideAndShowTexture(MaterialTexture_cls& texture, MultiInputPanel_cls* panel)
{
    if (!panel) return false;
    const bool used = texture.mCTexturePath.GetBodySTR() != "None";
    // The path sizer's row plus 3 is the "Clear" button: with the path line at row 0, row 1 is the
    // path, 2 is ".." and 3 is "Clear".
    const int clear = texture.mIndexPanelPath + 3;
    if (clear >= 0 && clear < (int)panel->mVCInputItem.size()) panel->mVCInputItem[(size_t)clear].Enable(used);
    bool changed = false;
    for (int row : {texture.mIndexPanelOffset, texture.mIndexPanelMapping, texture.mIndexPanelInterpolate})
        changed = PanelRows_cls::ShowRow(panel, row, used) || changed;
    return changed;
}

void MaterialTexturePanel_cls::UpdatePathColor(MaterialTexture_cls& texture, MultiInputPanel_cls* panel)
{
    // The row one past the path line's sizer is the path field itself.
    const int row = texture.mIndexPanelPath + 1;
    // "None" is the choice of no texture, not a missing file.
    if (texture.mCTexturePath.GetBodySTR() == "None" || !texture.mpCImageSequence) {
        PropPath_cls::SetPathColor(panel, row, true, false);
        return;
    }
    // Refreshes the sequence before its validity and its replacement flag are read.
    texture.CheckTextureSequence();
    const ImageSequence_cls& files = *texture.mpCImageSequence;
    PropPath_cls::SetPathColor(panel, row, files.IsDataValid(), files.FileSequence_cls::mbAlternativeUsed);
}
