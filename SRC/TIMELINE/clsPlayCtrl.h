// The strip of playback controls in the timeline's header: jump to the working area's start or
// end, step, play either way, repeat, the default key selector, the sub-frame stepping and
// count and how sub-frames are made. Every control edits an item or a command of the time
// control; every edit is undoable. A strip narrower than its controls scrolls sideways, with
// a scroll bar under them.
#pragma once
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsIdRanges.h"
#include "TIMELINE/clsDefaultKey.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"

class BitmapPanel_cls;
class ConfItem_cls;
class wxBoxSizer;
class wxComboBox;
class wxSpinCtrl;
class wxSpinEvent;

enum {
    ID_CMB_INTERP_TYPE = ID_PLAY_CHOICE_FIRST,
    ID_SPIN_ANIM_STEP = ID_PLAY_SPIN_FIRST,
    ID_SPIN_ANIM_INTERP,
    ID_BTN_STEP_BCK2 = ID_PLAY_BTN_FIRST,
    ID_BTN_PLAY_BCK1,
    ID_BTN_STEP_BCK1,
    ID_BTN_STEP_FWD1,
    ID_BTN_PLAY_FWD1,
    ID_BTN_STEP_FWD2,
    ID_BTN_REPEAT = ID_PLAY_REPEAT_BTN_FIRST,
};

class PlayCtrl_cls : public wxScrolled<wxPanel>, public DefaultKey_cls, public WidgetCommon_cls, public ClassProvider_cls {
public:
    explicit PlayCtrl_cls(wxWindow* parent);
    ~PlayCtrl_cls() override;

    void UpdatePanels();
    void UpdateDisplayedValues();
    void UpdateButtonColor();
    // Adds the label centred.
    void SetStaticText(wxBoxSizer* sizer, wxString label);
    // Shows the scroll bar while the strip is narrower than its controls and asks for the
    // height of the controls and the bar; returns that height.
    int FitToWidth(int width);
    // The height of the controls with the scroll bar under them.
    int GetHeightWithBar() const;

    void OnButtonStepBCK2(wxCommandEvent& event);
    void OnButtonPlayBCK1(wxCommandEvent& event);
    void OnButtonStepBCK1(wxCommandEvent& event);
    void OnButtonStepFWD1(wxCommandEvent& event);
    void OnButtonPlayFWD1(wxCommandEvent& event);
    void OnButtonStepFWD2(wxCommandEvent& event);
    void OnButtonDefaultKey(wxCommandEvent& event);
    void OnToggleRepeat(wxCommandEvent& event);
    void OnSpinAnimStep(wxSpinEvent& event);
    void OnSpinAnimInterp(wxSpinEvent& event);
    void OnCmbInterpType(wxCommandEvent& event);
    void OnCmbDefaultKey(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    BitmapPanel_cls* mpCStepBCK2 = nullptr;
    BitmapPanel_cls* mpCPlayBCK1 = nullptr;
    BitmapPanel_cls* mpCStepBCK1 = nullptr;
    BitmapPanel_cls* mpCStepFWD1 = nullptr;
    BitmapPanel_cls* mpCPlayFWD1 = nullptr;
    BitmapPanel_cls* mpCStepFWD2 = nullptr;
    BitmapPanel_cls* mpCRepeat = nullptr;
    wxComboBox* mpCInterpType = nullptr;
    wxSpinCtrl* mpCAnimStep = nullptr;
    wxSpinCtrl* mpCAnimInterp = nullptr;

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    // Sets an item of the time control as one done undo pair, refreshing console and timeline.
    void CommitTimeItem(ConfItem_cls& item, long long value);

    int miRowHeight = 0;  // the controls' height
    bool mbBarShown = false;

    wxDECLARE_EVENT_TABLE();
};
