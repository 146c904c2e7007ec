// The numeric panel beside a 3D view's canvas: the exact values behind the view (pose, angle or
// orthographic size, pivot), the active object's pose, the camera the view follows and the
// view's camera type, buffer sizes and line width, each row bound to one of the view's items.
#pragma once
#include <wx/arrstr.h>

#include "CORE/clsHookItem.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"

class MultiInputPanel_cls;
class View3D_cls;

class GLNumericalPanel_cls : public MNumPainBase_cls, public HookItem_cls, public WidgetCommon_cls {
public:
    GLNumericalPanel_cls(View3D_cls* view, wxSize size);
    ~GLNumericalPanel_cls() override;

    // Shows the rows that apply to the current settings.
    void HideAndShow();
    // A view row was entered: the view re-reads its settings.
    void HookFunc01(wxCommandEvent& event) override;
    // An active-object row changed: the view writes the mirror into the object.
    void HookFunc02(wxCommandEvent& event) override;
    void OnViewChange(wxCommandEvent& event);
    void OnActiveObjChange(wxCommandEvent& event);

    View3D_cls* mpCView3D;
    MultiInputPanel_cls* mpCMNumView = nullptr;
    MultiInputPanel_cls* mpCMNumActiveObj = nullptr;
    MultiInputPanel_cls* mpCMNumDisplay = nullptr;
    MultiInputPanel_cls* mpCMNumFollow = nullptr;
    wxArrayString mastrClosedItem;
    int miRowAngle = -1;
    int miRowSize = -1;
    int miRowPivotPos = -1;
    int miRowObjPos = -1;
    int miRowObjRot = -1;
    int miRowObjScale = -1;
    int miRowQuaternion = -1;
    int miRowCamera = -1;
    int miRowLockToCamera = -1;
    int miRowCameraType = -1;
    int miRow1stBuffer = -1;

private:
    void SetMNumViewPos();
    void SetMNumActiveObj();
    void SetMNumFollow();
    void SetMNumDisplay();
};
