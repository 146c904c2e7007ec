// An isosurface in the property window as a person meets it: made from the new-object line,
// its link and exporter panels on the object page, a threshold typed into its row, which
// becomes a key at the current time, and its material page (link row, colours, shader, options).
#include "PropertyFixture.h"

#include <wx/choice.h>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"
#include "SCENEOBJ/clsIsosurfProp.h"
#include "SCENEOBJ/clsMaterial.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

namespace {

class PropertyIsosurfaceTest : public PropertyTest {
protected:
    void SetUp() override
    {
        PropertyTest::SetUp();
        mpScene->AppendSceneObjCommand("Isosurface", "Iso");
        mpIso = static_cast<Isosurface_cls*>(mpScene->GetPCFromName("Iso"));
        Flush();
    }
    static bool Shown(MultiInputPanel_cls* p, int row)
    {
        if (!p || row < 0 || row >= (int)p->mVCInputItem.size()) return false;
        InputItem_cls& item = p->mVCInputItem[(size_t)row];
        wxWindow* w = item.mpCWindow ? item.mpCWindow : (wxWindow*)item.mpCLabel;
        if (!w && !item.mVpCWindow.empty()) w = item.mVpCWindow[0];
        return w && w->IsShown();
    }
    Isosurface_cls* mpIso = nullptr;
};

TEST_F(PropertyIsosurfaceTest, LinkAndExporterPanelsAndATypedThreshold)
{
    ASSERT_NE(mpIso, nullptr);
    Pick("Iso");
    ShowPage(PROPERTY_PAGE_OBJECT);
    EXPECT_EQ(Panels(mpProperty->mpCObject), "Iso,Exporter");
    wtest::SaveShot(mpProperty, "property_isosurface_object");

    MultiInputPanel_cls* panel = mpProperty->mpCObject->mpCMNumPain->GetPCMNum("Iso");
    ASSERT_TRUE(panel);
    auto* field = dynamic_cast<wxTextCtrl*>(panel->mVCInputItem[(size_t)mpIso->mRowThreshold].mpCWindow);
    ASSERT_TRUE(field);
    Reveal(field);
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    undo->Clear();
    mMouse.TypeInto(field, "0.3");
    EXPECT_EQ(undo->mCurrent, 1);
    ParamGroup_cls* threshold = mpIso->mpCProp->GetPCParamGroup("Threshold");
    EXPECT_EQ(threshold->GetStrValues(0.0, false), "0.3");
    EXPECT_FLOAT_EQ(mpIso->GetLevel(), 0.3f);
}

TEST_F(PropertyIsosurfaceTest, MaterialPageHasLinkColoursShaderAndOptions)
{
    ASSERT_NE(mpIso, nullptr);
    Material_cls* material = mpIso->GetPCMaterial();
    ASSERT_TRUE(material);
    Pick("Iso");
    ShowPage(PROPERTY_PAGE_MATERIAL);
    EXPECT_EQ(Panels(mpMaterial), "Coloring,Shader,Option");
    MultiInputPanel_cls* link = mpMaterial->mpCMNumLink;
    EXPECT_TRUE(Shown(link, mpMaterial->miRowLink));
    EXPECT_EQ(link->mVCInputItem[(size_t)mpMaterial->miRowLink].mpCConfItem, &material->mCLink);
    MultiInputPanel_cls* colouring = mpMaterial->mpCMNumPain->GetPCMNum("Coloring");
    ASSERT_TRUE(colouring);
    EXPECT_FALSE(Shown(colouring, mpMaterial->miRowStrength));
    EXPECT_TRUE(Shown(colouring, mpMaterial->miRowAlphaShine));
    wtest::SaveShot(mpProperty, "property_isosurface_material");

    // The shader type offers the cross section, which shows the linked-volume rows.
    MultiInputPanel_cls* shader = mpMaterial->mpCMNumPain->GetPCMNum("Shader");
    ASSERT_TRUE(shader);
    auto* type = dynamic_cast<wxChoice*>(shader->GetPCInputItem(&material->mCShaderType)->mpCWindow);
    ASSERT_TRUE(type);
    ASSERT_EQ(type->GetCount(), 7u);
    EXPECT_EQ(type->GetString(6), "Cross Section");
    EXPECT_FALSE(Shown(shader, mpMaterial->miRowVolumeBox));
    Reveal(type);
    ClassProvider_cls::GetPCUndo()->Clear();
    ASSERT_EQ(type->GetSelection(), 2);
    mMouse.Choose(type, 4);
    Flush();
    EXPECT_EQ(material->mCShaderType.GetBodyINT(), 6);
    EXPECT_TRUE(Shown(shader, mpMaterial->miRowVolumeBox));
    EXPECT_TRUE(Shown(shader, mpMaterial->miRowIgnoreAlpha));
    wtest::SaveShot(mpProperty, "property_isosurface_cross_section");
    // Each step of the choice is undoable; undone, the material is Phong again.
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    EXPECT_GE(undo->mCurrent, 1);
    while (undo->mCurrent > 0) undo->Undo();
    EXPECT_EQ(material->mCShaderType.GetBodyINT(), 2);
}

}  // namespace
