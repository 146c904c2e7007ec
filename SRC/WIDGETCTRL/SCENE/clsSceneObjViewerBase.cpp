#include "WIDGETCTRL/SCENE/clsSceneObjViewerBase.h"

#include <wx/textctrl.h>
#include <wx/window.h>

#include <algorithm>

#include "CORE/clsClassProvider.h"
#include "PREFERENCE/clsShortcut.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"

int SceneObjViewerBase_cls::GetItemIndexByName(const wxString& name) const
{
    for (size_t i = 0; i < mAstrItemName.size(); i++) {
        if (mAstrItemName[i] == name) return (int)i;
    }
    return -1;
}

wxRect SceneObjViewerBase_cls::GetRenameRect(const wxRect& row)
{
    return wxRect(row.x - 2, row.y - 2, std::max(row.width + 16, 120), row.height);
}

void SceneObjViewerBase_cls::ConstructRenameTextCtrl(wxWindow* owner, int unused, wxPanelEX* panel)
{
    (void)unused;
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    SceneObj_cls* active = scene ? scene->GetPCActive() : nullptr;
    if (!owner || !active) return;
    const wxString name = active->GetStrName();
    // F2 calls without looking for the row first: without one there is nowhere to open.
    const int row = GetItemIndexByName(name);
    if (row < 0 || row >= (int)mVRectItem.size()) return;
    mbRenameOpen = true;
    const wxRect at = GetRenameRect(mVRectItem[(size_t)row]);
    ConstructRenamer(owner, name, at.GetPosition(), at.GetSize());
    if (mFuncRenamer) owner->Connect(mpCTextCtrl->GetId(), wxEVT_TEXT_ENTER, mFuncRenamer, nullptr, owner);
    if (mFuncRenamerFocus) mpCTextCtrl->Connect(wxEVT_KILL_FOCUS, mFuncRenamerFocus, nullptr, owner);
    if (mFuncRenamerKey) mpCTextCtrl->Connect(wxEVT_KEY_DOWN, mFuncRenamerKey, nullptr, owner);
    // Keys typed into the box must not trigger the frame's shortcuts.
    if (panel) panel->mbTextInput = true;
    if (Shortcut_cls* keys = ClassProvider_cls::GetPCShortcut()) keys->mbRenaming = true;
}

void SceneObjViewerBase_cls::ProcessRename()
{
    mbFinishRequest = true;
    if (!mpCTextCtrl) return;
    const wxString text = mpCTextCtrl->GetValue();
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    if (scene && scene->GetPCActive()) scene->RenameCommand(scene->GetActiveObjectName(), text);
}

void SceneObjViewerBase_cls::ProcRenamer(wxCommandEvent& event)
{
    ProcessRename();
    event.Skip();
}

void SceneObjViewerBase_cls::ProcRenamerFocus(wxFocusEvent& event)
{
    // The box loses its focus also while it is torn down after Escape (or after Enter, which
    // renamed already): only a box still being edited commits its text.
    if (!mbFinishRequest) ProcessRename();
    event.Skip();
}
