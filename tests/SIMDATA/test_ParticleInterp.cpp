#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "CORE/clsLuaBase.h"
#include "SIMDATA/INTERPTHREAD/clsThreadInterpStep.h"
#include "SIMDATA/INTERPTHREAD/clsThreadSetArrayZ.h"
#include "SIMDATA/clsParticleForRender.h"
#include "support/KilledWrites.h"
#include "support/TestUtil.h"
#include "SIMDATA/clsParticleSnap.h"

namespace {

struct SnapContent {
    std::vector<float> xyz;  // 3 per particle
    std::vector<int> id;
    std::vector<long long> id64;
    std::vector<unsigned char> type;
    std::vector<float> size, vel, value1;
    double time = 0.0;
};

std::unique_ptr<ParticleSnap_cls> MakeSnap(const SnapContent& s)
{
    auto snap = std::make_unique<ParticleSnap_cls>(nullptr, 0);
    const long long n = (long long)s.xyz.size() / 3;
    snap->mbHasID = !s.id.empty();
    snap->mbHasIDLongLong = !s.id64.empty();
    snap->mbHasType = !s.type.empty();
    snap->mbHasSize = !s.size.empty();
    snap->mbHasVXVYVZ = !s.vel.empty();
    snap->mbHasValue[1] = !s.value1.empty();
    snap->AllocateIfNot(n, n);
    std::copy(s.xyz.begin(), s.xyz.end(), snap->mpXYZ);
    std::copy(s.id.begin(), s.id.end(), snap->mpID ? snap->mpID : (int*)nullptr);
    std::copy(s.id64.begin(), s.id64.end(), snap->mpIDLongLong ? snap->mpIDLongLong : (long long*)nullptr);
    std::copy(s.type.begin(), s.type.end(), snap->mpType ? snap->mpType : (unsigned char*)nullptr);
    std::copy(s.size.begin(), s.size.end(), snap->mpSize ? snap->mpSize : (float*)nullptr);
    std::copy(s.vel.begin(), s.vel.end(), snap->mpVXVYVZ ? snap->mpVXVYVZ : (float*)nullptr);
    std::copy(s.value1.begin(), s.value1.end(), snap->mpValue[1] ? snap->mpValue[1] : (float*)nullptr);
    snap->mdTime = s.time;
    return snap;
}

// Positions along x only.
std::vector<float> Xs(std::vector<float> x)
{
    std::vector<float> v;
    for (float a : x) v.insert(v.end(), {a, 0.0f, 0.0f});
    return v;
}

// One worker's job over [ini, fin) on this thread, with every output, and its results.
struct Job {
    int n = 0;
    std::vector<float> xyz, alpha, size, alphaMod, S, T, value1;
    std::vector<unsigned char> type, bits;
    std::vector<int> id;
    std::vector<long long> id64;
    // Per-material tables, ten entries.
    float sizeFactor[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    int sizeType[10] = {}, alphaType[10] = {}, colorType[10] = {}, colorDepend[10] = {};
    float alphaBase[10] = {}, alphaMax[10] = {}, emission[10][3] = {};
    unsigned char stateBits[10] = {};
    wxString scripts[10];
    ParamGroup_cls* groups[10] = {};
    std::vector<double> range[10];
    LuaBase_cls lua;

    ParticleSnap_cls *s1 = nullptr, *s2 = nullptr, *s0 = nullptr, *s3 = nullptr;
    int classify = 0, interp = 1, vanish = 2, extrapolate = 0, materials = 1, ini = 0, fin = -1;
    int offset = 0, step = 1, downsize = 0;
    double t = 0.0, nt = 0.0;
    bool byID = false, timeLag = false, withValue = false, searchOnly = false;
    // What the search writes; the previous partners are marked filled afterwards, as the
    // preparation does.
    bool writeNext = true, writePrev = false;
    float alphaCrit = 0.0f;
    wxString script;
    InterpBlocks_cls* blocks = nullptr;  // when set, numWorker workers take its blocks
    int numWorker = 1;
    bool keepPrev = false;  // write into the previous partners as they are, without emptying them

    Job()
    {
        for (auto& r : range) r = {0.0, 1.0};
    }
    void Run()
    {
        n = s1->mnParticle;
        if (fin < 0) fin = n;
        xyz.assign((size_t)(3 * n), -9.0f);
        alpha.assign((size_t)n, 1.0f);
        size.assign((size_t)n, -9.0f);
        alphaMod.assign((size_t)n, -9.0f);
        S.assign((size_t)n, -9.0f);
        T.assign((size_t)n, -9.0f);
        value1.assign((size_t)n, -9.0f);
        type.assign((size_t)n, 0);
        bits.assign((size_t)n, 0);
        id.assign((size_t)n, -9);
        id64.assign((size_t)n, -9);
        auto setUp = [&](ThreadInterpStep_cls& w, LuaBase_cls* l) {
            w.SetParameters(s1, s2, s0, s3, classify, script, l, interp, vanish, extrapolate, t, byID, timeLag,
                            materials, alphaCrit, sizeFactor, sizeType, alphaType, alphaBase, alphaMax, colorType,
                            colorDepend, scripts, emission, stateBits, groups, range, (float(*)[3])xyz.data(),
                            type.data(), alpha.data(), size.data(), alphaMod.data(), S.data(), T.data(), nullptr,
                            withValue ? value1.data() : nullptr, nullptr, bits.data(), id.data(), id64.data(),
                            nullptr);
            w.SetParametersTime(nt, 3, 1, 7);
            w.SetParametersDownsize(offset, step, downsize);
            w.mbNextIndexOnly = searchOnly;
            w.SetSearchWrites(writeNext, writePrev);
        };
        const bool fillPrev = writePrev && s2 && (keepPrev ? s2->mpPrevIndex != nullptr : s2->PreparePrevIndex());
        const unsigned long long stamp1 = s1->GetStamp(), stamp2 = s2 ? s2->GetStamp() : 0;
        if (!blocks) {
            ThreadInterpStep_cls w;
            setUp(w, &lua);
            w.SetRange(ini, fin);
            w.DummyEntry();
            if (fillPrev) s2->SetPrevIndexFrom(stamp2, stamp1);
            return;
        }
        // Workers on threads of their own, each with its Lua state, taking the blocks.
        std::vector<std::unique_ptr<ThreadInterpStep_cls>> workers;
        std::vector<std::unique_ptr<LuaBase_cls>> states;
        for (int k = 0; k < numWorker; k++) {
            workers.push_back(std::make_unique<ThreadInterpStep_cls>());
            states.push_back(std::make_unique<LuaBase_cls>());
            setUp(*workers.back(), states.back().get());
            workers.back()->SetBlocks(blocks);
        }
        std::vector<std::thread> threads;
        for (auto& w : workers) threads.emplace_back([&w] { w->DummyEntry(); });
        for (std::thread& th : threads) th.join();
        if (fillPrev) s2->SetPrevIndexFrom(stamp2, stamp1);
    }
    float X(int slot) const { return xyz[(size_t)(3 * slot)]; }
};

}  // namespace

TEST(ParticleInterp, DownsizingKeepsEveryNthInConsecutiveSlots)
{
    SnapContent content;
    for (int i = 0; i < 10; i++) {
        content.xyz.insert(content.xyz.end(), {(float)i, 0, 0});
        content.id.push_back(100 + i);
        content.type.push_back(12);
    }
    auto s = MakeSnap(content);
    Job j;
    j.s1 = s.get();
    j.step = 3;
    j.offset = 5 - 5;
    j.materials = 3;
    j.Run();
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(j.X(k), 3.0f * (float)k);
        EXPECT_EQ(j.id[(size_t)k], 100 + 3 * k);
        EXPECT_EQ(j.type[(size_t)k], 2);  // type 12 with three materials
    }
    EXPECT_EQ(j.X(4), -9.0f);

    // By ID: IDs 100..109, step 4 keeps 100, 104, 108 in the first slots; the caller counts them
    // ahead and makes room for these only, so the slots after them are not this worker's.
    Job b;
    b.s1 = s.get();
    b.step = 4;
    b.downsize = ThreadInterpStep_cls::DOWNSIZE_ID;
    b.Run();
    EXPECT_EQ(b.X(0), 0.0f);
    EXPECT_EQ(b.X(1), 4.0f);
    EXPECT_EQ(b.X(2), 8.0f);
    EXPECT_EQ(ParticleForRender_cls::CountKeptByID(s.get(), 4, 0, 10), 3);
}

TEST(ParticleInterp, IDMatching)
{
    const int ids[] = {1, 2, 4, 5, 7, 8, 9};
    struct {
        long long start, id, expected;
    } cases[] = {{0, 1, 0}, {6, 9, 6}, {0, 9, 6}, {3, 3, -1}, {6, 1, 0}, {0, 10, -1}};
    // The scans, and the halving allowed for IDs known to be sorted, find the same.
    for (bool sorted : {false, true})
        for (auto& c : cases)
            EXPECT_EQ(ThreadInterpStep_cls::SearchIDFromT(ids, 7, c.start, c.id, sorted), c.expected)
                << c.start << " " << c.id << " " << sorted;
    // A displaced particle far from its start, in a long array.
    std::vector<int> many(50000);
    for (int i = 0; i < 50000; i++) many[(size_t)i] = 2 * i;
    for (bool sorted : {false, true}) {
        EXPECT_EQ(ThreadInterpStep_cls::SearchIDFromT(many.data(), 50000, 0, 2 * 43210, sorted), 43210);
        EXPECT_EQ(ThreadInterpStep_cls::SearchIDFromT(many.data(), 50000, 40000, 2 * 123, sorted), 123);
        EXPECT_EQ(ThreadInterpStep_cls::SearchIDFromT(many.data(), 50000, 20000, 2 * 43210 + 1, sorted), -1);
        EXPECT_EQ(ThreadInterpStep_cls::SearchIDFromT(many.data(), 50000, 49999, 2 * 49999, sorted), 49999);
        EXPECT_EQ(ThreadInterpStep_cls::SearchIDFromT(many.data(), 50000, 49999, 2 * 50000, sorted), -1);
        EXPECT_EQ(ThreadInterpStep_cls::SearchIDFromT(many.data(), 50000, 0, -1, sorted), -1);
    }

    // Current IDs 1..5 (type 0, except 4 of type 1); next snapshot lacks 3, holds 4 as type 0.
    // The same tables whether the next snapshot's IDs are known to be sorted (the shortcuts
    // taken then) or not.
    SnapContent a, b;
    a.xyz = Xs({1, 2, 3, 4, 5});
    a.id = {1, 2, 3, 4, 5};
    a.type = {0, 0, 0, 1, 0};
    b.xyz = Xs({10, 20, 40, 50, 60, 70});
    b.id = {0, 1, 2, 4, 5, 6};
    b.type = {0, 0, 0, 0, 0, 0};
    std::unique_ptr<ParticleSnap_cls> s2;
    for (bool sorted : {false, true}) {
        auto s1 = MakeSnap(a);
        s2 = MakeSnap(b);
        s2->mbReadDone = sorted;
        s1->CheckAllocateNextIndex(true);
        s2->CheckAllocateNextIndex(true);
        // The worker writes the table of previous partners only when asked for.
        Job j;
        j.s1 = s1.get();
        j.s2 = s2.get();
        j.byID = true;
        j.t = 0.5;
        j.Run();
        EXPECT_EQ(std::vector<int>(s1->mpNextIndex, s1->mpNextIndex + 5), (std::vector<int>{1, 2, -1, -1, 4})) << sorted;
        EXPECT_EQ(std::vector<int>(s2->mpPrevIndex, s2->mpPrevIndex + 6), std::vector<int>(6, -1));
        // Matched particles blend with their partners, vanishing ones stay.
        EXPECT_EQ(j.X(0), 10.5f);
        EXPECT_EQ(j.X(2), 3.0f);
        // Asked for, with the next partners (a search) or alone (the table complete already):
        // the same back links, and only the asked tables written.
        for (bool writeNext : {true, false}) {
            s1->CheckAllocateNextIndex(false);
            s1->CheckAllocateNextIndex(true);
            Job k;
            k.s1 = s1.get();
            k.s2 = s2.get();
            k.byID = true;
            k.searchOnly = true;
            k.writeNext = writeNext;
            k.writePrev = true;
            k.Run();
            EXPECT_EQ(std::vector<int>(s2->mpPrevIndex, s2->mpPrevIndex + 6), (std::vector<int>{-1, 0, 1, -1, 4, -1}))
                << sorted << writeNext;
            EXPECT_EQ(s2->GetPrevIndexFrom(s1.get()), s2->mpPrevIndex);
            EXPECT_EQ(s1->mpNextIndex[2], writeNext ? -1 : 2) << sorted;
        }
    }

    // 64-bit IDs against 32-bit ones match nothing.
    SnapContent c = a;
    c.id.clear();
    c.id64 = {1, 2, 3, 4, 5};
    auto s3 = MakeSnap(c);
    s3->CheckAllocateNextIndex(true);
    Job k;
    k.s1 = s3.get();
    k.s2 = s2.get();
    k.byID = true;
    k.Run();
    EXPECT_EQ(std::vector<int>(s3->mpNextIndex, s3->mpNextIndex + 5), (std::vector<int>{-1, -1, -1, -1, -1}));
}

TEST(ParticleInterp, PositionKernels)
{
    float out[3];
    const float p0[3] = {0, 0, 0}, p1[3] = {1, 0, 0}, p2[3] = {2, 0, 0}, p3[3] = {3, 0, 0};
    for (float t : {0.0f, 0.25f, 0.5f}) {
        ThreadInterpStep_cls::ExecBezier(out, p0, p1, p2, p3, t);
        EXPECT_FLOAT_EQ(out[0], 1.0f + t);
        ThreadInterpStep_cls::ExecBezier2(out, p0, p1, p2, p3, t);
        EXPECT_FLOAT_EQ(out[0], 1.0f + t);
    }
    // Turning back: handles of a third, so at t = 0.5 the path reaches 0.75.
    const float q2[3] = {0, 0, 0}, q3[3] = {-1, 0, 0};
    ThreadInterpStep_cls::ExecBezier2(out, p0, p1, q2, q3, 0.5f);
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    ThreadInterpStep_cls::ExecBezier2(out, p0, p1, q2, q3, 0.0f);
    EXPECT_EQ(out[0], 1.0f);

    // Hermite with equal times: the tangents vanish.
    SnapContent a, b;
    a.xyz = Xs({0});
    a.vel = {5, 0, 0};
    b.xyz = Xs({2});
    b.vel = {-3, 0, 0};
    auto s1 = MakeSnap(a), s2 = MakeSnap(b);
    Job h;
    h.s1 = s1.get();
    h.s2 = s2.get();
    h.interp = ThreadInterpStep_cls::INTERP_HERMITE;
    h.t = 0.25;
    h.Run();
    EXPECT_FLOAT_EQ(h.X(0), (float)((3 * 0.0625 - 2 * 0.015625) * 2.0));

    // Every kernel gives the current positions at t = 0; different counts by index step.
    SnapContent c;
    c.xyz = Xs({7, 8});
    auto s3 = MakeSnap(c);
    for (int kind : {0, 1, 2, 3, 4}) {
        Job z;
        z.s0 = s1.get();
        z.s1 = s1.get();
        z.s2 = s2.get();
        z.s3 = s2.get();
        z.interp = kind;
        z.Run();
        EXPECT_EQ(z.X(0), 0.0f) << kind;
        Job d;
        d.s1 = s1.get();
        d.s2 = s3.get();
        d.interp = kind;
        d.t = 0.5;
        d.Run();
        EXPECT_EQ(d.X(0), 0.0f) << kind;
    }
}

TEST(ParticleInterp, VanishingAndNewParticlesByID)
{
    // Previous (IDs 1, 2), current (1, 2, 3), next (1, 3) and after next (1, 3).
    SnapContent p, c, n, nn;
    p.xyz = Xs({0, 10});
    p.id = {1, 2};
    c.xyz = Xs({1, 12, 100});
    c.id = {1, 2, 3};
    n.xyz = Xs({2, 200});
    n.id = {1, 3};
    nn.xyz = Xs({3, 300});
    nn.id = {1, 3};
    auto s0 = MakeSnap(p), s1 = MakeSnap(c), s2 = MakeSnap(n), s3 = MakeSnap(nn);
    for (auto* s : {s0.get(), s1.get(), s2.get(), s3.get()}) s->CheckAllocateNextIndex(true);
    // Matching of the previous pair, as the preparation before left it.
    Job prev;
    prev.s1 = s0.get();
    prev.s2 = s1.get();
    prev.byID = true;
    prev.writePrev = true;
    prev.Run();
    Job pre;
    pre.s1 = s2.get();
    pre.s2 = s3.get();
    pre.byID = true;
    pre.Run();
    s2->SetNextIndexFor(s2->GetStamp(), s3->GetStamp());

    for (int extrapolate : {0, 1}) {
        Job j;
        j.s0 = s0.get();
        j.s1 = s1.get();
        j.s2 = s2.get();
        j.s3 = s3.get();
        j.byID = true;
        j.interp = ThreadInterpStep_cls::INTERP_BEZIER;
        j.extrapolate = extrapolate;
        j.t = 0.5;
        j.Run();
        EXPECT_FLOAT_EQ(j.X(0), 1.5f);  // collinear, evenly spaced
        // ID 2 vanishes: it stays, or moves on by half its last step (12 - 10).
        EXPECT_FLOAT_EQ(j.X(1), extrapolate ? 13.0f : 12.0f);
        // ID 3 is new here (no previous partner): linear.
        EXPECT_FLOAT_EQ(j.X(2), 150.0f);
    }
}

TEST(ParticleInterp, SizesValuesAndColour)
{
    // Stochastic removal at t = 0.55: index digits 0 to 4 keep their size.
    SnapContent a, b;
    for (int i = 0; i < 10; i++) {
        a.xyz.insert(a.xyz.end(), {0, 0, 0});
        a.id.push_back(i);
        a.size.push_back(2.0f);
        a.value1.push_back(1.0f);
    }
    b.xyz = Xs({0});
    b.id = {-1};
    b.size = {4.0f};
    b.value1 = {5.0f};
    auto s1 = MakeSnap(a), s2 = MakeSnap(b);
    s1->CheckAllocateNextIndex(true);
    Job j;
    j.s1 = s1.get();
    j.s2 = s2.get();
    j.byID = true;
    j.vanish = ThreadInterpStep_cls::VANISH_STOCHASTIC;
    j.sizeFactor[0] = 0.5f;
    j.t = 0.55;
    j.Run();
    EXPECT_EQ(j.size, (std::vector<float>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));

    // Time lag: 1 to 5 at t = 0.35 jumps by the key's last digit; 1 to 1.05 blends.
    for (int key = 0; key < 10; key++) {
        float v = 0;
        ThreadInterpStep_cls w;
        w.SetParameters(nullptr, nullptr, nullptr, nullptr, 0, "", nullptr, 1, 2, 0, 0.35, false, true, 1, 0, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr);
        v = w.InterpolateLinearOrTimeLag(1.0f, 5.0f, 0.35f, 0.65f, key);
        EXPECT_EQ(v, key <= 3 ? 5.0f : 1.0f) << key;
        EXPECT_FLOAT_EQ(w.InterpolateLinearOrTimeLag(1.0f, 1.05f, 0.35f, 0.65f, key), 1.0175f);
    }

    // Colour rows and curve positions for three materials; square-inverse alpha.
    SnapContent c;
    c.xyz = Xs({0, 1, 2});
    c.type = {0, 1, 2};
    c.size = {1, 2, 4};
    auto s3 = MakeSnap(c);
    Job k;
    k.s1 = s3.get();
    k.materials = 3;
    k.colorType[0] = k.colorType[1] = k.colorType[2] = 1;
    k.colorDepend[0] = 6;  // x
    k.range[0] = {-1.0, 3.0};
    k.colorDepend[1] = 1;  // size
    k.range[1] = {2.0, 2.0};
    k.colorDepend[2] = 4;  // Value1, which the data lacks
    k.range[2] = {1.0, 5.0};
    for (int m = 0; m < 3; m++) {
        k.alphaType[m] = 1;
        k.alphaBase[m] = 1.0f;
        k.alphaMax[m] = 0.8f;
        k.stateBits[m] = (unsigned char)(10 * m);
    }
    k.alphaCrit = 0.1f;
    k.Run();
    EXPECT_NEAR(k.T[0], 0.0417, 1e-4);
    EXPECT_NEAR(k.T[1], 0.125, 1e-4);
    EXPECT_NEAR(k.T[2], 0.2083, 1e-4);
    EXPECT_EQ(k.S, (std::vector<float>{0.25f, 1.0f, -0.25f}));
    EXPECT_EQ(k.alphaMod, (std::vector<float>{0.8f, 0.25f, 0.0f}));
    EXPECT_EQ(k.bits, (std::vector<unsigned char>{0, 10, 20}));
}

TEST(ParticleInterp, LuaClassificationAndDependency)
{
    SnapContent a;
    a.xyz = Xs({0.5f, 1.5f, 2.5f, 3.5f});
    a.id = {10, 11, 12, 13};
    auto s = MakeSnap(a);
    struct {
        const char* body;
        std::vector<unsigned char> types;
    } cases[] = {
        {"return 0", {0, 0, 0, 0}},
        {"return 2.7", {2, 2, 2, 2}},
        {"return -1", {2, 2, 2, 2}},
        {"return index % 3", {0, 1, 2, 0}},
        {"return id - 10", {0, 1, 2, 2}},
        {"return (", {0, 0, 0, 0}},
        {"return io == nil and package == nil and debug == nil and (os == nil or os.execute == nil) and 1 or 0",
         {1, 1, 1, 1}},
        {"return frame + subframe + seq + nt - 5", {6, 6, 6, 6}},
        // A pattern that would backtrack for ages is stopped: the call fails and gives 0.
        {"return string.find(string.rep('a', 40), string.rep('a-', 20) .. 'b') and 2 or 1", {0, 0, 0, 0}},
        {"while true do end", {0, 0, 0, 0}},
    };
    for (auto& c : cases) {
        Job j;
        j.s1 = s.get();
        j.classify = 1;
        j.materials = 3;
        j.script = c.body;
        j.nt = 0.25;
        if (std::string(c.body).find("frame") != std::string::npos) j.materials = 10;
        j.Run();
        EXPECT_EQ(j.type, c.types) << c.body;
    }
    Job d;
    d.s1 = s.get();
    d.colorType[0] = 1;
    d.colorDepend[0] = 10;
    d.scripts[0] = "return x - nt";
    d.nt = 0.25;
    d.Run();
    EXPECT_EQ(d.S, (std::vector<float>{0.25f, 1.25f, 2.25f, 3.25f}));
}

TEST(ParticleInterp, DepthKeysAndHiddenMaterials)
{
    // Camera at the origin looking along -z; particles at z = -2 (in front) and z = +1 (behind).
    PositionAndDirection_cls pose;
    pose.mPosition = Position_cls(0, 0, 0);
    pose.mDirection = Direction_cls(0, 0, -1, 0, 1, 0, 1, 0, 0);
    float xyz[2][3] = {{0, 0, -2}, {0, 3, 4}};
    unsigned char types[2] = {1, 3};
    unsigned char bits[2] = {0, 8};
    float interp[2] = {0.5f, 1.0f};
    struct {
        int kind;
        float k0, k1;
    } cases[] = {{0, 0, 0}, {1, -2, 4}, {2, 2, -4}, {3, -2, -5}, {4, 2, 5}, {5, -1, -3}, {6, -2, 4}, {7, -2, -5}};
    for (auto& c : cases) {
        float alpha[2] = {1.0f, 0.7f};
        ArrayAndIndex_cls rec[2];
        rec[0].mIndex = 7;
        rec[1].mIndex = 9;
        ThreadSetArrayZ_cls z;
        z.SetParameters(xyz, types, alpha, interp, bits, rec, pose, c.kind);
        z.SetRange(0, 2);
        z.DummyEntry();
        EXPECT_FLOAT_EQ(rec[0].mfKey, c.k0) << c.kind;
        EXPECT_FLOAT_EQ(rec[1].mfKey, c.k1) << c.kind;
        // The type kind keeps the indices the caller prepared.
        EXPECT_EQ(rec[0].mIndex, c.kind == 5 ? 7 : 0);
        EXPECT_EQ(alpha[0], 0.5f);
        EXPECT_EQ(alpha[1], 0.0f);  // its material is not drawn
    }
}

// An export over an earlier one, killed at any moment, leaves one of the two files whole
// (the two layouts of the same particles give different bytes).
TEST(ParticleInterp, KilledSnapshotExportsLeaveAWholeFile)
{
    hvtest::TempDir dir;
    SnapContent a;
    const int n = 100000;
    for (int i = 0; i < 3 * n; i++) a.xyz.push_back((float)i * 0.5f);
    for (int i = 0; i < n; i++) {
        a.id64.push_back(i);
        a.type.push_back((unsigned char)(i % 5));
    }
    auto s = MakeSnap(a);
    const std::string path = dir.File("snap.bin");
    hvtest::ExpectKilledWritesLeaveWholeFiles(path, [&](int k) { return s->ExportSnap(path, k); });
}

TEST(ParticleInterp, SnapshotExportAndInformation)
{
    hvtest::TempDir dir;
    SnapContent a;
    a.xyz = {1, 2, 3, 4, 5, 6};
    a.type = {200, 7};
    a.id64 = {5, 1LL << 40};
    auto s = MakeSnap(a);
    s->mstrFileHeader = dir.File("frame_0003.bin");
    s->mnParticleTrue = 9;
    s->mdTime = 0.5;
    s->mbTrimmed = true;
    s->mbIDUnsorted = true;
    s->mbDuplicatedID = true;

    EXPECT_EQ(s->GetStrExportFormat(0), "x y z ID(long long) type(int) \nx y z ID(long long) type(int) \n...\n");
    EXPECT_EQ(s->GetStrExportFormat(1), "xyz : float[2][3]\nID(long long) : long long[2]\ntype : int[2]\n");
    EXPECT_EQ(s->GetStrExportFormat(2), "");
    ASSERT_TRUE(s->ExportSnap(dir.File("h.bin"), 0));
    ASSERT_TRUE(s->ExportSnap(dir.File("v.bin"), 1));
    ASSERT_TRUE(s->ExportSnap(dir.File("n.bin"), 2));
    const std::string h = hvtest::ReadFileBytes(dir.File("h.bin"));
    const std::string v = hvtest::ReadFileBytes(dir.File("v.bin"));
    ASSERT_EQ(h.size(), 2u * 24u);
    ASSERT_EQ(v.size(), 2u * 24u);
    EXPECT_EQ(hvtest::ReadFileBytes(dir.File("n.bin")).size(), 0u);
    int type0;
    long long id1;
    std::memcpy(&type0, h.data() + 20, 4);
    std::memcpy(&id1, h.data() + 24 + 12, 8);
    EXPECT_EQ(type0, 200);
    EXPECT_EQ(id1, 1LL << 40);
    std::memcpy(&id1, v.data() + 24 + 8, 8);
    EXPECT_EQ(id1, 1LL << 40);
    EXPECT_FALSE(s->ExportSnap(dir.File("missing/x.bin"), 0));

    EXPECT_EQ(s->GetStrInfo(1), "frame_0003.bin\nPNum:2(TrueNum9)\nTime:0.5\nparticle:1\n"
                                "XYZ:4.000000, 5.000000, 6.000000\nIDLongLong:1099511627776\nType:7\n"
                                "---- Waring ----\n"
                                "Particle number is trimmed by limitter. Check Preference.\n"
                                "Duplicated IDs are detected.\nData is not sorted by ID.\n");
    s->mbTrimmed = false;
    s->mbIDUnsorted = false;
    s->mbDuplicatedID = false;
    EXPECT_EQ(s->GetStrInfo(2), "frame_0003.bin\nPNum:2(TrueNum9)\nTime:0.5\nparticle:2\nOut of range\n");
}

// Workers taking blocks in turn give what one worker gives over the whole range, whatever the
// number of workers and the block size: matched by ID or by index, downsized, classified by a
// script.
TEST(ParticleInterp, BlocksTakenByManyWorkersGiveWhatOneWorkerGives)
{
    const int n = 1000;
    std::mt19937 rng(7);
    SnapContent a, b, c;
    int id = 0;
    for (int i = 0; i < n; i++) {
        id += 1 + (int)(rng() % 3 == 0);
        a.xyz.insert(a.xyz.end(), {(float)i, (float)(i % 7), 0.5f * (float)i});
        a.vel.insert(a.vel.end(), {1.0f, -1.0f, 0.5f});
        a.id.push_back(id);
        a.type.push_back((unsigned char)(rng() % 4));
        a.size.push_back(1.0f + (float)(i % 5));
        a.value1.push_back(0.25f * (float)i);
    }
    // Next by ID: a fifth have left, new IDs fill some gaps, a few changed material.
    for (int i = 0; i < n; i++) {
        if (i > 0 && a.id[(size_t)i] - 1 != a.id[(size_t)i - 1] && rng() % 2) {
            b.xyz.insert(b.xyz.end(), {-1.0f, -2.0f, -3.0f});
            b.vel.insert(b.vel.end(), {0.0f, 0.0f, 0.0f});
            b.id.push_back(a.id[(size_t)i] - 1);
            b.type.push_back(0);
            b.size.push_back(9.0f);
            b.value1.push_back(-1.0f);
        }
        if (rng() % 5 == 0) continue;
        for (int k = 0; k < 3; k++) b.xyz.push_back(a.xyz[(size_t)(3 * i + k)] + 2.0f);
        b.vel.insert(b.vel.end(), {0.5f, 0.0f, -1.0f});
        b.id.push_back(a.id[(size_t)i]);
        b.type.push_back(rng() % 20 == 0 ? (unsigned char)(a.type[(size_t)i] ^ 1) : a.type[(size_t)i]);
        b.size.push_back(2.0f * a.size[(size_t)i]);
        b.value1.push_back(a.value1[(size_t)i] + 1.0f);
    }
    b.time = 2.0;
    // Next by index: as many particles as the current one.
    c = a;
    for (float& x : c.xyz) x += 3.0f;
    c.time = 1.0;
    auto s1 = MakeSnap(a), s2 = MakeSnap(b), s3 = MakeSnap(c);

    struct Case {
        const char* what;
        ParticleSnap_cls* next;
        bool byID;
        int interp, downsize, step;
        const char* script;
        bool searchOnly;
    } cases[] = {
        {"Hermite by ID", s2.get(), true, ThreadInterpStep_cls::INTERP_HERMITE, 0, 1, "", false},
        {"linear by ID, every third ID", s2.get(), true, ThreadInterpStep_cls::INTERP_LINEAR,
         ThreadInterpStep_cls::DOWNSIZE_ID, 3, "", false},
        {"Hermite by index, every fourth", s3.get(), false, ThreadInterpStep_cls::INTERP_HERMITE,
         ThreadInterpStep_cls::DOWNSIZE_INDEX, 4, "", false},
        {"classified by script", s2.get(), true, ThreadInterpStep_cls::INTERP_LINEAR, 0, 1, "return id % 3", false},
        {"matching only", s2.get(), true, ThreadInterpStep_cls::INTERP_BEZIER, 0, 1, "", true},
    };
    const struct {
        int workers;
        long long size;
    } splits[] = {{1, n}, {1, 7}, {2, 1}, {3, 64}, {4, 100}, {5, 333}, {8, 5000}};
    for (const Case& k : cases) {
        auto job = [&](InterpBlocks_cls* blocks, int workers) {
            for (ParticleSnap_cls* s : {s1.get(), k.next}) {
                s->CheckAllocateNextIndex(false);
                s->CheckAllocateNextIndex(true);
            }
            auto j = std::make_unique<Job>();
            j->s1 = s1.get();
            j->s2 = k.next;
            j->byID = k.byID;
            j->interp = k.interp;
            j->downsize = k.downsize;
            j->step = k.step;
            j->classify = *k.script ? 1 : 0;
            j->script = k.script;
            j->searchOnly = k.searchOnly;
            j->writePrev = true;
            j->materials = 4;
            j->withValue = true;
            j->t = 0.3;
            for (int m = 0; m < 4; m++) {
                j->colorType[m] = j->alphaType[m] = 1;
                j->colorDepend[m] = 4;  // value 1, blended
                j->alphaBase[m] = 1.0f;
                j->alphaMax[m] = 1.0f;
            }
            j->blocks = blocks;
            j->numWorker = workers;
            j->Run();
            return j;
        };
        auto one = job(nullptr, 1);
        const std::vector<int> next(s1->mpNextIndex, s1->mpNextIndex + n);
        const std::vector<int> prev(k.next->mpPrevIndex, k.next->mpPrevIndex + k.next->mnParticle);
        for (const auto& split : splits) {
            InterpBlocks_cls blocks;
            blocks.Reset(n, split.size, [&](long long ini, long long fin) -> long long {
                return k.downsize == ThreadInterpStep_cls::DOWNSIZE_ID
                           ? ParticleForRender_cls::CountKeptByID(s1.get(), k.step, (int)ini, (int)fin)
                           : ParticleForRender_cls::GetDownsizeIncrement(s1.get(), k.step, 0, (int)fin, (int)ini);
            });
            auto many = job(&blocks, split.workers);
            const std::string where = std::string(k.what) + ", " + std::to_string(split.workers) + " workers, blocks of " +
                                      std::to_string(split.size);
            EXPECT_EQ(many->xyz, one->xyz) << where;
            EXPECT_EQ(many->type, one->type) << where;
            EXPECT_EQ(many->size, one->size) << where;
            EXPECT_EQ(many->value1, one->value1) << where;
            EXPECT_EQ(many->S, one->S) << where;
            EXPECT_EQ(many->T, one->T) << where;
            EXPECT_EQ(many->alphaMod, one->alphaMod) << where;
            EXPECT_EQ(many->id, one->id) << where;
            EXPECT_EQ(std::vector<int>(s1->mpNextIndex, s1->mpNextIndex + n), next) << where;
            EXPECT_EQ(std::vector<int>(k.next->mpPrevIndex, k.next->mpPrevIndex + k.next->mnParticle), prev) << where;
        }
        // The kernels and the matching did something: not every particle kept its material, and
        // some particles found no partner while others did.
        if (!k.searchOnly) {
            EXPECT_NE(std::count(one->type.begin(), one->type.end(), one->type[0]), (long)one->type.size()) << k.what;
        }
        if (k.byID) {
            EXPECT_NE(std::count(next.begin(), next.end(), -1), 0) << k.what;
            EXPECT_NE(std::count(next.begin(), next.end(), -1), (long)n) << k.what;
        }
    }
}

// Particles sharing an ID point back to one entry of the next snapshot's previous partners:
// the highest index wins, whichever block a worker ends first and however many workers there
// are, so that pictures do not change from run to run.
TEST(ParticleInterp, SharedIDsPointBackFromTheHighestIndex)
{
    // IDs 1 and 2 twice: a later block ending first must not lose to an earlier one.
    SnapContent a, b;
    a.xyz = Xs({0, 1, 2, 3, 4});
    a.id = {1, 2, 1, 2, 3};
    b.xyz = Xs({10, 20, 30});
    b.id = {1, 2, 3};
    auto s1 = MakeSnap(a), s2 = MakeSnap(b);
    for (bool writeNext : {true, false}) {
        s1->CheckAllocateNextIndex(true);
        s2->CheckAllocateNextIndex(true);
        ASSERT_TRUE(s2->PreparePrevIndex());
        for (auto range : {std::make_pair(2, 5), std::make_pair(0, 2)}) {
            Job j;
            j.s1 = s1.get();
            j.s2 = s2.get();
            j.byID = true;
            j.searchOnly = true;
            j.writeNext = writeNext;
            j.writePrev = true;
            j.keepPrev = true;
            j.ini = range.first;
            j.fin = range.second;
            j.Run();
        }
        EXPECT_EQ(std::vector<int>(s2->mpPrevIndex, s2->mpPrevIndex + 3), (std::vector<int>{2, 3, 4})) << writeNext;
    }

    // Many copies of each ID spread over small blocks: four workers give what one gives.
    SnapContent c, d;
    const int n = 20000, ids = 500;
    std::mt19937 rng(11);
    for (int i = 0; i < n; i++) {
        c.xyz.insert(c.xyz.end(), {(float)i, 0.0f, 0.0f});
        c.id.push_back((int)(rng() % ids));
    }
    for (int k = 0; k < ids; k++) {
        d.xyz.insert(d.xyz.end(), {(float)k, 1.0f, 0.0f});
        d.id.push_back(k);
    }
    std::vector<int> highest(ids, -1);
    for (int i = 0; i < n; i++) highest[(size_t)c.id[(size_t)i]] = i;
    auto s3 = MakeSnap(c), s4 = MakeSnap(d);
    s3->CheckAllocateNextIndex(true);
    s4->CheckAllocateNextIndex(true);
    for (int workers : {1, 4, 4, 4, 4}) {
        InterpBlocks_cls blocks;
        blocks.Reset(n, 16);
        Job j;
        j.s1 = s3.get();
        j.s2 = s4.get();
        j.byID = true;
        j.searchOnly = true;
        j.writePrev = true;
        j.blocks = &blocks;
        j.numWorker = workers;
        j.Run();
        ASSERT_NE(s4->GetPrevIndexFrom(s3.get()), nullptr);
        EXPECT_EQ(std::vector<int>(s4->mpPrevIndex, s4->mpPrevIndex + ids), highest) << workers << " workers";
    }
}

namespace {

// Writes its range and its thread into its own record. A job on a thread of its own first
// waits until all the jobs of the run have started, so a run that keeps a part for the caller's
// thread, or runs them one after another, fails (after a bound instead of hanging); it writes
// only after a pause, so that a caller that returns before the jobs have ended finds records
// missing.
struct RecordingJob : public RangeJob_cls {
    struct Record {
        int ini = -1, fin = -1;
        std::thread::id thread;
    };
    static std::atomic<int> msStarted;
    static std::atomic<int> msHere;  // jobs run on the caller
    static int msJobs;
    static std::thread::id msCaller;
    Record* mpRecord = nullptr;
    void DummyEntry() override
    {
        if (std::this_thread::get_id() == msCaller) {
            // A job on the caller does not wait: the jobs after it would never be started.
            msHere.fetch_add(1);
        } else {
            msStarted.fetch_add(1);
            // All jobs meet here, so their threads live at once and are told apart.
            while (msStarted.load() + msHere.load() < msJobs) std::this_thread::yield();
            // Only widens the window in which a caller that did not wait would be seen.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        *mpRecord = Record{mIni, mFin, std::this_thread::get_id()};
    }
};
std::atomic<int> RecordingJob::msStarted{0};
std::atomic<int> RecordingJob::msHere{0};
int RecordingJob::msJobs = 0;
std::thread::id RecordingJob::msCaller;

}  // namespace

TEST(ParticleInterp, JobsRunOnThreadsOfTheirOwnAndReturnWhenAllAreDone)
{
    for (int n : {1, 2, 4}) {
        std::vector<RecordingJob::Record> records((size_t)n);
        RecordingJob::msStarted.store(0);
        RecordingJob::msHere.store(0);
        RecordingJob::msJobs = n;
        RecordingJob::msCaller = std::this_thread::get_id();
        InterpBlocks_cls::RunJobs(
            n,
            [&](int i) {
                auto* job = new RecordingJob;
                job->mpRecord = &records[(size_t)i];
                return job;
            },
            [](int i, int& ini, int& fin) {
                ini = 10 * i;
                fin = 10 * i + 7;
            });
        EXPECT_EQ(RecordingJob::msStarted.load(), n == 1 ? 0 : n) << n << " jobs";
        for (int i = 0; i < n; i++) {
            EXPECT_EQ(records[(size_t)i].ini, 10 * i) << n << " jobs, job " << i;
            EXPECT_EQ(records[(size_t)i].fin, 10 * i + 7) << n << " jobs, job " << i;
            // One job runs here; more each on a thread of their own.
            EXPECT_EQ(records[(size_t)i].thread == std::this_thread::get_id(), n == 1) << n << " jobs, job " << i;
            for (int k = 0; k < i; k++) EXPECT_NE(records[(size_t)i].thread, records[(size_t)k].thread) << n << " jobs";
        }
    }
}
