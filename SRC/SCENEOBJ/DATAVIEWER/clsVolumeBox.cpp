/*
 * Implements the volume box. Construction registers its settings and gives it a material and a
 * green-to-red colour curve, and the file check fills the volume sequence that later reads,
 * prefetches and releases snapshots. The sequence calls back into GetHeldBesideByte to weigh a
 * read against the scene's memory budget, and PrefetchData hands it a format clone and the current
 * copy shape. Export checks the slice format up front, and ExportSnap writes one frame per step,
 * stopping with a reason when the frame has no voxels. The nesting helpers walk nested-volume
 * modifiers between boxes and skip any chain that leads back to its start.
 */
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <climits>
#include <istream>

#include "CORE/clsMisc.h"
#include "CORE/clsModelHooks.h"
#include "MODIFIER/clsNestedVolume.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "MODIFIER/clsTrimming.h"
#include "PARAMETER/clsParamGroup.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsDrawVolumeBox.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "SIMDATA/clsVolumeFormat.h"
#include "SIMDATA/clsVolumeSequence.h"
#include "SIMDATA/clsVolumeSnap.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"

namespace {

// Group tags passed with the settings below: object settings go under the first, material settings
// under the second.
const char* const kVolumeBoxObj = "VIEW3D::PROPERTY_OBJECT";
const char* const kVolumeBoxMat = "VIEW3D::PROPERTY_MATERIAL";

}  // namespace

VolumeBox_cls::VolumeBox_cls(ParentObj_cls* parent, wxString name) : DataViewerBase_cls(parent)
{
    mDrawOrder = 0;
    mStrClassTag = "VolumeBox_cls";
    mpCVolumeSequence = new VolumeSequence_cls();
    // The callback captures this box; the sequence that holds it is deleted in the destructor.
    mpCVolumeSequence->mfnHeldBeside = [this](long long need, int mode) { return GetHeldBesideByte(need, mode); };
    mpCDrawVolumeBox = new DrawVolumeBox_cls();
    mpCFormat = new VolumeFormat_cls(this, name);
    mpCCurrent = new VolumeFoRender_cls();
    mpCNext = new VolumeFoRender_cls();

    ConfItemList_cls& list = mCConfList;
    list.Add(&mCSeqOffsetZ, "SeqOffsetZ=", "0", kVolumeBoxObj);
    list.Add(&mCQuality, "Quality=", "128", kVolumeBoxObj);
    list.Add(&mCSubQuality, "SubQuality=", "4", kVolumeBoxObj);
    list.Add(&mCEnsembleMod, "EnsembleMod=", "0", kVolumeBoxObj);
    list.Add(&mCThinOutType, "ThinOutType=", "0", kVolumeBoxObj);
    list.Add(&mCThinOutFactor, "ThinOutFactor=", "1", kVolumeBoxObj);
    list.Add(&mCThinOutCrit, "ThinOutCrit=", "0.15", kVolumeBoxObj);
    list.Add(&mCZStack, "ZStack=", "0", kVolumeBoxObj);
    mCPathExporter.mbPath = true;
    list.Add(&mCPathExporter, "PathExporter=", "None", "VIEW3D::PROPERTY_OBJECT::PROPERTY_MODIFIER");
    list.Add(&mCExportType, "ExportType=", "0", "");
    list.Add(&mCExportFileType, "ExportFileType=", "0", "");
    list.Add(&mCShader, "Shader=", "1", kVolumeBoxMat);
    list.Add(&mCDiscard0, "Discard0=", "0", kVolumeBoxMat);
    list.Add(&mCSelfShadow, "SelfShadow=", "0", kVolumeBoxMat);
    list.Add(&mCShadowFactor, "ShadowFactor=", "1", kVolumeBoxMat);
    list.Add(&mCShaderQuality, "ShaderQuality=", "16", kVolumeBoxMat);
    list.Add(&mCShaderFactor, "ShaderFactor=", "-1", kVolumeBoxMat);
    list.Add(&mCShaderDelta, "ShaderDelta=", "0.01", kVolumeBoxMat);
    list.Add(&mCRepeatCC, "RepeatCC=", "0", kVolumeBoxMat);
    list.Add(&mCInfoIndex, "InfoIndex=", "0 0 0", "PROPERTY_INFO");
    Initialize(name);

    const wxString owner = GetStrName();
    // Both attributes go into mLpCAttribute, the material first and then the curve, and the tags
    // are synced once both are in.
    mpCMaterial = new Material_cls(owner, "VolumeBox_cls");
    mpCMaterial->mbPremultipliedBlend = true;
    mLpCAttribute.push_back(mpCMaterial);
    mLpCAttribute.push_back(ColorCurve_cls::GetPCNewGreenToRed(_("ColorCurve"), owner));
    SyncConfListTag();
}

VolumeBox_cls::~VolumeBox_cls()
{
    // A preparation of the next sample works on mpCNext and the snapshots: it ends first.
    WaitThreadsNOTDeleteFlag(&mbNextFinished, 1, 1);
    delete mpCVolumeSequence;
    delete mpCDrawVolumeBox;
    delete mpCFormat;
    delete mpCCurrent;
    delete mpCNext;
}

// ---------------------------------------------------------------------------------------------
// Frames and files

int VolumeBox_cls::GetCount()
{
    // When the dual count miFileNum1 is -1, the plain file count miFileNum stands in; any other
    // value, for example 12 frames of a z-stack, is returned as it is.
    const int zCount = mpCVolumeSequence->FileSequenceDual_cls::miFileNum1;
    return zCount != -1 ? zCount : mpCVolumeSequence->FileSequence_cls::miFileNum;
}

int VolumeBox_cls::GetCurrentFrame()
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!time) return 0;
    const double nt = time->GetCurrentNT(false);
    int frame = 0, sub = 0;
    time->GetFrameFromNT(nt, frame, sub);
    if (SequenceRemap_cls* remap = GetPCRemap(false)) frame = remap->GetRemappedFrame(nt, frame, GetCount());
    return frame;
}

VolumeSnap_cls* VolumeBox_cls::GetPCCurrentSnap()
{
    return mpCVolumeSequence->GetPCSnap(GetCurrentFrame());
}

void VolumeBox_cls::CheckFileSequence()
{
    VolumeSequence_cls& seq = *mpCVolumeSequence;
    // With "ZStack=" on, the two-index pattern takes both offsets; otherwise the plain pattern
    // takes one offset, and "DataSequence=" is passed on to CalcMaxOffset.
    if (mCZStack.GetBodyBOOL()) {
        seq.SetDual(mCPath.GetBodySTR(), ClampedInt(mCSeqOffset), ClampedInt(mCSeqOffsetZ), 1, 1);
        seq.CalcMaxOffsetDual();
    } else {
        seq.Set(mCPath.GetBodySTR(), ClampedInt(mCSeqOffset), 1);
        seq.CalcMaxOffset(mCDataSequence.GetBodyBOOL());
    }
    // A count other than 1 marks the files as a sequence.
    if (GetCount() != 1) seq.mbSequence = true;
    // The render data built from the earlier files are dropped.
    mpCCurrent->Clear();
    // The path and the z-stack mode are recorded as the ones this check was made for, even when
    // the data turn out invalid.
    mStrPathChecked = mCPath.GetBodySTR();
    mbZStackChecked = mCZStack.GetBodyBOOL();
    // Only a valid sequence is written into the main place's "LastFileVOLUME=" item, and only when
    // that receiver and item exist.
    if (!seq.IsDataValid()) return;
    if (ConfListContainer_cls* main = UpperReceiver_cls::GetUpperReceiver(UpperReceiver_cls::kPlaceMain))
        if (ConfItem_cls* last = main->GetPCItem("LastFileVOLUME=")) last->SetBodyFromData(mStrPathChecked);
}

void VolumeBox_cls::PrepareFilename(VolumeSnap_cls* snap, int frame, bool zStack)
{
    // A null snapshot is ignored.
    if (snap) mpCVolumeSequence->NameSnap(snap, frame, zStack);
}

wxString VolumeBox_cls::GetStrPathCandid()
{
    return mCZStack.GetBodyBOOL() ? mpCVolumeSequence->GetFormatDual() : mpCVolumeSequence->GetFormat();
}

bool VolumeBox_cls::IsDataValid()
{
    return mpCVolumeSequence->IsDataValid();
}

void VolumeBox_cls::Reload()
{
    // The next preparation may hold snapshots of the sequence: it ends first.
    WaitThreadsNOTDeleteFlag(&mbNextFinished, 1, 1);
    mpCVolumeSequence->ClearSequence();
    mpCNext->Clear();
    mStrPathChecked.clear();
}

// ---------------------------------------------------------------------------------------------
// Read-ahead and memory

void VolumeBox_cls::SyncCopyShape()
{
    // The lists and tests of the render preparation's clone (DataViewerBase_cls::Clone).
    VolumeCopyShape_cls shape;
    // Both the attribute list and the data processors are scanned. Every valid downsize modifier
    // is added to the shape, while a boolean modifier sets the flag whether it is valid or not.
    for (std::list<Attribute_cls*>* list : {&mLpCAttribute, &mLpCDataProc})
        for (Attribute_cls* a : *list) {
            if (a->IsAttributeValidAndSameAs("VolumeDownsize_cls")) shape.AddDownsize(*a);
            if (a->IsAttributeSameAs("VolumeBoolean_cls")) shape.mbBoolean = true;
        }
    // The shape is replaced whole, so a process removed since the last call no longer counts.
    mpCVolumeSequence->mCCopyShape = shape;
}

void VolumeBox_cls::PrefetchData(long long* room)
{
    // The shape is brought up to date before the sequence weighs what it may read.
    SyncCopyShape();
    auto* clone = new VolumeFormatClone_cls();
    clone->CloneFromFormat(*mpCFormat);
    // The clone passes to the sequence when its PrefetchData returns true; on false nothing took
    // it, so it is deleted here.
    if (!mpCVolumeSequence->PrefetchData(clone, GetPCRemap(false), mCZStack.GetBodyBOOL(), room)) delete clone;
}

void VolumeBox_cls::ReleaseMemoryData()
{
    ReleaseMemoryDataOf(*mpCVolumeSequence);
}

unsigned long long VolumeBox_cls::GetUsedMemoryMB()
{
    return GetUsedMemoryMBOf(*mpCVolumeSequence);
}

long long VolumeBox_cls::GetUsedMemoryByte()
{
    // The render buffers (the drawn sample's and the next one's, with their textures) hold
    // what they do not share with the snapshots: the budget counts that too, once.
    return GetUsedMemoryByteOf(*mpCVolumeSequence) + mpCCurrent->GetUsedMemoryByte() +
           mpCNext->GetUsedMemoryByte(mpCCurrent);
}

long long VolumeBox_cls::GetHeldBesideByte(long long need, int mode)
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    if (!scene) return 0;
    // This box's own snapshots make room for its read themselves (ReadSnap), and a texture it
    // has of the stack's sizes is the one the stack's figure counts.
    auto beside = [&] {
        // This is the scene's total use minus this box's own use, never below 0.
        long long held = 0;
        scene->GetTotalUsedMemoryByte(held);
        return std::max(0LL, held - GetUsedMemoryByte());
    };
    const long long others = beside();
    if (mode == VolumeSequence_cls::BESIDE_NOW) return others;
    long long movable = 0;
    // movable is what the scene reports it could free outside this box; kept is what would remain
    // after that.
    scene->GetRoomToMakeBeside(this, movable);
    const long long kept = std::max(0LL, others - movable);
    const long long limit = Preference_cls::GetMemoryLimitByte();
    if (mode == VolumeSequence_cls::BESIDE_KEPT) return kept;
    // Worked example with a limit of 1000, others 700 and movable 300 (so kept is 400). A need of
    // 200 fits in 300 and returns 700. A need of 700 exceeds 1000 - 400 and returns 400. A need of
    // 500 lies between, so the scene is asked to free room and the figure is taken again.
    if (need <= limit - others) return others;
    // Nothing goes in vain: when all that may go would not make room, all stays.
    if (need > limit - kept) return kept;
    long long room = limit - others;
    // The scene frees what it can towards need, and beside() is recomputed so the result reflects
    // what was actually released.
    scene->MakeRoomBeside(this, need, room);
    return beside();
}

// ---------------------------------------------------------------------------------------------
// Scale, export and information

void VolumeBox_cls::Rescale()
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!time) return;
    const double nt = time->GetCurrentNT(false);
    int frame = 0, sub = 0;
    time->GetFrameFromNT(nt, frame, sub);
    VolumeSnap_cls* snap = mpCVolumeSequence->GetPCSnap(frame);
    if (!snap) return;
    double values[3];
    snap->GetScaleCandid(values);
    ParamGroup_cls* scale = GetPCParamGroup("Scale", "");
    if (!scale) return;
    // Fewer than three keyed values count as different; otherwise the three are compared exactly
    // with the snapshot's candidates.
    const std::vector<double> now = scale->GetVInterpolatedValue(nt, true, nullptr, false);
    bool differs = now.size() < 3;
    for (size_t k = 0; k < 3 && !differs; k++) differs = now[k] != values[k];
    if (!differs) return;
    UndoManager_cls* undo = GetPCUndo();
    // The open and close share one name, so the scale change lands in one undo block; without an
    // undo manager the scale is still set.
    if (undo) undo->OpenBlock("Rescale");
    SetParam3Command("Scale", values, false, 3);
    if (undo) undo->CloseBlock("Rescale");
}

bool VolumeBox_cls::Export()
{
    if (!IsExportRunning() && ClampedInt(mCExportFileType) == 1) {
        // The slices are pictures: a name whose extension names no picture format the program
        // writes (a ".df3" pattern) would give not one file.
        const wxString probe = VolumeContainer_cls::GetStrSliceName(mCPathExporter.GetBodySTR(), 0);
        const ModelHooks_cls* hooks = ModelHooks_cls::Get();
        // A missing hook table or slice check refuses the export just as a rejected extension
        // does.
        if (!hooks || !hooks->mpCanSaveSlice || !hooks->mpCanSaveSlice(probe)) {
            wxLogWarning(_("The export is refused: the slices of an image sequence cannot be written as \"%s\" (no picture format for the extension \"%s\").\n"),
                         mCPathExporter.GetBodySTR(), probe.AfterLast('.'));
            return false;
        }
    }
    return ExporterBase_cls::Export();
}

bool VolumeBox_cls::ExportSnap(VolumeSnap_cls* snap)
{
    wxString file;
    bool done = false;
    // When BeginExportStep declines, its done flag is the result.
    if (!BeginExportStep(file, &done)) return done;
    if (!snap) {
        // Marking the frame as exported would step the export on past a frame never written.
        StopExport(_("The frame has no data to export."));
        return false;
    }
    const int type = ClampedInt(mCExportFileType);
    // Export type 0 writes the snapshot itself; any other value writes the current render buffer.
    VolumeContainer_cls* data = mCExportType.GetBodyINT() == 0 ? static_cast<VolumeContainer_cls*>(snap) : mpCCurrent;
    snap->WaitReadingThread(3);
    // A frame without voxels writes no file: marked done, the step would count as written.
    wxString none;
    // Reasons are taken in this order: the snapshot's read error; then, for the render buffer, the
    // reason HasCurrentData gives; then the lack of voxels or of both data arrays.
    if (snap->IsReadFailed()) none = snap->mStrReadError;
    else if (data == mpCCurrent) HasCurrentData(&none);
    if (none.empty() && (data->GetNumVoxel() <= 0 || !(data->mpData_uchar || data->mpData_ushort)))
        none = _("it has no voxels");
    if (!none.empty()) {
        StopExport(_("The frame has no data to export: ") + none);
        return false;
    }
    // An image sequence writes one picture per slice, never over a file already there.
    if (type == 1) {
        // Every slice name is checked before anything is written, so a refusal at slice z leaves
        // the earlier slices unwritten too.
        for (int z = 0; z < data->mNumZ; z++)
            if (!CheckOverwrite(VolumeContainer_cls::GetStrSliceName(file, z))) return false;
    } else if (!CheckOverwrite(file)) {
        return false;
    }
    wxString why;
    // The snapshot and the render buffer each write through their own ExportSnap; why collects the
    // writer's reason.
    const bool written = data == snap ? snap->ExportSnap(file, type, &why) : mpCCurrent->ExportSnap(file, type, &why);
    // A failure for which the writer gives no reason gets a generic one.
    return FinishExportStep(written, why.empty() ? wxString(_("the data could not be written")) : why);
}

wxString VolumeBox_cls::GetStrInfo()
{
    wxString text = mpCVolumeSequence->GetStrInfo(mCZStack.GetBodyBOOL());
    if (VolumeSnap_cls* snap = GetPCCurrentSnap()) {
        // The index is padded with zeros or cut to three entries, so "7" reads as 7 0 0.
        std::vector<int> index = mCInfoIndex.GetBodyINTARRAY();
        index.resize(3, 0);
        text += snap->GetStrInfo(index[0], index[1], index[2]);
    }
    // Between two frames the view shows the first alone when the second could not be read.
    const wxString missing = GetStrBlendMissing();
    if (!missing.empty()) text += wxString::Format(_("Not blended with the next frame: %s\n"), missing);
    return text;
}

// ---------------------------------------------------------------------------------------------
// Nesting and trimming

std::vector<VolumeBox_cls*> VolumeBox_cls::GetVpCTargets(bool visibleOnly)
{
    std::vector<VolumeBox_cls*> out;
    // Only the attribute list is searched, not the data processors.
    for (Attribute_cls* a : mLpCAttribute) {
        if (!a->IsAttributeValidAndSameAs("NestedVolume_cls")) continue;
        SceneObj_cls* target = a->GetPCTargetSceneObj();
        if (!target || !target->IsSameAs("VolumeBox_cls")) continue;
        if (visibleOnly && !target->mCVisible.GetBodyBOOL()) continue;
        out.push_back(static_cast<VolumeBox_cls*>(target));
    }
    return out;
}

bool VolumeBox_cls::Reaches(VolumeBox_cls* to, std::set<VolumeBox_cls*>& seen)
{
    // A box already in seen answers false, which ends the walk on cycles and on shared targets.
    if (!seen.insert(this).second) return false;
    for (VolumeBox_cls* target : GetVpCTargets(false)) {
        if (target == to || target->Reaches(to, seen)) return true;
    }
    return false;
}

void VolumeBox_cls::InitializeStatusForDrawingExe()
{
    mbNested = false;
    // Ahead preparation is safe for a box drawn on its own: its draw waits for the worker.
    mbPrepareNextAllowed = true;
}

void VolumeBox_cls::CheckStatusForDrawingExe()
{
    for (Attribute_cls* a : mLpCAttribute) {
        if (!a->IsAttributeValidAndSameAs("NestedVolume_cls")) continue;
        SceneObj_cls* object = a->GetPCTargetSceneObj();
        if (!object || !object->IsSameAs("VolumeBox_cls")) continue;
        auto* target = static_cast<VolumeBox_cls*>(object);
        std::set<VolumeBox_cls*> seen;
        // A nesting that leads back to this box is refused: neither would ever be drawn.
        if (target == this || target->Reaches(this, seen)) continue;
        target->mbNested = true;
        target->mDrawOrder = 2;
        // A nested box is prepared but never drawn, so nothing would wait for its worker.
        target->mbPrepareNextAllowed = false;
        // The host also loses ahead preparation once it nests any box.
        mbPrepareNextAllowed = false;
    }
}

namespace {

bool NestsAVolume(const ParentObj_cls& node)
{
    // Every object under node is searched depth first; only a box that targets itself is left out.
    for (SceneObj_cls* object : node.mLpCChild) {
        if (object->IsSameAs("VolumeBox_cls"))
            for (Attribute_cls* a : object->mLpCAttribute) {
                if (!a->IsAttributeValidAndSameAs("NestedVolume_cls")) continue;
                SceneObj_cls* target = a->GetPCTargetSceneObj();
                if (target && target != object && target->IsSameAs("VolumeBox_cls")) return true;
            }
        if (NestsAVolume(*object)) return true;
    }
    return false;
}

}  // namespace

bool VolumeBox_cls::IsNestingInScene()
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    return scene && NestsAVolume(*scene);
}

std::vector<VolumeBox_cls*> VolumeBox_cls::GetVpCDependency()
{
    std::vector<VolumeBox_cls*> out;
    // Only visible targets count, and each one is tested with its own empty set for a path back to
    // this box.
    for (VolumeBox_cls* target : GetVpCTargets(true)) {
        std::set<VolumeBox_cls*> seen;
        if (target != this && !target->Reaches(this, seen)) out.push_back(target);
    }
    return out;
}

std::vector<VolumeBox_cls*> VolumeBox_cls::GetVpCChain(int levels)
{
    std::vector<VolumeBox_cls*> chain;
    VolumeBox_cls* box = this;
    // Each step follows the first dependency only, and std::find stops at a box already in the
    // chain. Example: A depends on B, B on C and C on D; with levels 3 the chain is A, B, C, and
    // with levels 0 it is empty.
    while (box && (int)chain.size() < levels) {
        if (std::find(chain.begin(), chain.end(), box) != chain.end()) break;
        chain.push_back(box);
        std::vector<VolumeBox_cls*> deps = box->GetVpCDependency();
        box = deps.empty() ? nullptr : deps[0];
    }
    return chain;
}

void VolumeBox_cls::GetVNest(std::vector<float>& sizes, std::vector<float>& rims)
{
    std::set<VolumeBox_cls*> seen;
    GetVNest(sizes, rims, seen);
}

void VolumeBox_cls::GetVNest(std::vector<float>& sizes, std::vector<float>& rims, std::set<VolumeBox_cls*>& seen)
{
    // seen is shared across the whole recursion, so a box reached by two paths contributes its
    // nests once.
    if (!seen.insert(this).second) return;
    for (Attribute_cls* a : mLpCAttribute) {
        if (!a->IsAttributeValidAndSameAs("NestedVolume_cls")) continue;
        auto* nest = dynamic_cast<NestedVolume_cls*>(a);
        SceneObj_cls* object = a->GetPCTargetSceneObj();
        if (!nest || !object || !object->IsSameAs("VolumeBox_cls") || !object->mCVisible.GetBodyBOOL()) continue;
        auto* target = static_cast<VolumeBox_cls*>(object);
        std::set<VolumeBox_cls*> back;
        if (target == this || target->Reaches(this, back)) continue;
        // Each nesting pushes its size and rim before recursing. For A nesting B and B nesting C,
        // the lists hold A's entry for B, then B's entry for C, then A's next nesting.
        sizes.push_back((float)nest->mCNestSize.GetBodyDOUBLE());
        rims.push_back((float)nest->mCNestRim.GetBodyDOUBLE());
        target->GetVNest(sizes, rims, seen);
    }
}

int VolumeBox_cls::GetNestType()
{
    // Only the first valid nested-volume modifier decides, and a missing "NestType=" reads as 0.
    for (Attribute_cls* a : mLpCAttribute) {
        if (!a->IsAttributeValidAndSameAs("NestedVolume_cls")) continue;
        ConfItem_cls* item = a->GetPCItem("NestType=");
        int type = item ? ClampedInt(*item) : 0;
        // A sphere becomes type 2 when the first valid volume-coordinate modifier has "CoordType="
        // at 0.
        if (type == 1) {
            if (Attribute_cls* coord = GetPCVolumeCoord()) {
                ConfItem_cls* kind = coord->GetPCItem("CoordType=");
                if (kind && kind->GetBodyINT() == 0) type = 2;
            }
        }
        return type;
    }
    return 0;
}

void VolumeBox_cls::ProcTrimming(double* lower, double* upper)
{
    // Matching is by attribute name; each trimming, in list order, receives the corners the
    // previous one left.
    for (Attribute_cls* a : mLpCAttribute) {
        if (a->GetStrAttributeName() != "Trimming_cls") continue;
        if (auto* trim = dynamic_cast<Trimming_cls*>(a)) trim->Execute(lower, upper);
    }
}

Attribute_cls* VolumeBox_cls::GetPCVolumeCoord()
{
    for (Attribute_cls* a : mLpCAttribute)
        if (a->IsAttributeValidAndSameAs("VolumeCoord_cls")) return a;
    return nullptr;
}

Attribute_cls* VolumeBox_cls::GetPCVolumeMask()
{
    for (Attribute_cls* a : mLpCAttribute)
        if (a->IsAttributeValidAndSameAs("VolumeMask_cls")) return a;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Material and format

Material_cls* VolumeBox_cls::GetPCDrawMaterial()
{
    // The material's link lookup for this class gives the material that is actually drawn.
    return mpCMaterial->GetPCLinked("VolumeBox_cls");
}

bool VolumeBox_cls::ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest)
{
    return mpCMaterial->ReadStrLine(in, head, rest);
}

void VolumeBox_cls::SerializeMaterial(wxString& text)
{
    mpCMaterial->Serialize(text);
}

void VolumeBox_cls::SyncConfListTagVolumeFormat()
{
    mpCFormat->SyncConfListTag(GetStrName());
}
