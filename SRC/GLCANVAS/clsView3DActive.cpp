// The active object's pose mirrored in the view's settings for the numeric panel, and edits
// of the mirror written back into the object.
#include <algorithm>
#include <cstdlib>

#include "GLCANVAS/clsGLNumericalPanel.h"
#include "GLCANVAS/clsView3D.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"

namespace {
SceneObj_cls* Active()
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    return scene ? scene->GetPCActive() : nullptr;
}

void MirrorGroup(SceneObj_cls* object, const char* group, ConfItem_cls& item, double nt)
{
    if (ParamGroup_cls* g = object->GetPCParamGroup(group, "")) item.SetBodyFromData(g->GetStrValues(nt, false).Trim());
}

// Writes back only the members whose mirror differs from what the mirror showed of them: a
// member whose value needs more digits than the mirror holds keeps its exact value.
void WriteBackMirror(SceneObj_cls* object, const char* group, ConfItem_cls& item, int n)
{
    ParamGroup_cls* g = object->GetPCParamGroup(group, "");
    if (!g) return;
    const double nt = ClassProvider_cls::GetCurrentNT();
    std::vector<float> mirror = item.GetBodyFLOATARRAY();
    n = std::min(n, (int)g->mVCParameter.size());
    mirror.resize((size_t)std::max(n, 0), 0.0f);
    double values[4] = {0, 0, 0, 0};
    for (int i = 0; i < n && i < 4; ++i) {
        const double now = g->mVCParameter[(size_t)i].GetValue(nt);
        const float shown = (float)std::strtod(wxString::Format("%g", now).utf8_str(), nullptr);
        values[i] = mirror[(size_t)i] == shown ? now : (double)mirror[(size_t)i];
    }
    object->SetParam3Command(group, values, false, std::min(n, 4));
}
}  // namespace

void View3D_cls::SetNullObjectInfo()
{
    mCActiveObject.SetBodyFromData("None");
    if (mpCGLNumericalPanel) mpCGLNumericalPanel->HideAndShow();
}

void View3D_cls::SetActiveObjectInfo()
{
    SceneObj_cls* object = Active();
    if (!object) {
        SetNullObjectInfo();
        return;
    }
    mCActiveObject.SetBodyFromData(object->GetStrName());
    const double nt = ClassProvider_cls::GetCurrentNT();
    MirrorGroup(object, "Position", mCObjPos, nt);
    MirrorGroup(object, "RotationEuler", mCObjRot, nt);
    MirrorGroup(object, "Quaternion", mCObjQuaternion, nt);
    if (ConfItem_cls* useQ = object->GetPCItem("UseQuaternion=")) mCObjUseQuaternion.SetBodyFromData(useQ->GetBodySTR());
    MirrorGroup(object, "Scale", mCObjScale, nt);
    if (mpCGLNumericalPanel) mpCGLNumericalPanel->HideAndShow();
}

void View3D_cls::SyncronizeObjToPanel()
{
    SceneObj_cls* object = Active();
    if (!object) return;
    WriteBackMirror(object, "Position", mCObjPos, 3);
    WriteBackMirror(object, "RotationEuler", mCObjRot, 3);
    WriteBackMirror(object, "Quaternion", mCObjQuaternion, 4);
    WriteBackMirror(object, "Scale", mCObjScale, 3);
    if (ConfItem_cls* useQ = object->GetPCItem("UseQuaternion=")) useQ->SetBodyFromData(mCObjUseQuaternion.GetBodySTR());
}
