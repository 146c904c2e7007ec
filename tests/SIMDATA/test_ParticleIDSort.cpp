/*
 * Tests ThreadParticleBinaryRead's ID sort and duplicate removal on particle arrays that the tests
 * own and hand to the reader as raw pointers. Each particle's entries are built from its file
 * position. After SortDataByID, the test can therefore recover which particle sits in each slot
 * and confirm that every array moved together. The small cases pin exact orders, removal counts,
 * the log line and CheckIDUnsorted. The large cases compare against a std::stable_sort of the
 * positions, with every member of a tied ID group dropped when duplicates are removed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "SIMDATA/READTHREAD/clsThreadParticleBinaryRead.h"
#include "support/LogCapture.h"

namespace {

// A reader over particles whose 32-bit (or 64-bit) IDs are given; x holds the file position
// and the size ten times it, so that moved particles can be followed.
struct Sorted {
    // Exactly one of id and id64 is filled, and the reader's pointer for the other one is null.
    std::vector<int> id;
    std::vector<long long> id64;
    std::vector<float> xyz, size;
    ThreadParticleBinaryRead r;

    // The vectors are members and never grow after the pointers are taken, so the pointers given
    // to r stay valid for the object's life.
    Sorted(std::vector<long long> ids, bool wide)
    {
        const size_t n = ids.size();
        if (wide) id64 = ids;
        else
            for (long long v : ids) id.push_back((int)v);
        for (size_t i = 0; i < n; i++) {
            xyz.insert(xyz.end(), {(float)i, 0.0f, 0.0f});
            size.push_back(10.0f * (float)i);
        }
        r.mnParticle = (int)n;
        r.mpID = id.empty() ? nullptr : id.data();
        r.mpIDLongLong = id64.empty() ? nullptr : id64.data();
        r.mpXYZ = xyz.data();
        r.mpSize = size.data();
    }
    // File positions of the particles kept, in their new order.
    std::vector<int> Order() const
    {
        std::vector<int> o;
        for (int k = 0; k < r.mnParticle; k++) {
            // Slot k's x is the file position, and its size must still be ten times that value;
            // this catches a sort that moved one array without the other.
            o.push_back((int)xyz[(size_t)(3 * k)]);
            EXPECT_EQ(size[(size_t)k], 10.0f * xyz[(size_t)(3 * k)]);
        }
        return o;
    }
};

}  // namespace

TEST(ParticleIDSort, SortAndDuplicateRemoval)
{
    // With sorting, 5,3,3,9 loses both 3s and keeps positions 0 and 3. Without sorting, 1,1,2
    // loses its adjacent pair, but 7,2,7 keeps all three because its equal IDs are not next to
    // each other. The wide IDs share their low 32 bits, so ordering them as 1,0,2 needs the full
    // 64-bit value.
    struct Case {
        std::vector<long long> ids;
        bool sort, dupli, wide;
        std::vector<int> order;  // file positions kept
        int removed;
        bool unsorted;  // after the read, when not sorted
    } cases[] = {
        {{5, 3, 3, 9}, true, true, false, {0, 3}, 2, false},
        {{1, 1, 2}, false, true, false, {2}, 2, false},
        {{7, 2, 7}, false, true, false, {0, 1, 2}, 0, true},
        {{1, 2, 2, 3}, false, false, false, {0, 1, 2, 3}, 0, true},
        {{1, 2, 5}, false, false, false, {0, 1, 2}, 0, false},
        {{(1LL << 32) + 4, 4, (2LL << 32) + 4}, true, true, true, {1, 0, 2}, 0, false},
        {{9, 4, 6}, true, false, true, {1, 2, 0}, 0, false},
    };
    for (const Case& c : cases) {
        Sorted s(c.ids, c.wide);
        hvtest::LogCapture log;
        // When neither flag is set, the reader is left as loaded.
        if (c.sort || c.dupli) s.r.SortDataByID(c.sort, c.dupli);
        EXPECT_EQ(s.Order(), c.order);
        // The flag is set exactly when something was removed, and only then does the log give the
        // count.
        EXPECT_EQ(s.r.mbDuplicatedID, c.removed > 0);
        if (c.removed > 0) {
            EXPECT_TRUE(log.All().Contains(wxString::Format("Detect duplicated ID: num= %d", c.removed))) << log.All();
        }
        if (!c.sort) {
            // Checked only for passes without sorting; 1,2,2,3 counts as unsorted even though it
            // ascends, while 1,2,5 does not, so a repeated ID counts against it.
            EXPECT_EQ(s.r.CheckIDUnsorted(), c.unsorted);
        }
    }
}

TEST(ParticleIDSort, NoIDsNoChange)
{
    Sorted s({3, 1, 2}, false);
    // With the narrow pointer cleared and no wide one, nothing moves and the arrays stay in file
    // order.
    s.r.mpID = nullptr;
    s.r.SortDataByID(true, true);
    EXPECT_EQ(s.Order(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(s.r.CheckIDUnsorted());
}

TEST(ParticleIDSort, LargeSortsFollowEveryArray)
{
    // Above the parallel sort's threshold, with a few duplicates.
    const int n = 700003;
    std::vector<long long> ids((size_t)n);
    for (int i = 0; i < n; i++) ids[(size_t)i] = (long long)i * 3;
    std::mt19937 rng(5);
    std::shuffle(ids.begin(), ids.end(), rng);
    // The IDs are shuffled multiples of 3; copying ids[20] into ids[10] makes one tied pair, and
    // both members are removed, hence n - 2.
    ids[10] = ids[20];
    Sorted s(ids, true);
    s.r.SortDataByID(true, true);
    ASSERT_EQ(s.r.mnParticle, n - 2);
    std::vector<int> order = s.Order();
    for (int k = 0; k < s.r.mnParticle; k++) {
        // Each kept ID must equal the original ID at the position recovered from x, and strict
        // ascent shows that no tie remains.
        ASSERT_EQ(s.id64[(size_t)k], ids[(size_t)order[(size_t)k]]);
        if (k) {
            ASSERT_LT(s.id64[(size_t)k - 1], s.id64[(size_t)k]);
        }
    }
}

namespace {

// Every per-particle array a reader can hold, each entry made from its particle's file
// position, ordered by ID and compared with a stable sort of the positions (and the removal
// of every particle whose ID has a neighbour equal to it).
struct AllArrays {
    size_t n;
    std::vector<float> xyz, vel, size, v0, v1, v2;
    std::vector<unsigned char> type;
    std::vector<int> id;
    std::vector<long long> id64;
    ThreadParticleBinaryRead r;

    AllArrays(const std::vector<long long>& ids, bool narrow, bool wide) : n(ids.size())
    {
        xyz.reserve(3 * n);
        vel.reserve(3 * n);
        for (size_t i = 0; i < n; i++) {
            const float f = (float)i;
            xyz.insert(xyz.end(), {f, f + 0.25f, f + 0.5f});
            vel.insert(vel.end(), {-f, -f - 0.25f, -f - 0.5f});
            size.push_back(2.0f * f);
            v0.push_back(3.0f * f);
            v1.push_back(4.0f * f);
            v2.push_back(5.0f * f);
            // The unsigned char cast wraps at 256, so the type alone does not identify a particle;
            // the float arrays do.
            type.push_back((unsigned char)(i * 7));
            if (narrow) id.push_back((int)ids[i]);
            // With both kinds present the wide IDs tell the particles apart.
            if (wide) id64.push_back(narrow ? (long long)i * 1000003 : ids[i]);
        }
        r.mnParticle = (int)n;
        r.mpXYZ = xyz.data();
        r.mpVXVYVZ = vel.data();
        r.mpSize = size.data();
        r.mpValue0 = v0.data();
        r.mpValue1 = v1.data();
        r.mpValue2 = v2.data();
        r.mpType = type.data();
        r.mpID = narrow ? id.data() : nullptr;
        r.mpIDLongLong = wide ? id64.data() : nullptr;
    }

    // Empty when every array holds the particles of `order` in that order; else the first fault.
    std::string Check(const std::vector<size_t>& order, const std::vector<long long>& ids) const
    {
        // A count mismatch is reported before any entry is compared.
        if ((size_t)r.mnParticle != order.size()) return "count " + std::to_string(r.mnParticle);
        for (size_t k = 0; k < order.size(); k++) {
            const size_t i = order[k];
            const float f = (float)i;
            // The middle velocity component is not compared, and each kind of ID is compared only
            // when its array exists.
            const bool ok = xyz[3 * k] == f && xyz[3 * k + 1] == f + 0.25f && xyz[3 * k + 2] == f + 0.5f &&
                            vel[3 * k] == -f && vel[3 * k + 2] == -f - 0.5f && size[k] == 2.0f * f &&
                            v0[k] == 3.0f * f && v1[k] == 4.0f * f && v2[k] == 5.0f * f &&
                            type[k] == (unsigned char)(i * 7) && (id.empty() || id[k] == (int)ids[i]) &&
                            (id64.empty() || id64[k] == (id.empty() ? ids[i] : (long long)i * 1000003));
            if (!ok) return "entry " + std::to_string(k) + " is not particle " + std::to_string(i);
        }
        return "";
    }
};

}  // namespace

TEST(ParticleIDSort, OrderIsAStableSortCarryingEveryArray)
{
    std::mt19937_64 rng(11);
    auto make = [&](size_t n, const std::function<long long(size_t)>& f) {
        std::vector<long long> v(n);
        for (size_t i = 0; i < n; i++) v[i] = f(i);
        return v;
    };
    // dense is a permutation of 0 to 599,999 and dense64 is the same shifted by 2^40, so neither
    // has ties.
    std::vector<long long> dense = make(600000, [](size_t i) { return (long long)i; });
    std::shuffle(dense.begin(), dense.end(), rng);
    std::vector<long long> dense64 = make(300000, [](size_t i) { return (long long)i + (1LL << 40); });
    std::shuffle(dense64.begin(), dense64.end(), rng);
    // The cases include INT_MIN and INT_MAX, negative ties such as -7, and inputs of a few
    // entries. In the last case the IDs are shifted left by 33, so their low 32 bits are all zero
    // and only the full 64-bit value tells them apart.
    struct Case {
        const char* what;
        std::vector<long long> ids;
        bool narrow, wide, dupli;
    } cases[] = {
        // Dense IDs put the radix buckets a power of two apart. 600,000 particles go in chunks
        // over two threads where two processors can be used.
        {"dense shuffled", dense, true, false, false},
        {"dense shuffled, 64-bit", dense64, false, true, false},
        {"few IDs, many ties", make(600000, [&](size_t) { return (long long)(rng() % 1000); }), true, false, false},
        {"the whole 32-bit range", make(300000, [&](size_t i) { return i % 3 ? (long long)(int)rng() : (i % 2 ? INT_MIN : INT_MAX); }), true, false, false},
        {"64-bit, far from 0, less than 2^32 apart", make(300000, [&](size_t) { return 5000000000000LL - (long long)(rng() % 4000000000ULL); }), false, true, false},
        {"64-bit, spread wide, with ties", make(300000, [&](size_t i) { return i % 5 ? (long long)rng() : -7; }), false, true, false},
        {"both kinds: the 32-bit ones order", make(300000, [&](size_t) { return (long long)(rng() % 5000) - 2500; }), true, true, false},
        {"two values", make(3000, [&](size_t) { return (long long)(rng() % 2); }), true, false, false},
        {"a few", {4, -1, 4, 3, 0}, true, false, false},
        {"duplicates removed", make(300000, [&](size_t) { return (long long)(rng() % 450000); }), true, false, true},
        {"duplicates removed, 64-bit wide", make(300000, [&](size_t) { return (long long)(rng() % 450000) << 33; }), false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AllArrays s(c.ids, c.narrow, c.wide);
        const std::vector<long long>& keys = c.ids;
        std::vector<size_t> order(c.ids.size());
        for (size_t i = 0; i < order.size(); i++) order[i] = i;
        // The expected order is a stable sort of the positions, so tied IDs must keep their file
        // order.
        std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return keys[x] < keys[y]; });
        if (c.dupli) {
            std::vector<size_t> kept;
            for (size_t k = 0; k < order.size(); k++) {
                // A position is dropped when its ID equals either sorted neighbour's, so a group
                // of two or more goes entirely.
                const bool before = k > 0 && keys[order[k - 1]] == keys[order[k]];
                const bool after = k + 1 < order.size() && keys[order[k + 1]] == keys[order[k]];
                if (!before && !after) kept.push_back(order[k]);
            }
            order.swap(kept);
        }
        hvtest::LogCapture log;
        // Sorting is always on; mbFailed must stay false, and mbDuplicatedID must be set exactly
        // when the expected list shrank.
        s.r.SortDataByID(true, c.dupli);
        EXPECT_FALSE(s.r.mbFailed);
        EXPECT_EQ(s.Check(order, c.ids), "");
        EXPECT_EQ(s.r.mbDuplicatedID, order.size() < c.ids.size());
    }
}
