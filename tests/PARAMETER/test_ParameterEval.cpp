/*
 * Exercises Parameter_cls, a named list of keyframes that gives a value for each time. MakeParam
 * builds a parameter from plain K rows, and GetValue reads it through the searches, tangents and
 * extrapolation that the later tests also probe directly. Other tests cover the key-search cache
 * that reuses the last key found, and the stamp on KeyList_cls that marks every writing access.
 * They also cover the velocity precalculation that PrecalcBegin and PrecalcEnd bracket, flipping
 * and sorting, and key selection against the fixture's 100-frame time control.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "support/ModelRegistryFixture.h"
#include "PARAMETER/ParamTestKeys.h"
#include "PARAMETER/clsParameter.h"
#include "TIME/clsTimeCtrl.h"

namespace {

// One key as time x, value v, interpolation type and ease factor; the type numbers follow the
// cases below (0 step, 1 linear, 2 Hermite, others unknown).
struct K {
    double x, v;
    int type;
    double ease;
};

// Clears the key the constructor adds so that the list holds exactly the given keys, in the given
// order and unsorted.
Parameter_cls MakeParam(const std::vector<K>& keys, bool timeDepend = true, bool extrapolate = false)
{
    Parameter_cls p(nullptr, "x", 0);
    p.mVCKey.clear();
    for (const K& k : keys) {
        KeyFrame_cls key;
        key.mdX = k.x;
        key.mdValue = k.v;
        key.mnType = k.type;
        key.mdEaseFactor = k.ease;
        p.mVCKey.push_back(key);
    }
    p.mCTimeDepend.SetBodyFromDataBOOL(timeDepend);
    p.mCExtrapolate.SetBodyFromDataBOOL(extrapolate);
    return p;
}

TEST(ParameterEval, NewParameterHoldsOneDefaultKey)
{
    Parameter_cls p(nullptr, "y", 1);
    ASSERT_EQ(p.mVCKey.size(), 1u);
    EXPECT_EQ(p.GetStrName(), "y");
    EXPECT_EQ(p.mIndex, 1);
    EXPECT_EQ(p.mCColorRow, ColorRGBA_cls(204, 196, 196));
    EXPECT_EQ(p.mCColorSpan, ColorRGBA_cls(248, 240, 240));
    EXPECT_EQ(p.GetPCItem("TimeDepend="), &p.mCTimeDepend);
    EXPECT_EQ(p.GetPCItem("Locked="), &p.mCLocked);
    EXPECT_EQ(p.GetPCItem("Extrapolate="), &p.mCExtrapolate);
    EXPECT_EQ(p.GetPCItem("Name="), nullptr);
    // A fresh parameter evaluates to 0 at any time.
    EXPECT_EQ(p.GetValue(0.7), 0.0);
}

TEST(ParameterEval, ValuesAtTimes)
{
    const std::vector<K> lin = {{0, 0, 1, 1}, {1, 10, 1, 1}};
    const std::vector<K> step = {{0, 3, 0, 1}, {1, 7, 1, 1}};
    const std::vector<K> herm = {{0, 0, 2, 1}, {0.5, 1, 2, 1}, {1, 0, 2, 1}};
    const std::vector<K> stepLast = {{0, 0, 1, 1}, {0.5, 4, 0, 1}};
    const std::vector<K> odd = {{0, 1, 3, 1}, {1, 5, 1, 1}};
    struct Case {
        const char* name;
        std::vector<K> keys;
        bool timeDepend, extrapolate;
        double t, expected;
    };
    // Worked numbers: lin has slope 10, so 0.25 gives 2.5 and extrapolation gives 10 + 10 * 0.5 =
    // 15 and 0 - 10 * 0.5 = -5. With extrapolation on, the Hermite end tangents are no longer
    // flat, and the value at 0.25 rises from 0.5 to 0.625. Before the first key of type 3 the
    // value is 1 - 4 * 1 = -3, a forward slope of 4.
    const Case cases[] = {
        {"constant takes key 0", lin, false, false, 0.5, 0.0},
        {"linear inside", lin, true, false, 0.25, 2.5},
        {"after last, held", lin, true, false, 1.5, 10.0},
        {"before first, held", lin, true, false, -0.5, 0.0},
        {"after last, extrapolated", lin, true, true, 1.5, 15.0},
        {"before first, extrapolated", lin, true, true, -0.5, -5.0},
        {"step holds", step, true, false, 0.999, 3.0},
        {"within 1e-6 of a key", step, true, false, 0.9999995, 7.0},
        {"step last key never extrapolates", stepLast, true, true, 0.9, 4.0},
        {"hermite flat ends", herm, true, false, 0.25, 0.5},
        {"hermite at inner key", herm, true, false, 0.5, 1.0},
        {"hermite first span, extrapolated end", herm, true, true, 0.25, 0.625},
        {"hermite last span, extrapolated end", herm, true, true, 0.75, 0.625},
        {"span of an unknown type", odd, true, false, 0.5, 0.0},
        {"before the first key of an unknown type", odd, true, true, -1.0, -3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parameter_cls p = MakeParam(c.keys, c.timeDepend, c.extrapolate);
        EXPECT_NEAR(p.GetValue(c.t), c.expected, 1e-12);
    }
}

TEST(ParameterEval, HermiteEaseEntersTwice)
{
    Parameter_cls p = MakeParam({{0, 0, 2, 1}, {0.5, 1, 2, 0.5}, {1, 2, 2, 1}});
    // Central slope (2 - 0) / (1 - 0) = 2, times the key's ease 0.5.
    EXPECT_DOUBLE_EQ(p.GetKeyVelocityAuto(1), 1.0);
    EXPECT_DOUBLE_EQ(p.GetKeyEaseFactor(1), 0.5);
    // Span 1 -> 2: m0 = 0.5 (tangent), m1 = 0 (flat end); d = 0.5.
    const double a = 0.5 * 0.5, b = 0.0, p0 = 1.0, p1 = 2.0, u = 0.5;
    const double expected =
        (2 * p0 + a - 2 * p1 + b) * u * u * u + (-3 * p0 - 2 * a + 3 * p1 - b) * u * u + a * u + p0;
    EXPECT_NEAR(p.GetValue(0.75), expected, 1e-12);

    // Velocities by type and position.
    Parameter_cls q = MakeParam({{0, 0, 1, 1}, {0.5, 2, 5, 1}, {1, 3, 2, 0.5}});
    // Forward slope (2 - 0) / 0.5 = 4.
    EXPECT_DOUBLE_EQ(q.GetKeyVelocityAuto(0), 4.0);   // linear: forward
    // Central slope (3 - 0) / (1 - 0) = 3.
    EXPECT_DOUBLE_EQ(q.GetKeyVelocityAuto(1), 3.0);   // other type: central
    EXPECT_DOUBLE_EQ(q.GetKeyVelocityAuto(2), 0.0);   // Hermite last without extrapolation
    q.mCExtrapolate.SetBodyFromDataBOOL(true);
    // Backward slope (3 - 2) / 0.5 = 2, scaled by the last key's ease.
    EXPECT_DOUBLE_EQ(q.GetKeyVelocityAuto(2), 1.0);   // backward 2 * ease 0.5
    // 3 + 1 * (2 - 1): the last value plus its velocity over the distance past the key.
    EXPECT_DOUBLE_EQ(q.GetValueExtrapolate1(2.0), 4.0);
    // 0 + 4 * (-1): the first key's forward velocity carried back one unit.
    EXPECT_DOUBLE_EQ(q.GetValueExtrapolate0(-1.0), -4.0);
    // Slope between keys 0 and 2, (3 - 0) / (1 - 0).
    EXPECT_DOUBLE_EQ(q.GetKeyVelocityLinear(0, 2), 3.0);
}

TEST(ParameterEval, KeysAtTheSameTimeDoNotDivideByZero)
{
    // Keys 1 and 2 share time 0.5, so any slope over their span would divide by zero.
    Parameter_cls p = MakeParam({{0, 0, 2, 1}, {0.5, 1, 2, 1}, {0.5, 3, 2, 1}, {1, 0, 1, 1}}, true, true);
    for (double t : {-0.5, 0.25, 0.5, 0.75, 1.5}) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(std::isfinite(p.GetValue(t)));
    }
}

TEST(ParameterEval, KeySearch)
{
    Parameter_cls p = MakeParam({{0.2, 0, 1, 1}, {0.5, 0, 1, 1}, {0.8, 0, 1, 1}});
    struct Adj {
        int dir;
        double t;
        int expected;
    };
    // A key exactly at t is skipped in both directions; -1 means none before, and 3, one past the
    // last index, means none after.
    for (const Adj& a : std::vector<Adj>{{+1, 0.5, 2}, {-1, 0.5, 0}, {+1, 0.6, 2}, {-1, 0.6, 1}, {-1, 0.1, -1}, {+1, 0.9, 3}}) {
        SCOPED_TRACE(testing::Message() << a.dir << " " << a.t);
        EXPECT_EQ(p.GetAdjuscentKeyIndex(a.dir, a.t), a.expected);
    }
    // Indices outside the list map to the ends 0 and 1.
    EXPECT_EQ(p.GetKeyXNormalizeEX(-1), 0.0);
    EXPECT_EQ(p.GetKeyXNormalizeEX(3), 1.0);
    EXPECT_EQ(p.GetKeyXNormalizeEX(1), 0.5);

    Parameter_cls q = MakeParam({{0.5000009, 0, 1, 1}});
    // 0.5000009 is 9e-7 from 0.5, inside the strict 1e-6 tolerance; a distance of exactly 1e-6 is
    // not a match.
    EXPECT_EQ(q.GetKeyIndex(0.5), 0);
    EXPECT_EQ(MakeParam({{0.500001, 0, 1, 1}}).GetKeyIndex(0.5), -1);
    // A key up to 1e-6 ahead of t already controls it.
    EXPECT_EQ(q.GetControllingKey(0.5000009 - 5e-7), 0);
    EXPECT_EQ(q.GetControllingKey(0.5000009 - 2e-6), -1);
    EXPECT_EQ(p.GetControllingKey(0.79), 1);
    // Past the last key, the last key controls.
    EXPECT_EQ(p.GetControllingKey(5.0), 2);
}

// The searches are binary; they must answer as a scan from key 0 would.
TEST(ParameterEval, SearchesMatchALinearScan)
{
    // A fixed seed keeps the 5000 probes the same on every run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> uni(0.0, 1.0);
    std::vector<K> keys;
    double x = 0.0;
    for (int i = 0; i < 200; i++) {
        // Every fifth key lands 4e-7 after the one before it, so a time can match several keys;
        // the scan takes the first one.
        x += (i % 5 == 0) ? 4e-7 : uni(rng) * 0.01;  // some keys closer than the tolerance
        keys.push_back({x, uni(rng), (int)(rng() % 3), uni(rng)});
    }
    Parameter_cls p = MakeParam(keys, true, true);
    for (int n = 0; n < 5000; n++) {
        // Probes run from 0.01 before the first key to 0.01 past the last.
        const double t = uni(rng) * (x + 0.02) - 0.01;
        int scanC = -1, scanK = -1;
        for (size_t i = 0; i < keys.size(); i++) {
            if (keys[i].x - 1e-6 <= t) scanC = (int)i; else break;
        }
        for (size_t i = 0; i < keys.size(); i++) {
            if (t - 1e-6 < keys[i].x && keys[i].x < t + 1e-6) { scanK = (int)i; break; }
        }
        ASSERT_EQ(p.GetControllingKey(t), scanC) << t;
        ASSERT_EQ(p.GetKeyIndex(t), scanK) << t;
    }
}

// Frames move on by little, so a search starts at the key the last one found. Walks in either
// direction, jumps, ties, both ends, and keys edited between evaluations must answer as a
// parameter without a history does.
TEST(ParameterEval, SearchFromTheLastKeyAnswersAsAFreshSearch)
{
    // The first two keys are 4e-7 apart, a tie within the tolerance.
    std::vector<K> keys = {{0.1, 1, 2, 1}, {0.1000004, 2, 1, 1}, {0.3, -1, 2, 0.5}, {0.5, 4, 1, 1},
                           {0.7, 0, 2, 2}, {0.9, 3, 2, 1}};
    Parameter_cls p = MakeParam(keys, true, true);
    auto expectFresh = [&](double t) {
        SCOPED_TRACE(testing::Message() << "t=" << t << " keys=" << p.mVCKey.size());
        int scan = -1;
        for (size_t i = 0; i < p.mVCKey.size() && p.mVCKey[i].mdX - 1e-6 <= t; i++) scan = (int)i;
        std::vector<K> now;
        for (const KeyFrame_cls& k : p.mVCKey) now.push_back({k.mdX, k.mdValue, (int)k.mnType, k.mdEaseFactor});
        // A new parameter built from the same keys has no search history to reuse.
        const double fresh = MakeParam(now, true, true).GetValue(t);
        ASSERT_EQ(p.GetValue(t), fresh);
        ASSERT_EQ(p.GetControllingKey(t), scan);
    };
    struct Walk {
        double from, step;
        int count;
    };
    for (const Walk& w : {Walk{-0.05, 0.0137, 90}, Walk{1.05, -0.0137, 90}, Walk{0.0, 0.37, 30}, Walk{0.1, 2e-7, 6}})
        for (int i = 0; i < w.count; i++) expectFresh(std::fmod(w.from + i * w.step + 2.0, 1.2) - 0.1);

    // The key found last is gone, or another one comes before it.
    expectFresh(0.95);
    // Drops the key that the 0.95 probe found.
    p.mVCKey.resize(3);
    expectFresh(0.95);
    expectFresh(0.35);
    KeyFrame_cls early;
    early.mdX = 0.05;
    early.mdValue = 9;
    p.mVCKey.insert(p.mVCKey.begin(), early);
    expectFresh(0.35);
    p.mVCKey.clear();
    EXPECT_EQ(p.GetControllingKey(0.35), -1);
}

// A key list answers as a vector, and its stamp changes with every access that can write and
// with no read, so that what was worked out from it is not used after a change.
TEST(ParameterEval, KeyListStampChangesWithEveryWritingAccess)
{
    // Each non-const access changes the stamp to a value never seen before, even when nothing is
    // written; const reads keep it.
    Parameter_cls p = MakeParam({{0, 0, 1, 1}, {0.5, 1, 2, 1}, {1, 3, 0, 1}});
    KeyList_cls& keys = p.mVCKey;
    const KeyList_cls& read = keys;
    std::vector<unsigned long long> seen = {read.GetStamp()};
    auto same = [&] { EXPECT_EQ(read.GetStamp(), seen.back()); };
    auto changed = [&](const char* what) {
        for (unsigned long long s : seen) EXPECT_NE(read.GetStamp(), s) << what;
        seen.push_back(read.GetStamp());
    };
    // These read only through the const reference, as do GetValue and GetKeyIndex below.
    double sum = read[1].mdValue + read.front().mdX + read.back().mdX + read.data()->mdValue + read.begin()->mdX;
    for (const KeyFrame_cls& k : read) sum += k.mdValue;
    sum += read.size() + read.empty() + read.capacity() + p.GetValue(0.7) + p.GetKeyIndex(0.5);
    EXPECT_GT(sum, 0.0);
    same();
    keys[0];
    changed("index");
    keys.front();
    changed("front");
    keys.back();
    changed("back");
    keys.data();
    changed("data");
    keys.begin();
    changed("begin");
    keys.end();
    changed("end");
    KeyFrame_cls k;
    k.mdX = 0.25;
    k.mdValue = 8;
    keys.insert(keys.cbegin() + 1, k);
    changed("insert");
    // The inserted key is an element of the list itself; the expected rows show it copied intact.
    keys.insert(keys.cbegin(), read[3]);  // a key of the list itself
    changed("insert own");
    keys.push_back(read[0]);
    changed("push_back");
    EXPECT_EQ(hvtest::Keys(p), (std::vector<std::vector<double>>{{1, 3, 0, 1, 0}, {0, 0, 1, 1, 0}, {0.25, 8, 1, 1, 0},
                                                                 {0.5, 1, 2, 1, 0}, {1, 3, 0, 1, 0}, {1, 3, 0, 1, 0}}));
    keys.erase(keys.cbegin(), keys.cbegin() + 1);
    changed("erase");
    keys.resize(7);
    changed("resize");
    // Keys added by resize are linear with ease 1.
    EXPECT_EQ(read[6].mnType, 1);
    EXPECT_EQ(read[6].mdEaseFactor, 1.0);
    keys.reserve(100);
    changed("reserve");
    keys.shrink_to_fit();
    changed("shrink");
    EXPECT_EQ(read.capacity(), 7u);
    // A copy starts with a stamp of its own.
    KeyList_cls copy(read);
    EXPECT_NE(copy.GetStamp(), read.GetStamp());
    EXPECT_EQ(copy.size(), 7u);
    EXPECT_EQ(copy[1].mdValue, 8.0);
    keys.swap(copy);
    changed("swap");
    keys = copy;
    changed("copy");
    keys = std::move(copy);
    changed("move");
    // The moved-from list is left empty.
    EXPECT_TRUE(copy.empty());
    keys.pop_back();
    changed("pop_back");
    keys.clear();
    changed("clear");
    EXPECT_TRUE(read.empty());
}

TEST(ParameterEval, PrecalcCachesVelocitiesOnce)
{
    Parameter_cls p = MakeParam({{0, 0, 2, 1}, {0.5, 1, 2, 1}, {1, 3, 2, 1}});
    const double before = p.GetValue(0.3);
    p.PrecalcBegin();
    // Central slope (3 - 0) / (1 - 0) = 3, now stored in the key.
    EXPECT_DOUBLE_EQ(p.mVCKey[1].mdVelocity, 3.0);
    EXPECT_DOUBLE_EQ(p.GetValue(0.3), before);
    p.mVCKey[2].mdValue = 100.0;
    p.PrecalcBegin();  // already on: the cache stays
    EXPECT_DOUBLE_EQ(p.GetKeyVelocityAuto(1), 3.0);
    p.PrecalcEnd();
    // After PrecalcEnd the velocity is worked out again from the edited value: (100 - 0) / (1 -
    // 0).
    EXPECT_DOUBLE_EQ(p.GetKeyVelocityAuto(1), 100.0);
}

TEST(ParameterEval, FlipAndSort)
{
    Parameter_cls p = MakeParam({{0.1, 1, 1, 1}, {0.7, 2, 0, 0.5}});
    p.mVCKey[1].mbSelected = true;
    // Each time becomes 1 - x and the order is reversed, so 0.7 goes to 0.3 and 0.1 to 0.9; value,
    // type and selection travel with their key.
    p.Flip();
    ASSERT_EQ(p.mVCKey.size(), 2u);
    EXPECT_NEAR(p.mVCKey[0].mdX, 0.3, 1e-12);
    EXPECT_EQ(p.mVCKey[0].mdValue, 2.0);
    EXPECT_TRUE(p.mVCKey[0].mbSelected);
    EXPECT_EQ(p.mVCKey[0].mnType, 0);
    EXPECT_NEAR(p.mVCKey[1].mdX, 0.9, 1e-12);
    EXPECT_EQ(p.mVCKey[1].mdValue, 1.0);

    Parameter_cls q = MakeParam({{0.6, 1, 1, 1}, {0.2, 2, 1, 1}, {0.4, 3, 1, 1}});
    q.SortKey();
    EXPECT_EQ(q.mVCKey[0].mdValue, 2.0);
    EXPECT_EQ(q.mVCKey[1].mdValue, 3.0);
    EXPECT_EQ(q.mVCKey[2].mdValue, 1.0);
}

class ParameterSelect : public ModelRegistryFixture {};

TEST_F(ParameterSelect, SelectionAndActiveKey)
{
    ASSERT_EQ(ClassProvider_cls::GetPCTimeCtrl()->GetFrameMax(), 100);
    Parameter_cls p = MakeParam({{0.2, 0, 1, 1}, {0.5, 0, 1, 1}, {0.8, 0, 1, 1}});
    // Default tolerance: a quarter frame of 100 frames, 0.0025.
    EXPECT_FALSE(p.SelectKey(0.5026, true, false, -1.0));
    // 0.5024 lies within 0.0025 of the key at 0.5, and 0.5026 does not.
    EXPECT_TRUE(p.SelectKey(0.5024, true, false, -1.0));
    EXPECT_EQ(p.GetActiveKeyIndex(), 1);
    EXPECT_TRUE(p.SelectKey(0.2, true, true, 0.01));
    EXPECT_EQ(p.GetSelectedKeyNum(), 2);
    EXPECT_EQ(p.GetActiveKeyIndex(), 0);
    // Without add the selection is cleared first, also when nothing is hit.
    EXPECT_FALSE(p.SelectKey(0.35, true, false, 0.01));
    EXPECT_FALSE(p.IsSelectedKeyExist());

    EXPECT_FALSE(p.SelectKeyByIndex(3, true, false, -1.0));
    EXPECT_FALSE(p.SelectKeyByIndex(-1, true, false, -1.0));
    EXPECT_TRUE(p.SelectKeyByIndex(2, true, false, -1.0));
    EXPECT_EQ(p.GetActiveKeyIndex(), 2);
    p.SelectKeyAll(true);
    EXPECT_EQ(p.GetSelectedKeyNum(), 3);
    p.DeselectKey();
    // Without time dependence, SelectKeyAll selects no key.
    p.mCTimeDepend.SetBodyFromDataBOOL(false);
    p.SelectKeyAll(true);
    EXPECT_EQ(p.GetSelectedKeyNum(), 0);
}

}  // namespace
