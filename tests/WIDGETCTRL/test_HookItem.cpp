/*
 * Checks that a pointer to each of the five hook members, called through a base pointer, reaches a
 * subclass's override where there is one and otherwise leaves the object untouched.
 */
#include <gtest/gtest.h>

#include "CORE/clsHookItem.h"

namespace {

class PlainHook_cls : public HookItem_cls {
public:
    int mValue = 7;
};

class ComboHook_cls : public HookItem_cls {
public:
    void HookFunc01(wxCommandEvent& event) override { mLastSelection = event.GetInt(); }
    void HookFunc02(wxCommandEvent& event) override { mSecond += event.GetInt(); }
    int mLastSelection = -1;
    int mSecond = 0;
};

TEST(HookItem, RegisteredHooksReachTheOverrideOrTheEmptyDefault)
{
    wxCommandEvent event(wxEVT_COMBOBOX, 1);
    event.SetInt(2);
    const HookFunc_t hooks[] = {&HookItem_cls::HookFunc01, &HookItem_cls::HookFunc02,
                                &HookItem_cls::HookFunc03, &HookItem_cls::HookFunc04,
                                &HookItem_cls::HookFunc05};

    PlainHook_cls plain;
    HookItem_cls* plainItem = &plain;
    // PlainHook_cls overrides nothing, so every call lands on the base and mValue keeps 7.
    for (HookFunc_t hook : hooks) (plainItem->*hook)(event);
    EXPECT_EQ(plain.mValue, 7);

    ComboHook_cls combo;
    HookItem_cls* comboItem = &combo;
    for (HookFunc_t hook : hooks) (comboItem->*hook)(event);
    // Each hook runs once with the event's int 2: HookFunc01 stores 2, and HookFunc02 adds 2 to 0.
    EXPECT_EQ(combo.mLastSelection, 2);
    EXPECT_EQ(combo.mSecond, 2);
}

}  // namespace
