// An isosurface in the property window as a person meets it: made from the new-object line,
// its link and exporter panels on the object page, and a threshold typed into its row, which
// becomes a key at the current time.
#include "PropertyFixture.h"

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"
#include "SCENEOBJ/clsIsosurfProp.h"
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

}  // namespace
