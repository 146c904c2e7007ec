/*
 * Builds the voxels a volume viewer draws for one step. PrepareData takes one snapshot, or two
 * blended by the interpolation factor, shrinks them by any downsize processes and applies boolean
 * masks. It skips all of this when size, step, factor and missing-file note are unchanged. When
 * nothing alters the voxels, it shows the snapshot's own array through a shared block instead of
 * copying. A boolean mask is filled by a range job started before the copy and gathered into the
 * voxels after it, with shape targets resolved on the GUI thread. The memory counts and the copy
 * and texture shape helpers let the budget weigh a buffer before it is made.
 */
#include "SIMDATA/clsVolumeFoRender.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <wx/intl.h>
#include <wx/thread.h>

#include "CORE/clsMisc.h"
#include "CORE/clsModelHooks.h"
#include "MODIFIER/clsVolumeBoolean.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SIMDATA/clsVolumeSnap.h"


namespace {

// A linear blend truncated back to the sample type: a 100, b 200 and f 0.25 give 125.
template <class Sample>
inline Sample Blend(Sample a, Sample b, double f)
{
    return (Sample)(a * (1.0 - f) + b * f);
}

}  // namespace

VolumeFoRender_cls::VolumeFoRender_cls() = default;

VolumeFoRender_cls::~VolumeFoRender_cls()
{
    // Clear waits for a mask job before the mask is freed; the texture goes after it.
    Clear();
    ClearTexture();
}

void VolumeFoRender_cls::ClearTexture()
{
    // Texture name 0 means none. Without the delete hook, the name is only forgotten.
    if (mTextureID == 0) return;
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (hooks && hooks->mpDeleteTextureName) hooks->mpDeleteTextureName(mTextureID);
    mTextureID = 0;
    mTextureCounter = -1;
    mTextureByte = 0;
}

void VolumeFoRender_cls::CountUsedMemory()
{
    // Own voxels at 1 or 2 bytes each, plus one byte per mask voxel: 1000 16-bit voxels with a
    // mask of 1000 give 3000. Shared voxels leave mNumVoxelAllocated at 0, so they add nothing
    // here.
    mUsedMemoryByte.store(mNumVoxelAllocated * (mpData_ushort ? 2 : 1) + mNumMask, std::memory_order_release);
}

long long VolumeFoRender_cls::GetUsedMemoryByte(const VolumeFoRender_cls* beside) const
{
    long long shown = 0;
    // A snapshot's voxels shown as they are count with the snapshot while it holds them, and
    // here (once for both buffers) after it has let them go.
    if (mpCBlock && !mpCBlock->mbOwnerHolds.load(std::memory_order_acquire) && !(beside && beside->mpCBlock == mpCBlock))
        shown = mpCBlock->mBytes;
    return mUsedMemoryByte.load(std::memory_order_acquire) + mTextureByte + shown;
}

void VolumeFoRender_cls::DropSharedVoxels()
{
    // Only shared voxels are dropped; this buffer's own arrays stay.
    if (!mpCBlock) return;
    ClearUChar();
    ClearUShort();
    mNumVoxelAllocated = 0;
    // Without its voxels the buffer shows no step: one that kept its step would be taken as
    // prepared and shown (or contoured) empty.
    mStep = -1;
    mInterpFactor = -1;
    mStrMissing.clear();
    CountUsedMemory();
}

void VolumeFoRender_cls::Clear()
{
    // A mask job still running writes into the mask: it finishes first.
    ThreadCommon_cls().WaitThreadsNOTDeleteFlag(&mbBooleanDone, 1, 3);
    ClearUChar();
    ClearUShort();
    delete[] mpMask;
    mpMask = nullptr;
    mNumX = mNumY = mNumZ = 0;
    mNumVoxelAllocated = 0;
    mNumMask = 0;
    mStep = -1;
    mInterpFactor = -1;
    mStrMissing.clear();
    CountUsedMemory();
}

bool VolumeFoRender_cls::IsSameStep(int step, double factor) const
{
    // Factors within 1e-5 count as the same: 0.5 and 0.500005 match.
    return step == mStep && factor - 1e-5 < mInterpFactor && mInterpFactor < factor + 1e-5;
}

void VolumeCopyShape_cls::AddDownsize(ConfListContainer_cls& process)
{
    // A missing key gives divisor 2 on that axis. Each downsize process adds one entry, applied in
    // order.
    const char* keys[3] = {"DownsizeX=", "DownsizeY=", "DownsizeZ="};
    std::array<long long, 3> d;
    for (int k = 0; k < 3; k++) {
        ConfItem_cls* item = process.GetPCItem(keys[k]);
        d[k] = item ? item->GetBodyINT() : 2;
    }
    mVDivisor.push_back(d);
}

long long VolumeCopyShape_cls::GetCopyByte(int x, int y, int z, bool ushort) const
{
    int sizes[3] = {x, y, z};
    VolumeFoRender_cls::DivideSizes(sizes, mVDivisor);
    // No copy is needed without a mask when the divisors leave every side unchanged. For 100^3
    // 8-bit voxels with one divisor of 2 and a mask: 50^3 = 125000 voxels, so 125000 + 125000 =
    // 250000 bytes.
    if (!mbBoolean && sizes[0] == x && sizes[1] == y && sizes[2] == z) return 0;
    const long long n = (long long)sizes[0] * sizes[1] * sizes[2];
    return n * (ushort ? 2 : 1) + (mbBoolean ? n : 0);
}

long long VolumeCopyShape_cls::GetTextureByte(int x, int y, int z, bool ushort, const VolumeTextureShape_cls& gl) const
{
    int sizes[3] = {x, y, z};
    VolumeFoRender_cls::DivideSizes(sizes, mVDivisor);
    // The texture is sized after the same division as the copy.
    return gl.GetTextureByte(sizes[0], sizes[1], sizes[2], ushort);
}

VolumeTextureShape_cls VolumeTextureShape_cls::GetFromGL()
{
    VolumeTextureShape_cls shape;
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    // Without the hook, or when it fails, a default-built shape is returned, not the partly filled
    // one.
    if (hooks && hooks->mpGetVolumeTextureShape && hooks->mpGetVolumeTextureShape(shape)) return shape;
    return VolumeTextureShape_cls();
}

long long VolumeTextureShape_cls::GetLaidOutByte(int x, int y, int z, bool ushort) const
{
    if (x <= 0 || y <= 0 || z <= 0) return 0;
    // Rows are padded to 64 bytes and y to a multiple of 4. If a voxel takes 2 bytes, x 10 gives
    // 64-byte rows, y 5 becomes 8, and z 3 gives 64 * 8 * 3 = 1536.
    const long long row = ((long long)x * mVoxelByte[ushort ? 1 : 0] + 63) / 64 * 64;
    return row * (((long long)y + 3) / 4 * 4) * z;
}

long long VolumeTextureShape_cls::GetTextureByte(int x, int y, int z, bool ushort) const
{
    // 0 means it cannot be made: a side above mMaxSize, or a total above the byte limit for that
    // sample width.
    if (x > mMaxSize || y > mMaxSize || z > mMaxSize) return 0;
    const long long bytes = GetLaidOutByte(x, y, z, ushort);
    return bytes <= mMaxByte[ushort ? 1 : 0] ? bytes : 0;
}

void VolumeFoRender_cls::ProcDownSize(int* sizes, ViewerClone_cls* clone)
{
    if (!clone) return;
    VolumeCopyShape_cls shape;
    // Only valid downsize attributes count, in list order.
    for (AttributeClone_cls* a : clone->mvpAttribClone)
        if (a->IsAttributeValidAndSameAs("VolumeDownsize_cls")) shape.AddDownsize(*a);
    DivideSizes(sizes, shape.mVDivisor);
}

void VolumeFoRender_cls::DivideSizes(int* sizes, const std::vector<std::array<long long, 3>>& divisors)
{
    const int original[3] = {sizes[0], sizes[1], sizes[2]};
    for (const std::array<long long, 3>& d : divisors)
        for (int k = 0; k < 3; k++)
            sizes[k] = (int)(sizes[k] / (d[k] == 0 ? 1 : d[k]));  // 0 only from edited project text: no divisor
    // A divisor above the size, or a negative one, leaves one voxel (of a volume that has any).
    for (int k = 0; k < 3; k++)
        if (sizes[k] < 1 && original[k] > 0) sizes[k] = 1;
}

bool VolumeFoRender_cls::CanBlend(VolumeSnap_cls* s1, VolumeSnap_cls* s2, double factor)
{
    // A blend needs a non-zero factor and a second snapshot of the same size and sample width
    // whose voxels are present.
    return factor != 0 && s2 && s1->IsSizeSame(s2) && s1->mbUShort == s2->mbUShort &&
           (s1->mbUShort ? s2->mpData_ushort != nullptr : s2->mpData_uchar != nullptr);
}

wxString VolumeFoRender_cls::GetStrMissing(VolumeSnap_cls* s2, double factor)
{
    // Empty unless a blend is asked for; then it holds the second file's read error, or a note
    // that the file holds no voxels.
    if (!s2 || factor == 0) return wxString();
    if (s2->IsReadFailed()) return s2->mStrReadError;
    if (s2->GetNumVoxel() <= 0 || !(s2->mbUShort ? (void*)s2->mpData_ushort : (void*)s2->mpData_uchar))
        return s2->mStrFile + ": " + _("it holds no voxels");
    return wxString();
}

bool VolumeFoRender_cls::CanShare(VolumeSnap_cls* s1, VolumeSnap_cls* s2, double factor, ViewerClone_cls* clone)
{
    // Shared blocks are taken and let go on the GUI thread only.
    if (!s1 || s1->IsReadFailed() || !wxThread::IsMain()) return false;
    // A failed second file is treated as absent, so the first can still be shared.
    if (s2 && s2->IsReadFailed()) s2 = nullptr;
    if (CanBlend(s1, s2, factor)) return false;
    if (clone && clone->GetNumAttribute("VolumeBoolean_cls") > 0) return false;  // the mask cuts the voxels
    if (!(s1->mbUShort ? s1->mpData_ushort : (void*)s1->mpData_uchar)) return false;
    // The snapshot's arrays must be exactly its size; arrays allocated to another size are copied
    // instead.
    if (s1->mNumAllocatedX != s1->mNumX || s1->mNumAllocatedY != s1->mNumY || s1->mNumAllocatedZ != s1->mNumZ)
        return false;
    int sizes[3] = {s1->mNumX, s1->mNumY, s1->mNumZ};
    ProcDownSize(sizes, clone);
    // Any downsize that changes a side forces a copy.
    return sizes[0] == s1->mNumX && sizes[1] == s1->mNumY && sizes[2] == s1->mNumZ && s1->GetNumVoxel() > 0;
}

void VolumeFoRender_cls::PrepareData(VolumeSnap_cls* s1, VolumeSnap_cls* s2, int step, double factor,
                                     ViewerClone_cls* clone, bool force, double nt)
{
    if (!s1) {
        // The clone belongs to this call and is deleted on each return path. The boolean targets
        // are released too, so the next prepare resolves them again.
        delete clone;
        ReleaseBooleanTargets();
        return;
    }
    // The snapshots' readers finish before their voxels are copied.
    s1->WaitReadingThread(3);
    if (s2) s2->WaitReadingThread(3);
    // A frame whose file could not be read shows nothing, and blends with nothing: a blend that
    // lacks its second file shows the first alone, noted as not its step's data.
    const wxString missing = GetStrMissing(s2, factor);
    if (s2 && (s2->IsReadFailed() || !missing.empty())) s2 = nullptr;
    const bool failed = s1->IsReadFailed();
    // A failed first file gives a size of 0 x 0 x 0, so the buffer becomes empty.
    int sizes[3] = {failed ? 0 : s1->mNumX, failed ? 0 : s1->mNumY, failed ? 0 : s1->mNumZ};
    ProcDownSize(sizes, clone);
    // Unchanged size, step, factor (within 1e-5) and missing note, with no force: the buffer
    // already shows this step.
    if (sizes[0] == mNumX && sizes[1] == mNumY && sizes[2] == mNumZ && !force && step == mStep &&
        Misc_cls().IsNearlySame((double)mInterpFactor, factor, 1e-5) && missing == mStrMissing) {
        delete clone;
        ReleaseBooleanTargets();
        return;
    }
    // Sharing is decided before anything is dropped or overwritten.
    const bool share = CanShare(s1, s2, factor, clone);
    // The voxels written next are this buffer's own; shared ones go before the step is set,
    // since letting go of them forgets it.
    if (!share) DropSharedVoxels();
    mNumX = sizes[0];
    mNumY = sizes[1];
    mNumZ = sizes[2];
    mStep = step;
    mNT = nt;
    mInterpFactor = (float)factor;
    mStrFileCurrent = s1->mStrFileData;
    if (s2) mStrFileNext = s2->mStrFileData;
    mStrMissing = missing;

    if (share) {
        // Shown as read: the snapshot's own voxels, no copy of them.
        TakeSharedVoxels(s1->ShareVoxels());
        // mNumVoxelAllocated 0 keeps the shared bytes out of this buffer's own count.
        mNumVoxelAllocated = 0;
        CountUsedMemory();
        s1->MarkDraw();
        // The change key is still taken from the clone, so the shared path records the same
        // processes as a copy would.
        mStrProcCounter = GetStrProcCounterForProcessClone(clone, mNT);
        mPrepareCounter++;
        delete clone;
        ReleaseBooleanTargets();
        return;
    }
    const bool boolean = clone && clone->GetNumAttribute("VolumeBoolean_cls") > 0;
    // The mask job starts before the copy and is waited for in ProcDataModifierLast.
    if (boolean) ProcDataBooleanFirst(clone);

    const long long n = GetNumVoxel();
    // The array is remade when the voxel count or sample width changes. A failed allocation leaves
    // mNumVoxelAllocated 0, so nothing is copied.
    if (n != mNumVoxelAllocated || (s1->mbUShort ? !mpData_ushort : !mpData_uchar)) {
        ClearUChar();
        ClearUShort();
        // The copy from the snapshots writes every voxel next.
        if (s1->mbUShort) mpData_ushort = Misc_cls::NewFresh<unsigned short>((size_t)n);
        else mpData_uchar = Misc_cls::NewFresh<unsigned char>((size_t)n);
        mNumVoxelAllocated = (mpData_ushort || mpData_uchar) ? n : 0;
        CountUsedMemory();
    }
    // Voxels are copied only into an array that exactly fits the target size.
    if (mNumVoxelAllocated == n && n > 0) {
        if (sizes[0] == s1->mNumX && sizes[1] == s1->mNumY && sizes[2] == s1->mNumZ)
            CopyDataFromSnap_EqualSize(s1, s2, factor, n);
        else
            CopyDataFromSnap_Resized(s1, s2, factor);
    }
    ProcDataModifierLast(clone);
    mStrProcCounter = GetStrProcCounterForProcessClone(clone, mNT);
    mPrepareCounter++;
    delete clone;
    ReleaseBooleanTargets();
}

void VolumeFoRender_cls::CopyDataFromSnap_EqualSize(VolumeSnap_cls* s1, VolumeSnap_cls* s2, double factor, long long n)
{
    const bool blend = CanBlend(s1, s2, factor);
    if (mpData_ushort && s1->mpData_ushort) {
        // Without a blend this is a plain copy, 2 bytes per 16-bit sample.
        if (!blend) std::memcpy(mpData_ushort, s1->mpData_ushort, 2 * (size_t)n);
        else
            for (long long i = 0; i < n; i++) mpData_ushort[i] = Blend(s1->mpData_ushort[i], s2->mpData_ushort[i], factor);
    } else if (mpData_uchar && s1->mpData_uchar) {
        if (!blend) std::memcpy(mpData_uchar, s1->mpData_uchar, (size_t)n);
        else
            for (long long i = 0; i < n; i++) mpData_uchar[i] = Blend(s1->mpData_uchar[i], s2->mpData_uchar[i], factor);
    }
    // Each snapshot whose voxels were used is marked as drawn.
    s1->MarkDraw();
    if (blend) s2->MarkDraw();
}

void VolumeFoRender_cls::CopyDataFromSnap_Resized(VolumeSnap_cls* s1, VolumeSnap_cls* s2, double factor)
{
    if (mNumX <= 0 || mNumY <= 0 || mNumZ <= 0) return;
    const bool blend = CanBlend(s1, s2, factor);
    // The stride on each axis is the integer ratio of the sizes. 100 source columns shrunk to 33
    // give stride 3, so target i reads source 3i and columns 97 to 99 are never read.
    const int sx = s1->mNumX / mNumX, sy = s1->mNumY / mNumY, sz = s1->mNumZ / mNumZ;
    const size_t srcRow = (size_t)s1->mNumX, srcPlane = srcRow * s1->mNumY;
    size_t d = 0;
    for (int k = 0; k < mNumZ; k++)
        for (int j = 0; j < mNumY; j++)
            for (int i = 0; i < mNumX; i++, d++) {
                // The source index of (i*sx, j*sy, k*sz), with x fastest, then y, then z.
                const size_t s = (size_t)i * sx + srcRow * ((size_t)j * sy) + srcPlane * ((size_t)k * sz);
                if (mpData_ushort && s1->mpData_ushort)
                    mpData_ushort[d] = blend ? Blend(s1->mpData_ushort[s], s2->mpData_ushort[s], factor) : s1->mpData_ushort[s];
                else if (mpData_uchar && s1->mpData_uchar)
                    mpData_uchar[d] = blend ? Blend(s1->mpData_uchar[s], s2->mpData_uchar[s], factor) : s1->mpData_uchar[s];
            }
}

void VolumeFoRender_cls::ResolveBooleanTargets(ViewerClone_cls* clone, double nt)
{
    // Off the GUI thread nothing is resolved here, so a shape-object boolean cuts only with
    // targets resolved earlier.
    if (!clone || !wxThread::IsMain()) return;
    ReleaseBooleanTargets();
    // Sized like the attribute list, so slot i matches attribute i; slots of other attributes stay
    // null.
    mVpCBooleanTarget.resize(clone->mvpAttribClone.size());
    for (size_t i = 0; i < clone->mvpAttribClone.size(); i++) {
        AttributeClone_cls* a = clone->mvpAttribClone[i];
        if (!a->IsAttributeValidAndSameAs("VolumeBoolean_cls")) continue;
        mVpCBooleanTarget[i].reset(new VolumeBooleanTarget_cls());
        mVpCBooleanTarget[i]->Resolve(*a, nt);
    }
    mbTargetsResolved = true;
}

void VolumeFoRender_cls::ReleaseBooleanTargets()
{
    mVpCBooleanTarget.clear();
    mbTargetsResolved = false;
}

void VolumeFoRender_cls::ProcDataBooleanFirst(ViewerClone_cls* clone)
{
    ThreadCommon_cls().WaitThreadsNOTDeleteFlag(&mbBooleanDone, 1, 3);
    const long long n = GetNumVoxel();
    // The mask is remade only when the voxel count changes.
    if (mNumMask != n) {
        delete[] mpMask;
        mpMask = Misc_cls::NewFresh<char>((size_t)n);  // filled whole below
        mNumMask = mpMask ? n : 0;
        CountUsedMemory();
    }
    if (!mpMask) return;
    // Every voxel starts at 1 before the shapes write into it.
    std::fill(mpMask, mpMask + n, (char)1);
    if (!mbTargetsResolved) ResolveBooleanTargets(clone, mNT);
    // Cleared before the start; the waits in Clear, here and in ProcDataModifierLast are on this
    // flag.
    mbBooleanDone = false;
    auto* job = new ThreadCallBoolean_cls();
    job->SetParameters(clone, mpMask, mNumX, mNumY, mNumZ, mNT, &mVpCBooleanTarget);
    RangeJob_cls::Start(job, &mbBooleanDone);
}

void VolumeFoRender_cls::ProcDataModifierLast(ViewerClone_cls* clone)
{
    // Nothing is gathered without a boolean process or a mask. Otherwise it waits for the job,
    // then applies the mask to whichever array is held.
    if (!clone || clone->GetNumAttribute("VolumeBoolean_cls") == 0 || !mpMask) return;
    ThreadCommon_cls().WaitThreadsNOTDeleteFlag(&mbBooleanDone, 1, 3);
    VolumeBoolean_cls::GatherBooleanMask(mpData_uchar, mpData_ushort, mpMask, mNumX, mNumY, mNumZ);
}

wxString VolumeFoRender_cls::GetStrProcCounterForProcessClone(ViewerClone_cls* clone, double nt)
{
    wxString s;
    if (!clone) return s;
    const bool gui = wxThread::IsMain();
    for (size_t i = 0; i < clone->mvpAttribClone.size(); i++) {
        AttributeClone_cls* a = clone->mvpAttribClone[i];
        if (a->IsAttributeSameAs("VolumeBoolean_cls")) {
            // Off the GUI thread the shape object's part comes from the resolved target only.
            const VolumeBooleanTarget_cls* target = i < mVpCBooleanTarget.size() ? mVpCBooleanTarget[i].get() : nullptr;
            const wxString none;
            // With a target, its signature is used. Without one, the GUI thread passes null so the
            // shape object can be looked up, and other threads pass an empty signature.
            const wxString* known = target ? &target->mStrSignature : (gui ? nullptr : &none);
            s << BooleanBase_cls::GetStrProcCounterClone(clone, a, nt, known);
        } else if (a->IsAttributeValidAndSameAs("VolumeDownsize_cls")) s << a->mCConfList.GetStrProcCounter();
    }
    return s;
}

wxString VolumeFoRender_cls::GetStrProcCounterForProcess(SceneObj_cls* object, double nt)
{
    wxString s;
    if (!object) return s;
    // The same kind of key as GetStrProcCounterForProcessClone, taken from the scene object's live
    // process list rather than a clone.
    for (Attribute_cls* a : object->mLpCDataProc) {
        if (a->IsAttributeValidAndSameAs("VolumeBoolean_cls")) {
            s << a->mCConfList.GetStrProcCounter();
            // Only boolean processes derived from BooleanBase_cls add their parameters.
            if (auto* b = dynamic_cast<BooleanBase_cls*>(a)) s << b->GetStrProcCounterParam(object, nt);
        } else if (a->IsAttributeValidAndSameAs("VolumeDownsize_cls")) {
            s << a->mCConfList.GetStrProcCounter();
        }
    }
    return s;
}

// ---------------------------------------------------------------------------------------------
// ThreadCallBoolean_cls

void ThreadCallBoolean_cls::SetParameters(ViewerClone_cls* clone, char* mask, int x, int y, int z, double nt,
                                          const std::vector<std::unique_ptr<VolumeBooleanTarget_cls>>* targets)
{
    // Pointers are stored, not copied, so the clone, mask and target list must outlive the job.
    // PrepareData waits for it before deleting the clone.
    mpClone = clone;
    mpTargets = targets;
    mpMask = mask;
    mX = x;
    mY = y;
    mZ = z;
    mNT = nt;
}

void ThreadCallBoolean_cls::DummyEntry()
{
    if (!mpClone) return;
    for (size_t i = 0; i < mpClone->mvpAttribClone.size(); i++) {
        AttributeClone_cls* a = mpClone->mvpAttribClone[i];
        if (!a->IsAttributeValidAndSameAs("VolumeBoolean_cls")) continue;
        ConfItem_cls* shape = a->GetPCItem("BooleanShape=");
        // BooleanShape= picks box 0, sphere 1 or shape object 2; a missing item or any other value
        // cuts nothing. The processes write into one mask in list order.
        switch (shape ? shape->GetBodyINT() : -1) {
        case 0:
            VolumeBoolean_cls::SetBooleanMaskBox(*a, mpMask, mX, mY, mZ, mNT);
            break;
        case 1:
            VolumeBoolean_cls::SetBooleanMaskSphere(*a, mpMask, mX, mY, mZ, mNT);
            break;
        case 2:
            // The shape object was resolved on the GUI thread; without that it cuts nothing.
            if (mpTargets && i < mpTargets->size() && (*mpTargets)[i])
                VolumeBoolean_cls::SetBooleanMaskTarget(*a, mpMask, mX, mY, mZ, mpClone->mMatrix, *(*mpTargets)[i]);
            break;
        default:
            break;
        }
    }
}

