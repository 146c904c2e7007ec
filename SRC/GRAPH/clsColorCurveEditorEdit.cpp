// The colour-curve editor's edits of its linked curve: key colour, colour and curve clipboard,
// templates, flip and channel rotation, keys, and the data range written into "Range".
#include <wx/clipbrd.h>
#include <wx/menu.h>

#include <sstream>

#include "CORE/clsMisc.h"
#include "CORE/clsNumberText.h"
#include "GRAPH/clsColorCurveEditor.h"
#include "GRAPH/clsGraphPath.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clswxColourDialogEX.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WX/clsColorCurveProvider.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"

namespace {

// The same header is passed to the base class for both copy and paste of keys.
const char* const kKeyHeader = "CopyColorCurveSelectedKeys";

}  // namespace

// ---------------------------------------------------------------------------------------------
// Key colour

void ColorCurveEditor_cls::UpdateColorButton()
{
    if (!mpCButtonColor) return;
    // Scales 0 to 1 to 0 to 255 with truncation and clamping: 0.5 gives 127, 1.2 gives 306 which
    // is clamped to 255, and -0.1 gives 0.
    auto channel = [](double v) { return (unsigned char)std::clamp((int)(v * 255), 0, 255); };
    // Only the first three current values are shown; the button's alpha is always 255.
    mpCButtonColor->SetBGColour(wxColour(channel(mCCurrent[0].GetBodyDOUBLE()), channel(mCCurrent[1].GetBodyDOUBLE()),
                                         channel(mCCurrent[2].GetBodyDOUBLE()), 255));
    mpCButtonColor->Refresh();
}

void ColorCurveEditor_cls::OnKeyColor(wxCommandEvent& event)
{
    (void)event;
    ColorCurve_cls* curve = GetPCColorCurve();
    wxColourDialogEX* dialog = GetPCColourDialog();
    if (!curve || !dialog) return;
    // Interpolated colour of the curve at the navigation position, padded with zeros to four
    // channels because SetColourFloat reads four values.
    std::vector<float> v = curve->GetVInterpolatedValue((float)GetNaviCurrent(), true, nullptr, false);
    v.resize(4, 0.0f);
    dialog->SetColourFloat(v.data());
    if (dialog->ShowModal() == 5101) return;
    // The dialog's 0 to 255 channels are scaled back to 0 to 1 into the current values, and
    // SyncronizeParamToPanel(true) then runs on them.
    mCCurrent[0].SetBodyFromData(dialog->GetR() / 255.0);
    mCCurrent[1].SetBodyFromData(dialog->GetG() / 255.0);
    mCCurrent[2].SetBodyFromData(dialog->GetB() / 255.0);
    SyncronizeParamToPanel(true);
}

void ColorCurveEditor_cls::OnBtnColorRight(wxMouseEvent& event)
{
    wxMenu menu;
    menu.Append(ID_MENU_COPY_COLOR, _("Copy Color"));
    menu.Append(ID_MENU_PASTE_COLOR, _("Paste Color"));
    // The click position is converted from button coordinates to editor coordinates so the menu
    // opens at the mouse.
    PopupMenu(&menu, ScreenToClient(mpCButtonColor->ClientToScreen(event.GetPosition())));
}

wxString ColorCurveEditor_cls::GetStrCopyColor()
{
    // Example: the values 1, 0.5 and 0 give "COLOR=1 0.5 0" followed by a newline.
    return wxString::Format("COLOR=%g %g %g\n", mCCurrent[0].GetBodyDOUBLE(), mCCurrent[1].GetBodyDOUBLE(),
                            mCCurrent[2].GetBodyDOUBLE());
}

void ColorCurveEditor_cls::OnCopyColor(wxCommandEvent& event)
{
    (void)event;
    ClassProvider_cls::SetClipboardText(GetStrCopyColor());
}

bool ColorCurveEditor_cls::PasteColor(const wxString& text)
{
    if (!text.Matches("COLOR=*")) return false;
    ConfItemFLOATARRAY_cls colour("COLOR=", "0.5 0.5 0.5 1");
    wxString line = text;
    // Removes trailing whitespace, including the newline that GetStrCopyColor writes.
    line.Trim(true);
    colour.ReadStrLine(line);
    const std::vector<float> v = colour.GetBodyFLOATARRAY();
    // Fewer than three numbers would leave channels unset: the text is refused.
    if (v.size() < 3) return false;
    // Only three channels are taken; a fourth number in the text is ignored.
    for (int i = 0; i < 3; ++i) mCCurrent[i].SetBodyFromData((double)v[(size_t)i]);
    SyncronizeParamToPanel(true);
    return true;
}

void ColorCurveEditor_cls::OnPasteColor(wxCommandEvent& event)
{
    (void)event;
    wxString text;
    if (GraphPath_cls::ReadClipboardText(text)) PasteColor(text);
}

// ---------------------------------------------------------------------------------------------
// Whole colour curves

void ColorCurveEditor_cls::OnCopyColorCurve(wxCommandEvent& event)
{
    (void)event;
    ColorCurve_cls* curve = GetPCColorCurve();
    if (!curve) return;
    wxString text;
    curve->Serialize(text);
    ClassProvider_cls::SetClipboardText(text);
}

void ColorCurveEditor_cls::PasteColorCurve(const wxString& text)
{
    ColorCurve_cls* curve = GetPCColorCurve();
    // The prefix "ReadColorCurve" is 14 characters long; any other text is ignored.
    if (!curve || text.empty() || text.Left(14) != "ReadColorCurve") return;
    // The owner path is the base under which the paste builds its commands.
    curve->Paste(text, GetStrOwnerPath());
}

void ColorCurveEditor_cls::OnPasteColorCurve(wxCommandEvent& event)
{
    (void)event;
    if (!GetPCColorCurve()) return;
    wxString text;
    if (GraphPath_cls::ReadClipboardText(text)) PasteColorCurve(text);
}

void ColorCurveEditor_cls::SetColorCurveTemplate(int index)
{
    ColorCurve_cls* curve = GetPCColorCurve();
    ColorCurveProvider_cls* presets = GetPCColorCurveProvider();
    // Only template indices 0 to 11 are accepted; whether alpha is copied follows mCTemplateAlpha.
    if (!curve || !presets || index < 0 || index > 11) return;
    curve->CopyColorCurveCommand(presets->GetPCColorCurve(index), GetStrOwnerPath(), mCTemplateAlpha.GetBodyBOOL());
}

void ColorCurveEditor_cls::ApplyToTemporary(bool flip)
{
    ColorCurve_cls* curve = GetPCColorCurve();
    if (!curve) return;
    StringProvider_cls* strings = GetPCStringProvider();
    // The copy keeps the curve's name and takes its channel names from the string provider when
    // one exists.
    ColorCurve_cls temporary(curve->GetStrName(),
                             strings ? strings->GetArrayString("RGBA") : ColorCurve_cls::GetArrayStringRGBA());
    temporary.CopyColorCurveFromP(curve);
    // The edit is made on the copy so that a single CopyColorCurveCommand applies it, with alpha
    // included (true).
    if (flip)
        temporary.ParamGroup_cls::Flip();
    else
        temporary.SwapRGB();
    curve->CopyColorCurveCommand(&temporary, GetStrOwnerPath(), true);
}

void ColorCurveEditor_cls::OnFlipColor(wxCommandEvent& event)
{
    (void)event;
    ApplyToTemporary(true);
}

void ColorCurveEditor_cls::OnSwapRGB(wxCommandEvent& event)
{
    (void)event;
    ApplyToTemporary(false);
}

// ---------------------------------------------------------------------------------------------
// Keys

wxString ColorCurveEditor_cls::GetStrCopySelectedKeys()
{
    return EditorBase_cls::GetStrCopySelectedKeys(kKeyHeader);
}

void ColorCurveEditor_cls::OnMenuCopyKey(wxCommandEvent& event)
{
    ColorCurve_cls* curve = GetPCColorCurve();
    if (!curve) return;
    // With no key selected, the event is passed on to other handlers.
    if (!curve->ParamGroup_cls::IsSelectedKeyExist()) {
        event.Skip();
        return;
    }
    ClassProvider_cls::SetClipboardText(GetStrCopySelectedKeys());
}

void ColorCurveEditor_cls::OnMenuPasteKey(wxCommandEvent& event)
{
    (void)event;
    wxString text;
    if (GraphPath_cls::ReadClipboardText(text)) PasteKeys(text);
}

void ColorCurveEditor_cls::PasteKeys(const wxString& text)
{
    EditorBase_cls::PasteKeys(text, kKeyHeader);
}

// ---------------------------------------------------------------------------------------------
// Data range

void ColorCurveEditor_cls::SyncronizeParamToPanelXRange()
{
    ColorCurve_cls* curve = GetPCColorCurve();
    TimeCtrl_cls* time = GetPCTimeCtrl();
    UndoManager_cls* undo = GetPCUndo();
    ParamGroup_cls* range = curve ? curve->GetPCRangeGroup() : nullptr;
    if (!range || !time || !undo) return;
    // The range is read and written at the current time of the time control.
    const double t = time->GetCurrentNT(false);
    const std::vector<double> v = range->GetVInterpolatedValue(t, true, nullptr, false);
    bool opened = false;
    ConfItemFLOAT_cls* items[2] = {&mCXRangeMin, &mCXRangeMax};
    // At most two items are handled (minimum and maximum), further limited by the number of values
    // and of parameters.
    for (size_t i = 0; i < 2 && i < v.size() && i < range->mVCParameter.size(); ++i) {
        const double value = items[i]->GetBodyDOUBLE();
        // Values within 1e-6 count as equal: 0.5 against 0.5000004 writes nothing.
        if (Misc_cls().IsNearlySame(value, v[i], 1e-6)) continue;
        // The undo block is opened only for a linked range, at most once, and only when a value
        // really differs; it is closed after the loop.
        if (range->mCLinked.GetBodyBOOL() && !opened) {
            undo->OpenBlock("SyncronizeRange");
            opened = true;
        }
        Parameter_cls& p = range->mVCParameter[i];
        // The command path is the link followed by "::Range::" and the parameter's name.
        p.SetValueAtCommand(t, value, mCLinkedParamGroup.GetBodySTR() + "::Range::" + p.GetStrName(), 1, 1.0);
    }
    if (opened) undo->CloseBlock("SyncronizeRange");
}
