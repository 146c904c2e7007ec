// The navigator strip above the curve canvas: a handle at the editor's navigator position with
// its frame (or colour step) beside it. Dragging the handle moves the navigator live through
// the editor's drag state; the release stores the position in the editor's "NaviCurrent=".
#pragma once
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/icon.h>

#include "TIMELINE/clsTimelineBase.h"

class EditorBase_cls;
class wxAutoBufferedPaintDC;

class GraphNaviCurrent_cls : public TimelineBase_cls {
public:
    explicit GraphNaviCurrent_cls(EditorBase_cls* editor);
    ~GraphNaviCurrent_cls() override;

    void OnPaint(wxPaintEvent& event);
    void UpdateDisplay(wxAutoBufferedPaintDC& dc);
    void DrawStr(wxAutoBufferedPaintDC& dc, int x, wxString text);
    void OnMouse(wxMouseEvent& event);
    void ProcMouseRelease();
    // The number beside the handle: the navigator's frame, or its colour step.
    int GetLabelNumber();

    EditorBase_cls* mpCEditor;
    wxIcon mIconHandle;
    wxBitmap mBitmapText;
    wxMemoryDC mDCText;

private:
    wxDECLARE_EVENT_TABLE();
};
