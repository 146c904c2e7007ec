#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "CORE/clsParamArena.h"
#include "PARAMETER/clsParamGroup.h"

namespace {

struct Block {
    unsigned char* p;
    size_t bytes;
    unsigned char fill;
};

bool HoldsFill(const Block& b)
{
    for (size_t i = 0; i < b.bytes; i++) {
        if (b.p[i] != b.fill) return false;
    }
    return true;
}

// Blocks of mixed sizes, some released and taken again, over more than one region: every live
// block keeps what was written into it (no two overlap) and starts a line.
void Churn(unsigned seed, int rounds, std::vector<Block>& live)
{
    std::mt19937 random(seed);
    const size_t sizes[] = {1, 8, 48, 63, 64, 65, 384, 688, 768, 4095, 4096, 4097, 20000};
    for (int r = 0; r < rounds; r++) {
        if (!live.empty() && random() % 3 == 0) {
            const size_t at = random() % live.size();
            ASSERT_TRUE(HoldsFill(live[at])) << "block of " << live[at].bytes << " bytes overwritten";
            ParamArena_cls::Release(live[at].p, live[at].bytes);
            live[at] = live.back();
            live.pop_back();
            continue;
        }
        Block b;
        b.bytes = sizes[random() % (sizeof(sizes) / sizeof(sizes[0]))];
        b.fill = (unsigned char)random();
        b.p = static_cast<unsigned char*>(ParamArena_cls::Allocate(b.bytes));
        ASSERT_EQ((uintptr_t)b.p % ParamArena_cls::LineBytes, 0u);
        std::memset(b.p, b.fill, b.bytes);
        live.push_back(b);
    }
    for (const Block& b : live) {
        ASSERT_TRUE(HoldsFill(b)) << "block of " << b.bytes << " bytes overwritten";
        ParamArena_cls::Release(b.p, b.bytes);
    }
    live.clear();
}

}  // namespace

TEST(ParamArena, BlocksNeverOverlapAcrossReleasesAndRegions)
{
    std::vector<Block> live;
    Churn(7, 20000, live);
}

TEST(ParamArena, ThreadsTakeAndReleaseBlocksAtOnce)
{
    // A failure inside a thread is recorded for this test like any other.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++) {
        threads.emplace_back([t] {
            std::vector<Block> live;
            Churn(100 + (unsigned)t, 5000, live);
        });
    }
    for (std::thread& t : threads) t.join();
}

#ifndef HV_PARAM_ARENA_OFF
TEST(ParamArena, ReleasedBlockServesTheNextOfItsSize)
{
    void* a = ParamArena_cls::Allocate(700);
    ParamArena_cls::Release(a, 700);
    // 700 and 704 bytes are the same eleven lines.
    void* b = ParamArena_cls::Allocate(704);
    EXPECT_EQ(a, b);
    ParamArena_cls::Release(b, 704);
}

// A group, its members and their keys are placed together, also after the keys grow and the
// group is copied; the largest blocks still come from the heap.
TEST(ParamArena, GroupsMembersAndKeysLieInTheArena)
{
    wxArrayString names;
    names.Add("x");
    names.Add("y");
    auto group = std::make_unique<ParamGroup_cls>("G", names);
    for (int k = 0; k < 20; k++) group->mVCParameter[1].mVCKey.push_back(KeyFrame_cls());
    auto copy = std::make_unique<ParamGroup_cls>(*group);
    for (ParamGroup_cls* g : {group.get(), copy.get()}) {
        EXPECT_TRUE(ParamArena_cls::IsInArena(g));
        EXPECT_TRUE(ParamArena_cls::IsInArena(g->mVCParameter.data()));
        for (const Parameter_cls& p : g->mVCParameter) EXPECT_TRUE(ParamArena_cls::IsInArena(p.mVCKey.data()));
    }
    EXPECT_EQ(copy->mVCParameter[1].mVCKey.size(), 21u);
    void* big = ParamArena_cls::Allocate(ParamArena_cls::MostBytes + 1);
    EXPECT_FALSE(ParamArena_cls::IsInArena(big));
    ParamArena_cls::Release(big, ParamArena_cls::MostBytes + 1);
}
// What a keyed evaluation reads lies in one line of the group (its members, record place and
// expression switch) and in one line of each member (its keys, hint and time switch); a field
// moved in the group, the member or the settings item shows here first.
TEST(ParamArena, KeyedEvaluationReadsOneLineOfTheGroupAndOfEachMember)
{
    auto line = [](const void* p) { return (uintptr_t)p / ParamArena_cls::LineBytes; };
    wxArrayString names;
    names.Add("x");
    names.Add("y");
    names.Add("z");
    auto group = std::make_unique<ParamGroup_cls>("G", names);
    auto copy = std::make_unique<ParamGroup_cls>(*group);
    for (ParamGroup_cls* g : {group.get(), copy.get()}) {
        const char* useExpr = (const char*)&g->mCUseExpr.mstrBody;
        EXPECT_EQ(line(&g->mVCParameter), line(useExpr + Parameter_cls::SwitchBytes - 1));
        // The switch's characters too: an item made with "NONE" and then given "0" must not
        // keep them on the heap.
        EXPECT_EQ(line(&g->mVCParameter), line(g->mCUseExpr.mstrBody.wx_str()));
        // An evaluation through the expression reads one line more: the call depth and the
        // text's pointer and length.
        const char* expression = (const char*)&g->mCExpression.mstrBody;
        EXPECT_EQ(line(&g->mnExprCallDepth), line(expression + 2 * sizeof(void*) - 1));
        // While its text stands, one more: the text's stamp and the one last checked.
        EXPECT_EQ(line(g->mCExpression.mstrBody.GetPStamp()), line(g->GetPBodyCheck()));
        for (const Parameter_cls& p : g->mVCParameter) {
            const char* timeDepend = (const char*)&p.mCTimeDepend.mstrBody;
            EXPECT_EQ(line(&p.mVCKey), line(timeDepend + Parameter_cls::SwitchBytes - 1));
            EXPECT_EQ(line(&p.mVCKey), line(p.mCTimeDepend.mstrBody.wx_str()));
            EXPECT_EQ(line(&p.mVCKey), line(&p.mbPrecalc));
        }
    }
}
#endif
