// The editing half of the parameter rows: presses on icons, names, values and keys, key drags
// and rubber bands, value entry, renaming and the pop-up menus. Every change of the model is
// one of its own undoable commands.
#include <wx/dcclient.h>

#include "TIMELINE/clsParamPath.h"
#include "TIMELINE/clsTimeline.h"
#include "TIMELINE/clsTimelineParam.h"

void TimelineParam_cls::OnLeftDown(wxMouseEvent& event)
{
    LeftDownBase(event);
    mPointCurrent = mPointDown;
    mbDraggingRegion = false;
    if (!SelectItemByMouse(event.ShiftDown(), event.ControlDown())) mbDraggingRegion = true;
    SetFocus();
    Refresh(false);
}

bool TimelineParam_cls::SelectItemByMouse(bool shift, bool ctrl)
{
    (void)shift;
    (void)ctrl;
    mbDraggingKey = false;
    mbBarGrabbed = false;
    const int S = GetOffsetX();
    if (mPointDown.x >= miWidth - 15) {
        mbBarGrabbed = true;
        Refresh(false);
        return true;
    }
    if (mPointDown.x >= S - 3 && mPointDown.x <= S + 3) {
        mbDraggingSash = true;
        Refresh(false);
        return true;
    }
    const int row = GetIndex(GetLineHeight());
    if (row >= GetRowNum()) return true;
    const wxString tag = GetRowTag(row);
    if (mVRectIcon[BTN_OPEN][(size_t)row].Contains(mPointDown)) {
        ToggleOpenClose(tag);
        return true;
    }
    return false;
}

void TimelineParam_cls::OnLeftUp(wxMouseEvent& event)
{
    LeftUpBase(event);
    mbDraggingRegion = false;
    mbBarGrabbed = false;
    mbDraggingSash = false;
    Refresh(false);
    event.Skip();
}
