/*
 * Shows the scene configuration dialog over editable copies of the time control's length and
 * working area, then writes the clamped result back as one undo block. OpenWindow reads the
 * values, lets the user edit them and hands them to Apply, which keeps the same clamping rules
 * when called on its own. Only the dialog position persists between calls.
 */
#include "TIMELINE/clsScene.h"

#include <wx/sizer.h>

#include <algorithm>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItem.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "TIMELINE/clsDialogBase.h"
#include "TIMELINE/clsParamPath.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

Scene_cls::Scene_cls() = default;

void Scene_cls::OpenWindow()
{
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    if (!time) return;
    DialogBase_cls* dialog = new DialogBase_cls(nullptr, -1, _("Scene Configure"), mPos);
    // Local items named "Dummy" hold copies, so cancelling leaves the time control unchanged.
    ConfItemINT_cls length, start, end;
    ConfItemUINT_cls remap;
    length.SetItem("Dummy", time->mCFrameMax.GetBodySTR());
    start.SetItem("Dummy", time->mCWAMin.GetBodySTR());
    end.SetItem("Dummy", time->mCWAMax.GetBodySTR());
    remap.SetItem("Dummy", "0");
    // The end of the scene shows as -1, so that it follows a new length.
    if (end.GetBodyINT() == length.GetBodyINT()) end.SetItem("Dummy", "-1");
    // Taken before editing so that Apply can form the rescale ratio from the old length.
    const int lengthBefore = (int)length.GetBodyINT();

    MultiInputPanel_cls* panel = new MultiInputPanel_cls(dialog, "Scene Config", true);
    panel->CombineConfItem(length, _("Scene Length"), true);
    panel->CombineSizer(2, _("Working Area"), true);
    panel->CombineConfItem(start, "Dummy1", true);
    panel->CombineConfItem(end, "Dummy2", true);
    wxString choices[2] = {_("do remap"), _("do not remap")};
    panel->SetChoiceList(2, choices);
    panel->CombineConfItem(remap, _("key remap"), true);
    panel->FinishSetting();
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    dialog->AddBasicButtons(sizer);
    dialog->SetSizerAndFit(sizer);
    // Only this result reads the edited values back; the position is saved and the dialog
    // destroyed either way.
    if (dialog->ShowModal() == 5100) {
        panel->SyncFromGUI();
        Apply((int)length.GetBodyINT(), (int)start.GetBodyINT(), (int)end.GetBodyINT(), (int)remap.GetBodyINT(),
              lengthBefore);
    }
    mPos = dialog->GetPosition();
    dialog->Destroy();
}

void Scene_cls::Apply(int length, int start, int end, int remap, int lengthBefore)
{
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    if (!time || !undo) return;
    const int L = length > 0 ? length : 1;
    if (end == -1) end = L;  // the end of the scene, of the new length
    const int S = start >= 0 ? std::min(start, L) : 0;  // a start past the end is brought back in
    // Trace: length 100, start 120, end 50 gives L 100, S 100 and E 50, which the next line raises
    // to 100, so the working area never runs backwards.
    int E = S <= L ? std::min(end, L) : L;
    E = std::max(S, E);
    // The three setters and any rescale share one block, so a single undo restores length, working
    // area and keys together.
    undo->OpenBlock("SceneConfigure");
    time->SetFrameMaxCommand(L);
    time->SetWAMinCommand(S);
    time->SetWAMaxCommand(E);
    // The cast to double makes 100 over 200 give 0.5 rather than the integer 0.
    if (remap == 1) ParamPath_cls::RescaleParameters((double)lengthBefore / (double)L);
    undo->CloseBlock("SceneConfigure");
    ClassProvider_cls::UpdatePanels("ALL");
}
