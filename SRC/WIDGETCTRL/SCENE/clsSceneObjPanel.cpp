/*
 * Builds the one-line "Interpolate" panel bound to the object's image-interpolation switch; unlike
 * the other builders, it passes true as the panel's third argument.
 */
#include "WIDGETCTRL/SCENE/clsSceneObjPanel.h"

#include "SCENEOBJ/clsSceneObj.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

MultiInputPanel_cls* SceneObjPanel_cls::GetPCNewPanelInterpolateBase(SceneObj_cls& object, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Interpolate", true);
    panel->CombineSizer(1, " ", true);
    panel->CombineConfItem(object.mCUseImageInterp, "Use Image Interpolation", true);
    panel->FinishSetting();
    return panel;
}
