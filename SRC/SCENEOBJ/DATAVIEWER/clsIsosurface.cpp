#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"

#include <wx/intl.h>

#include "CORE/clsClassProvider.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsMarchingCube.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsIsosurfProp.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"

namespace {

const char* const kIsosurfaceObj = "VIEW3D::PROPERTY_OBJECT";

}  // namespace

Isosurface_cls::Isosurface_cls(ParentObj_cls* parent, wxString name) : DataViewerBase_cls(parent)
{
    mStrClassTag = "Isosurface_cls";
    Initialize(name);
    const wxString owner = GetStrName();
    mpCProp = new IsosurfProp_cls(owner, "IsosurfProp_cls");
    ConfItemList_cls& list = mCConfList;
    list.Add(&mCVolumeLink, "VolumeLink=", "None", kIsosurfaceObj);
    list.Add(&mCCastShadow, "CastShadow=", "1", kIsosurfaceObj);
    list.Add(&mCOptimize, "Optimize=", "0", kIsosurfaceObj);
    list.Add(&mCUseVBO, "UseVBO=", "0", kIsosurfaceObj);
    mCPathExporter.mbPath = true;
    list.Add(&mCPathExporter, "PathExporter=", "None", kIsosurfaceObj);
    mCXRay.SetItem("XRay=", "0");
    mpCMaterial = new Material_cls(owner, "Isosurface_cls");
    mLpCAttribute.push_back(mpCMaterial);
    mLpCAttribute.push_back(mpCProp);
    mpCMarchingCube = new MarchingCube_cls();
    SyncConfListTag();
}

Isosurface_cls::~Isosurface_cls()
{
    delete mpCMarchingCube;
}

VolumeBox_cls* Isosurface_cls::GetPCLinkedVolume()
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    SceneObj_cls* object = scene ? scene->GetPCFromName(mCVolumeLink.GetBodySTR()) : nullptr;
    if (!object || !object->IsSameAs("VolumeBox_cls")) return nullptr;
    return static_cast<VolumeBox_cls*>(object);
}

float Isosurface_cls::GetLevel()
{
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    ParamGroup_cls* group = mpCProp->GetPCParamGroup("Threshold");
    if (!group) return 0.5f;
    return (float)group->GetVInterpolatedValue(time ? time->GetCurrentNT(false) : 0.0, true, nullptr, false)[0];
}

bool Isosurface_cls::ExportSnap()
{
    wxString file;
    bool done = false;
    if (!BeginExportStep(file, &done)) return done;
    if (!CheckOverwrite(file)) return false;
    wxString why;
    return FinishExportStep(mpCMarchingCube->ExportSnap(file, &why), why);
}

bool Isosurface_cls::ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest)
{
    return mpCMaterial->ReadStrLine(in, head, rest);
}

void Isosurface_cls::SerializeMaterial(wxString& text)
{
    mpCMaterial->Serialize(text);
}
