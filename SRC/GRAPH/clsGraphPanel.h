// The curve canvas of both editors: the member curves of the linked group over the horizontal
// axis, their keys, the current-time and navigator lines. With the mouse it selects keys by
// click or rubber band, drags the selected keys and commits the drag as one move command on
// release, changes a key's type by modifier click, opens the key dialogs, and pans and zooms
// the value axis. It keeps no model data: the group comes through the editor every time.
#pragma once
#include <wx/panel.h>

#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsParser.h"
#include "WIDGETCTRL/EX/clsScrollPanel.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"

class EditorBase_cls;
class MouseCtrl_cls;
class MouseNormalized_cls;
class ParamGroup_cls;
class wxAutoBufferedPaintDC;

class GraphPanel_cls : public wxPanel,
                       public ClickInfoCtrl_cls,
                       public WidgetCommon_cls,
                       public ClassProvider_cls,
                       public Parser_cls {
public:
    GraphPanel_cls(EditorBase_cls* editor, bool colorCurveMode);
    ~GraphPanel_cls() override;

    void SetXViewRange(double min, double max);
    void SetYViewRange(double min, double max);
    void SetYValueRange(double min, double max);
    int GetCoordX(double x);
    int GetCoordY(double y);
    double GetXNormalized(int px);
    double GetYNormalized(int py, bool clamp);
    void GetMouseDPos(int& dx, int& dy);
    void GetMouseDNPos(double& dx, double& dy);
    // Pixel offsets snapped to an axis: small moves keep both, clear ones keep one.
    static void SnapToAxis(int& dx, int& dy);

    void UpdateYValueRange(ParamGroup_cls* group);
    void SendUpdate();
    void SetPenColor(wxAutoBufferedPaintDC& dc, ParamGroup_cls* group, int i);
    void DrawGraphOfParamGroup(wxAutoBufferedPaintDC& dc, ParamGroup_cls* group);
    void DrawCurrentTime(wxDC& dc);
    void DrawNaviCurrent(wxDC& dc);
    bool SelectItemByMouse(bool additive);
    void SelectItemByRegion();
    bool ProcKeyDialogCheck(wxPoint at);
    void MoveCenter(MouseNormalized_cls& mouse);
    void Zoom(MouseNormalized_cls& mouse);

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);

    static const wxColour msColorRGBA[4];
    static const wxColour msColorLockedRGBA[4];

    EditorBase_cls* mpCEditor;
    MouseCtrl_cls* mpCMouse;
    int miWidth = 0;
    int miHeight = 0;
    int miMarginL = 2;
    int miMarginR = 2;
    bool mbColorCurve;
    bool mbKeyDragging = false;
    double mdXViewMin = 0.0, mdXViewMax = 1.0;
    double mdXClampMin = 0.0, mdXClampMax = 1.0;
    double mdYViewMin = -0.5, mdYViewMax = 0.5;
    double mdYValueMin = -0.5, mdYValueMax = 0.5;
    double mdValueLowest = 0.0, mdValueHighest = 0.0;
    std::vector<std::vector<wxRect>> mVVRectKey;
    std::vector<std::vector<int>> mVVIndexKey;

private:
    wxDECLARE_EVENT_TABLE();
};
