/*
 * Sets up an isosurface viewer that registers its configuration items, material and threshold
 * properties with the base class and owns its marching-cubes extractor. The linked volume box is
 * looked up by name on every call, so a renamed or deleted box simply makes the lookup return
 * null. The level comes from the "Threshold" parameter group at the current time. ExportSnap
 * rebuilds the surface from the box's current voxels at that level before writing it.
 */
#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"

#include <wx/intl.h>

#include <algorithm>

#include "CORE/clsClassProvider.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsMarchingCube.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsIsosurfProp.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "TIME/clsTimeCtrl.h"

namespace {

// The group tag shared by every item added to mCConfList below.
const char* const kIsosurfaceObj = "VIEW3D::PROPERTY_OBJECT";

}  // namespace

Isosurface_cls::Isosurface_cls(ParentObj_cls* parent, wxString name) : DataViewerBase_cls(parent)
{
    mStrClassTag = "Isosurface_cls";
    Initialize(name);
    // Read after Initialize(name), so the property and the material are created with this object's
    // name as their owner.
    const wxString owner = GetStrName();
    mpCProp = new IsosurfProp_cls(owner, "IsosurfProp_cls");
    ConfItemList_cls& list = mCConfList;
    list.Add(&mCVolumeLink, "VolumeLink=", "None", kIsosurfaceObj);
    list.Add(&mCCastShadow, "CastShadow=", "1", kIsosurfaceObj);
    list.Add(&mCOptimize, "Optimize=", "0", kIsosurfaceObj);
    list.Add(&mCUseVBO, "UseVBO=", "0", kIsosurfaceObj);
    mCPathExporter.mbPath = true;
    list.Add(&mCPathExporter, "PathExporter=", "None", kIsosurfaceObj);
    // Given its key and default but not added to mCConfList, unlike the items above it.
    mCXRay.SetItem("XRay=", "0");
    mpCMaterial = new Material_cls(owner, "Isosurface_cls");
    // The attribute list takes the material and the properties, and the destructor deletes only
    // the marching-cubes extractor.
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
    // The class-tag check is what makes the static_cast below valid; an object of any other class
    // with that name yields null.
    if (!object || !object->IsSameAs("VolumeBox_cls")) return nullptr;
    return static_cast<VolumeBox_cls*>(object);
}

float Isosurface_cls::GetLevel()
{
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    ParamGroup_cls* group = mpCProp->GetPCParamGroup("Threshold");
    // Without a "Threshold" group the level is 0.5, half of the voxel type's range.
    if (!group) return 0.5f;
    // Without a time controller the threshold is taken at time 0, and only the first component of
    // the interpolated value is used.
    return (float)group->GetVInterpolatedValue(time ? time->GetCurrentNT(false) : 0.0, true, nullptr, false)[0];
}

bool Isosurface_cls::ExportSnap()
{
    wxString file;
    bool done = false;
    // When BeginExportStep declines, the verdict it left in done is returned unchanged.
    if (!BeginExportStep(file, &done)) return done;
    if (!CheckOverwrite(file)) return false;
    VolumeBox_cls* box = GetPCLinkedVolume();
    if (!box) {
        // Nothing to build the step from: going on would step past a step never written.
        StopExport(_("The isosurface is linked to no volume box."));
        return false;
    }
    wxString why;
    if (!box->HasCurrentData(&why)) {
        StopExport(
            wxString::Format(_("The volume box \"%s\" holds no data for this step: %s"), box->GetStrName(), why));
        return false;
    }
    // Built here from the step's voxels and threshold, whatever an earlier draw extracted.
    MarchingCube_cls& mc = *mpCMarchingCube;
    const float level = GetLevel();
    // Optimize 1 asks for welded vertices; any other value keeps them as extracted.
    mc.ConstructVertices(box->mpCCurrent, level, mCOptimize.GetBodyINT() == 1);
    const bool written = mc.ExportSnap(file, &why);
    if (written && mc.GetTotalTriangle() == 0)
        PostLogToFrameMain(GetStrEmptyNote(file, level, box->mpCCurrent->mpData_ushort != nullptr) + "\n");
    return FinishExportStep(written, why);
}

wxString Isosurface_cls::GetStrEmptyNote(const wxString& file, float level, bool wide) const
{
    const MarchingCube_cls& mc = *mpCMarchingCube;
    const int full = wide ? 65535 : 255;
    // Both ends start inverted, so the first block with data sets them. Blocks whose minimum
    // exceeds their maximum are passed over, and if none is left the note shows 255 (or 65535) to
    // 0. For 8-bit data at level 0.5, the note reads 127 of 255.
    int lowest = full, highest = 0;
    for (int b = 0; b < MarchingCube_cls::msNumBlock; b++) {
        if (mc.mMinValue[b] <= mc.mMaxValue[b]) {
            lowest = std::min(lowest, (int)mc.mMinValue[b]);
            highest = std::max(highest, (int)mc.mMaxValue[b]);
        }
    }
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    return wxString::Format(_("The isosurface \"%s\" is empty at step %d (frame %d, sub-frame %d): no cell of its "
                              "data crosses the level %g (%d of %d; the data's values run from %d to %d). \"%s\" "
                              "is written without triangles."),
                            GetStrName(), time ? time->GetCurrentStep() : 0, time ? time->GetFrameCurrent() : 0,
                            time ? time->GetSubFrameCurrent() : 0, (double)level, (int)(level * (float)full), full,
                            lowest, highest, file);
}

bool Isosurface_cls::ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest)
{
    return mpCMaterial->ReadStrLine(in, head, rest);
}

void Isosurface_cls::SerializeMaterial(wxString& text)
{
    mpCMaterial->Serialize(text);
}
