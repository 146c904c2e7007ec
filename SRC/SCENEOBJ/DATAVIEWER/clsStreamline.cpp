/*
 * Streamline_cls reads one streamline file or a numbered sequence of them and builds render data
 * for the current time from the snapshots. The constructor creates the sequence, the format and
 * two render-data objects, plus the starting material, colour curve and property attributes; the
 * destructor deletes the four objects it created. PrepareDraw checks the files again when the path
 * or format has changed, maps the time to a frame and its neighbour through GetFrames, and on the
 * first sample of a frame reads the snapshots and hands them, with a copy of the settings, to
 * mpCCurrent. Materials are added and removed through undo command pairs. A material block read
 * from a project goes to the material whose list tag it carries.
 */
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <climits>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "CORE/clsModelHooks.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "MODIFIER/clsTrimming.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SCENEOBJ/clsStreamlineProp.h"
#include "SIMDATA/clsStreamlineForRender.h"
#include "SIMDATA/clsStreamlineFormat.h"
#include "SIMDATA/clsStreamlineSequence.h"
#include "SIMDATA/clsStreamlineSnap.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"

namespace {

// Panel tags under which the items below are listed: object settings or material settings.
const char* const kStreamlineObj = "VIEW3D::PROPERTY_OBJECT";
const char* const kStreamlineMat = "VIEW3D::PROPERTY_MATERIAL";

}  // namespace

// The default trim box reaches from -9999 to 9999 on each axis. The matrix is the identity: i % 5
// == 0 holds for 0, 5, 10 and 15, the diagonal of a 4 by 4 matrix.
StreamlineTrim_cls::StreamlineTrim_cls()
{
    for (int i = 0; i < 3; i++) {
        mMin[i] = -9999.0;
        mMax[i] = 9999.0;
    }
    for (int i = 0; i < 16; i++) mMatrix[i] = i % 5 == 0 ? 1.0 : 0.0;
}

Streamline_cls::Streamline_cls(ParentObj_cls* parent, wxString name) : DataViewerBase_cls(parent)
{
    mDrawOrder = 2;
    mStrClassTag = "Streamline_cls";
    mpCSequence = new StreamlineSequence_cls();
    mpCFormat = new StreamlineFormat_cls(this, name);
    mpCCurrent = new StreamlineForRender_cls();
    mpCStandby = new StreamlineForRender_cls();

    Initialize(name);
    ConfItemList_cls& list = mCConfList;
    list.Add(&mCDissolve, "Dissolve=", "0", kStreamlineObj);
    list.Add(&mCUseColorCurve, "UseColorCurve=", "0", kStreamlineObj);
    list.Add(&mCXRay, "XRay=", "0", kStreamlineObj);
    list.Add(&mCRepeatCC, "RepeatCC=", "0", kStreamlineMat);
    list.Add(&mCStreamlineShader, "StreamlineShader=", "0", kStreamlineMat);

    const wxString owner = GetStrName();
    // The attributes start as material, colour curve, property. New materials go in before the
    // first curve, so this order is kept.
    mLpCAttribute.push_back(new MaterialStreamline_cls(_("Material") + ".0", owner));
    mLpCAttribute.push_back(ColorCurve_cls::GetPCNewGreenToRed(_("ColorCurve") + ".0", owner));
    mpCStreamlineProp = new StreamlineProp_cls(owner, "StreamlineProp_cls");
    mLpCAttribute.push_back(mpCStreamlineProp);
    SyncConfListTag();
}

Streamline_cls::~Streamline_cls()
{
    // The buffers go first, while the render data they were made from still exist.
    mpCDrawStreamline.reset();
    // The sequence, the format and both render-data objects are created in the constructor and
    // deleted here.
    delete mpCSequence;
    delete mpCFormat;
    delete mpCCurrent;
    delete mpCStandby;
}

// ---------------------------------------------------------------------------------------------
// Files

bool Streamline_cls::IsDataValid()
{
    return mpCSequence->IsDataValid();
}

wxString Streamline_cls::GetStrPathCandid()
{
    return mpCSequence->GetFormat();
}

void Streamline_cls::CheckFileSequence()
{
    StreamlineSequence_cls& seq = *mpCSequence;
    seq.FileSequence_cls::Set(mCPath.GetBodySTR(), ClampedInt(mCSeqOffset), 1);
    seq.CalcMaxOffset(mCDataSequence.GetBodyBOOL());
    // Any file count other than 1 marks the data as a numbered sequence; this function never sets
    // the flag back to false.
    if (seq.FileSequence_cls::miFileNum != 1) seq.mbSequence = true;
    // The old render data is cleared so no frame of the previous path is drawn.
    mpCCurrent->Clear();
    mStrPathChecked = mCPath.GetBodySTR();
    if (!seq.IsDataValid()) return;
    // Only a valid path is remembered in the main settings as LastFileSTREAM.
    if (ConfListContainer_cls* main = UpperReceiver_cls::GetUpperReceiver(UpperReceiver_cls::kPlaceMain))
        if (ConfItem_cls* last = main->GetPCItem("LastFileSTREAM=")) last->SetBodyFromData(mStrPathChecked);
}

void Streamline_cls::Reload()
{
    mpCSequence->ClearSequence();
    // With the checked path cleared, the first sample of the next draw runs CheckFileSequence
    // again.
    mStrPathChecked.clear();
    mpCCurrent->mFrameLast = -1;
}

void Streamline_cls::PrepareFilename(StreamlineSnap_cls* snap, int frame)
{
    if (!snap) return;
    snap->SetStrFile(mpCSequence->GetStrFileOf(frame));
    snap->SetFrame(frame);
}

void Streamline_cls::PrefetchData(long long* room)
{
    auto* clone = new StreamlineFormatClone_cls();
    clone->CloneFromFormat(*mpCFormat);
    // The format copy is deleted here when PrefetchData returns false.
    if (!mpCSequence->PrefetchData(clone, GetPCRemap(false), room)) delete clone;
}

void Streamline_cls::ReleaseMemoryData()
{
    ReleaseMemoryDataOf(*mpCSequence);
}

unsigned long long Streamline_cls::GetUsedMemoryMB()
{
    return GetUsedMemoryMBOf(*mpCSequence);
}

long long Streamline_cls::GetUsedMemoryByte()
{
    // The prepared vertices are a frame's worth beside the snapshots: the budget holds them too.
    return GetUsedMemoryByteOf(*mpCSequence) + mpCCurrent->GetUsedMemoryByte();
}

void Streamline_cls::Clone(ViewerClone_cls& clone)
{
    clone.CloneConfListFrom(*this);
    // Attributes are copied before data processors, each in list order. Materials update their
    // info first so the copy holds it.
    for (std::list<Attribute_cls*>* list : {&mLpCAttribute, &mLpCDataProc}) {
        for (Attribute_cls* a : *list) {
            auto* snapshot = new AttributeClone_cls();
            if (a->IsAttributeSameAs("MaterialStreamline_cls"))
                if (auto* material = dynamic_cast<MaterialStreamline_cls*>(a)) material->SetMaterialInfo();
            a->Clone(*snapshot);
            clone.mvpAttribClone.push_back(snapshot);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Frames and preparation

void Streamline_cls::GetFrames(double nt, int composite, bool cutSmall, int& frame, int& next, int& sub,
                               double& factor, int& step)
{
    const int count = mpCSequence->GetCount();
    TimeCtrl_cls* time = GetPCTimeCtrl();
    frame = 0;
    sub = 0;
    // The time controller turns nt into a frame, a sub step and the factor toward the next frame;
    // without a controller, frame 0 and factor 0 are used.
    factor = time ? time->GetFrameFromNT(nt, frame, sub) : 0.0;
    step = time ? time->GetStep(frame, sub) : 0;
    bool repeat = false;
    // A remap replaces frame and factor and decides whether frames repeat.
    if (SequenceRemap_cls* remap = GetPCRemap(true)) {
        frame = remap->GetRemappedFrame(nt, frame, count);
        factor = remap->GetInterpFactor(nt, frame, factor);
        repeat = remap->IsRepeat();
    }
    // The negated test also zeroes a NaN factor: 5e-9 and NaN both become 0, while 1e-8 stays.
    if (cutSmall && !(factor >= 1e-8)) factor = 0.0;
    // A frame at the int range's end would overflow its neighbour.
    frame = std::min(frame, INT_MAX - 1);
    // For example, frame INT_MAX is lowered to INT_MAX - 1, so next is INT_MAX.
    next = frame + 1;
    ModFrame(frame, count, repeat);
    ModFrame(next, count, repeat);
    if (!time) return;
    // Only the drawing pass, which cuts small factors, stores the factor for the composer; the
    // look-ahead passes false.
    if (cutSmall) time->StoreInterpFactorForComposit(factor);
    time->AdjustFrameForComposer(&frame, &next, &factor, composite, false);
}

void Streamline_cls::PrepareDraw(int sample, int composite)
{
    if (!mCUseImageInterp.GetBodyBOOL()) composite = 0;
    const bool first = sample == 0 && mProcessedMark == 0;
    // A committed format edit (or its undo) reads the files again, as Reload does.
    if (first && IsFormatChanged(mpCFormat->mCConfList)) Reload();
    if (first && mCPath.GetBodySTR() != mStrPathChecked) CheckFileSequence();

    TimeCtrl_cls* time = GetPCTimeCtrl();
    const double nt = time ? time->GetCurrentNT(false) : 0.0;
    int frame = 0, next = 0, sub = 0, step = 0;
    double factor = 0.0;
    GetFrames(nt, composite, true, frame, next, sub, factor, step);

    StreamlineSequence_cls& seq = *mpCSequence;
    // A numbered sequence needs the frame in range, plus the next snapshot when blending. A single
    // file only looks up the frame.
    const bool numbered = seq.mbSequence;
    StreamlineSnap_cls* snap = nullptr;
    StreamlineSnap_cls* snapNext = nullptr;
    if (numbered) {
        if (frame < 0 || frame >= seq.GetCount()) return;
        snap = seq.GenerateIfNot(frame);
        if (factor != 0.0) {
            snapNext = seq.GenerateIfNot(next);
            if (!snapNext) return;
        }
    } else {
        snap = seq.GenerateIfNot(frame);
    }
    // Later samples stop here, after the snapshots have been looked up.
    if (!snap || !first) return;

    const int frames[2] = {frame, next};
    StreamlineSnap_cls* snaps[2] = {snap, snapNext};
    for (int k = 0; k < 2; k++) {
        if (!snaps[k]) continue;
        PrepareFilename(snaps[k], frames[k]);
        auto* clone = new StreamlineFormatClone_cls();
        clone->CloneFromFormat(*mpCFormat);
        snaps[k]->ReadHeader(clone);
        // On a failed read the format copy is deleted here.
        if (snaps[k]->ReadData(clone, false)) {
            if (k == 0) UpdatePanels("PROPERTY_INFO");
        } else {
            delete clone;
        }
    }
    PrefetchDataWithinBudget();

    auto* clone = new ViewerClone_cls();
    Clone(*clone);
    // Only a numbered sequence with a non-zero factor blends with the next snapshot; otherwise
    // null and 0 are passed.
    const bool blend = numbered && factor != 0.0;
    mpCCurrent->PrepareData(snap, blend ? snapNext : nullptr, frame, sub, step, blend ? factor : 0.0, clone, nt);

    // Looking ahead happens only while playing in direction 1. PrepareDataNext returns false, so
    // the clone is deleted right away.
    if (time && time->mnPlayDirection == 1) {
        auto* ahead = new ViewerClone_cls();
        Clone(*ahead);
        if (!PrepareDataNext(ahead, composite, time->GetNextNT(false))) delete ahead;
    }
}

// Only looks up the snapshots for time nt, the next one too when a numbered sequence would blend.
// It prepares no render data and always returns false.
bool Streamline_cls::PrepareDataNext(ViewerClone_cls* clone, int composite, double nt)
{
    (void)clone;
    int frame = 0, next = 0, sub = 0, step = 0;
    double factor = 0.0;
    GetFrames(nt, composite, false, frame, next, sub, factor, step);
    StreamlineSequence_cls& seq = *mpCSequence;
    // With a remap, a frame outside the sequence ends the look-ahead.
    if (GetPCRemap(true) && (frame < 0 || frame >= seq.GetCount())) return false;
    seq.GenerateIfNot(frame);
    if (seq.mbSequence && factor != 0.0) seq.GenerateIfNot(next);
    return false;
}

// Every valid Trimming_cls attribute, in list order, writes width, thinning, mode and possibly the
// matrix, so the last one wins. Min and max are handed to each attribute's Execute.
void Streamline_cls::ProcTrimming(double* min, double* max, double* matrix, double nt, float& width, float& thinning,
                                  int& mode)
{
    for (Attribute_cls* a : mLpCAttribute) {
        if (!a->IsAttributeSameAs("Trimming_cls")) continue;
        auto* trim = dynamic_cast<Trimming_cls*>(a);
        if (!trim) continue;
        trim->Execute(min, max);
        // Execute runs on every trimming attribute; the steps below run only for valid ones.
        if (!trim->IsAttributeValidAndSameAs("Trimming_cls")) continue;
        if (ParamGroup_cls* g = trim->GetPCParamGroup("Thinning")) {
            const std::vector<double> v = g->GetVInterpolatedValue(nt, true, nullptr, false);
            // The Thinning group's first interpolated value is the width and its second the
            // thinning; missing values leave the inputs as they were.
            if (v.size() > 0) width = (float)v[0];
            if (v.size() > 1) thinning = (float)v[1];
        }
        // Without smoothing the width is 0, whatever the group gave.
        if (!trim->mCSmooth.GetBodyBOOL()) width = 0.0f;
        // A global trim replaces the matrix with the object's own at nt.
        if (trim->mCGlobal.GetBodyBOOL()) GetMatrix16(matrix, nt, nullptr);
        mode = ClampedInt(trim->mCTrimType);
    }
}

// ---------------------------------------------------------------------------------------------
// Materials

int Streamline_cls::GetNumMaterial()
{
    return GetNumAttribute("MaterialStreamline_cls");
}

MaterialStreamline_cls* Streamline_cls::GetPCMaterial(int i)
{
    return dynamic_cast<MaterialStreamline_cls*>(GetPCAttributeFromAttribName("MaterialStreamline_cls", i));
}

int Streamline_cls::GetIndexColorCurveInit()
{
    // Gives the index of the first colour curve, or the attribute count when there is none. With
    // Material.0, ColorCurve.0, the property attribute, it gives 1.
    int i = 0;
    for (Attribute_cls* a : mLpCAttribute) {
        if (a->IsAttributeSameAs("ColorCurve_cls")) return i;
        i++;
    }
    return i;
}

bool Streamline_cls::ProcNewMaterial(wxString name)
{
    // A name already in use adds nothing.
    if (IsAttributeExist(name)) return false;
    mLpCAttribute.insert(GetIterAttributeFromIndex(GetIndexColorCurveInit()), new MaterialStreamline_cls(name, GetStrName()));
    return true;
}

void Streamline_cls::AddMaterialCommand()
{
    UndoManager_cls* undo = GetPCUndo();
    if (!undo) return;
    // The first free number: after a deletion from the middle the count names a material
    // that still exists, and the command would add nothing.
    wxString name;
    // For example, with Material.0 and Material.2 the loop stops at n = 1 and names the new one
    // Material.1.
    for (int n = 0;; n++) {
        name = _("Material") + wxString::Format(".%d", n);
        if (!IsAttributeExist(name)) break;
    }
    const wxString addr = GetStrTag();
    // The delete command undoes the new one, and Redo carries out the creation through the
    // history.
    undo->PushCommandPair(addr + "::Delete::MaterialStreamline_cls::" + name, addr + "::New::MaterialStreamline_cls::" + name);
    undo->Redo();
}

void Streamline_cls::ProcDeleteMaterial(int i)
{
    MaterialStreamline_cls* material = GetPCMaterial(i);
    UndoManager_cls* undo = GetPCUndo();
    if (!material || !undo) return;
    const wxString addr = GetStrTag();
    const wxString name = material->GetStrName();
    // Both pairs form one undo step. Undone in reverse order, the material is created again by
    // name and then gets back the settings serialized here; on redo the first pair skips.
    undo->OpenBlock("MaterialDelete");
    wxString block;
    material->Serialize(block);
    block.Trim(true);
    undo->PushCommandPair(addr + "::" + block, addr + "::Skip");
    undo->Redo();
    undo->PushCommandPair(addr + "::New::MaterialStreamline_cls::" + name, addr + "::Delete::MaterialStreamline_cls::" + name);
    undo->Redo();
    undo->CloseBlock("MaterialDelete");
}

void Streamline_cls::SyncMaterialStreamline()
{
    for (int i = 0; MaterialStreamline_cls* m = GetPCMaterial(i); i++) m->SyncMaterialStreamline(GetStrName());
    // The property attribute is synced after the materials.
    if (mpCStreamlineProp) mpCStreamlineProp->SyncronizeParam(GetStrName());
}

void Streamline_cls::SetMaterialInfo()
{
    for (int i = 0; MaterialStreamline_cls* m = GetPCMaterial(i); i++) m->SetMaterialInfo();
}

bool Streamline_cls::ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest)
{
    // False leaves the line to other readers. True means the line is consumed, even when only a
    // warning comes of it.
    if (head != "ReadMaterial") return false;
    if (rest != "Begin") {
        wxLogWarning(_("Unexpected header of a material of %s: %s\n"), GetStrName(), rest);
        return true;
    }
    // The block names its material only through its list tag: gather it, then hand it to the
    // material of that tag.
    std::wstring block;
    std::wstring raw;
    wxString tag;
    bool closed = false;
    while (std::getline(in, raw)) {
        wxString line(raw);
        // The tag is the rest of the first ConfItemList::Begin:: line, trimmed; later such lines
        // do not replace it.
        if (tag.empty() && line.StartsWith("ConfItemList::Begin::", &tag)) tag.Trim();
        block += raw;
        block += L'\n';
        // The end line is kept in the block and reading stops there. At end of stream, the block
        // holds whatever was read.
        if (line.StartsWith("ReadMaterial::")) {
            closed = true;
            break;
        }
    }
    if (!closed) wxLogWarning(_("A material block of %s is cut off before its end line.\n"), GetStrName());
    // The first material with that tag reads the block through a fresh stream, with the same head
    // and rest.
    for (int i = 0; MaterialStreamline_cls* m = GetPCMaterial(i); i++) {
        if (m->mCConfList.mstrTag != tag) continue;
        std::wistringstream body(block);
        m->ReadStrLine(body, head, rest);
        return true;
    }
    // A block with no matching material is logged and dropped, and the line still counts as
    // consumed.
    wxLogMessage("A material block for %s names no material of %s; skipped\n", tag, GetStrName());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Information and text

wxString Streamline_cls::GetStrInfo()
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const double nt = time ? time->GetCurrentNT(false) : 0.0;
    int frame = 0, sub = 0;
    // Frame 0 is used without a time controller. The remap applies, and the snapshot's info is
    // appended only when a snapshot exists for that frame.
    if (time) time->GetFrameFromNT(nt, frame, sub);
    wxString text = mpCSequence->GetStrInfo(false);
    if (SequenceRemap_cls* remap = GetPCRemap(false)) frame = remap->GetRemappedFrame(nt, frame, mpCSequence->GetCount());
    if (StreamlineSnap_cls* snap = mpCSequence->GetPCSnap(frame)) text << snap->GetStrInfo();
    return text;
}

void Streamline_cls::SerializeFormat(wxString& text)
{
    mpCFormat->Serialize(text);
}

bool Streamline_cls::ReadStrLineFormat(std::wistream& in, wxString head, wxString rest)
{
    // The container's ReadStrLine is called by name, so the lines go to the format's own list.
    return mpCFormat->ConfListContainer_cls::ReadStrLine(in, head, rest);
}

void Streamline_cls::SyncConfListTagStreamlineFormat()
{
    mpCFormat->SyncConfListTag(GetStrName());
}
