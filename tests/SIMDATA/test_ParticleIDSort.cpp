#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "SIMDATA/READTHREAD/clsThreadParticleBinaryRead.h"
#include "support/LogCapture.h"

namespace {

// A reader over particles whose 32-bit (or 64-bit) IDs are given; x holds the file position
// and the size ten times it, so that moved particles can be followed.
struct Sorted {
    std::vector<int> id;
    std::vector<long long> id64;
    std::vector<float> xyz, size;
    ThreadParticleBinaryRead r;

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
            o.push_back((int)xyz[(size_t)(3 * k)]);
            EXPECT_EQ(size[(size_t)k], 10.0f * xyz[(size_t)(3 * k)]);
        }
        return o;
    }
};

}  // namespace

TEST(ParticleIDSort, SortAndDuplicateRemoval)
{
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
        if (c.sort || c.dupli) s.r.SortDataByID(c.sort, c.dupli);
        EXPECT_EQ(s.Order(), c.order);
        EXPECT_EQ(s.r.mbDuplicatedID, c.removed > 0);
        if (c.removed > 0) {
            EXPECT_TRUE(log.All().Contains(wxString::Format("Detect duplicated ID: num= %d", c.removed))) << log.All();
        }
        if (!c.sort) {
            EXPECT_EQ(s.r.CheckIDUnsorted(), c.unsorted);
        }
    }
}

TEST(ParticleIDSort, NoIDsNoChange)
{
    Sorted s({3, 1, 2}, false);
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
    ids[10] = ids[20];
    Sorted s(ids, true);
    s.r.SortDataByID(true, true);
    ASSERT_EQ(s.r.mnParticle, n - 2);
    std::vector<int> order = s.Order();
    for (int k = 0; k < s.r.mnParticle; k++) {
        ASSERT_EQ(s.id64[(size_t)k], ids[(size_t)order[(size_t)k]]);
        if (k) {
            ASSERT_LT(s.id64[(size_t)k - 1], s.id64[(size_t)k]);
        }
    }
}
