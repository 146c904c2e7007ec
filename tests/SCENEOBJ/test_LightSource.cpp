// The light's material and its soft-shadow sample offsets.
#include <cmath>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsMaterialLight.h"
#include "SceneFixture.h"

namespace {

class LightTest : public SceneFixture {
protected:
    // Light creates the light by reading the same creation line a scene file uses,
    // "SceneObjCtrl::New::LightSource_cls::<type>::<name>", and then looks it up by name.
    LightSource_cls* Light(const char* type, const char* name)
    {
        Read(wxString("SceneObjCtrl::New::LightSource_cls::") + type + "::" + name + "\n");
        return static_cast<LightSource_cls*>(Obj(name));
    }
};

}  // namespace

TEST_F(LightTest, EachLightOwnsItsLightMaterial)
{
    LightSource_cls* lamp = Light("PointLight", "Lamp");
    ASSERT_NE(lamp, nullptr);
    ASSERT_EQ(lamp->mLpCAttribute.size(), 1u);
    // The light's only attribute is the material object that GetPCMaterial returns.
    EXPECT_EQ(lamp->mLpCAttribute.front(), lamp->GetPCMaterial());
    EXPECT_EQ(lamp->GetPCMaterial()->GetStrAttributeName(), "MaterialLight_cls");
    wxString block;
    lamp->SerializeMaterial(block);
    EXPECT_TRUE(block.StartsWith("ReadMaterial::Begin")) << block;
    EXPECT_TRUE(block.Contains("SpotParam")) << block;
}

TEST_F(LightTest, SoftShadowOffsetsComeFromTheHaltonPointsScaledBySoftSize)
{
    LightSource_cls* sun = Light("ParallelLight", "Sun");
    LightSource_cls* lamp = Light("PointLight", "Lamp");
    sun->mCSoftSize.SetBodyFromData(2.0);
    lamp->mCSoftSize.SetBodyFromData(2.0);
    float x, y, z;
    lamp->GetHalton(x, y, z, 0);  // the first point is (1/7, 1/3, 1/5)
    // Each offset is (h - 0.5) · SoftSize. With SoftSize 2, the first x is (1/7 - 0.5) · 2 ≈
    // -0.714.
    EXPECT_NEAR(x, (1.0 / 7 - 0.5) * 2, 1e-6);
    EXPECT_NEAR(y, (1.0 / 3 - 0.5) * 2, 1e-6);
    EXPECT_NEAR(z, (1.0 / 5 - 0.5) * 2, 1e-6);
    float x2, y2, z2;
    // Index 256 repeats the x and z of index 0. The y values are not compared.
    lamp->GetHalton(x2, y2, z2, 256);
    EXPECT_EQ(x, x2);
    EXPECT_EQ(z, z2);
    for (int s = 0; s < 256; ++s) {
        sun->GetHalton(x, y, z, s);  // a parallel light's size is capped at 0.5
        // The parallel light's 2.0 is capped at 0.5, so its offsets stay within 0.5 · 0.5 = 0.25.
        EXPECT_LE(std::fabs(x), 0.25f);
        EXPECT_LE(std::fabs(y), 0.25f);
        EXPECT_LE(std::fabs(z), 0.25f);
        lamp->GetHalton(x, y, z, s);
        // The point light keeps its size of 2.0, so its offsets reach at most 0.5 · 2 = 1.
        EXPECT_LE(std::fabs(x), 1.0f);
    }
    lamp->mCSoftSize.SetBodyFromData(0.0);
    lamp->GetHalton(x, y, z, 7);
    // A soft size of 0 collapses every offset to zero.
    EXPECT_EQ(x + y + z, 0.0f);
}

// A light's block carries its material twice, first as its class section, then announced
// among the attributes; reading applies both in turn, so the later copy has the last word.
TEST_F(LightTest, BothCopiesOfTheMaterialAreReadInTurn)
{
    LightSource_cls* lamp = Light("SpotLight", "Lamp");
    ParamGroup_cls* spot = lamp->GetPCMaterial()->GetPCParamGroup("SpotParam");
    ASSERT_NE(spot, nullptr);
    auto angle = [&] { return spot->GetVInterpolatedValue(0.0, false, nullptr, false)[0]; };
    spot->SetInitValue(20.0, 2.0, 0.0, 0.0);
    wxString block;
    lamp->SerializePropertiesOnly(block);
    const int section = block.Find("ReadMaterial::Begin");
    // The second copy is announced as a modifier attribute named Property. It has to appear after
    // the ReadMaterial section.
    const int copy = block.Find("New::Modifier::MaterialLight_cls::Property\nReadAttribute::MaterialLight_cls::Property::Begin\n");
    ASSERT_NE(section, wxNOT_FOUND);
    ASSERT_GT(copy, section);
    // Both copies come before the Position group.
    EXPECT_LT(copy, block.Find("ReadParamGroup::Position")) << block;

    // Setting 5 before reading means the read has to restore the serialized 20 for the check to
    // pass.
    spot->SetInitValue(5.0, 2.0, 0.0, 0.0);
    Read(block + "\n");
    EXPECT_EQ(angle(), 20.0);

    // The second copy says 30: it is read after the first.
    wxString later = block.Mid(copy);
    const int value = later.Find("::20::");
    ASSERT_NE(value, wxNOT_FOUND) << later;
    // Adding 6 skips the six characters of "::20::", so only the second copy's angle becomes 30.
    later = later.Left(value) + "::30::" + later.Mid(value + 6);
    // The text before the second copy is left intact, so the first copy still says 20. Ending at
    // 30 shows the later copy was applied last.
    Read(block.Left(copy) + later + "\n");
    EXPECT_EQ(angle(), 30.0);
}
