// The custom grid: its settings, material and label texts, and its material options kept
// through a rename, a save and a load.
#include <sstream>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsCustomGrid.h"
#include "SCENEOBJ/clsMaterialCustomGrid.h"
#include "SceneFixture.h"

namespace {

class GridTest : public SceneFixture {
protected:
    // The cast relies on Add having created a CustomGrid_cls for that class name.
    CustomGrid_cls* Grid(const wxString& name = "Grid")
    {
        return static_cast<CustomGrid_cls*>(Add("CustomGrid_cls", name));
    }
};

}  // namespace

TEST_F(GridTest, NewGridWritesItsTwelveSettingsFirstAndOneMaterialBlock)
{
    CustomGrid_cls* g = Grid();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->mDrawOrder, 1);
    wxString list;
    // Qualifying the call selects the ConfListContainer_cls version, so only the settings list is
    // written and not the whole object block.
    g->ConfListContainer_cls::Serialize(list);
    EXPECT_TRUE(list.StartsWith("ConfItemList::Begin::SceneObj::Grid\nGridType=0\nGridMin=-1\nGridMax=1\nGridNum=20\n"
                                "GridLineWidth=1\nGridAxis=0\nGridCoord=0\nScale3D=0\nTextFontDesc=Arial 24\n"
                                "GridTextScale=0.2\nXRay=0\nDepthTest=1\nVisible=1\n"))
        << list;
    EXPECT_EQ(g->mpCMaterial->mCEmit.GetBodySTR(), "1 1 1");
    EXPECT_EQ(g->mpCMaterial->mCAlphaFactor.GetBodySTR(), "1");
    wxString text = SceneText();
    // Replace returns the number of matches, so this asserts that the scene text holds exactly one
    // material block.
    EXPECT_EQ(text.Replace("ReadMaterial::Begin", "", true), 1u);
    std::wistringstream none(L"");
    // A line that is not part of a material block is rejected, even when the stream is empty.
    EXPECT_FALSE(g->ReadStrLineMaterial(none, "GridType=3", ""));
}

TEST_F(GridTest, LabelTextsOfThePlanarKinds)
{
    CustomGrid_cls* g = Grid();
    g->mCGridAxis.SetBodyFromData(1);
    EXPECT_EQ(g->GetStrLabelText(), "-X\n+X\n-Y\n+Y\n");
    g->mCGridCoord.SetBodyFromData(1);
    // Switching on GridCoord appends the four corner coordinates after the axis labels.
    EXPECT_EQ(g->GetStrLabelText(), "-X\n+X\n-Y\n+Y\n(-1, -1, 0)\n(+1, -1, 0)\n(-1, +1, 0)\n(+1, +1, 0)\n");
    g->mCGridAxis.SetBodyFromData(0);
    g->mCGridType.SetBodyFromData(1);
    g->mCGridMin.SetBodyFromData(0.0);
    g->mCGridMax.SetBodyFromData(2.0);
    // Grid type 1 spans min 0 to max 2 in x and z while y stays at 0, so the corners become (+0,
    // 0, +0) through (+2, 0, +2).
    EXPECT_EQ(g->GetStrLabelText(), "(+0, 0, +0)\n(+2, 0, +0)\n(+0, 0, +2)\n(+2, 0, +2)\n");
    // Types 3, 6 and 9 and the out-of-range -1 all produce no label text.
    for (int k : {3, 6, 9, -1}) {
        g->mCGridType.SetBodyFromData(k);
        EXPECT_EQ(g->GetStrLabelText(), "") << k;
    }
}

TEST_F(GridTest, RenamedGridKeepsItsMaterialOptionsThroughSaveAndLoad)
{
    Grid("Grid");
    // The grid is renamed before any edit, so the material options have to follow the new name
    // through saving and loading.
    Scene()->RenameCommand("Grid", "Floor");
    auto* g = static_cast<CustomGrid_cls*>(Obj("Floor"));
    ASSERT_NE(g, nullptr);
    g->mpCMaterial->mCAdditive.SetBodyFromData(1);
    g->mpCMaterial->GetPCParamGroup("Emission")->SetInitValue(0.5, 0.25, 1.0, 0.0);
    const wxString text = SceneText();
    Scene()->Clear();
    Read(text);
    auto* again = static_cast<CustomGrid_cls*>(Obj("Floor"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->mpCMaterial->mCAdditive.GetBodyBOOL());
    again->SetMaterialInfo();
    EXPECT_EQ(again->mpCMaterial->mCEmit.GetBodySTR(), "0.5 0.25 1");
    // After loading, saving again must reproduce the exact text.
    EXPECT_EQ(SceneText(), text);
}
