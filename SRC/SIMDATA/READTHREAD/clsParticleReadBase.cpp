#include "SIMDATA/READTHREAD/clsParticleReadBase.h"

#include <wx/log.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <wx/stopwatch.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsSortParallel.h"
#include "SIMDATA/clsParticleFormat.h"
#include "SIMDATA/clsParticleParallel.h"
#include "SIMDATA/clsParticleSnap.h"

// Above this many records the ID sort runs on the parallel sort.
static const int GnParallelSortFrom = 640000;

ParticleReadBase_cls::ParticleReadBase_cls()
    : mpbDone(nullptr),
      mpSequence(nullptr),
      mnParticle(0),
      mnParticleTrue(0),
      mpSnap(nullptr),
      mpXYZ(nullptr),
      mpVXVYVZ(nullptr),
      mpType(nullptr),
      mpID(nullptr),
      mpIDLongLong(nullptr),
      mpSize(nullptr),
      mpValue0(nullptr),
      mpValue1(nullptr),
      mpValue2(nullptr),
      mpFormat(nullptr),
      mbFailed(false),
      mbIDUnsorted(false),
      mbDuplicatedID(false),
      mbUnsortedChecked(false)
{
}

ParticleReadBase_cls::~ParticleReadBase_cls()
{
    // Normally gone at the end of DummyEntry; a reader that never ran still owns it.
    delete mpFormat;
}

void ParticleReadBase_cls::Fail(const wxString& why)
{
    if (mbFailed) return;
    mbFailed = true;
    mstrError = why;
}

void ParticleReadBase_cls::CapParticles(long long present)
{
    if (present < 0) present = 0;
    if (present >= mnParticle) return;
    wxLogMessage("%s", wxString::Format("%s: the body holds %lld of %d particles; only those are used",
                                        mstrFile, present, mnParticle));
    mnParticle = (int)present;
}

void ParticleReadBase_cls::DummyEntry()
{
    ParticleFormatClone_cls* format = mpFormat;
    mpFormat = nullptr;
    const long long allocated = mnParticle;
    if (format) ReadBody(format);
    else Fail("no file layout");
    if (mbFillInitial && mpSnap) mpSnap->FillInitialValues(allocated, mbFailed ? 0 : GetWrittenArrays());
    if (!mbFailed && format) {
        const bool sort = format->GetIntSetting("PreSortByID=", 0) != 0;
        const bool dupli = format->GetIntSetting("RemoveDupli=", 0) != 0;
        if (sort || dupli) SortDataByID(sort, dupli);
        if (!sort) {
            mbIDUnsorted = CheckIDUnsorted();
            mbUnsortedChecked = true;
        }
        mbIDRising = !mbFailed && (mpID || mpIDLongLong) && ((sort && dupli) || (mbUnsortedChecked && !mbIDUnsorted));
    }
    delete format;
    Publish();
}

void ParticleReadBase_cls::SetBaseParam(std::atomic<bool>* done, ParticleSnap_cls* snap)
{
    mpbDone = done;
    mpSnap = snap;
    mpSequence = snap->mpSequence;
    mnParticle = snap->mnParticle;
    mnParticleTrue = snap->mnParticleTrue;
    mpXYZ = snap->mpXYZ;
    mpVXVYVZ = snap->mpVXVYVZ;
    mpType = snap->mpType;
    mpID = snap->mpID;
    mpIDLongLong = snap->mpIDLongLong;
    mpSize = snap->mpSize;
    mpValue0 = snap->mpValue[0];
    mpValue1 = snap->mpValue[1];
    mpValue2 = snap->mpValue[2];
}

void ParticleReadBase_cls::SetParameters(std::atomic<bool>* done, ParticleSnap_cls* snap,
                                         ParticleFormatClone_cls* format)
{
    SetBaseParam(done, snap);
    mstrFile = snap->mstrFile.Clone();
    mpFormat = format;
}

wxThread::ExitCode ParticleReadBase_cls::Entry()
{
    wxStopWatch watch;
    DummyEntry();
    wxLogMessage("%s", "ReadLog :: " + mstrFile + wxString::Format("::%ldms\n", (long)(watch.TimeInMicro().GetValue() / 1000)));
    // The snapshot and its sequence may be gone once the flag is seen: nothing of them after it.
    FinishBackground(mpSequence, mpbDone);
    return 0;
}

void ParticleReadBase_cls::Publish()
{
    if (!mpSnap) return;
    if (mbFailed) {
        mpSnap->mnParticle.store(0, std::memory_order_relaxed);
        mpSnap->SetReadFailed(mstrError);
        return;
    }
    mpSnap->mnParticle.store(mnParticle, std::memory_order_relaxed);
    if (mbUnsortedChecked) mpSnap->mbIDUnsorted.store(mbIDUnsorted, std::memory_order_relaxed);
    mpSnap->mbIDRising.store(mbIDRising, std::memory_order_relaxed);
    if (mbDuplicatedID) mpSnap->mbDuplicatedID.store(true, std::memory_order_relaxed);
}

int ParticleReadBase_cls::SetTagForRemoveDupli(LongLongArrayAndIndex_cls* records, bool* tags)
{
    const long long n = mnParticle;
    if (n < 2) return 0;
    int count = 0;
    for (long long i = 1; i < n; i++) {
        if (records[i].mKey != records[i - 1].mKey) continue;
        if (tags[i]) {
            tags[i] = false;
            count++;
        }
        if (tags[i - 1]) {
            tags[i - 1] = false;
            count++;
        }
    }
    return count;
}

bool ParticleReadBase_cls::CheckIDUnsorted()
{
    const long long n = mnParticle;
    if (n <= 0) return false;
    if (mpIDLongLong) {
        for (long long i = 1; i < n; i++)
            if (mpIDLongLong[i] <= mpIDLongLong[i - 1]) return true;
    }
    if (mpID) {
        for (long long i = 1; i < n; i++)
            if (mpID[i] <= mpID[i - 1]) return true;
    }
    return false;
}

namespace {

// One per-particle array in the reordering: its values, a copy of them, and its width.
struct GatherArray {
    char* data;
    ParticleParallel_cls::Scratch copy;
    size_t bytes;  // per particle
};

template <size_t B>
void GatherLoop(char* dst, const char* src, const LongLongArrayAndIndex_cls* rec, long long ini, long long fin)
{
    for (long long k = ini; k < fin; k++) std::memcpy(dst + k * B, src + rec[k].mIndex * B, B);
}

}  // namespace

void ParticleReadBase_cls::SortDataByID(bool sort, bool removeDupli)
{
    if (!mpID && !mpIDLongLong) return;
    const long long n = mnParticle;
    if (n <= 0) return;
    ParticleParallel_cls::Scratch records = ParticleParallel_cls::NewScratch(sizeof(LongLongArrayAndIndex_cls) * (size_t)n);
    if (!records) {
        Fail("not enough memory to order the particles by ID");
        return;
    }
    LongLongArrayAndIndex_cls* rec = (LongLongArrayAndIndex_cls*)records.get();
    const int nPart = ParticleParallel_cls::GetPartNum(n, 250000, 8);
    // With both kinds present the 32-bit IDs are the key.
    ParticleParallel_cls::Run(n, nPart, [&](int, long long ini, long long fin) {
        for (long long i = ini; i < fin; i++) {
            rec[i].mIndex = i;
            rec[i].mKey = mpID ? (long long)mpID[i] : mpIDLongLong[i];
        }
    });
    // Files written in ID order (the usual case) need no sort at all.
    bool ordered = true;
    for (long long i = 1; ordered && i < n; i++) ordered = rec[i - 1].mKey <= rec[i].mKey;
    if (sort && !ordered) {
        if (n > GnParallelSortFrom) SortParallel_cls().SortParallel(rec, (int)n);
        else std::sort(rec, rec + n);
    }

    long long kept = n;
    long long removed = 0;
    if (removeDupli) {
        std::unique_ptr<bool[]> tags(new (std::nothrow) bool[(size_t)n]);
        if (!tags) {
            Fail("not enough memory to order the particles by ID");
            return;
        }
        std::fill(tags.get(), tags.get() + n, true);
        removed = SetTagForRemoveDupli(rec, tags.get());
        kept = 0;
        for (long long k = 0; k < n; k++)
            if (tags[k]) rec[kept++] = rec[k];
    }

    // Nothing moves when the records kept their order and none was dropped.
    bool identity = removed == 0;
    for (long long k = 0; identity && k < kept; k++) identity = rec[k].mIndex == k;
    if (!identity) {
        GatherArray arrays[] = {
            {(char*)mpXYZ, nullptr, 12},         {(char*)mpVXVYVZ, nullptr, 12}, {(char*)mpType, nullptr, 1},
            {(char*)mpID, nullptr, 4},           {(char*)mpIDLongLong, nullptr, 8}, {(char*)mpSize, nullptr, 4},
            {(char*)mpValue0, nullptr, 4},       {(char*)mpValue1, nullptr, 4},  {(char*)mpValue2, nullptr, 4},
        };
        std::vector<GatherArray*> present;
        for (GatherArray& g : arrays) {
            if (!g.data) continue;
            g.copy = ParticleParallel_cls::NewScratch((size_t)n * g.bytes);
            if (!g.copy) {
                Fail("not enough memory to order the particles by ID");
                return;
            }
            present.push_back(&g);
        }
        ParticleParallel_cls::Run(n, nPart, [&](int, long long ini, long long fin) {
            for (GatherArray* g : present)
                std::memcpy(g->copy.get() + ini * g->bytes, g->data + ini * g->bytes, (size_t)(fin - ini) * g->bytes);
        });
        // Entry k of every array takes the entry of the k-th record's particle.
        ParticleParallel_cls::Run(kept, nPart, [&](int, long long ini, long long fin) {
            for (GatherArray* g : present) {
                switch (g->bytes) {
                case 1: GatherLoop<1>(g->data, g->copy.get(), rec, ini, fin); break;
                case 4: GatherLoop<4>(g->data, g->copy.get(), rec, ini, fin); break;
                case 8: GatherLoop<8>(g->data, g->copy.get(), rec, ini, fin); break;
                default: GatherLoop<12>(g->data, g->copy.get(), rec, ini, fin); break;
                }
            }
        });
    }
    if (removed > 0) {
        wxLogMessage("Detect duplicated ID: num= %d\n", (int)removed);
        mbDuplicatedID = true;
        mnParticle = (int)(n - removed);
    }
}
