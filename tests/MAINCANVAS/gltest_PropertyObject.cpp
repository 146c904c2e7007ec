// The object page as a person uses it: the panels of every class, the Name field, typed
// values of keyed parameters, the object drop-downs, file paths through the file dialog,
// reload, export, fonts and fog colours; screenshots under the temporary folder
// (hv_widget_shots/).
#include <wx/fontdlg.h>

#include <functional>

#include "FILEIO/clsProjectReader.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsCameraProp.h"
#include "SCENEOBJ/clsCustomGrid.h"
#include "SCENEOBJ/clsFocalBlurProp.h"
#include "SCENEOBJ/clsFogProp.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsMaterialLight.h"
#include "SCENEOBJ/clsTextObj.h"
#include "SCENEOBJ/clsTextProp.h"
#include "SCENEOBJ/clsWorld.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/DATAPANEL/clsParticlePanel.h"
#include "WIDGETCTRL/EX/clswxColourDialogEX.h"
#include "WIDGETCTRL/SCENE/clsCustomGridPanel.h"
#include "WIDGETCTRL/SCENE/clsMeshObjPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"
#include "WIDGETCTRL/SCENE/clsTextObjPanel.h"
#include "WIDGETCTRL/SCENE/clsWorldPanel.h"
#include "WIDGETCTRL/DATAPANEL/clsParticleMaterialPanel.h"
#include "PropertyFixture.h"

namespace {

class PropertyObjectTest : public PropertyTest {
protected:
    void SetUp() override
    {
        PropertyTest::SetUp();
        mpScene->AppendSceneObjCommand("World", "World");
        mpPage = mpProperty->mpCObject;
        ShowPage(PROPERTY_PAGE_OBJECT);
    }
    UndoManager_cls* Undo() { return ClassProvider_cls::GetPCUndo(); }
    wxString LastDo() { return Undo()->mCurrent > 0 ? Undo()->mVstrDo[(size_t)Undo()->mCurrent - 1] : wxString(); }
    // Every command of the undo history, joined.
    wxString AllDo()
    {
        wxString all;
        for (int i = 0; i < Undo()->mCurrent; i++) all += Undo()->mVstrDo[(size_t)i];
        return all;
    }
    MultiInputPanel_cls* Panel(const wxString& name) { return mpPage->mpCMNumPain->GetPCMNum(name); }
    // The text field of a row (or of the field of a line), as a person sees it.
    wxTextCtrl* Field(MultiInputPanel_cls* panel, int row)
    {
        if (!panel || row < 0 || row >= (int)panel->mVCInputItem.size()) return nullptr;
        wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(panel->mVCInputItem[(size_t)row].mpCWindow);
        if (field) Reveal(field);
        return field;
    }
    wxTextCtrl* NameField() { return Field(mpPage->mpCMNumName, mpPage->miRowName); }
    // The enabled control of the id in the page.
    static wxWindow* Find(wxWindow* in, int id)
    {
        wxWindow* found = nullptr;
        for (wxWindow* child : in->GetChildren()) {
            if (child->GetId() == id && child->IsEnabled() && child->IsShown()) found = child;
            if (wxWindow* deeper = Find(child, id)) found = deeper;
        }
        return found;
    }
    void Press(int id, wxWindow* in = nullptr)
    {
        wxWindow* w = Find(in ? in : mpPage, id);
        ASSERT_TRUE(w) << id;
        Reveal(w);
        mMouse.Click(w, wxPoint(w->GetSize().x / 2, w->GetSize().y / 2));
        wtest::Pump(80);
    }
    wxString Project() { return ClassProvider_cls::GetPCProjectReader()->GetStrProject(); }
    PropertyObject_cls* mpPage = nullptr;
};

TEST_F(PropertyObjectTest, EveryClassGetsItsPanelsAndTheNameRenamesOnEnter)
{
    const struct {
        const char* name;
        const char* panels;
    } cases[] = {{"Box", "Primitive"},   {"Cam", "Camera,Focal Blur,Stereogram"},
                 {"Lamp", "LightSource"}, {"Grid", "Custom Grid"},
                 {"Label", "Text"},       {"Mesh", "Mesh"},
                 {"Dots", "Dots,Exporter"}, {"World", "Fog,Render"}};
    for (const auto& c : cases) {
        Pick(c.name);
        EXPECT_EQ(Panels(mpPage), c.panels) << c.name;
        ASSERT_TRUE(NameField()) << c.name;
        EXPECT_TRUE(NameField()->IsShown()) << c.name;
        EXPECT_EQ(NameField()->GetValue(), c.name);
        wtest::SaveShot(mpProperty, wxString("property_object_") + c.name);
    }

    // Enter renames in one step; the field then shows the name the scene took.
    Pick("Box");
    Undo()->Clear();
    mMouse.TypeInto(NameField(), "Crate");
    Flush();
    EXPECT_TRUE(mpScene->GetPCFromName("Crate"));
    EXPECT_EQ(Undo()->mCurrent, 1);
    EXPECT_EQ(LastDo(), "SceneObjCtrl::Rename::Box::To::Crate\n");
    EXPECT_EQ(Link(mpPage), "SceneObjCtrl::Obj::Crate");
    EXPECT_EQ(NameField()->GetValue(), "Crate");
    // A taken name becomes a new one; a name with "::" is refused and the field shows the old.
    mMouse.TypeInto(NameField(), "Lamp");
    Flush();
    EXPECT_NE(NameField()->GetValue(), "Lamp");
    EXPECT_NE(NameField()->GetValue(), "Crate");
    EXPECT_EQ(Undo()->mCurrent, 2);
    Undo()->Undo();
    Flush();
    mMouse.TypeInto(NameField(), "A::B");
    Flush();
    EXPECT_EQ(NameField()->GetValue(), "Crate");
    EXPECT_EQ(Undo()->mCurrent, 1);
    // Typed without Enter: nothing, and the next refresh shows the name again.
    NameField()->SetFocus();
    NameField()->SelectAll();
    mMouse.Text("Other");
    mpProperty->UpdatePanels("ALL");
    EXPECT_EQ(NameField()->GetValue(), "Crate");
    EXPECT_EQ(Undo()->mCurrent, 1);
    Undo()->Undo();
    Flush();
    EXPECT_EQ(NameField()->GetValue(), "Box");

    // The header drop-down re-links the pages.
    {
        MenuKeys keys(mMouse, {WXK_DOWN, WXK_DOWN, WXK_RETURN});
        Press(ID_BTN_PROPERTY_DROPDOWN, mpPage);
        keys.Wait();
    }
    Flush();
    EXPECT_NE(Link(mpPage), "SceneObjCtrl::Obj::Box");
    EXPECT_EQ(Link(mpMaterial), Link(mpPage));

    // The focal blur's target lists every object and writes the choice as one step.
    Pick("Cam");
    auto* camera = static_cast<Camera_cls*>(mpScene->GetPCFromName("Cam"));
    camera->mpCFocalBlurProp->mCBlurFocusType.SetBodyFromData(2);
    mpProperty->UpdatePanels("ALL");
    Undo()->Clear();
    {
        MenuKeys keys(mMouse, {WXK_DOWN, WXK_RETURN});
        Press(ID_BTN_PROPERTY_DROPDOWN, Panel(_("Focal Blur")));
        keys.Wait();
    }
    wtest::Pump(100);
    EXPECT_EQ(camera->mpCFocalBlurProp->mCBlurFocusObj.GetBodySTR(), "Box");
    EXPECT_EQ(Undo()->mCurrent, 1);
    EXPECT_EQ(Link(mpPage), "SceneObjCtrl::Obj::Cam");
    wtest::SaveShot(mpProperty, "property_object_focal_target");
}

TEST_F(PropertyObjectTest, TypedValuesOfKeyedRowsBecomeKeysAtTheCurrentTime)
{
    auto* light = static_cast<LightSource_cls*>(mpScene->GetPCFromName("Lamp"));
    light->mCType.SetBodyFromData(2);  // a spot light shows its cone row
    Pick("Lamp");
    MultiInputPanel_cls* panel = Panel("LightSource");
    ASSERT_TRUE(panel);
    ParamGroup_cls* spot = light->GetPCMaterial()->GetPCParamGroup("SpotParam");
    const wxString address = "SceneObjCtrl::Obj::Lamp::" + light->GetPCMaterial()->GetStrName() + "::SpotParam::";
    wtest::SaveShot(mpProperty, "property_object_spot");

    // The shown value again: nothing; two members edited: two steps, one per member.
    Undo()->Clear();
    mMouse.TypeInto(Field(panel, light->miRowSpot + 1), "35");
    EXPECT_EQ(Undo()->mCurrent, 0);
    mMouse.TypeInto(Field(panel, light->miRowSpot + 1), "40");
    mMouse.TypeInto(Field(panel, light->miRowSpot + 2), "2");
    EXPECT_EQ(Undo()->mCurrent, 2);
    EXPECT_TRUE(Undo()->mVstrDo[0].StartsWith(address + "Ang.::")) << Undo()->mVstrDo[0];
    EXPECT_TRUE(Undo()->mVstrDo[1].StartsWith(address + "Exp.::")) << Undo()->mVstrDo[1];
    EXPECT_EQ(spot->GetStrValues(0.0, false), "40 2");
    Undo()->Undo();
    Undo()->Undo();
    Flush();
    EXPECT_EQ(spot->GetStrValues(0.0, false), "35 0");
    EXPECT_EQ(Field(panel, light->miRowSpot + 1)->GetValue(), "35");

    // Time-dependent: between keys one new key with the default kind; at a key its value. A
    // default kind the time control does not know leaves the kind to the key before.
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    Parameter_cls& angle = spot->mVCParameter[0];
    angle.mCTimeDepend.SetBodyFromData(1);
    angle.SetNewKeyCommand(10, 1.0, address + "Ang.", 1, 1.0, false);
    ASSERT_EQ(angle.mVCKey.size(), 2u);
    const struct {
        int defaultKey;
        long long type;
        double ease;
    } kinds[] = {{1, 2, 1.0}, {2, 2, 0.0}, {7, 1, 1.0}};
    for (const auto& k : kinds) {
        time->mCDefaultKey.SetBodyFromData(k.defaultKey);
        time->mCFrameCurrent.SetBodyFromData(time->mCFrameMax.GetBodyINT() / 2);
        const double t = time->GetCurrentNT(false);
        Flush();
        Undo()->Clear();
        mMouse.TypeInto(Field(panel, light->miRowSpot + 1), "50");
        ASSERT_EQ(angle.mVCKey.size(), 3u) << k.defaultKey;
        EXPECT_TRUE(AllDo().Contains(address + "Ang.::InsertKey::")) << AllDo();
        const int steps = Undo()->mCurrent;
        const int at = angle.GetKeyIndex(t);
        ASSERT_GE(at, 0);
        EXPECT_EQ(angle.mVCKey[(size_t)at].mnType, k.type) << k.defaultKey;
        EXPECT_DOUBLE_EQ(angle.mVCKey[(size_t)at].mdEaseFactor, k.ease) << k.defaultKey;
        EXPECT_DOUBLE_EQ(angle.GetValue(t), 50.0);
        // At that key now: the key's value changes, no key is added.
        mMouse.TypeInto(Field(panel, light->miRowSpot + 1), "55");
        EXPECT_EQ(angle.mVCKey.size(), 3u);
        EXPECT_TRUE(LastDo().StartsWith(address + "Ang.::Key::")) << LastDo();
        EXPECT_TRUE(LastDo().Contains("::SetValue::")) << LastDo();
        EXPECT_EQ(Undo()->mCurrent, steps + 1);
        EXPECT_DOUBLE_EQ(angle.GetValue(t), 55.0);
        while (Undo()->mCurrent > 0) Undo()->Undo();
        EXPECT_EQ(angle.mVCKey.size(), 2u);
    }
    time->mCDefaultKey.SetBodyFromData(0);
    time->mCFrameCurrent.SetBodyFromData(0);
    Flush();

    // The camera, text and world rows: each Enter keys its own parameter in one step.
    auto* camera = static_cast<Camera_cls*>(mpScene->GetPCFromName("Cam"));
    auto* text = static_cast<TextObj_cls*>(mpScene->GetPCFromName("Label"));
    auto* world = static_cast<World_cls*>(mpScene->GetPCFromName("World"));
    world->mpCFogProp->mCFogType.SetBodyFromData(1);  // fog on: its rows show
    const struct {
        const char* object;
        const char* panel;
        std::function<int(MultiInputPanel_cls*)> row;
        std::function<wxString()> keyed;
        const char* typed;
    } rows[] = {
        {"Cam", "Camera", [&](MultiInputPanel_cls*) { return camera->miRowTypeAngleV + 2; },
         [&] { return camera->mpCCameraProp->GetPCParamGroup("AngleV")->GetStrValues(0.0, false); }, "30"},
        {"Cam", "Focal Blur", [&](MultiInputPanel_cls*) { return camera->miRowSizeDistance + 2; },
         [&] { return camera->mpCFocalBlurProp->GetPCParamGroup("Distance")->GetStrValues(0.0, false); }, "7"},
        {"Label", "Text",
         [&](MultiInputPanel_cls* p) { return PanelRows_cls::GetRowOf(p, &text->mpCTextProp->mCTextScale); },
         [&] { return text->mpCTextProp->GetPCParamGroup("Scale")->GetStrValues(0.0, false); }, "3"},
        {"World", "Fog",
         [&](MultiInputPanel_cls* p) { return PanelRows_cls::GetRowOf(p, &world->mpCFogProp->mCFogDensity); },
         [&] { return world->mpCFogProp->GetPCParamGroup("Density")->GetStrValues(0.0, false); }, "0.5"},
    };
    for (const auto& r : rows) {
        Pick(r.object);
        MultiInputPanel_cls* p = Panel(_(r.panel));
        ASSERT_TRUE(p) << r.panel;
        Undo()->Clear();
        mMouse.TypeInto(Field(p, r.row(p)), r.typed);
        EXPECT_EQ(r.keyed(), r.typed) << r.panel;
        EXPECT_EQ(Undo()->mCurrent, 1) << r.panel;
        Undo()->Undo();
        EXPECT_NE(r.keyed(), r.typed) << r.panel;
    }
    wtest::SaveShot(mpProperty, "property_object_world");
}

}  // namespace
