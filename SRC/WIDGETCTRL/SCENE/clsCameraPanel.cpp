/*
 * Builds the camera's three input panels and applies their show and hide rules. Each builder
 * stores the row indices of its switchable lines in the camera, then runs the matching HideAndShow
 * method once before returning, so a new panel opens with only the rows that fit the current
 * values. Later HideAndShow calls need the same panel whose rows were stored. Row indices come
 * from CombineSizer and CombineConfItem, and PanelRows_cls ignores any row outside the panel.
 */
#include "WIDGETCTRL/SCENE/clsCameraPanel.h"

#include <wx/intl.h>

#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsCameraProp.h"
#include "SCENEOBJ/clsFocalBlurProp.h"
#include "SCENEOBJ/clsStereoProp.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"

using Rows = PanelRows_cls;

MultiInputPanel_cls* CameraPanel_cls::GetPCNewPanelCamera(Camera_cls& camera, wxWindow* parent)
{
    // The prop parts are dereferenced without a check, so the camera must already hold them before
    // any panel is built.
    CameraProp_cls& prop = *camera.mpCCameraProp;
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, _("Camera"), false);
    // Two lines both carry the type choice, one with the vertical angle and one with the
    // orthographic size. HideAndShowCamera shows exactly one of them, so the type stays editable
    // in either projection.
    camera.miRowTypeAngleV = panel->CombineSizer(2, _("Type/AngleV"), true);
    Rows::SetChoices(panel, "CameraType");
    panel->CombineConfItem(camera.mCType, "", true);
    // Limit and step are set right before the field they bound, here the vertical angle.
    panel->SetLimit(1, 360);
    panel->mdNextStep = 10;
    panel->mbNextNoUndo = true;  // keyed into "AngleV" by the object page
    panel->CombineConfItem(prop.mCAngleV, "", true);
    camera.miRowTypeSizeOrthoV = panel->CombineSizer(2, _("Type/SizeOrthoV"), true);
    Rows::SetChoices(panel, "CameraType");
    panel->CombineConfItem(camera.mCType, "", true);
    panel->SetLimit(1, 360);
    panel->mdNextStep = 10;
    // No page keys this size into a group: the edit is an ordinary, undoable item change.
    panel->CombineConfItem(prop.mCSizeOrthoV, "", true);
    // Only the first 8 entries of the "BufferSize" table are offered; a shorter table is offered
    // in full.
    Rows::SetChoices(panel, "BufferSize", 8);
    camera.miRow1stBuffer = panel->CombineConfItem(prop.mC1stBufSizeIdx, _("1st Buffer"), true);
    panel->SetLimit(-180, 180);
    panel->mdNextStep = 10;
    panel->mbNextNoUndo = true;
    camera.miRowTiltAngle = panel->CombineConfItem(prop.mCTiltAngle, _("Tilt Angle"), true);
    // The stored row is the line's sizer, so showing or hiding it covers both clip fields.
    camera.miRowClipMinMax = panel->CombineSizer(2, _("Clip Min/Max"), true);
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(prop.mCClipMin, "", true);
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(prop.mCClipMax, "", true);
    panel->CombineSizer(2, _("Passepartout"), true);
    panel->CombineConfItem(prop.mCPassepartout, _("Passepartout"), true);
    panel->CombineConfItem(prop.mCCenterGuide, _("Center Guide"), true);
    panel->CombineConfItem(prop.mCOverwriteGeometry, _("Overwrite"), true);
    panel->CombineSizer(2, _("width/height"), true);
    // Width and height each get their own 4 to 16384 limit, set before each field.
    panel->SetLimit(4, 16384);
    panel->CombineConfItem(prop.mCWidth, "", true);
    panel->SetLimit(4, 16384);
    panel->CombineConfItem(prop.mCHeight, "", true);
    panel->FinishSetting();
    // Sets the first visibility from the current type, using the rows stored just above.
    HideAndShowCamera(camera, panel);
    return panel;
}

MultiInputPanel_cls* CameraPanel_cls::GetPCNewPanelStereo(Camera_cls& camera, wxWindow* parent)
{
    StereoProp_cls& prop = *camera.mpCStereoProp;
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, _("Stereogram"), false);
    Rows::SetChoices(panel, "StereoType");
    panel->CombineConfItem(prop.mCStereoType, _("Camera Setting"), true);
    Rows::SetChoices(panel, "EyeType");
    camera.miRowStereogramType = panel->CombineConfItem(prop.mCEyeType, _("Stereogram Type"), true);
    camera.miRowAngleParallax = panel->CombineSizer(2, _("Angle/Parallax"), true);
    panel->CombineConfItem(prop.mCToeAngle, "", true);
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(prop.mCParallax, "", true);
    panel->FinishSetting();
    HideAndShowStereo(camera, panel);
    return panel;
}

MultiInputPanel_cls* CameraPanel_cls::GetPCNewPanelFocalBlur(Camera_cls& camera, wxWindow* parent)
{
    FocalBlurProp_cls& prop = *camera.mpCFocalBlurProp;
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, _("Focal Blur"), false);
    panel->CombineSizer(1, _("Focal Blur"), true);
    panel->CombineConfItem(prop.mCFocalBlur, _("Ensemble Blur"), true);
    Rows::SetChoices(panel, "FocalBlurType");
    camera.miRowBlurType = panel->CombineConfItem(prop.mCBlurFocusType, _("Type"), true);
    camera.miRowTarget = panel->CombineSizer(2, _("Target"), true);
    // A small bitmap cell in front of the target field; its picture type, vertical centring and
    // event name are set directly on the row item.
    const int button = panel->CombineBitmapPanel(ID_BTN_FOCAL_BLUR_OBJECT, "", 14, true);
    InputItem_cls& drop = panel->mVCInputItem[(size_t)button];
    drop.mBitmapType = 0;
    drop.mbVCenter = true;
    drop.mstrEvent = "FocalBlurObj";
    panel->CombineConfItem(prop.mCBlurFocusObj, "", true);
    camera.miRowSizeDistance = panel->CombineSizer(2, _("Size/Distance"), true);
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(prop.mCBlurSize, "", true);
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(prop.mCBlurDistance, "", true);
    panel->FinishSetting();
    HideAndShowFocalBlur(camera, panel);
    return panel;
}

bool CameraPanel_cls::HideAndShowCamera(Camera_cls& camera, MultiInputPanel_cls* panel)
{
    // Type 1 is orthographic. Type 0 shows "Type/AngleV" and hides the other two rows, type 1
    // shows only "Type/SizeOrthoV", and type 2 or more shows "Type/AngleV" and "1st Buffer".
    const bool ortho = camera.mCType.GetBodyINT() == 1;
    bool changed = Rows::ShowRow(panel, camera.miRowTypeAngleV, !ortho);
    // ShowRow is called before the || so it runs even when changed is already true.
    changed = Rows::ShowRow(panel, camera.miRowTypeSizeOrthoV, ortho) || changed;
    changed = Rows::ShowRow(panel, camera.miRow1stBuffer, camera.mCType.GetBodyINT() >= 2) || changed;
    return changed;
}

bool CameraPanel_cls::HideAndShowStereo(Camera_cls& camera, MultiInputPanel_cls* panel)
{
    // Any stereo type above 0 shows both the angle/parallax line and the stereogram type; 0 hides
    // both.
    const bool stereo = camera.mpCStereoProp->mCStereoType.GetBodyINT() > 0;
    bool changed = Rows::ShowRow(panel, camera.miRowAngleParallax, stereo);
    changed = Rows::ShowRow(panel, camera.miRowStereogramType, stereo) || changed;
    return changed;
}

bool CameraPanel_cls::HideAndShowFocalBlur(Camera_cls& camera, MultiInputPanel_cls* panel)
{
    // The type and size/distance rows are always shown; only the target line depends on the focus
    // type and appears for type 2.
    bool changed = Rows::ShowRow(panel, camera.miRowBlurType, true);
    changed = Rows::ShowRow(panel, camera.miRowSizeDistance, true) || changed;
    changed = Rows::ShowRow(panel, camera.miRowTarget, camera.mpCFocalBlurProp->mCBlurFocusType.GetBodyINT() == 2) || changed;
    return changed;
}
