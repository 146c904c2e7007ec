/*
 * Drives the default-key selector. The combo lists five labelled types with icons, and the
 * indicator shows the stored type; both read the index straight from the time control's
 * mCDefaultKey. Choosing in the combo writes the index back as an undoable change that is already
 * applied. Pressing the button passes the type and ease that the time control derives to a view
 * hook.
 */
#include "TIMELINE/clsDefaultKey.h"

#include <wx/artprov.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItem.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clsVCenter.h"
#include "WIDGETCTRL/EX/clswxBitmapComboBoxEX.h"
#include "WIDGETCTRL/PANEL/clsViewHooks.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"

namespace {
// Both tables are indexed by the stored index. The fifth type has no pressed icon of its own.
const int kTypes = 5;
const char* const kEntryIcon[kTypes] = {"wxART_TLICON_LINEAR_N", "wxART_TLICON_HERMITE_AUTO_N",
                                        "wxART_TLICON_HERMITE_EASE_N", "wxART_TLICON_STEP_N",
                                        "wxART_TLICON_AUTO"};
const char* const kIndicatorPressed[kTypes] = {"wxART_TLICON_LINEAR_P", "wxART_TLICON_HERMITE_AUTO_P",
                                               "wxART_TLICON_HERMITE_EASE_P", "wxART_TLICON_STEP_P",
                                               nullptr};

// The stored index, or -1 when the time control is missing or the index lies outside 0 to 4
// (a project may hold any number there).
int StoredIndex()
{
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    if (!time) return -1;
    long long i = time->mCDefaultKey.GetBodyINT();
    return (i >= 0 && i < kTypes) ? (int)i : -1;
}

wxString Label(int i)
{
    StringProvider_cls* strings = ClassProvider_cls::GetPCStringProvider();
    return strings ? strings->GetStrAt("DefaultKey", i) : wxString();
}
}  // namespace

VCenter_cls* DefaultKey_cls::SetDefaultKey(wxWindow* parent)
{
    // Entries are appended in index order, so entry i is type i for SetSelection.
    mpCDefaultKeyCombo = new wxBitmapComboBoxEX(parent, ID_CMB_DEFAULT_KEY, Label(StoredIndex()), wxCB_READONLY);
    for (int i = 0; i < kTypes; ++i)
        mpCDefaultKeyCombo->Append(Label(i), wxArtProvider::GetBitmap(kEntryIcon[i], "wxART_OTHER_C", wxDefaultSize));
    if (StoredIndex() >= 0) mpCDefaultKeyCombo->SetSelection(StoredIndex());

    mpCDefaultKeyButton = new BitmapPanel_cls(parent, ID_BTN_DEFAULT_KEY, wxDefaultPosition, wxSize(15, 15));
    mpCDefaultKeyButton->SetBorder(3, 3);
    // The indicator starts with the linear icons; UpdateDefaultKeyIcon replaces bitmap 0 with the
    // stored type's.
    mpCDefaultKeyButton->AddBitmapStr("wxART_TLICON_LINEAR_N", "wxART_TLICON_LINEAR_P");
    mpCDefaultKeyButton->mbSendEvent = true;
    return new VCenter_cls(mpCDefaultKeyButton);
}

void DefaultKey_cls::UpdateDefaultKeyIcon()
{
    int i = StoredIndex();
    // An index outside the five types keeps what is shown.
    if (i < 0) return;
    if (mpCDefaultKeyCombo && mpCDefaultKeyCombo->GetSelection() != i) mpCDefaultKeyCombo->SetSelection(i);
    if (!mpCDefaultKeyButton || mpCDefaultKeyButton->mAstrBitmap.empty()) return;
    // Without a pressed icon for the type, the button keeps its current pressed bitmap and only
    // the normal one changes.
    if (kIndicatorPressed[i])
        mpCDefaultKeyButton->SetBitmapStr(0, kEntryIcon[i], kIndicatorPressed[i]);
    else
        mpCDefaultKeyButton->SetBitmapStr(0, kEntryIcon[i], mpCDefaultKeyButton->mAstrBitmapPressed[0].c_str());
}

void DefaultKey_cls::ProcDefaultKey(wxCommandEvent& event)
{
    StringProvider_cls* strings = ClassProvider_cls::GetPCStringProvider();
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    if (!strings || !time) return;
    // The label text, not the combo position, decides the index.
    int index = strings->GetIndexFromStr("DefaultKey", event.GetString());
    if (index < 0) return;  // not one of the five labels: nothing to store
    ConfItem_cls& item = time->mCDefaultKey;
    wxString before, after;
    item.SerializeSingleItem(before);
    item.SetBodyFromData((long long)index);
    item.SerializeSingleItem(after);
    // Equal serialized texts mean the same type was chosen again, so nothing is recorded and no
    // panel is refreshed.
    if (before == after) return;
    if (UndoManager_cls* undo = ClassProvider_cls::GetPCUndo()) {
        // The before text undoes and the after text redoes. Skip counts the pair as applied, since
        // the item was already set.
        undo->PushCommandPair(before, after);
        undo->Skip();
    }
    ClassProvider_cls::UpdatePanels("CONSOLE::TIMELINE::GRAPH::COLOR_CURVE");
}

void DefaultKey_cls::ProcButtonDefaultKey()
{
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    if (!time || StoredIndex() < 0) return;
    int type = -1;
    double ease = 1.0;
    time->GetDefaultKeyTypeAndEase(&type, &ease);
    const ViewHooks_cls* hooks = ViewHooks_cls::Get();
    // Nothing is applied when the time control reports no type (type stays -1) or no hook is set.
    if (type == -1 || !hooks || !hooks->mpApplyKeyType) return;
    hooks->mpApplyKeyType(type, ease);
}
