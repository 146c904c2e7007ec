// The world object: its fog and render attributes, the fog code and colours, and its settings
// travelling with it through text, renames, deletion and duplication.
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsFogProp.h"
#include "SCENEOBJ/clsRenderProp.h"
#include "SCENEOBJ/clsWorld.h"
#include "SceneFixture.h"

namespace {

// Tests a world object added to the fixture's scene: its draw order, its fog and render attribute
// lists and their tags, the fog code built from three fog items, the colours read from parameter
// groups, and the two-way copy between items and groups. Most settings arrive as text passed to
// Read, so the tests also check that each list tag follows the world's name through serialising,
// renaming, saving and reloading, deleting with undo, and duplicating. SetFog writes fog type 3
// and density 0.5 through the named world's fog block, and the blocks with the lists' first,
// shorter tags are still accepted.
class WorldTest : public SceneFixture {
protected:
    World_cls* AddWorld(const char* name) { return static_cast<World_cls*>(Add("World_cls", name)); }
    // Fog type 3 and density 0.5 on the named world, through its fog's list block.
    void SetFog(const wxString& world)
    {
        // The tag has the form SceneObj::<world>::FogProp, as the attribute test shows, so a
        // renamed or duplicated world needs its own name here.
        Read("ConfItemList::Begin::SceneObj::" + world + "::FogProp\nFogType=3\nFogDensity=0.5\nConfItemList::End\n");
    }
};

TEST_F(WorldTest, AttributesAndFogCode)
{
    World_cls* world = AddWorld("World");
    EXPECT_EQ(world->mDrawOrder, 3);
    EXPECT_EQ(wxJoin(world->GetAstrAttribList(), ','), "FogProp,RenderProp");
    // The lists are tagged under the object's name; this is what lets a text block reach one world
    // and no other.
    EXPECT_EQ(world->mpCFogProp->mCConfList.mstrTag, "SceneObj::World::FogProp");
    EXPECT_EQ(world->mpCRenderProp->mCConfList.mstrTag, "SceneObj::World::RenderProp");

    struct {
        const char* type;
        const char* distance;
        const char* overwrite;
        int code;
    } cases[] = {{"3", "1", "1", 113}, {"1", "0", "0", 1}, {"0", "1", "0", 10}, {"2", "0", "1", 102}};
    for (const auto& c : cases) {
        world->mpCFogProp->mCFogType.SetBodyFromData(c.type);
        world->mpCFogProp->mCFogDistance.SetBodyFromData(c.distance);
        world->mpCFogProp->mCFogOverwriteObj.SetBodyFromData(c.overwrite);
        EXPECT_EQ(world->GetFogCode(), c.code);
    }

    // Colours come from the groups, with alpha 1.
    world->mpCFogProp->GetPCParamGroup("FogColor")->SetInitValue(0.25, 0.5, 0.75, 0);
    // The array starts at zero, so alpha 1 can only have been written by the getter.
    float rgba[4] = {0, 0, 0, 0};
    world->GetFogColor(rgba);
    EXPECT_FLOAT_EQ(rgba[0], 0.25f);
    EXPECT_FLOAT_EQ(rgba[2], 0.75f);
    EXPECT_FLOAT_EQ(rgba[3], 1.0f);
    // The same array is reused: green was 0.5 after the fog call, so 0 here shows GetObjColor
    // wrote it.
    world->GetObjColor(rgba);
    EXPECT_FLOAT_EQ(rgba[1], 0.0f);
    EXPECT_FLOAT_EQ(rgba[3], 1.0f);

    // The panel mirrors: items into keys and keys into items.
    world->mpCFogProp->mCFogDensity.SetBodyFromData("0.25");
    // SyncPropWorld copies item bodies into the groups, and SetPropInfo below copies group values
    // back into the items, so each direction needs its own call.
    world->SyncPropWorld();
    EXPECT_EQ(world->mpCFogProp->GetPCParamGroup("Density")->GetStrValues(0, false), "0.25");
    world->mpCRenderProp->GetPCParamGroup("Ensemble")->SetInitValue(2, 0, 0, 0);
    world->SetPropInfo();
    EXPECT_EQ(world->mpCRenderProp->mCEnsembleSampleFactor.GetBodySTR(), "2");
}

TEST_F(WorldTest, BlockHoldsTheFogTwiceAndReadsBack)
{
    World_cls* world = AddWorld("World");
    SetFog("World");
    wxString block;
    world->SerializePropertiesOnly(block);
    EXPECT_EQ(block.Freq('\n') > 0, true);
    // The fog block should appear twice: once plainly, then again after its New::Modifier line,
    // with the plain copy first and not at the start of the block.
    const int first = block.Find("ReadAttribute::FogProp_cls::FogProp::Begin");
    const int announce = block.Find("New::Modifier::FogProp_cls::FogProp\nReadAttribute::FogProp_cls::FogProp::Begin");
    EXPECT_GT(first, 0);
    EXPECT_GT(announce, first);
    EXPECT_TRUE(block.Contains("New::Modifier::RenderProp_cls::RenderProp\n"));

    // The world is deleted and made again under the same name, so only the replayed block can
    // bring back fog type 3 and density 0.5.
    Read("SceneObjCtrl::Delete::World\nSceneObjCtrl::New::World_cls::ANY::World\n" + block + "\n");
    // The old pointer refers to the deleted object, so the new world is fetched by name.
    world = static_cast<World_cls*>(Obj("World"));
    EXPECT_EQ(world->GetFogType(), 3);
    EXPECT_EQ(world->mpCFogProp->mCFogDensity.GetBodySTR(), "0.5");
}

TEST_F(WorldTest, RenamedWorldKeepsItsSettingsThroughSaveDeleteAndDuplicate)
{
    AddWorld("World");
    // The rename comes before SetFog, so the fog block must already use the new name.
    Read("SceneObjCtrl::Rename::World::To::Sky\n");
    SetFog("Sky");
    Obj("Sky")->GetPCParamGroup("RenderProp", "Ensemble")->SetInitValue(3, 0, 0, 0);
    auto fogOf = [this](const char* name) { return static_cast<World_cls*>(Obj(name))->GetFogType(); };
    ASSERT_EQ(fogOf("Sky"), 3);

    // Save and load.
    const wxString text = SceneText();
    Scene()->Clear();
    Read(text);
    EXPECT_EQ(fogOf("Sky"), 3);
    EXPECT_EQ(Obj("Sky")->GetPCParamGroup("RenderProp", "Ensemble")->GetStrValues(0, false), "3");

    // Delete and undo; duplicate.
    Scene()->Select("Sky", false, false, false);
    Scene()->DeleteItemsCommand();
    EXPECT_EQ(Obj("Sky"), nullptr);
    Undo()->Undo();
    EXPECT_EQ(fogOf("Sky"), 3);
    Scene()->Select("Sky", false, false, false);
    Scene()->DuplicateObjectCommand();
    // The duplicate is named with the .001 suffix and carries both the fog type and the ensemble
    // value.
    EXPECT_EQ(fogOf("Sky.001"), 3);
    EXPECT_EQ(Obj("Sky.001")->GetPCParamGroup("RenderProp", "Ensemble")->GetStrValues(0, false), "3");

    // A command made for one world stays with it.
    SetFog("Sky.001");
    // Both worlds have type 3 at this point; only Sky changing to 1 shows the duplicate's lists
    // carry its own name, not its source's.
    Read("ConfItemList::Begin::SceneObj::Sky::FogProp\nFogType=1\nConfItemList::End\n");
    EXPECT_EQ(fogOf("Sky"), 1);
    EXPECT_EQ(fogOf("Sky.001"), 3);
}

TEST_F(WorldTest, BlocksUnderTheAttributesFirstTagsAreStillRead)
{
    // A world block as written while the fog still carried its first tag.
    Read("SceneObjCtrl::New::World_cls::ANY::Old\n"
         "SceneObjCtrl::ReadProperties::Old\n"
         "ReadAttribute::FogProp_cls::FogProp::Begin\n"
         "ConfItemList::Begin::FogProp\nFogType=2\nFogEnd=40\nConfItemList::End\n"
         "ReadParamGroup::Density\nConfItemList::Begin::Density\nConfItemList::End\nReadParamGroup::End\n"
         "ReadAttribute::End\n"
         "New::Modifier::RenderProp_cls::RenderProp\n"
         "ReadAttribute::RenderProp_cls::RenderProp::Begin\n"
         "ConfItemList::Begin::RenderProp\nEnsembleSampleFactor=4\nConfItemList::End\n"
         "ReadAttribute::End\n"
         "ReadProperties::End\n");
    // The lists were tagged only FogProp and RenderProp, with no SceneObj::Old prefix, yet they
    // still reach the world read inside its ReadProperties block.
    World_cls* world = static_cast<World_cls*>(Obj("Old"));
    EXPECT_EQ(world->GetFogType(), 2);
    EXPECT_EQ(world->mpCFogProp->mCFogEnd.GetBodySTR(), "40");
    EXPECT_EQ(world->mpCRenderProp->mCEnsembleSampleFactor.GetBodySTR(), "4");
}

}  // namespace
