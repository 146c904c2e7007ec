#include <gtest/gtest.h>

#include <GL/gl.h>

#include "FILTER/clsFilterCtrl.h"
#include "MYGL/clsFBO.h"
#include "GLCANVAS/CanvasTestUtil.h"
#include "support/GLRegistryFixture.h"

namespace {
using FilterChainGL = GLRegistryFixture;
}

TEST_F(FilterChainGL, EmptyStackCopiesIntoTheNavigatorLayerOrHandsBackTheSource)
{
    FilterCtrl_cls* filters = ClassProvider_cls::GetPCFilterCtrl();
    ASSERT_NE(filters, nullptr);
    EXPECT_FALSE(filters->IsVaildFilterExist("FocalBlur_cls"));
    FBO_cls source(24, 24, nullptr, "mpCFBORenderOut");
    ASSERT_TRUE(source.MakeFBO(true, false));
    source.Begin(true, false);
    glClearColor(0.25f, 0.5f, 1.0f, 0.75f);
    glClear(GL_COLOR_BUFFER_BIT);
    source.End();

    // Navigator shown: an exact copy in the eye's own layer, which the chain keeps.
    FBO_cls* shown = filters->GetNewPCFilterProcessed(&source, {-1, -1, 1}, PositionAndDirection_cls(), nullptr, nullptr, true, 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, &source);
    EXPECT_EQ(shown->mstrName, "mpCFBOforNavigatorLayer");
    EXPECT_EQ(shown, filters->mpCFBOforNavigatorLayer[0]);
    const auto copy = canvastest::ReadFBO(shown), original = canvastest::ReadFBO(&source);
    EXPECT_EQ(copy.rgba, original.rgba);
    EXPECT_EQ(copy.At(3, 3)[3], 191);
    FBO_cls* eye1 = filters->GetNewPCFilterProcessed(&source, {}, PositionAndDirection_cls(), nullptr, nullptr, true, 1);
    EXPECT_EQ(eye1, filters->mpCFBOforNavigatorLayer[1]);
    EXPECT_NE(eye1, shown);

    // Navigator hidden: the source itself, and both layers released.
    EXPECT_EQ(filters->GetNewPCFilterProcessed(&source, {}, PositionAndDirection_cls(), nullptr, nullptr, false, 0), &source);
    EXPECT_EQ(filters->mpCFBOforNavigatorLayer[0], nullptr);
    EXPECT_EQ(filters->mpCFBOforNavigatorLayer[1], nullptr);
}
