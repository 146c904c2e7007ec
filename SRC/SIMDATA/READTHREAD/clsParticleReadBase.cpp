#include "SIMDATA/READTHREAD/clsParticleReadBase.h"

#include <wx/log.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "CORE/clsSortParallel.h"
#include "SIMDATA/clsParticleFormat.h"
#include "SIMDATA/clsParticleParallel.h"

// Above this many records the ID sort runs on the parallel sort.
static const int GnParallelSortFrom = 640000;

ParticleReadBase_cls::ParticleReadBase_cls()
    : wxThread(wxTHREAD_DETACHED),
      mpbDone(nullptr),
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
      mbDuplicatedID(false)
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
    mstrError = mstrFile + ": " + why;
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
    if (format) ReadBody(format);
    else Fail("no file layout");
    if (!mbFailed && format) {
        const bool sort = format->GetIntSetting("PreSortByID=", 0) != 0;
        const bool dupli = format->GetIntSetting("RemoveDupli=", 0) != 0;
        if (sort || dupli) SortDataByID(sort, dupli);
        if (!sort) mbIDUnsorted = CheckIDUnsorted();
    }
    delete format;
    Publish();
}

wxThread::ExitCode ParticleReadBase_cls::Entry()
{
    DummyEntry();
    if (mpbDone) mpbDone->store(true, std::memory_order_release);
    return 0;
}

void ParticleReadBase_cls::Publish()
{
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

// Entry k of the array takes entry order[k] of its old contents; width values per particle.
template <class T>
void ParticleReadBase_cls::Gather(T* array, int width, const long long* order, long long n)
{
    if (!array) return;
    const long long total = (long long)mnParticle * width;
    std::unique_ptr<T[]> copy(new (std::nothrow) T[(size_t)total]);
    if (!copy) {
        Fail("not enough memory to order the particles by ID");
        return;
    }
    std::memcpy(copy.get(), array, sizeof(T) * (size_t)total);
    const T* src = copy.get();
    ParticleParallel_cls::Run(n, ParticleParallel_cls::GetPartNum(n, 200000, 8),
                              [&](int, long long ini, long long fin) {
                                  for (long long k = ini; k < fin; k++) {
                                      const T* from = src + order[k] * width;
                                      T* to = array + k * width;
                                      for (int c = 0; c < width; c++) to[c] = from[c];
                                  }
                              });
}

void ParticleReadBase_cls::SortDataByID(bool sort, bool removeDupli)
{
    if (!mpID && !mpIDLongLong) return;
    const long long n = mnParticle;
    if (n <= 0) return;
    std::unique_ptr<LongLongArrayAndIndex_cls[]> records(new (std::nothrow) LongLongArrayAndIndex_cls[(size_t)n]);
    if (!records) {
        Fail("not enough memory to order the particles by ID");
        return;
    }
    // With both kinds present the 32-bit IDs are the key.
    for (long long i = 0; i < n; i++) {
        records[i].mIndex = i;
        records[i].mKey = mpID ? (long long)mpID[i] : mpIDLongLong[i];
    }
    if (sort) {
        if (n > GnParallelSortFrom) SortParallel_cls().SortParallel(records.get(), (int)n);
        else std::sort(records.get(), records.get() + n);
    }

    long long removed = 0;
    std::vector<long long> order;
    order.reserve((size_t)n);
    if (removeDupli) {
        std::unique_ptr<bool[]> tags(new (std::nothrow) bool[(size_t)n]);
        if (!tags) {
            Fail("not enough memory to order the particles by ID");
            return;
        }
        std::fill(tags.get(), tags.get() + n, true);
        removed = SetTagForRemoveDupli(records.get(), tags.get());
        for (long long k = 0; k < n; k++)
            if (tags[k]) order.push_back(records[k].mIndex);
    } else {
        for (long long k = 0; k < n; k++) order.push_back(records[k].mIndex);
    }
    records.reset();

    // Nothing moves when the records kept their order and none was dropped.
    bool identity = removed == 0;
    for (long long k = 0; identity && k < (long long)order.size(); k++) identity = order[k] == k;
    if (!identity) {
        const long long kept = (long long)order.size();
        Gather(mpXYZ, 3, order.data(), kept);
        Gather(mpVXVYVZ, 3, order.data(), kept);
        Gather(mpType, 1, order.data(), kept);
        Gather(mpID, 1, order.data(), kept);
        Gather(mpIDLongLong, 1, order.data(), kept);
        Gather(mpSize, 1, order.data(), kept);
        Gather(mpValue0, 1, order.data(), kept);
        Gather(mpValue1, 1, order.data(), kept);
        Gather(mpValue2, 1, order.data(), kept);
    }
    if (removed > 0) {
        wxLogMessage("Detect duplicated ID: num= %d\n", (int)removed);
        mbDuplicatedID = true;
        mnParticle = (int)(n - removed);
    }
}
