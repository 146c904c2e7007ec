// The rulers of the curve editors: the horizontal one labels the displayed part of the
// horizontal axis in the editor's label mode and shows the current time; the vertical one owns
// the editor's visible value range, which it pans and zooms with the mouse gestures.
#pragma once
#include "TIMELINE/clsTics.h"
#include "TIMELINE/clsTimelineBase.h"

class EditorBase_cls;
class MouseCtrl_cls;

class GraphEditorTics_cls : public Tics_cls, public TimelineBase_cls {
public:
    GraphEditorTics_cls(EditorBase_cls* editor, bool vertical);
    ~GraphEditorTics_cls() override;

    void OnPaint(wxPaintEvent& event);
    void UpdateDisplaySetting();
    void OnMouse(wxMouseEvent& event);
    void OnMouseDown(wxMouseEvent& event);
    void OnMouseUp(wxMouseEvent& event);
    // Scales the value range about its centre by 1 + 0.2 f; the caller repaints.
    void ProcessZoom(float f);

    EditorBase_cls* mpCEditor;
    MouseCtrl_cls* mpCMouse;
    bool mbMouseOff = false;

private:
    wxDECLARE_EVENT_TABLE();
};
