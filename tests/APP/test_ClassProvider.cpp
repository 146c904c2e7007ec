/*
 * Tests the class provider registry and the main controller. GetPCMain returns the live Main_cls
 * while one exists, and frame lookup gives null for indexes outside the list. UpdatePanels queues
 * each distinct text once, and calls routed through the registry reach Main_cls only during its
 * lifetime. CreateSingleton and DeleteSingleton create and remove the Halton service.
 */
#include <gtest/gtest.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsModelHooks.h"
#include "CORE/clsHalton.h"
#include "clsMain.h"

TEST(ClassProvider, FrameIndexOutsideListGivesNull)
{
    EXPECT_EQ(ClassProvider_cls::GetPCFrameMain(0), nullptr);  // no main controller yet
    Main_cls main;
    EXPECT_EQ(ClassProvider_cls::GetPCMain(), &main);
    EXPECT_EQ(ClassProvider_cls::GetPCFrameMain(0), nullptr);
    EXPECT_EQ(ClassProvider_cls::GetPCFrameMain(-1), nullptr);
}

TEST(Main, UpdatePanelsQueuesEachTextOnce)
{
    Main_cls main;
    main.UpdatePanels("TIMELINE");
    main.UpdatePanels("CONSOLE::TIMELINE");
    main.UpdatePanels("TIMELINE");
    // Three calls leave two entries: the repeated "TIMELINE" is dropped, while "CONSOLE::TIMELINE"
    // counts as a different text.
    ASSERT_EQ(main.mastrPendingUpdate.size(), 2u);
    EXPECT_EQ(main.mastrPendingUpdate[0], "TIMELINE");
}

TEST(Main, LowerLayersReachItThroughTheRegistryOnlyWhileItExists)
{
    {
        Main_cls main;
        ClassProvider_cls::UpdatePanels("CONSOLE");
        ASSERT_EQ(main.mastrPendingUpdate.size(), 1u);
        EXPECT_EQ(ClassProvider_cls::GetStrStartDir(), main.mstrStartDir);
    }
    // The inner block has ended and the main controller is destroyed, so the hooks read back as
    // null.
    EXPECT_EQ(ModelHooks_cls::Get(), nullptr);
    ClassProvider_cls::UpdatePanels("CONSOLE");  // nobody to tell: nothing happens
    PostLogToFrameMain("nobody listens");
}

TEST(ClassProvider, CreatesAndDeletesNumericServices)
{
    ClassProvider_cls::CreateSingleton();
    ASSERT_NE(ClassProvider_cls::GetPCHalton(), nullptr);
    EXPECT_NEAR(ClassProvider_cls::GetPCHalton()->GetX(0), 1 / 7.f, 1e-6);
    ClassProvider_cls::DeleteSingleton();
    EXPECT_EQ(ClassProvider_cls::GetPCHalton(), nullptr);
}
