// Number fields that the user types into or changes by dragging sideways with Ctrl or Alt held.
// AtoSTextCtrl_cls tells its parent with a text-enter event on Tab, Return and the end of a drag
// that changed the number; TextCtrlWithDrag_cls is the lighter in-place editor, which tells its
// parent after every press-and-release on it.
#pragma once
#include <wx/textctrl.h>

class MouseCtrl_cls;

// One drag step shared by both fields: adds step × (normalised horizontal move) to the value,
// with Shift for a tenth and Alt for ten times the step. Returns false, changing nothing, when
// the step is 0 or the width is not positive.
bool NumberDragStep(double& value, MouseCtrl_cls* mouse, int width, double step);
// The text shown for a dragged value: "%g", of the rounded value for integer fields.
wxString NumberDragText(double value, bool integer);

class AtoSTextCtrl_cls : public wxTextCtrl {
public:
    AtoSTextCtrl_cls(wxWindow* parent, int id, wxString value, wxPoint pos = wxDefaultPosition,
                     wxSize size = wxDefaultSize, long style = 0);
    ~AtoSTextCtrl_cls() override;

    void OnKey(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);

    bool mbInteger = false;
    bool mbMoved = false;
    double mdStep = 0;
    bool mbLimit = false;
    double mdMin = 0;
    double mdMax = 0;
    double mdValue = 0;
    MouseCtrl_cls* mpCMouseCtrl = nullptr;
    wxSize mSize = wxSize(0, 0);

private:
    void PostTextEnter();
    int mLastHookKey = 0;  // key code the char hook saw last
};

class TextCtrlWithDrag_cls : public wxTextCtrl {
public:
    TextCtrlWithDrag_cls(wxWindow* parent, int id, wxString value, wxPoint pos = wxDefaultPosition,
                         wxSize size = wxDefaultSize, long style = 0);
    ~TextCtrlWithDrag_cls() override;

    void OnMouse(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    bool mbInteger = false;
    bool mbDragging = false;
    double mdStep = 0;
    double mdValue = 0;
    MouseCtrl_cls* mpCMouseCtrl = nullptr;
    wxSize mSize;

private:
    wxDECLARE_EVENT_TABLE();
};
