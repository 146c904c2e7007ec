// The small owner-drawn button of the interface: a list of states, each with a normal and a
// pressed icon; a left click advances the state and, when asked to, posts a button event with
// the new state to the parent. Without states it is a framed text button or a colour swatch;
// linked to a colour curve it shows the curve as a strip.
#pragma once
#include <wx/arrstr.h>
#include <wx/panel.h>

#include "CORE/clsClassProvider.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"

class ColorCurve_cls;
class wxAutoBufferedPaintDC;
class wxDC;

class BitmapPanel_cls : public wxPanel, public WidgetCommon_cls, public ClassProvider_cls {
public:
    BitmapPanel_cls(wxWindow* parent, int id, wxPoint pos, wxSize size);
    ~BitmapPanel_cls() override;

    void AddBitmapStr(const char* normal, const char* pressed = nullptr);
    void SetBitmapStr(int i, const char* normal, const char* pressed = nullptr);
    void SetBitmapStrDisable(wxString id) { mstrBitmapDisable = id; }
    void SetStatus(unsigned int status);
    void SetBorder(int x, int y) { mBorder = wxPoint(x, y); }
    void SetDefaultButton();
    void SetColorCurveLink(ColorCurve_cls* curve) { mpCColorCurve = curve; }
    void SetBGColour(wxColour colour);
    int GetDevCoordFromN(double n, int offset);

    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void UpdateDisplay(wxDC& dc);
    void DrawDefault(wxDC& dc);
    void DrawColorCurve(wxDC& dc);

    static BitmapPanel_cls* GetNewPCButtonPin(wxWindow* parent);
    static BitmapPanel_cls* GetNewPCButtonDropDown(wxWindow* parent, int id);
    static BitmapPanel_cls* GetNewPCButtonPanelHide(wxWindow* parent);
    static BitmapPanel_cls* GetNewPCButtonLink(wxWindow* parent);
    static BitmapPanel_cls* GetNewPCButtonLock(wxWindow* parent, int id);

    int mColorCurveDrawType = 0;  // 0 opaque strip, 1 with alpha over a checkerboard
    ColorCurve_cls* mpCColorCurve = nullptr;
    bool mbSendEvent = false;
    bool mbDrawFrame = false;
    bool mbPressedLook = true;
    bool mbPressed = false;
    bool mbHoverLook = false;
    bool mbHover = false;
    unsigned int mStatus = 0;
    wxSize mBitmapSize = wxSize(-1, -1);
    wxPoint mBorder = wxPoint(0, 0);
    wxSize mClientSize = wxSize(0, 0);
    wxString mstrEventText;
    wxString mstrCaption;
    wxArrayString mAstrBitmap;
    wxArrayString mAstrBitmapPressed;
    wxString mstrBitmapDisable;

private:
    void Click();
    wxDECLARE_EVENT_TABLE();
};
