/*
 * Checks the shadow settings: the buffer edge table, and the serialised text and defaults of the
 * shadow-map and shadow-volume blocks. It also checks reading those blocks back through the
 * project reader, opacity-based skipping of transparent casters, and the step range of the
 * shadow-buffer loop. The fixture tests reach the objects through the ClassProvider_cls registry;
 * the others build them directly.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/RegistryFixture.h"
#include "CORE/clsHalton.h"
#include "FILEIO/clsProjectReader.h"
#include "MYGL/clsBufferSize.h"
#include "GLSL/clsShaderParams.h"
#include "MYGL/clsShadowBufferCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "MYGL/clsShadowVolumeCtrl.h"

TEST(BufferSize, IndexGivesEdge)
{
    const int edges[] = {256, 512, 1024, 1536, 2048, 3072, 4096, 6144, 8192, 16384, 256};
    // Index 10 and -1 both give 256, the same as index 0.
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(BufferSize_cls::GetBufferSizeFromIndex(i), edges[i]) << i;
    EXPECT_EQ(BufferSize_cls::GetBufferSizeFromIndex(-1), 256);
}

TEST(ShadowSettings, BlocksHoldTheirItemsInOrder)
{
    ShadowMapCtrl_cls map;
    wxString text;
    map.Serialize(text);
    // Default index 2 is the 1024 edge.
    EXPECT_EQ(text, "ConfItemList::Begin::ShadowMapCtrl_cls\nUseShadowMap=0\nFixShadowMap=0\n"
                    "BufferSizeIdx=2\nOrthoMapSize=15\nClipMin=0.01\nClipMax=100\nConfItemList::End\n");
    EXPECT_EQ(map.mMakingShadowMap, 0);
    EXPECT_EQ(map.mCurrentMap, -1);
    EXPECT_EQ(map.mMapNum, 0);
    EXPECT_EQ(map.mpCFBOforSM, nullptr);
    // The depth-map table is at least 8 by 12 and starts empty.
    EXPECT_EQ(map.mpCDepthMap[7][11], nullptr);

    ShadowVolumeCtrl_cls volume;
    text.clear();
    volume.Serialize(text);
    EXPECT_EQ(text, "ConfItemList::Begin::ShadowVolumeCtrl\nUseShadowVolume=0\nShadowVolumeLength=20\n"
                    "ShadowVolumeOffset=0.0003\nUseGammaForShadowVolume=0\nForClosed=0\n"
                    "ShadowVolumeClipCheck=1\nUseTransparentShadow=0\nConfItemList::End\n");
    EXPECT_EQ(volume.mSVState, 0);
    for (ConfItem_cls* item : volume.mCConfList.mVpCItem) EXPECT_EQ(item->mstrUpdateTag, "VIEW3D::PROPERTY_RENDER");

    ShaderSVTriangleMesh_cls record;
    volume.FillParams(record);
    EXPECT_FLOAT_EQ(record.mShadowLength, 20.0f);
    EXPECT_FLOAT_EQ(record.mOffsetFactor, 0.0003f);
    // ForClosed 0 becomes -1 in the shader record, and 1 stays 1.
    EXPECT_EQ(record.mForClosed, -1);
    volume.mCForClosed.SetBodyFromData("1");
    volume.FillParams(record);
    EXPECT_EQ(record.mForClosed, 1);
}

// Project text reaches both services through the project reader.
class ShadowRegistry : public RegistryFixture {};

TEST_F(ShadowRegistry, ProjectTextSetsAndWritesTheBlocks)
{
    ShadowMapCtrl_cls* map = ClassProvider_cls::GetPCShadowMapCtrl();
    ShadowVolumeCtrl_cls* volume = ClassProvider_cls::GetPCShadowVolumeCtrl();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(volume, nullptr);
    ASSERT_NE(ClassProvider_cls::GetPCShadowBufferCtrl(), nullptr);
    std::wistringstream a(L"UseShadowMap=1\nBufferSizeIdx=4\nConfItemList::End\n");
    // The stream starts after the block's begin line and ends at its End line. Index 4 maps to
    // 2048.
    ClassProvider_cls::GetPCProjectReader()->ReadStrCommand(a, "ConfItemList", "Begin::ShadowMapCtrl_cls");
    EXPECT_TRUE(map->mCUseShadowMap.GetBodyBOOL());
    EXPECT_EQ(BufferSize_cls::GetBufferSizeFromIndex((int)map->mCBufferSizeIdx.GetBodyINT()), 2048);
    std::wistringstream b(L"ForClosed=1\nConfItemList::End\n");
    ClassProvider_cls::GetPCProjectReader()->ReadStrCommand(b, "ConfItemList", "Begin::ShadowVolumeCtrl");
    EXPECT_TRUE(volume->mCForClosed.GetBodyBOOL());
    const wxString project = ClassProvider_cls::GetPCProjectReader()->GetStrProject();
    EXPECT_TRUE(project.Contains("ConfItemList::Begin::ShadowMapCtrl_cls\nUseShadowMap=1\n")) << project;
    EXPECT_TRUE(project.Contains("ConfItemList::Begin::ShadowVolumeCtrl\nUseShadowVolume=0\n")) << project;
}

TEST_F(ShadowRegistry, TransparentCastersSkipByTheirOpacity)
{
    ShadowVolumeCtrl_cls& volume = *ClassProvider_cls::GetPCShadowVolumeCtrl();
    int dummy = 0;
    // A non-null address for the caster; the test itself never dereferences it.
    SceneObj_cls* object = reinterpret_cast<SceneObj_cls*>(&dummy);
    for (int s = 0; s < 300; s += 7) EXPECT_FALSE(volume.IsSkip(0.0f, s, object, 0)) << "off: never skips";
    volume.mCUseTransparentShadow.SetBodyFromData("1");
    int skippedFaint = 0, skippedDense = 0;
    for (int s = 0; s < 256; ++s) {
        EXPECT_FALSE(volume.IsSkip(1.0f, s, object, 0)) << s;
        // With a null caster and opacity 0, every sample must skip.
        EXPECT_TRUE(volume.IsSkip(0.0f, s, nullptr, s)) << s;
        skippedFaint += volume.IsSkip(0.3f, s, object, 0) ? 1 : 0;
        skippedDense += volume.IsSkip(0.7f, s, object, 0) ? 1 : 0;
    }
    // A fainter caster skips more samples, and both skip some and cast some.
    EXPECT_GT(skippedFaint, skippedDense);
    EXPECT_GT(skippedDense, 0);
    EXPECT_LT(skippedFaint, 256);
}

TEST(ShadowBuffer, StepRangesFollowTheLights)
{
    ShadowBufferCtrl_cls sb;
    const struct {
        bool volume, map;
        int lights, shadowLights, first, end;
    } cases[] = {
        {false, true, 2, 1, 0, 2},   // one of two lights casts: steps 0 and 1
        {false, true, 2, 2, 1, 3},   // both cast: steps 1 and 2
        {true, false, 2, 2, 1, 3},
        {false, false, 2, 2, 0, 1},  // shadows off: step 0 only
        {true, true, 0, 0, 0, 1},    // no lights: counts one light, none casting
        {true, false, 12, 12, 1, 13},
    };
    for (const auto& c : cases) {
        // When all lights cast, steps start at 1 and end at lights + 1. With a non-casting light
        // they start at 0, and with shadows off the range is step 0 only.
        EXPECT_EQ(sb.GetShadowBufferSampleIni(c.volume, c.map, c.lights, c.shadowLights), c.first)
            << c.lights << " " << c.shadowLights;
        EXPECT_EQ(sb.GetShadowBufferSampleNum(c.volume, c.map, c.lights, c.shadowLights), c.end)
            << c.lights << " " << c.shadowLights;
    }
    sb.SetShadowBufferStep(1, 1);
    EXPECT_TRUE(sb.IsFirstStep());
    sb.SetShadowBufferStep(2, 1);
    EXPECT_FALSE(sb.IsFirstStep());
    TimeCtrl_cls time;  // the abort request lives in the registry's clock
    // The clock is a local, so the global pointer is cleared again before it goes out of scope. A
    // forced abort makes FinishSBLoop reset mFirstStep to 0.
    GpCTimeCtrl = &time;
    time.mbForceAbort = true;
    sb.FinishSBLoop(nullptr);
    GpCTimeCtrl = nullptr;
    EXPECT_EQ(sb.mFirstStep, 0);
}
