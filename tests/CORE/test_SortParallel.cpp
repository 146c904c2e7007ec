/*
 * Checks that SortParallel_cls puts arrays of ArrayAndIndex_cls and LongLongArrayAndIndex_cls
 * records in ascending key order without losing or duplicating any record. Make builds arrays
 * whose mIndex is each record's starting position, and ExpectSortedPermutation uses that index to
 * find each record's original key, check the order and count each record. The tests vary size, key
 * pattern and ThreadCommon_cls::msUsableCPUCount, compare against std::stable_sort, and check
 * counting of processors by thread affinity, guard records around the array and the record types'
 * own ordering. RestoreCPUCount puts the processor count back after the tests that change it.
 */
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "CORE/clsArrayAndIndex.h"
#include "CORE/clsSortParallel.h"

namespace {

// Equal and FewKeys make many ties, Sorted and Reversed are already ordered inputs, and WithNaN
// mixes NaN keys into random ones.
enum class Fill { Random, Equal, FewKeys, Sorted, Reversed, WithNaN };

std::vector<ArrayAndIndex_cls> Make(int n, Fill fill, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> d(-1000.0f, 1000.0f);
    std::vector<ArrayAndIndex_cls> v((size_t)n);
    for (int i = 0; i < n; i++) {
        float k = 0.0f;
        switch (fill) {
        case Fill::Random: k = d(rng); break;
        case Fill::Equal: k = 4.25f; break;
        // Only the keys 0, 1 and 2 occur, so nearly every record ties with a third of the array.
        case Fill::FewKeys: k = (float)(rng() % 3); break;
        case Fill::Sorted: k = (float)i * 0.5f; break;
        // Keys run from n down to 1, e.g. n = 3 gives 3, 2, 1.
        case Fill::Reversed: k = (float)(n - i); break;
        // NaN falls at indices 3, 10, 17 and so on, so every size from 4 up holds at least one.
        case Fill::WithNaN: k = (i % 7 == 3) ? std::nanf("") : d(rng); break;
        }
        // The starting position is the identity the checker uses to find each record's original
        // key.
        v[(size_t)i].mIndex = i;
        v[(size_t)i].mfKey = k;
    }
    return v;
}

// Ascending by key (NaN last), and every original record present exactly once.
void ExpectSortedPermutation(const std::vector<ArrayAndIndex_cls>& before,
                             const std::vector<ArrayAndIndex_cls>& after, const std::string& what)
{
    ASSERT_EQ(before.size(), after.size()) << what;
    std::vector<int> seen(before.size(), 0);
    for (size_t i = 0; i < after.size(); i++) {
        int idx = after[i].mIndex;
        // The range check comes before idx is used as a subscript into seen.
        ASSERT_TRUE(idx >= 0 && idx < (int)before.size()) << what;
        seen[(size_t)idx]++;
        const float k = after[i].mfKey, orig = before[(size_t)idx].mfKey;
        // NaN never compares equal to itself, so two NaN keys count as the same key.
        ASSERT_TRUE(k == orig || (std::isnan(k) && std::isnan(orig))) << what << " at " << i;
        if (i > 0) {
            // Only a strict decrease fails, so equal keys side by side pass; the record's
            // operator< decides where NaN goes.
            ASSERT_FALSE(after[i] < after[i - 1]) << what << " out of order at " << i;
        }
    }
    // With the sizes equal and every count exactly 1, the output is a permutation of the input.
    for (size_t i = 0; i < seen.size(); i++) ASSERT_EQ(seen[i], 1) << what << " record " << i;
}

}  // namespace

TEST(SortParallel, SortsEveryRecordExactlyOnce)
{
    const std::pair<Fill, const char*> fills[] = {
        {Fill::Random, "random"},     {Fill::Equal, "equal"},       {Fill::FewKeys, "few keys"},
        {Fill::Sorted, "sorted"},     {Fill::Reversed, "reversed"}, {Fill::WithNaN, "with NaN"}};
    // Zero, tiny sizes and sizes that don't divide evenly cover empty input and uneven splits.
    const int sizes[] = {0, 1, 2, 3, 4, 5, 7, 10, 17, 1000, 4099, 100003};
    // One instance is reused for every fill and size.
    SortParallel_cls sp;
    for (const auto& fill : fills)
        for (int n : sizes) {
            std::vector<ArrayAndIndex_cls> v = Make(n, fill.first, (unsigned)n);
            std::vector<ArrayAndIndex_cls> before = v;
            sp.SortParallel(v.data(), n);
            ExpectSortedPermutation(before, v, std::string(fill.second) + " n=" + std::to_string(n));
        }
}

// Tests that set the processor count put it back however they end: the later tests count the
// real processors.
struct RestoreCPUCount {
    // Saved at construction; the destructor restores the count even when a failed ASSERT returns
    // from the test early.
    const int saved = ThreadCommon_cls::msUsableCPUCount.load();
    ~RestoreCPUCount() { ThreadCommon_cls::msUsableCPUCount = saved; }
};

TEST(SortParallel, MergesSplitIntoAnyNumberOfRangesStillSortEveryRecord)
{
    // The merges are split into ranges by processor count; each split must write every
    // position once, ties and NaN included.
    const RestoreCPUCount restore;
    for (int cpus : {1, 2, 3, 5, 8, 16})
        for (Fill fill : {Fill::Random, Fill::FewKeys, Fill::WithNaN})
            for (int n : {9, 1001, 65537}) {
                // The count is set directly rather than through thread affinity.
                ThreadCommon_cls::msUsableCPUCount = cpus;
                // Seeding with n + cpus gives each processor count different data.
                std::vector<ArrayAndIndex_cls> v = Make(n, fill, (unsigned)(n + cpus));
                std::vector<ArrayAndIndex_cls> before = v;
                SortParallel_cls().SortParallel(v.data(), n);
                ExpectSortedPermutation(before, v, "cpus=" + std::to_string(cpus) + " n=" + std::to_string(n));
            }
}

// Any processor count gives exactly the order of std::stable_sort: equal keys (ties, -0 and +0,
// NaNs of either sign) keep their order, for both record kinds. The sizes give every thread
// count a run of its own and leave odd runs to carry through the merge levels.
TEST(SortParallel, EveryThreadCountGivesTheStableOrder)
{
    const RestoreCPUCount restore;
    std::mt19937 rng(7);
    for (int n : {1500, 70001, 300007}) {
        std::vector<ArrayAndIndex_cls> floats = Make(n, Fill::FewKeys, (unsigned)n);
        std::vector<LongLongArrayAndIndex_cls> ids((size_t)n);
        for (int i = 0; i < n; i++) {
            const unsigned r = rng();
            // -0 and +0 compare equal, so only stability fixes their order.
            if (i % 5 == 0) floats[(size_t)i].mfKey = (r & 1) ? -0.0f : 0.0f;
            // Later assignments win: index 55 first gets a zero and then a NaN, and index 0 ends
            // with the every-13th key.
            if (i % 11 == 0) floats[(size_t)i].mfKey = (r & 2) ? -std::nanf("") : std::nanf("1");
            // Keys ending in .5 never tie with the FewKeys values 0, 1 and 2.
            if (i % 13 == 0) floats[(size_t)i].mfKey = (float)(r % 2000) - 1000.5f;
            ids[(size_t)i].mIndex = i;
            // Keys are r % 97 times 3 or times -2^40, so many values fall outside 32 bits and many
            // tie.
            ids[(size_t)i].mKey = (long long)(r % 97) * ((r & 4) ? -(1LL << 40) : 3);
        }
        std::vector<ArrayAndIndex_cls> floatsExpected = floats;
        std::stable_sort(floatsExpected.begin(), floatsExpected.end());
        std::vector<LongLongArrayAndIndex_cls> idsExpected = ids;
        std::stable_sort(idsExpected.begin(), idsExpected.end());
        for (int cpus : {1, 2, 3, 5, 8}) {
            ThreadCommon_cls::msUsableCPUCount = cpus;
            std::vector<ArrayAndIndex_cls> f = floats;
            SortParallel_cls().SortParallel(f.data(), n);
            std::vector<LongLongArrayAndIndex_cls> d = ids;
            SortParallel_cls().SortParallel(d.data(), n);
            for (int i = 0; i < n; i++) {
                // Indices are unique, so matching mIndex at every position means the same stable
                // order.
                ASSERT_EQ(f[(size_t)i].mIndex, floatsExpected[(size_t)i].mIndex) << "cpus=" << cpus << " n=" << n << " at " << i;
                ASSERT_EQ(d[(size_t)i].mIndex, idsExpected[(size_t)i].mIndex) << "cpus=" << cpus << " n=" << n << " at " << i;
            }
        }
    }
}

// The merges use the processors the thread may run on, not all the machine has.
TEST(SortParallel, CountsOnlyTheProcessorsItMayRunOn)
{
    cpu_set_t saved;
    // Pid 0 means the calling thread.
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(ThreadCommon_cls::GetUsableCPUCount(), CPU_COUNT(&saved));
    int first = 0;
    while (!CPU_ISSET(first, &saved)) first++;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(ThreadCommon_cls::GetUsableCPUCount(), 1);
    std::vector<ArrayAndIndex_cls> v = Make(65537, Fill::Random, 3);
    std::vector<ArrayAndIndex_cls> before = v;
    SortParallel_cls().SortParallel(v.data(), (int)v.size());
    // The affinity is restored before the checks, so a failing ASSERT does not leave the thread
    // pinned to one processor.
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
    ExpectSortedPermutation(before, v, "one processor");
}

TEST(SortParallel, StaysInsideTheArray)
{
    // Guard records around the array must stay as they were.
    const int n = 10;
    // Guards sit at 0 and n + 1 with keys far below every real key, so a sort that reached them
    // would move them to the front.
    std::vector<ArrayAndIndex_cls> buf((size_t)n + 2);
    buf[0].mIndex = buf[(size_t)n + 1].mIndex = -99;
    buf[0].mfKey = -1e30f;
    buf[(size_t)n + 1].mfKey = -2e30f;
    for (int i = 0; i < n; i++) {
        buf[(size_t)i + 1].mIndex = i;
        // Since 3 and 10 share no factor, (i*3) % 10 gives 0, 3, 6, 9, 2, 5, 8, 1, 4, 7, which
        // sorts to exactly 0..9.
        buf[(size_t)i + 1].mfKey = (float)((i * 3) % n);
    }
    SortParallel_cls().SortParallel(buf.data() + 1, n);
    EXPECT_EQ(buf[0].mIndex, -99);
    EXPECT_EQ(buf[0].mfKey, -1e30f);
    EXPECT_EQ(buf[(size_t)n + 1].mIndex, -99);
    EXPECT_EQ(buf[(size_t)n + 1].mfKey, -2e30f);
    for (int i = 0; i < n; i++) EXPECT_EQ(buf[(size_t)i + 1].mfKey, (float)i);
}

TEST(SortRecords, OrderAndZeroedConstruction)
{
    ArrayAndIndex_cls a, b;
    EXPECT_EQ(a.mIndex, 0);
    EXPECT_EQ(a.mfKey, 0.0f);
    static_assert(sizeof(ArrayAndIndex_cls) == 8, "index and key, 32 bits each");
    a.mfKey = 1.0f;
    b.mfKey = 2.0f;
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    b.mfKey = std::nanf("");
    EXPECT_TRUE(a < b);  // NaN sorts last
    EXPECT_FALSE(b < a);
    // NaN is not less than itself, so the order stays irreflexive with NaN present.
    EXPECT_FALSE(b < b);

    LongLongArrayAndIndex_cls c, d;
    EXPECT_EQ(c.mIndex, 0);
    EXPECT_EQ(c.mKey, 0);
    static_assert(sizeof(LongLongArrayAndIndex_cls) == 16, "index and key, 64 bits each");
    // 2^40 and 2^40 + 1 round to the same float, so this pair checks that the full 64-bit key is
    // compared.
    c.mKey = 1LL << 40;
    d.mKey = (1LL << 40) + 1;
    EXPECT_TRUE(c < d);
    EXPECT_FALSE(d < c);
}
