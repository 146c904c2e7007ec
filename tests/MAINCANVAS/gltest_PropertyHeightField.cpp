// A height field in the property window as a person meets it: made from the new-object line,
// its panel on the object page, a chosen file written into "Path=" as one undoable step, its
// interpolation panel on the format page, and the texture section of the material page, whose
// mapping row stays hidden and whose offset and interpolation lines show only with a texture.
#include "PropertyFixture.h"

#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"
#include "SCENEOBJ/clsMaterial.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/DATAPANEL/clsHeightFieldPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

namespace {

class PropertyHeightFieldTest : public PropertyTest {
protected:
    void SetUp() override
    {
        PropertyTest::SetUp();
        mpScene->AppendSceneObjCommand("HeightField", "HF");
        mpHF = static_cast<HeightField_cls*>(mpScene->GetPCFromName("HF"));
        Flush();
    }
    bool Shown(int row)
    {
        MultiInputPanel_cls* p = mpMaterial->mpCMNumPain ? mpMaterial->mpCMNumPain->GetPCMNum("Texture") : nullptr;
        if (!p || row < 0 || row >= (int)p->mVCInputItem.size()) return false;
        InputItem_cls& item = p->mVCInputItem[(size_t)row];
        wxWindow* w = item.mpCWindow ? item.mpCWindow : (wxWindow*)item.mpCLabel;
        if (!w && !item.mVpCWindow.empty()) w = item.mVpCWindow[0];
        return w && w->IsShown();
    }
    HeightField_cls* mpHF = nullptr;
};

TEST_F(PropertyHeightFieldTest, PanelsPathAndTextureRows)
{
    ASSERT_NE(mpHF, nullptr);
    Pick("HF");
    ShowPage(PROPERTY_PAGE_OBJECT);
    EXPECT_EQ(Panels(mpProperty->mpCObject), "HF");
    wtest::SaveShot(mpProperty, "property_heightfield_object");

    // A chosen file goes into "Path=" as one undoable edit.
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    undo->Clear();
    MultiInputPanel_cls* panel = mpProperty->mpCObject->mpCMNumPain->GetPCMNum("HF");
    const wxString path = mDir.Write("height.png", "x");
    HeightFieldPanel_cls::SetPathGUI(*mpHF, panel, path);
    EXPECT_EQ(mpHF->mCPath.GetBodySTR(), path);
    EXPECT_EQ(undo->mCurrent, 1);
    // Another object's panel has no "Path=" row: nothing happens.
    HeightFieldPanel_cls::SetPathGUI(*mpHF, mpProperty->mpCObject->mpCMNumName, "elsewhere.png");
    EXPECT_EQ(mpHF->mCPath.GetBodySTR(), path);
    // The path button's dialog offers the picture types; cancelled, nothing changes.
    {
        FileDialogAnswer answer(mMouse, "");
        wxWindow* button = Find(mpProperty->mpCObject, ID_BTN_HEIGHTFIELD_PATH);
        ASSERT_TRUE(button);
        Reveal(button);
        mMouse.Click(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
        wtest::Pump(200);
        EXPECT_TRUE(answer.shown);
        EXPECT_TRUE(answer.wildcard.StartsWith("image (*.png")) << answer.wildcard;
    }
    EXPECT_EQ(mpHF->mCPath.GetBodySTR(), path);
    EXPECT_EQ(undo->mCurrent, 1);

    ShowPage(PROPERTY_PAGE_FORMAT);
    EXPECT_EQ(Panels(mpFormat), "Interpolate");

    ShowPage(PROPERTY_PAGE_MATERIAL);
    EXPECT_EQ(Panels(mpMaterial), "Coloring,Texture,Shader,ColorCurve,Option");
    wtest::SaveShot(mpProperty, "property_heightfield_material");
    Material_cls& m = *mpHF->mpCMaterial;
    EXPECT_FALSE(Shown(m.mIndexPanelOffset));
    EXPECT_FALSE(Shown(m.mIndexPanelMapping));
    EXPECT_FALSE(Shown(m.mIndexPanelInterpolate));
    m.mCTexturePath.SetBodyFromData("texture.png");
    ClassProvider_cls::UpdatePanels("ALL");
    Flush();
    EXPECT_TRUE(Shown(m.mIndexPanelOffset));
    EXPECT_FALSE(Shown(m.mIndexPanelMapping));
    EXPECT_TRUE(Shown(m.mIndexPanelInterpolate));
}

}  // namespace
