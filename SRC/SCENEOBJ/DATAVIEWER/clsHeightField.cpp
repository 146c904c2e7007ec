/*
 * Implements a height-field viewer that reads its data from an image sequence. The constructor
 * creates the sequence and the material, registers the object's settings and adds a default
 * green-to-red colour curve. CheckFileSequence counts the files for the current path and records
 * the path that was checked; Reload empties the sequence and forces that count to run again.
 * GetFrameAndPath turns a time into two adjacent frames, a blend factor and a file path, applying
 * a valid remap. Reading and writing the material is handed to the material itself.
 */
#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"

#include <wx/intl.h>

#include <cmath>

#include "CORE/clsClassProvider.h"
#include "CORE/clsModelHooks.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SIMDATA/clsImageSequence.h"
#include "TIME/clsTimeCtrl.h"

namespace {

const char* const kObj = "VIEW3D::PROPERTY_OBJECT";

}  // namespace

HeightField_cls::HeightField_cls(ParentObj_cls* parent, wxString name) : DataViewerBase_cls(parent)
{
    mStrClassTag = "HeightField_cls";
    mpCImageSequence = new ImageSequence_cls();
    mpCMaterial = new Material_cls(name, "HeightField_cls");
    Initialize(name);
    ConfItemList_cls& list = mCConfList;
    list.Add(&mCChannel, "Channel=", "0", kObj);
    list.Add(&mCUseColorCurve, "UseColorCurve=", "0", kObj);
    list.Add(&mCUseRim, "UseRim=", "0", kObj);
    list.Add(&mCCastShadow, "CastShadow=", "1", kObj);
    list.Add(&mCXRay, "XRay=", "0", kObj);
    const wxString curveName = _("ColorCurve");
    auto* curve = new ColorCurve_cls(curveName, ColorCurve_cls::GetArrayStringRGBA());
    // A ramp from green at 0 to red at 1.
    double keys[2][5] = {{0, 0, 1, 0, 1}, {1, 1, 0, 0, 1}};
    curve->SetInitKeyframes(2, keys);
    curve->SetConfListTagForSceneObjAttribute(curveName, GetStrName());
    // The material goes first and the curve second, so GetPCColorCurve(0) returns this curve.
    mLpCAttribute.push_back(mpCMaterial);
    mLpCAttribute.push_back(curve);
    SyncConfListTag();
}

HeightField_cls::~HeightField_cls()
{
    delete mpCImageSequence;
}

void HeightField_cls::CheckFileSequence()
{
    ImageSequence_cls& seq = *mpCImageSequence;
    // The offset is held to the int range before it is passed on.
    seq.Set(mCPath.GetBodySTR(), ClampedInt(mCSeqOffset), 1);
    seq.CalcMaxOffset(mCDataSequence.GetBodyBOOL());
    // Any count other than 1 makes this a sequence; a single file is later read from the checked
    // path itself.
    if (seq.GetCount() != 1) seq.mbSequence = true;
    mStrPathChecked = mCPath.GetBodySTR();
    // The information page tells the files found; it learns of them only here.
    ClassProvider_cls::UpdatePanels("PROPERTY_INFO");
    // "LastFileHF=" is updated only for data that are valid.
    if (!seq.IsDataValid()) return;
    if (ConfListContainer_cls* main = UpperReceiver_cls::GetUpperReceiver(UpperReceiver_cls::kPlaceMain))
        if (ConfItem_cls* last = main->GetPCItem("LastFileHF=")) last->SetBodyFromData(mStrPathChecked);
}

void HeightField_cls::Reload()
{
    mpCImageSequence->ClearSequence();
    // "None" makes the next check count the files again.
    mStrPathChecked = "None";
}

bool HeightField_cls::IsDataValid()
{
    return mpCImageSequence->IsDataValid();
}

wxString HeightField_cls::GetStrPathCandid()
{
    return mpCImageSequence->GetFormat();
}

bool HeightField_cls::GetFrameAndPath(double nt, int& frame, int& next, double& factor, wxString& path)
{
    ImageSequence_cls& seq = *mpCImageSequence;
    const int count = seq.GetCount();
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    int sub = 0;
    frame = 0;
    // Without a time control, frame and factor stay 0.
    factor = time ? time->GetFrameFromNT(nt, frame, sub) : 0.0;
    bool wrap = false;
    // Only a valid remap applies here, whereas GetStrInfo takes the first one found.
    if (SequenceRemap_cls* remap = GetPCRemap(true)) {
        frame = remap->GetRemappedFrame(nt, frame, count);
        factor = remap->GetInterpFactor(nt, frame, factor);
        wrap = remap->IsRepeat();
    }
    // A factor below 1e-8 is snapped to 0.
    if (factor < 1e-8) factor = 0.0;
    // The next frame is folded on its own. With count 10 and frame 9, no wrap clamps next from 10
    // to 9.
    next = frame + 1;
    ModFrame(frame, count, wrap);
    ModFrame(next, count, wrap);
    if (seq.mbSequence) {
        // This fails only for count 0, where ModFrame leaves frame at 0.
        if (frame < 0 || frame >= count) return false;
        path = seq.GetAlternativeFile(seq.GetModifiedStr(frame, 0, ""));
    } else {
        path = mStrPathChecked;
    }
    return true;
}

wxString HeightField_cls::GetStrInfo()
{
    ImageSequence_cls& seq = *mpCImageSequence;
    wxString text = seq.GetStrInfo(false);
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    const double nt = time ? time->GetCurrentNT(false) : 0.0;
    int frame = 0, sub = 0;
    if (time) time->GetFrameFromNT(nt, frame, sub);
    if (SequenceRemap_cls* remap = GetPCRemap(false)) frame = remap->GetRemappedFrame(nt, frame, seq.GetCount());
    // Snapshot details are appended only when the frame has a snapshot.
    if (ImageSnap_cls* snap = seq.GetPCSnap(frame)) text += snap->GetStrInfo();
    return text;
}

bool HeightField_cls::ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest)
{
    return mpCMaterial->ReadStrLine(in, head, rest);
}

void HeightField_cls::SerializeMaterial(wxString& text)
{
    mpCMaterial->Serialize(text);
}
