#include "SIMDATA/clsDataSequence.h"

#include <wx/debug.h>
#include <wx/filename.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "CORE/clsMisc.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "PARAMETER/clsParamGroup.h"
#include "PREFERENCE/clsPreference.h"
#include "TIME/clsTimeCtrl.h"

wxString GstrVolumeSnap;

// What the remap's values at any time depend on: its members' keys and switches, and its
// expression, which may read any other parameter (every key change anywhere takes a new stamp).
static void AddRemapStamps(std::vector<unsigned long long>& key, ParamGroup_cls* remap)
{
    for (const Parameter_cls& p : remap->mVCParameter) {
        key.push_back(p.mVCKey.GetStamp());
        key.push_back(p.mCTimeDepend.mstrBody.GetStamp());
        key.push_back(p.mCExtrapolate.mstrBody.GetStamp());
        key.push_back(p.mbPrecalc ? 1 : 0);
    }
    key.push_back(remap->mCUseExpr.mstrBody.GetStamp());
    key.push_back(remap->mCExpression.mstrBody.GetStamp());
    if (remap->mCUseExpr.GetBodyBOOL()) key.push_back(KeyList_cls::GetNextStamp());
}

// ---------------------------------------------------------------------------------------------
// DataSnap_cls

DataSnap_cls::DataSnap_cls(DataSequence_cls* sequence, int kind, int index)
    : mpSequence(sequence), mKind(kind), mIndex(index)
{
}

void DataSnap_cls::SayReadNote(const wxString& text)
{
    PostLogToFrameMain(text + "\n");
    if (wxIsMainThread()) ClassProvider_cls::UpdatePanels("PROPERTY_INFO");
}

void DataSnap_cls::MarkReadFailed(const wxString& file, const wxString& why, const wxString& kind)
{
    mStrReadError = file + ": " + why;
    mbReadFailed.store(true, std::memory_order_release);
    SayReadNote(mStrReadError + "::" + kind + " Read Failed");
}

void DataSnap_cls::ClearReadFailed()
{
    mbReadFailed = false;
    mStrReadError.clear();
}

wxString DataSnap_cls::GetStrReasonOf(const wxString& error, const wxString& path)
{
    const wxString head = path + ": ";
    return error.StartsWith(head) ? error.Mid(head.length()) : error;
}

bool DataSnap_cls::IsReading() const
{
    return mbReadStarted.load(std::memory_order_acquire) && !mbReadDone.load(std::memory_order_acquire);
}

void DataSnap_cls::WaitReadingThread(int ms)
{
    if (!mbReadStarted.load(std::memory_order_acquire)) return;
    while (!mbReadDone.load(std::memory_order_acquire)) wxMilliSleep(ms < 1 ? 1 : ms);
}

void DataSnap_cls::MarkDraw()
{
    if (!mpSequence) return;
    mDrawStamp = mpSequence->mDrawClock;
    mpSequence->mDrawClock++;
}

void DataSnap_cls::SetReadStarted(bool started)
{
    mbReadStarted.store(started, std::memory_order_release);
    mbReadDone.store(false, std::memory_order_release);
    if (!started && mpSequence) mpSequence->mnSnapGeneration.fetch_add(1, std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------------------------
// AheadScan_cls

void AheadScan_cls::Begin(std::vector<unsigned long long>&& key, int count, int steps)
{
    mnShare = msnShare;
    // A walk that is over starts again: a file that failed may read now.
    if (key == mvKey && mnNext < mnSteps && mnLeft > 0) return;
    mvKey = std::move(key);
    mvTried.assign((size_t)std::max(count, 0), false);
    mvWanted.clear();
    mnLeft = std::max(count, 0);
    mnNext = 0;
    mnSteps = steps;
}

bool AheadScan_cls::NextStep(int& k)
{
    if (mnNext >= mnSteps || mnLeft == 0 || mnShare <= 0) return false;
    mnShare--;
    k = mnNext++;
    return true;
}

bool AheadScan_cls::Take(int index)
{
    if (index < 0 || (size_t)index >= mvTried.size() || mvTried[(size_t)index]) return false;
    mvTried[(size_t)index] = true;
    mnLeft--;
    return true;
}

// ---------------------------------------------------------------------------------------------
// DataSequence_cls

DataSequence_cls::DataSequence_cls(int kind) : mKind(kind)
{
    // Snapshot arrays are large: each gets pages of its own that go back to the system when
    // it is freed. The allocator would otherwise raise this threshold as blocks are freed and
    // keep later arrays in its heap, where freeing them need not lower the resident memory that
    // the memory budget means to bound.
    // Fixing it also fixes the trim threshold, at 128 KiB unless set: every block freed at the
    // heap's top then went back to the system and came back as fresh pages with the next
    // allocation. The software renderer frees and takes again a frame's binned triangles (some
    // MiB) and every draw's vertices: hundreds of page faults a frame on the thread that issues
    // the draws. Up to 64 MiB free at the top stay, as the allocator's own adjustment allows.
    static const bool once = mallopt(M_MMAP_THRESHOLD, 1 << 20) != 0 && mallopt(M_TRIM_THRESHOLD, 64 << 20) != 0;
    (void)once;
    mCColorRow = ColorRGBA_cls(204, 204, 164);
    mCColorSpan = ColorRGBA_cls(248, 248, 196);
}

DataSequence_cls::~DataSequence_cls()
{
    // The concrete destructor has deleted the snapshots; only an empty array can be left.
    delete[] mppSnap;
}

int DataSequence_cls::GetCount() const
{
    if (FileSequence_cls::miFileNum >= 0) return FileSequence_cls::miFileNum;
    return FileSequenceDual_cls::miFileNum1;
}

int DataSequence_cls::GetSlotOf(int index) const
{
    if (!mppSnap || mNumSlot < 1) return -1;
    int j = index < mNumSlot - 1 ? index : mNumSlot - 1;
    return (mbSequence && j >= 0) ? j : 0;
}

DataSnap_cls* DataSequence_cls::GetSnapAt(int slot) const
{
    if (!mppSnap || slot < 0 || slot >= mNumSlot) return nullptr;
    return mppSnap[slot];
}

void DataSequence_cls::DeleteSnapAt(int slot)
{
    DataSnap_cls* snap = GetSnapAt(slot);
    if (!snap) return;
    mnSnapGeneration.fetch_add(1, std::memory_order_relaxed);
    mppSnap[slot] = nullptr;
    if (mpfDeleteSnap) mpfDeleteSnap(snap);
}

void DataSequence_cls::AllocateSlots(int count)
{
    // Counted afresh: the path row says whether the files were found, also when none were.
    UpdatePanels("PROPERTY_OBJECT");
    if (count < 1) return;
    mppSnap = new DataSnap_cls*[count]();
    mNumSlot = count;
}

void DataSequence_cls::ClearSequence()
{
    mnSnapGeneration.fetch_add(1, std::memory_order_relaxed);
    if (mppSnap) {
        for (int i = 0; i < mNumSlot; i++) DeleteSnapAt(i);
        delete[] mppSnap;
        mppSnap = nullptr;
    }
    mNumSlot = 0;
    for (std::vector<int>& slots : mVDrawSlot) slots.clear();
    FileSequence_cls::miFileNum = -1;
    FileSequenceDual_cls::miFileNum1 = -1;
    FileSequenceDual_cls::miFileNum2 = -1;
}

void DataSequence_cls::CalcMaxOffset(bool numbered)
{
    ClearSequence();
    FileSequenceDual_cls::mbValid = true;
    if (!numbered) {
        mbSequence = false;
        FileSequence_cls::miFileNum = 1;
        CheckSingleFileValidity();
    } else {
        FileSequence_cls::CalcMaxOffset(true);
    }
    AllocateSlots(FileSequence_cls::miFileNum);
}

void DataSequence_cls::CalcMaxOffsetDual()
{
    ClearSequence();
    FileSequence_cls::mbValid = true;
    FileSequenceDual_cls::CalcMaxOffsetDual(true);
    AllocateSlots(FileSequenceDual_cls::miFileNum1);
}

int DataSequence_cls::GetRemappedIndex(int frame, ParamGroup_cls* remap, double nt, bool wrap)
{
    int i = frame;
    if (remap) {
        std::vector<double> v = remap->GetVInterpolatedValue(nt, true, nullptr, false);
        if (!v.empty()) {
            double f = std::floor(v[0] + 0.000001);
            // A value beyond the int range cannot name a file: treat it as past the end.
            if (!std::isfinite(f) || f >= 2147483647.0) i = 2147483647;
            else if (f <= -2147483648.0) i = -1;
            else i = (int)f;
        }
    }
    int count = FileSequence_cls::miFileNum >= 0 ? FileSequence_cls::miFileNum : FileSequenceDual_cls::miFileNum1;
    if (count >= 0 && i >= count) {
        if (wrap) i = Misc_cls().Surplus(i, count);
        else i = count - 1;
    }
    return i;
}

int DataSequence_cls::GetPrefetchLength()
{
    Preference_cls* pref = GetPCPreference();
    if (!pref) return 10;
    ConfItem_cls* item = pref->GetPCItem("PrefetchLength=");
    if (!item) return 10;
    long long v = item->GetBodyINT();
    if (v > 1000000) return 1000000;
    if (v < -1000000) return -1000000;
    return (int)v;
}

int DataSequence_cls::GetPrefetchSteps(int frame, int fileCount, bool remapped)
{
    long long steps = GetPrefetchLength();
    if (steps < 1 || fileCount <= 0) return 0;
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) steps = std::min(steps, (long long)time->GetFrameMax() + 1 - frame);
    if (!remapped) steps = std::min(steps, (long long)fileCount - frame);
    return steps < 0 ? 0 : (int)steps;
}

std::vector<unsigned long long> DataSequence_cls::GetAheadKey(double nt, double dnt, int steps, SequenceRemap_cls* remap,
                                                             bool withRoom, unsigned long long more)
{
    unsigned long long ntBits = 0, dntBits = 0;
    std::memcpy(&ntBits, &nt, sizeof nt);
    std::memcpy(&dntBits, &dnt, sizeof dnt);
    std::vector<unsigned long long> key = {ntBits,
                                           dntBits,
                                           (unsigned long long)steps,
                                           (unsigned long long)GetCount(),
                                           (unsigned long long)mNumSlot,
                                           mbSequence ? 1ULL : 0ULL,
                                           withRoom ? 1ULL : 0ULL,
                                           more,
                                           mnSnapGeneration.load(std::memory_order_relaxed),
                                           (unsigned long long)(uintptr_t)remap};
    if (remap) {
        key.push_back(remap->IsValid() ? 1 : 0);
        key.push_back(remap->mCClamp.mstrBody.GetStamp());
        key.push_back(remap->mCRepeat.mstrBody.GetStamp());
        ParamGroup_cls* group = remap->GetPCRemapGroup();
        key.push_back((unsigned long long)(uintptr_t)group);
        if (group) AddRemapStamps(key, group);
    }
    return key;
}

void DataSequence_cls::MarkPriority(ParamGroup_cls* remap, bool wrap)
{
    if (!mppSnap) return;
    if (FileSequence_cls::miFileNum == 1 || FileSequenceDual_cls::miFileNum1 == 1) {
        if (DataSnap_cls* s = GetSnapAt(0)) s->mbPriority = false;
        return;
    }
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!time) return;
    const int F = time->GetFrameMax();
    const int C = time->GetFrameCurrent();
    const long long L = GetPrefetchLength();
    if (F <= 0) return;
    long long e = (long long)C + L + 1;
    long long E = e <= 0 ? 0 : (e < F ? e : F);
    // Of the frames that map to one slot the last decides: only that one is looked at.
    const std::vector<int>& last = GetLastFrames(remap, wrap, F);
    for (int s = 0; s < mNumSlot && s < (int)last.size(); s++) {
        DataSnap_cls* snap = mppSnap[s];
        const int i = last[(size_t)s];
        if (!snap || i < 0) continue;
        snap->mbPriority = (i < E && (long long)i >= (long long)C - 1);
        snap->mDistance = std::abs(i - C);
    }
}

const std::vector<int>& DataSequence_cls::GetLastFrames(ParamGroup_cls* remap, bool wrap, int frames)
{
    const int count = GetCount();
    std::vector<unsigned long long> key = {(unsigned long long)(uintptr_t)remap, wrap ? 1ULL : 0ULL,
                                           (unsigned long long)frames, (unsigned long long)count,
                                           (unsigned long long)mNumSlot};
    if (remap) AddRemapStamps(key, remap);
    if (key == mvLastFrameOf && mvLastFrame.size() == (size_t)std::max(mNumSlot, 0)) return mvLastFrame;
    mvLastFrameOf = std::move(key);
    mvLastFrame.assign((size_t)std::max(mNumSlot, 0), -1);
    const int slots = mNumSlot;
    if (slots < 1 || frames < 1) return mvLastFrame;
    if (!remap) {
        // Frame i maps to i below the count, and beyond it to the last index or round again.
        for (int s = 0; s < slots; s++) {
            const long long f = frames - 1LL;
            long long i = -1;
            if (count < 1) i = s <= f ? s : -1;
            else if (s >= count) i = -1;
            else if (wrap) i = s <= f ? s + (f - s) / count * count : -1;
            else if (s < count - 1) i = s <= f ? s : -1;
            else i = f >= s ? f : -1;
            mvLastFrame[(size_t)s] = (int)i;
        }
        return mvLastFrame;
    }
    // From the last frame back, until every slot has its frame (or the frames are gone).
    int found = 0;
    for (int i = frames - 1; i >= 0 && found < slots; i--) {
        const int s = GetRemappedIndex(i, remap, (double)i / frames, wrap);
        if (s < 0 || s >= slots || mvLastFrame[(size_t)s] >= 0) continue;
        mvLastFrame[(size_t)s] = i;
        found++;
    }
    return mvLastFrame;
}

bool DataSequence_cls::IsDrawSlot(int slot) const
{
    for (const std::vector<int>& slots : mVDrawSlot)
        if (std::find(slots.begin(), slots.end(), slot) != slots.end()) return true;
    return false;
}

int DataSequence_cls::GetOldestDrawnIndex()
{
    if (!mppSnap || mNumSlot < 2) return -1;
    int best = 999999999;
    int result = -1;
    for (int s = 0; s < mNumSlot; s++) {
        DataSnap_cls* snap = mppSnap[s];
        if (!snap || snap->mbPriority || snap->IsReading() || IsDrawSlot(s)) continue;
        int score = (int)((double)snap->mDrawStamp - 0.5 * (double)snap->mDistance);
        if (score < best) {
            best = score;
            result = s;
        }
    }
    return result;
}

void DataSequence_cls::ReleaseMemoryData(SequenceRemap_cls* remap)
{
    ParamGroup_cls* group = remap ? remap->GetPCRemapGroup() : nullptr;
    MarkPriority(group, remap ? remap->IsRepeat() : false);
    int i = GetOldestDrawnIndex();
    if (i < 0 || !mppSnap) return;
    DeleteSnapAt(GetSlotOf(i));
}

long long DataSequence_cls::GetRoomToMakeByte() const
{
    long long bytes = 0;
    if (!mppSnap || !mpfSnapBytes) return 0;
    for (int s = 0; s < mNumSlot; s++) {
        DataSnap_cls* snap = mppSnap[s];
        if (!snap || snap->IsReading() || IsDrawSlot(s)) continue;
        bytes += std::max(0LL, mpfSnapBytes(snap));
    }
    return bytes;
}

bool DataSequence_cls::MakeRoom(long long need, const std::vector<int>& keepSlots, long long& room,
                                SequenceRemap_cls* remap)
{
    if (need > room && mppSnap && mpfSnapBytes) {
        ParamGroup_cls* group = remap ? remap->GetPCRemapGroup() : nullptr;
        MarkPriority(group, remap ? remap->IsRepeat() : false);  // for the distances
        while (need > room) {
            // Snapshots outside the priority window go first (the frame before the current
            // one is in it, and the smooth interpolations draw it).
            int best = -1;
            std::pair<bool, int> bestKey(true, 999999999);
            for (int s = 0; s < mNumSlot; s++) {
                DataSnap_cls* snap = mppSnap[s];
                if (!snap || snap->IsReading() || IsDrawSlot(s) || mpfSnapBytes(snap) <= 0) continue;
                if (std::find(keepSlots.begin(), keepSlots.end(), s) != keepSlots.end()) continue;
                const std::pair<bool, int> key(
                    snap->mbPriority, (int)((double)snap->mDrawStamp - 0.5 * (double)snap->mDistance));
                if (best < 0 || key < bestKey) {
                    bestKey = key;
                    best = s;
                }
            }
            if (best < 0) break;
            room += mpfSnapBytes(mppSnap[best]);
            DeleteSnapAt(best);
        }
    }
    if (need > room) return false;
    room -= need;
    return true;
}

bool DataSequence_cls::IsDataValid() const
{
    return FileSequence_cls::mbValid && FileSequenceDual_cls::mbValid;
}

void DataSequence_cls::PushLock()
{
    mReadingLock.fetch_add(1, std::memory_order_acq_rel);
}

void DataSequence_cls::PopLock()
{
    int n = mReadingLock.load(std::memory_order_acquire);
    while (n > 0 && !mReadingLock.compare_exchange_weak(n, n - 1, std::memory_order_acq_rel)) {
    }
    wxASSERT_MSG(n > 0, "mReadingLock > 0 (SRC/SIMDATA/clsDataSequence)");
}

wxString DataSequence_cls::GetStrInfo(bool twoIndex)
{
    wxString pattern = twoIndex ? GetFormatDual() : GetFormat();
    if (pattern.empty()) return wxString();
    wxFileName fn(pattern);
    wxString out = fn.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + "\n" + fn.GetFullName() + "\n";
    long long first, count;
    if (twoIndex) {
        // A stack whose names carry no frame number is the one frame 0, as a single file is;
        // its naming keeps -1 as the number of a frame it does not have.
        first = FileSequenceDual_cls::miDigit1 == -1 ? 0 : FileSequenceDual_cls::miOffset1;
        count = FileSequenceDual_cls::miFileNum1;
    } else {
        first = FileSequence_cls::miOffset;
        count = FileSequence_cls::miFileNum;
    }
    out << wxString::Format("%lld - %lld\n", first, count + first - 1);
    return out;
}
