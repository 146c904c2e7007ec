/*
 * Sets up the particle viewer and answers for it. The constructor builds the owned sequence,
 * format and the two render buffers, registers every setting under a project key, a default body
 * and a panel tag, and adds one material and one colour curve. Normalised time becomes data frames
 * through the time control and an optional remap. Read-ahead, release and memory counts go to the
 * sequence. The per-draw flags are set from other objects' merge and exclusion processes. Export
 * and the format's list edits go to the snapshot, the render data or the format.
 */
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <istream>

#include "CORE/clsModelHooks.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"
#include "SIMDATA/clsParticleForRender.h"
#include "SIMDATA/clsParticleFormat.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SIMDATA/clsParticleSnap.h"
#include "TIME/clsTimeCtrl.h"

namespace {

// Panel tags that many items below are filed under: the object panel's and the material panel's.
const char* const kParticleObj = "VIEW3D::PROPERTY_OBJECT";
const char* const kMat = "VIEW3D::PROPERTY_MATERIAL";

}  // namespace

Particle_cls::Particle_cls(ParentObj_cls* parent, wxString name) : DataViewerBase_cls(parent)
{
    // Every object starts at draw order 1; a merge or exclusion aimed at it raises this to 2 (see
    // CheckStatusForDrawingExe).
    mDrawOrder = 1;
    mStrClassTag = "Particle_cls";
    mpCParticleSequence = new ParticleSequence_cls();
    // The format must exist before Initialize, which tags the format's list along with this
    // object's.
    mpCFormat = new ParticleFormat_cls(this, name);
    mpCCurrent = new ParticleForRender_cls();
    mpCNext = new ParticleForRender_cls();
    // Tags the lists, the format's with them.
    Initialize(name);

    // Each Add gives the item, its key in the project text, its default body and its panel tag.
    ConfItemList_cls& list = mCConfList;
    list.Add(&mCLink, "Link=", "None", kParticleObj);
    list.Add(&mCDissolve, "Dissolve=", "0", kParticleObj);
    list.Add(&mCTwoPass, "TwoPass=", "0", kMat);
    list.Add(&mCSortType, "SortType=", "0", "VIEW3D::PROPERTY_OBJECT::PROPERTY_MODIFIER");
    list.Add(&mCSortFrequency, "SortFrequency=", "0.999", kParticleObj);
    list.Add(&mCSortObject, "SortObject=", "None", kParticleObj);
    list.Add(&mCClassifyType, "ClassifyType=", "0", kParticleObj);
    list.Add(&mCClassify, "Classify=", "return 0", "VIEW3D::TEXT_CTRL");
    mCPathExporter.mbPath = true;
    list.Add(&mCPathExporter, "PathExporter=", "None", "VIEW3D::PROPERTY_OBJECT::PROPERTY_MODIFIER");
    list.Add(&mCExportType, "ExportType=", "0", "");
    list.Add(&mCExportDir, "ExportDir=", "1", "");
    list.Add(&mCDepthMask, "DepthMask=", "1", kParticleObj);
    list.Add(&mCInterpType, "InterpType=", "1", "PROPERTY_FORMAT");
    list.Add(&mCInterpolateBy, "InterpolateBy=", "0", "PROPERTY_FORMAT");
    list.Add(&mCUseTimelagInterp, "UseTimelagInterp=", "0", kParticleObj);
    list.Add(&mCVanishSizeType, "VanishSizeType=", "2", "PROPERTY_FORMAT");
    list.Add(&mCExtrapolateType, "ExtrapolateType=", "0", "PROPERTY_FORMAT");
    // The loop gives the keys "TexturePath0=", "TexturePath1=" and "TexturePath2=".
    for (int k = 0; k < 3; k++) {
        mCTexturePath[k].mbPath = true;
        list.Add(&mCTexturePath[k], wxString::Format("TexturePath%d=", k), "None", kMat);
    }
    list.Add(&mCDependDistance, "DependDistance=", "0", kMat);
    list.Add(&mCPointSizeFactor, "PointSizeFactor=", "10", kMat);
    list.Add(&mCDistanceBase, "DistanceBase=", "10", kMat);
    list.Add(&mCSphereDepth, "SphereDepth=", "2", kMat);
    list.Add(&mCAlphaCrit, "AlphaCrit=", "0.01", kMat);
    list.Add(&mCTextureNum, "TextureNum=", "1", kMat);
    list.Add(&mCInfoIndex, "InfoIndex=", "0", "PROPERTY_INFO");
    list.Add(&mCInfoID, "InfoID=", "0", "PROPERTY_INFO");
    list.Add(&mCCastShadow, "CastShadow=", "1", kParticleObj);
    list.Add(&mCTwistRandom, "TwistRandom=", "0", kParticleObj);
    list.Add(&mCStatic, "Static=", "0", kParticleObj);

    // The material is pushed before the colour curve, so materials lead the attribute list.
    const wxString owner = GetStrName();
    mLpCAttribute.push_back(new MaterialParticle_cls(_("Material") + ".0", owner));
    mLpCAttribute.push_back(ColorCurve_cls::GetPCNewGreenToRed(_("ColorCurve") + ".0", owner));
}

Particle_cls::~Particle_cls()
{
    // A preparation of the next sample works on mpCNext and the snapshots: it ends first.
    WaitThreadsNOTDeleteFlag(&mbNextFinished, 1, 1);
    delete mpCParticleSequence;
    delete mpCFormat;
    delete mpCCurrent;
    delete mpCNext;
}

// ---------------------------------------------------------------------------------------------
// Frames

double Particle_cls::GetFrameInfo(int& prev, int& cur, int& next, int& nextNext, int& subFrame, double nt)
{
    const int count = mpCParticleSequence->GetCount();
    TimeCtrl_cls* time = GetPCTimeCtrl();
    cur = 0;
    subFrame = 0;
    // GetFrameFromNT writes cur and subFrame and returns the factor. Without a time control, frame
    // 0 and factor 0 are used.
    double factor = time ? time->GetFrameFromNT(nt, cur, subFrame) : 0.0;
    bool wrap = false;
    if (SequenceRemap_cls* remap = GetPCRemap(true)) {
        cur = remap->GetRemappedFrame(nt, cur, count);
        factor = remap->GetInterpFactor(nt, cur, factor);
        wrap = remap->IsRepeat();
    }
    // Written as a negated comparison so that a NaN factor also becomes 0, as do values below
    // 1e-8.
    if (!(factor >= 1e-8)) factor = 0.0;
    // Frames near the int range's ends would overflow their neighbours.
    cur = std::clamp(cur, INT_MIN + 1, INT_MAX - 2);
    // With cur 5 the neighbours start as 4, 6 and 7, and ModFrame then brings each into a sequence
    // of count frames.
    prev = cur - 1;
    next = cur + 1;
    nextNext = cur + 2;
    for (int* f : {&prev, &cur, &next, &nextNext}) ModFrame(*f, count, wrap);
    return factor;
}

int Particle_cls::GetCurrentFrame()
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // Without a time control the frame is 0. The result skips ModFrame, so it can lie outside the
    // sequence.
    if (!time) return 0;
    const double nt = time->GetCurrentNT(false);
    int frame = 0, sub = 0;
    time->GetFrameFromNT(nt, frame, sub);
    if (SequenceRemap_cls* remap = GetPCRemap(false))
        frame = remap->GetRemappedFrame(nt, frame, mpCParticleSequence->GetCount());
    return frame;
}

// ---------------------------------------------------------------------------------------------
// Files

void Particle_cls::CheckFileSequence()
{
    // The sequence is rebuilt from "Path=" and the offset, and its maximum offset is worked out
    // again.
    mpCParticleSequence->Set(mCPath.GetBodySTR(), ClampedInt(mCSeqOffset), 1);
    mpCParticleSequence->CalcMaxOffset(mCDataSequence.GetBodyBOOL());
    // Any count but one sets the sequence flag. A count of one leaves the flag as it was.
    if (mpCParticleSequence->GetCount() != 1) mpCParticleSequence->mbSequence = true;
    // The drawn data is dropped so that no frame of the old sequence is shown.
    mpCCurrent->Clear();
    mStrPathChecked = mCPath.GetBodySTR();
    if (!mpCParticleSequence->IsDataValid()) return;
    // Only valid data is recorded as the last particle file in the main container.
    if (ConfListContainer_cls* main = UpperReceiver_cls::GetUpperReceiver(UpperReceiver_cls::kPlaceMain))
        if (ConfItem_cls* last = main->GetPCItem("LastFilePARTICLE=")) last->SetBodyFromData(mStrPathChecked);
}

void Particle_cls::PrepareFilename(ParticleSnap_cls* snap, int frame)
{
    if (!snap) return;
    ParticleSequence_cls& seq = *mpCParticleSequence;
    // A sequence names the file from the frame. A single file uses its path whatever the frame is.
    wxString name = seq.mbSequence ? seq.GetModifiedStr(frame, 0, wxString()) : seq.FileSequence_cls::mstrPath;
    snap->SetStrFile(seq.GetAlternativeFile(name));
    snap->SetFrame(frame);
}

void Particle_cls::Reload()
{
    // Raising the change counter and emptying its last process counter make the render data's
    // stored state differ from any earlier one.
    mpCParticleSequence->ClearSequence();
    mStrPathChecked.clear();
    mpCCurrent->mChangeCounter++;
    mpCCurrent->mStrProcCounterLast.clear();
}

bool Particle_cls::CheckFormat(int dataType)
{
    ParticleFormat_cls& f = *mpCFormat;
    // A type mismatch or a changed header row count fails. Type 1 checks the binary body rows,
    // type 0 the ascii ones, and other types only the header.
    if (f.mCDataType.GetBodyINT() != dataType) return false;
    if (f.mNumHeaderRow != (int)f.mAstrHeader.size()) return false;
    if (dataType == 1) return f.mNumBodyRow == (int)f.mAstrBodyBinary.size();
    if (dataType == 0) return f.mNumBodyRow == (int)f.mAstrBodyAscii.size();
    return true;
}

wxString Particle_cls::GetStrPathCandid()
{
    return mpCParticleSequence->GetFormat();
}

// ---------------------------------------------------------------------------------------------
// Read-ahead and memory

void Particle_cls::PrefetchData(long long* room)
{
    auto* clone = new ParticleFormatClone_cls();
    clone->CloneFromFormat(*mpCFormat, mCInterpolateBy.GetBodyINT() == 1);
    // When the sequence does not take the clone, the clone is deleted here. Otherwise it belongs
    // to the sequence.
    if (!mpCParticleSequence->PrefetchData(clone, GetPCRemap(false), room)) delete clone;
}

void Particle_cls::ReleaseMemoryData()
{
    ReleaseMemoryDataOf(*mpCParticleSequence);
}

unsigned long long Particle_cls::GetUsedMemoryMB()
{
    return GetUsedMemoryMBOf(*mpCParticleSequence);
}

long long Particle_cls::GetUsedMemoryByte()
{
    // The render-ready arrays are as large as the snapshots they come from: the budget holds
    // them too. The next sample's buffer counts once no preparation owns it.
    long long total = GetUsedMemoryByteOf(*mpCParticleSequence) + mpCCurrent->GetUsedMemoryByte();
    if (mbNextFinished.load(std::memory_order_acquire)) total += mpCNext->GetUsedMemoryByte();
    return total;
}

// ---------------------------------------------------------------------------------------------
// Per-draw status

void Particle_cls::InitializeStatusForDrawingExe()
{
    // Each draw resets all objects before any CheckStatusForDrawingExe runs. Otherwise a flag set
    // on another object would be wiped by that object's own reset.
    mDrawOrder = 1;
    mbMerged = false;
    mbPrepareNextAllowed = false;
}

Particle_cls* Particle_cls::GetPCProcessTarget(Attribute_cls* process, bool& merge)
{
    // Only merge and exclusion processes count; the flag tells the caller which one was found.
    merge = process->IsAttributeSameAs("ParticleMerge_cls");
    if (!merge && !process->IsAttributeSameAs("ParticleExclude_cls")) return nullptr;
    ConfItem_cls* validity = process->GetPCItem("Validity=");
    // A process without a "Validity=" item counts as switched off.
    if (!validity || !validity->GetBodyBOOL()) return nullptr;
    SceneObj_cls* target = process->GetPCTargetSceneObj();
    // A target that is not a particle object gives null, as does a missing one.
    return target && target->IsSameAs("Particle_cls") ? static_cast<Particle_cls*>(target) : nullptr;
}

void Particle_cls::CheckStatusForDrawingExe()
{
    for (Attribute_cls* process : mLpCDataProc) {
        bool merge = false;
        Particle_cls* target = GetPCProcessTarget(process, merge);
        if (!target) continue;
        // This writes into the target object. Only a merge marks the target merged, but both raise
        // its draw order.
        if (merge) target->mbMerged = true;
        target->mDrawOrder = 2;
        mbPrepareNextAllowed = false;
    }
}

std::vector<Particle_cls*> Particle_cls::GetVpCDependency()
{
    std::vector<Particle_cls*> out;
    for (Attribute_cls* process : mLpCDataProc) {
        bool merge = false;
        Particle_cls* target = GetPCProcessTarget(process, merge);
        // Hidden targets are left out of the dependencies, although CheckStatusForDrawingExe still
        // raised their draw order.
        if (target && target->mCVisible.GetBodyBOOL()) out.push_back(target);
    }
    return out;
}

Attribute_cls* Particle_cls::GetPCValidTweak()
{
    for (Attribute_cls* a : mLpCAttribute) {
        if (!a->IsAttributeSameAs("ParticleTweak_cls")) continue;
        ConfItem_cls* validity = a->GetPCItem("Validity=");
        if (validity && validity->GetBodyBOOL()) return a;
    }
    return nullptr;
}

bool Particle_cls::IsTweakFlagOn(const wxString& key)
{
    // Any switched-on tweak may ask for the arrays, not only the first.
    for (Attribute_cls* a : mLpCAttribute) {
        if (!a->IsAttributeSameAs("ParticleTweak_cls")) continue;
        ConfItem_cls* validity = a->GetPCItem("Validity=");
        // A tweak without the asked item counts as off.
        ConfItem_cls* flag = a->GetPCItem(key);
        if (validity && validity->GetBodyBOOL() && flag && flag->GetBodyBOOL()) return true;
    }
    return false;
}

bool Particle_cls::DoesStoreValue()
{
    return IsTweakFlagOn("StoreValue=");
}

bool Particle_cls::DoesUseIDLongLong()
{
    return IsTweakFlagOn("StoreIDLongLong=");
}

// ---------------------------------------------------------------------------------------------
// Information, search and export

long long Particle_cls::SearchID()
{
    // Without render data no particle can be found, so the result is -1.
    return mpCCurrent ? mpCCurrent->SearchID(mCInfoID.GetBodyINT()) : -1;
}

wxString Particle_cls::GetStrInfo()
{
    // The sequence's info comes first, then the current frame's snapshot when it is held, then the
    // render data after a "----" line.
    wxString text = mpCParticleSequence->GetStrInfo(false);
    const int index = ClampedInt(mCInfoIndex);
    if (ParticleSnap_cls* snap = mpCParticleSequence->GetPCSnap(GetCurrentFrame())) text += snap->GetStrInfo(index);
    if (mpCCurrent) text += "----\n" + mpCCurrent->GetStrInfo(index);
    return text;
}

bool Particle_cls::ExportSnap(ParticleSnap_cls* snap)
{
    wxString file;
    bool done = false;
    // When no step is due, the result is whatever BeginExportStep put in done.
    if (!BeginExportStep(file, &done)) return done;
    if (!snap) {
        // Marking the frame as exported would step the export on past a frame never written.
        StopExport(_("The frame has no data to export."));
        return false;
    }
    // A refused overwrite returns false without writing.
    if (!CheckOverwrite(file)) return false;
    const int direction = ClampedInt(mCExportDir);
    wxString why;
    // A non-zero export type writes the render-ready data; type 0 writes the raw snapshot.
    const bool written = mCExportType.GetBodyINT() != 0 ? mpCCurrent->ExportSnap(file, direction, &why)
                                                        : snap->ExportSnap(file, direction, &why);
    return FinishExportStep(written, why);
}

void Particle_cls::ExportFormat()
{
    const int direction = ClampedInt(mCExportDir);
    wxString text;
    const long long type = mCExportType.GetBodyINT();
    // Type 0 describes the snapshot's layout and type 1 the render data's. Other types, or a frame
    // with no snapshot, give empty text and show no message.
    if (type == 0) {
        if (ParticleSnap_cls* snap = mpCParticleSequence->GetPCSnap(GetCurrentFrame()))
            text = snap->GetStrExportFormat(direction);
    } else if (type == 1) {
        text = mpCCurrent->GetStrExportFormat(direction);
    }
    if (!text.empty()) ShowMessageOfFrameMain(text, _("Format"));
}

// ---------------------------------------------------------------------------------------------
// Format

void Particle_cls::SyncConfListTagParticleFormat()
{
    mpCFormat->SyncConfListTag(GetStrName());
}

void Particle_cls::SerializeFormat(wxString& text)
{
    mpCFormat->Serialize(text);
}

bool Particle_cls::ReadStrLineFormat(std::wistream& in, wxString head, wxString rest)
{
    // The qualified call uses the ConfListContainer_cls reader even when the format declares its
    // own ReadStrLine.
    return mpCFormat->ConfListContainer_cls::ReadStrLine(in, head, rest);
}

void Particle_cls::AddHeaderCommand(int i)
{
    // Each format edit passes this object's name, which the format's list tag follows.
    mpCFormat->AddHeaderCommand(i, GetStrName());
}

void Particle_cls::DeleteHeaderCommand(int i)
{
    mpCFormat->DeleteHeaderCommand(i, GetStrName());
}

void Particle_cls::UpDownHeaderCommand(int i, int direction)
{
    mpCFormat->UpDownHeaderCommand(i, GetStrName(), direction);
}

void Particle_cls::UpdateHeaderCommand()
{
    mpCFormat->UpdateHeaderCommand(GetStrName());
}

void Particle_cls::AddBodyCommand(int i)
{
    mpCFormat->AddBodyCommand(i, GetStrName());
}

void Particle_cls::DeleteBodyCommand(int i)
{
    mpCFormat->DeleteBodyCommand(i, GetStrName());
}

void Particle_cls::UpDownBodyCommand(int i, int direction)
{
    mpCFormat->UpDownBodyCommand(i, GetStrName(), direction);
}

void Particle_cls::UpdateBodyCommand()
{
    mpCFormat->UpdateBodyCommand(GetStrName());
}

void Particle_cls::Expression()
{
    // For a tag T the editor is asked for "T::Classify".
    ClassProvider_cls::ProcAfterMath("SelectExpression", GetStrTag() + "::Classify");
}
