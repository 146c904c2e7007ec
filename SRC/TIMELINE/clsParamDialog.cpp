/*
 * Runs the key dialogs. ShowModal fills the shared index, type and ease items from the key and
 * builds the panel, with the caller's value rows placed between them. After OK, each OpenWindow
 * compares each row's text with the text it was shown with, and passes only the edits to
 * ApplyToKey inside one undo block. Close keeps the position for the next opening and destroys the
 * window. HideAndShow, reached through the hook on the type combo, shows the ease row only for
 * type 2.
 */
#include "TIMELINE/clsParamDialog.h"

#include <wx/sizer.h>
#include <algorithm>

#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "PARAMETER/clsKeyFrame.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "TIMELINE/clsDialogBase.h"
#include "TIMELINE/clsParamPath.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"

namespace {

wxString StrG(double v)
{
    // Example: 0.1234567 is shown as 0.123457, since %g keeps six significant digits.
    return wxString::Format("%g", v);
}

}  // namespace

KeyDialogBase_cls::KeyDialogBase_cls()
{
    mCIndex.SetItem("Dummy", "0");
    mCEase.SetItem("Dummy", "1");
    mCType.SetItem("Dummy", "1");
}

KeyDialogBase_cls::~KeyDialogBase_cls() = default;

double KeyDialogBase_cls::GetIndexScale(Parameter_cls* p)
{
    if (p && p->mpCOwner && p->mpCOwner->mbColorCurve) return 1024.0;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // Without a time control this returns 0, and the callers then treat the index row as unedited.
    return time ? (double)time->mCFrameMax.GetBodyINT() : 0.0;
}

wxString KeyDialogBase_cls::GetStrCommandPath(const wxString& path)
{
    return ParamPath_cls::GetStrCommandAddress(path);
}

void KeyDialogBase_cls::HideAndShow()
{
    // Nothing happens until ShowModal has built the panel and its ease row.
    if (!mpCPanel || miEaseRow < 0 || miEaseRow >= (int)mpCPanel->mVCInputItem.size()) return;
    mpCPanel->mVCInputItem[(size_t)miEaseRow].Show(mCType.GetBodyINT() == 2);
    if (!mpCDialog) return;
    // The size fitted to the ease row must not outlive it: the panel is measured afresh.
    mpCPanel->SetMinSize(wxDefaultSize);
    mpCPanel->InvalidateBestSize();
    mpCPanel->Layout();
    mpCPanel->SetMinSize(mpCPanel->GetBestSize());
    mpCDialog->ResizeDialog();
    mpCDialog->AdjustWindowFitting();
}

void KeyDialogBase_cls::OnCombo(wxCommandEvent& event)
{
    (void)event;
    HideAndShow();
}

int KeyDialogBase_cls::ShowModal(wxWindow* parent, const wxString& title, Parameter_cls* p, int i,
                                 const std::function<void(MultiInputPanel_cls&)>& valueRows)
{
    const KeyFrame_cls& key = p->mVCKey[(size_t)i];
    const double s = GetIndexScale(p);
    // The index is rounded to the nearest frame: mdX 0.2504 in a 400-frame scene gives 100.16,
    // shown as 100.
    mstrIndexShown = wxString::Format("%d", (int)(key.mdX * s + 0.5));
    mstrEaseShown = StrG(key.mdEaseFactor);
    miTypeShown = (int)key.mnType;
    mdEaseShown = key.mdEaseFactor;
    mCIndex.SetItem("Dummy", mstrIndexShown);
    mCType.SetItem("Dummy", wxString::Format("%d", miTypeShown));
    mCEase.SetItem("Dummy", mstrEaseShown);

    mpCDialog = new DialogBase_cls(parent, -1, title, mPos);
    mpCPanel = new MultiInputPanel_cls(mpCDialog, "Parameter Key", true);
    mpCPanel->CombineConfItem(mCIndex, _("Sequence Index"), true);
    valueRows(*mpCPanel);
    StringProvider_cls* strings = GetPCStringProvider();
    wxArrayString types = strings ? strings->GetArrayString("KeyFrameType") : wxArrayString();
    // With fewer than three labels from the provider, a fixed list is used, so the combo has at
    // least three types and types[0] exists.
    if (types.size() < 3) types = wxSplit("Step,Linear,Hermite (AUTO)", ',');
    mpCPanel->SetChoiceList((unsigned int)types.size(), &types[0]);
    // The returned row indices address mVCInputItem: typeRow for the combo hook and its width,
    // miEaseRow for HideAndShow.
    const int typeRow = mpCPanel->CombineConfItem(mCType, _("Interpolate Type"), true);
    miEaseRow = mpCPanel->CombineConfItem(mCEase, _("Ease Factor"), true);
    mpCPanel->FinishSetting();
    // Choice boxes keep a narrow common width; this one must show "Hermite (AUTO)" whole.
    if (typeRow >= 0 && (size_t)typeRow < mpCPanel->mVCInputItem.size()) {
        if (wxWindow* box = mpCPanel->mVCInputItem[(size_t)typeRow].mpCWindow) {
            int widest = 0;
            for (const wxString& t : types) widest = std::max(widest, box->GetTextExtent(t).GetWidth());
            // The box is only widened, never set below its current minimum.
            box->SetMinSize(wxSize(std::max(box->GetMinSize().GetWidth(), widest + 60), -1));
        }
    }
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(mpCPanel, 1, wxEXPAND);
    mpCDialog->AddBasicButtons(sizer);
    mpCDialog->SetSizerAndFit(sizer);
    // The type combo's event calls HookFunc01, which reaches HideAndShow through OnCombo, so the
    // ease row follows the chosen type while the dialog is open.
    mpCPanel->SetHook(this, &HookItem_cls::HookFunc01, wxEVT_COMBOBOX, typeRow, "");
    // Run once before the modal loop, so that the ease row matches the key's own type and the
    // dialog is fitted and placed on screen.
    HideAndShow();
    mpCDialog->ResizeDialog();
    mpCDialog->AdjustWindowFitting();
    const int result = mpCDialog->ShowModal();
    // Only OK copies the rows into the items; the callers read the items only after 5100.
    if (result == 5100) mpCPanel->SyncFromGUI();
    return result;
}

void KeyDialogBase_cls::Close()
{
    if (mpCDialog) {
        // The position is kept so that the next dialog opens where this one was closed.
        mPos = mpCDialog->GetPosition();
        mpCDialog->Destroy();
    }
    mpCDialog = nullptr;
    mpCPanel = nullptr;
}

void KeyDialogBase_cls::ApplyToKey(Parameter_cls* p, double x, const wxString& path, bool timeEdited, double newX,
                                   bool valueEdited, double newValue, int type, bool easeEdited, double ease)
{
    int i = p->GetKeyIndex(x);
    if (i < 0) return;
    const double dx = timeEdited ? newX - x : 0.0;
    // dv is taken against the key's current value, because the move command takes offsets, as dx
    // does.
    const double dv = valueEdited ? newValue - p->mVCKey[(size_t)i].mdValue : 0.0;
    if (dx != 0.0 || dv != 0.0) p->MoveTLKeyCommand(i, dx, dv, path);
    // The move rounds the time and re-sorts the keys: the key is found again by its new time.
    if (dx != 0.0) {
        TimeCtrl_cls* time = GetPCTimeCtrl();
        const bool colour = p->mpCOwner && p->mpCOwner->mbColorCurve;
        const double t = !time ? newX : (colour ? time->GetQuantizedForColor(newX, 0) : time->GetQuantized(newX, 0));
        i = p->GetKeyIndex(t);
        if (i < 0) return;
    }
    // The type command runs for every applied key, changed or not; the ease command runs only when
    // its text was edited.
    p->SetKeyTypeCommand(i, type, path);
    if (easeEdited) p->SetKeyEaseFactorCommand(i, ease, path);
}

// ---------------------------------------------------------------------------------------------

ParamDialog_cls::ParamDialog_cls()
{
    mCValue.SetItem("Dummy", "0");
}

void ParamDialog_cls::OpenWindow(wxWindow* parent, Parameter_cls* p, int i, wxString path)
{
    // Returns at once for an invalid key index, or while a dialog is already open.
    if (!p || i < 0 || i >= (int)p->mVCKey.size() || mpCDialog) return;
    const wxString groupName = p->mpCOwner ? p->mpCOwner->GetStrName() : wxString();
    // A copy, so key.mdX stays the original time after ApplyToKey moves and re-sorts the keys.
    const KeyFrame_cls key = p->mVCKey[(size_t)i];
    mstrValueShown = StrG(key.mdValue);
    mCValue.SetItem("Dummy", mstrValueShown);
    const int result = ShowModal(parent, groupName + "::" + p->GetStrName(), p, i,
                                 [this](MultiInputPanel_cls& panel) { panel.CombineConfItem(mCValue, "Value", true); });
    if (result == 5100) {
        const double s = GetIndexScale(p);
        // A scale of 0 makes the index row ignored: timeEdited is false and newX stays the old
        // time.
        const bool timeEdited = IsEdited(mCIndex, mstrIndexShown) && s > 0;
        const double newX = s > 0 ? (double)mCIndex.GetBodyINT() / s : key.mdX;
        const bool valueEdited = IsEdited(mCValue, mstrValueShown);
        const int type = (int)mCType.GetBodyINT();
        const bool easeEdited = IsEdited(mCEase, mstrEaseShown);
        // Example: changing only the index from 100 to 101 in a 400-frame scene gives newX 0.2525,
        // so a block holding one move is recorded; when nothing differs, no block is recorded at
        // all.
        if ((timeEdited && newX != key.mdX) || valueEdited || type != miTypeShown || easeEdited) {
            UndoManager_cls* undo = GetPCUndo();
            // The block makes the move, value, type and ease commands one undo step.
            if (undo) undo->OpenBlock("KeyDialog");
            ApplyToKey(p, key.mdX, GetStrCommandPath(path), timeEdited, newX, valueEdited, mCValue.GetBodyDOUBLE(),
                       type, easeEdited, mCEase.GetBodyDOUBLE());
            if (undo) undo->CloseBlock("KeyDialog");
        }
    }
    Close();
}

// ---------------------------------------------------------------------------------------------

ParamGroupDialog_cls::ParamGroupDialog_cls() = default;

void ParamGroupDialog_cls::OpenWindow(wxWindow* parent, Parameter_cls* p, int i, wxString path)
{
    if (!p || !p->mpCOwner || i < 0 || i >= (int)p->mVCKey.size() || mpCDialog) return;
    ParamGroup_cls* group = p->mpCOwner;
    const double x = p->mVCKey[(size_t)i].mdX;
    // One value row per member that has a key at that time; every member when the group is
    // linked in full, as the caller checks.
    std::vector<Parameter_cls*> members;
    for (Parameter_cls& m : group->mVCParameter) {
        // Members with no key at x get no row and are not changed.
        if (m.GetKeyIndex(x) >= 0) members.push_back(&m);
    }
    // The value items are rebuilt at each opening, one per listed member, with the shown texts
    // kept at the same index.
    mVCValue.assign(members.size(), ConfItemFLOAT_cls());
    mVstrValueShown.clear();
    for (size_t m = 0; m < members.size(); ++m) {
        mVstrValueShown.push_back(StrG(members[m]->mVCKey[(size_t)members[m]->GetKeyIndex(x)].mdValue));
        mVCValue[m].SetItem("Dummy", mVstrValueShown.back());
    }
    const int result = ShowModal(parent, group->GetStrName(), p, i, [&](MultiInputPanel_cls& panel) {
        for (size_t m = 0; m < members.size(); ++m) panel.CombineConfItem(mVCValue[m], members[m]->GetStrName(), true);
    });
    if (result == 5100) {
        const double s = GetIndexScale(p);
        // Here timeEdited also needs the new time to differ from x, so an index typed back to the
        // shown frame moves nothing.
        const bool timeEdited = IsEdited(mCIndex, mstrIndexShown) && s > 0 && (double)mCIndex.GetBodyINT() / s != x;
        const double newX = s > 0 ? (double)mCIndex.GetBodyINT() / s : x;
        const int type = (int)mCType.GetBodyINT();
        const bool easeEdited = IsEdited(mCEase, mstrEaseShown);
        const bool typeOrEase = type != miTypeShown || easeEdited;
        wxString address = path;
        // The last "::" item is removed from the row path before it becomes the command address
        // shared by every member.
        PopLastItemFromStrLine(address, "::");
        address = GetStrCommandPath(address);
        UndoManager_cls* undo = GetPCUndo();
        // The block is opened even when nothing gets applied; CloseBlock then erases the empty
        // marker pair.
        if (undo) undo->OpenBlock("KeyDialogParamGroup");
        for (size_t m = 0; m < members.size(); ++m) {
            const bool valueEdited = IsEdited(mVCValue[m], mVstrValueShown[m]);
            // A member whose own value is unchanged is still applied when the time, type or ease
            // changed.
            if (!valueEdited && !timeEdited && !typeOrEase) continue;
            ApplyToKey(members[m], x, address, timeEdited, newX, valueEdited, mVCValue[m].GetBodyDOUBLE(), type,
                       easeEdited, mCEase.GetBodyDOUBLE());
        }
        if (undo) undo->CloseBlock("KeyDialogParamGroup");
    }
    Close();
}
