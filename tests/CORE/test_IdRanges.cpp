// The named ranges of menu and button ids: disjoint, and every id a window names lies in one.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CORE/clsIdRanges.h"

namespace {

TEST(IdRanges, DisjointNamedAndFound)
{
    int other = -1;
    const int first = IdRanges_cls::GetOverlap(IdRanges_cls::maRange, IdRanges_cls::mnRange, &other);
    EXPECT_LT(first, 0) << IdRanges_cls::maRange[first < 0 ? 0 : first].mpName << " and "
                        << IdRanges_cls::maRange[other < 0 ? 0 : other].mpName;
    std::set<std::string> names;
    for (const IdRange_cls& r : IdRanges_cls::maRange) {
        EXPECT_TRUE(names.insert(r.mpName).second) << r.mpName;
        EXPECT_EQ(IdRanges_cls::GetPCRangeOf(r.mFirst), &r) << r.mpName;
        EXPECT_EQ(IdRanges_cls::GetPCRangeOf(r.mLast), &r) << r.mpName;
    }
    EXPECT_EQ(IdRanges_cls::GetPCRangeOf(ID_MENU_ADD_MODIFIER_FIRST)->mpName, std::string("MENU_ADD_MODIFIER"));
    EXPECT_EQ(IdRanges_cls::GetPCRangeOf(5004), nullptr);
}

TEST(IdRanges, OverlapsAreFound)
{
    // Ends that meet share an id; ranges side by side do not; a backward range is refused.
    const IdRange_cls planted[] = {{"A", 10, 20}, {"B", 21, 30}, {"C", 30, 31}};
    int other = -1;
    EXPECT_EQ(IdRanges_cls::GetOverlap(planted, 3, &other), 1);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(IdRanges_cls::GetOverlap(planted, 2), -1);
    const IdRange_cls inside[] = {{"A", 10, 20}, {"B", 12, 12}};
    EXPECT_EQ(IdRanges_cls::GetOverlap(inside, 2), 0);
    const IdRange_cls backwards[] = {{"D", 5, 4}};
    EXPECT_EQ(IdRanges_cls::GetOverlap(backwards, 1), 0);
}

}  // namespace
