// Keys typed into the fields of the main window's panels are text, never shortcuts: decimals,
// minus signs and expressions typed with real keys into the 3D view's numeric pane, into every
// generated input panel hosted in the property panel, into the play strip's spin control and
// into the outliner's rename box, each value read back from what it edits.
#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "APP/ProgramWindowFixture.h"
#include "FILEIO/clsProjectReader.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsGLNumericalPanel.h"
#include "GLCANVAS/clsView3D.h"
#include "MAINCANVAS/clsOutliner.h"
#include "MAINCANVAS/clsOutlinerMain.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsCustomGrid.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsMaterialCustomGrid.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsTextObj.h"
#include "SCENEOBJ/clsWorld.h"
#include "SIMDATA/clsParticleFormat.h"
#include "SIMDATA/clsStreamlineFormat.h"
#include "SIMDATA/clsVolumeFormat.h"
#include "TIME/clsTimeCtrl.h"
#include "TIMELINE/clsPlayCtrl.h"
#include "TIMELINE/clsTimeline.h"
#include "WIDGETCTRL/DATAPANEL/clsDataFormatPanel.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/FORMAT/clsParticleFormatPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/PROPERTY/clsMaterialCustomGridPanel.h"
#include "WIDGETCTRL/PROPERTY/clsMaterialTexturePanel.h"
#include "WIDGETCTRL/SCENE/clsCameraPanel.h"
#include "WIDGETCTRL/SCENE/clsCustomGridPanel.h"
#include "WIDGETCTRL/SCENE/clsLightSourcePanel.h"
#include "WIDGETCTRL/SCENE/clsMeshObjPanel.h"
#include "WIDGETCTRL/SCENE/clsPrimitivePanel.h"
#include "WIDGETCTRL/SCENE/clsSceneObjPanel.h"
#include "WIDGETCTRL/SCENE/clsTextObjPanel.h"
#include "WIDGETCTRL/SCENE/clsWorldPanel.h"
#include "WIDGETCTRL/WidgetTestUtil.h"
#include "clsFrameMain.h"
#include "clsMain.h"
#include "support/TestUtil.h"

namespace {

class TypingInFields : public ProgramWindowFixture {
protected:
    template <class T>
    T* Panel(const char* name)
    {
        return dynamic_cast<T*>(wxWindow::FindWindowByName(name, mpFrame));
    }
    void Read(const wxString& text)
    {
        const wxScopedCharBuffer bytes = text.utf8_str();
        unsigned char* buf = new unsigned char[bytes.length() + 1];  // the reader frees it
        std::memcpy(buf, bytes.data(), bytes.length() + 1);
        ClassProvider_cls::GetPCProjectReader()->ReadProject(buf, false);
        wtest::Pump(60);
    }
    // Clicks into the field, empties it with the keyboard and types the text key by key,
    // then Return.
    void Type(wxTextCtrl* field, const char* text)
    {
        mMouse.Click(field, wxPoint(field->GetClientSize().x / 2, field->GetClientSize().y / 2));
        ASSERT_EQ(wxWindow::FindFocus(), field) << text;
        mMouse.Char(WXK_END);
        for (size_t i = field->GetValue().length(); i > 0; --i) mMouse.Char(WXK_BACK);
        TypeKeys(text);
        mMouse.Char(WXK_RETURN);
        wtest::Pump(80);
    }
    // Key by key; "*" and "+" from the keypad, which needs no Shift whatever the layout.
    void TypeKeys(const char* text)
    {
        for (const char* c = text; *c; ++c)
            mMouse.Char(*c == '*' ? (int)WXK_NUMPAD_MULTIPLY : *c == '+' ? (int)WXK_NUMPAD_ADD : (int)(unsigned char)*c);
    }
};

// The text field of a row bound to the item (the k-th of an array row).
wxTextCtrl* FieldOf(MultiInputPanel_cls* panel, const ConfItem_cls& item, size_t k = 0)
{
    for (InputItem_cls& row : panel->mVCInputItem) {
        if (row.mpCConfItem != &item) continue;
        wxWindow* w = row.mVpCWindow.empty() ? row.mpCWindow : (k < row.mVpCWindow.size() ? row.mVpCWindow[k] : nullptr);
        return dynamic_cast<wxTextCtrl*>(w);
    }
    return nullptr;
}

double ValueOf(const ConfItem_cls& item, size_t k)
{
    ConfItem_cls& it = const_cast<ConfItem_cls&>(item);
    switch (it.mType) {
    case CONFITEM_FLOATARRAY: {
        const std::vector<float> v = it.GetBodyFLOATARRAY();
        return k < v.size() ? v[k] : -12345;
    }
    case CONFITEM_INTARRAY: {
        const std::vector<int> v = it.GetBodyINTARRAY();
        return k < v.size() ? v[k] : -12345;
    }
    case CONFITEM_INT:
        return (double)it.GetBodyINT();
    default:
        return it.GetBodyDOUBLE();
    }
}

}  // namespace

// The numeric pane of the 3D view: "." is "Pivot to origin" and "-" is "Zoom Minus" in a 3D
// view, yet typed into its fields they are a decimal point and a minus sign.
TEST_F(TypingInFields, TheNumericPaneTakesDecimalsMinusSignsAndExpressions)
{
    View3D_cls* view = Panel<View3D_cls>("VIEW3D");
    ASSERT_NE(view, nullptr);
    GLNumericalPanel_cls* pane = view->mpCGLNumericalPanel;
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->IsShownOnScreen());
    MultiInputPanel_cls* rows = pane->mpCMNumView;

    wxTextCtrl* pivotX = FieldOf(rows, view->mCPivotPos, 0);
    ASSERT_NE(pivotX, nullptr);
    Type(pivotX, "-1.5");
    EXPECT_FLOAT_EQ((float)ValueOf(view->mCPivotPos, 0), -1.5f);
    const std::vector<float> viewPos = view->mCViewPos.GetBodyFLOATARRAY();

    wxTextCtrl* angle = FieldOf(rows, view->mCViewAngleL);
    ASSERT_NE(angle, nullptr);
    Type(angle, "2.5");
    EXPECT_DOUBLE_EQ(view->mCViewAngleL.GetBodyDOUBLE(), 2.5);
    EXPECT_EQ(angle->GetValue(), "2.5");
    // Neither the point nor the minus moved the pivot or zoomed the view.
    EXPECT_FLOAT_EQ((float)ValueOf(view->mCPivotPos, 0), -1.5f);
    Type(angle, "2*3");
    EXPECT_DOUBLE_EQ(view->mCViewAngleL.GetBodyDOUBLE(), 6.0);

    // A number of seven characters shows whole in the pane's narrow columns.
    wxTextCtrl* pivotY = FieldOf(rows, view->mCPivotPos, 1);
    ASSERT_NE(pivotY, nullptr);
    Type(pivotY, "-111.25");
    EXPECT_FLOAT_EQ((float)ValueOf(view->mCPivotPos, 1), -111.25f);
    EXPECT_EQ(pivotY->GetValue(), "-111.25");
    // The text, the field's padding of 2 pixels and its border of 1 on each side.
    EXPECT_LE(pivotY->GetTextExtent("-111.25").x + 6, pivotY->GetSize().x);

    wxTextCtrl* lineWidth = FieldOf(pane->mpCMNumDisplay, view->mCLineWidth);
    ASSERT_NE(lineWidth, nullptr);
    Type(lineWidth, "3");
    EXPECT_EQ(view->mCLineWidth.GetBodyINT(), 3);
    EXPECT_EQ(view->mCViewPos.GetBodyFLOATARRAY(), viewPos);
    wtest::SaveShot(view, "typing_numeric_pane");

    // With the focus back on the canvas, the same key is the shortcut again.
    view->mpCGLCanvas->SetFocus();
    wtest::Pump(60);
    mMouse.Char('.');
    wtest::Pump(100);
    EXPECT_FLOAT_EQ((float)ValueOf(view->mCPivotPos, 0), 0.0f);
}

// Every generated input panel, hosted in the property panel of the main window: into each shown
// number field of each panel go a negative decimal and an expression, as far as the row's
// limits take them, and each value is read back from the item the row edits.
TEST_F(TypingInFields, EveryGeneratedPanelTakesTypedNumbers)
{
    wxPanelEX* property = Panel<wxPanelEX>("PROPERTY");
    ASSERT_NE(property, nullptr);
    Read("SceneObjCtrl::New::MeshObj_cls::ANY::Mesh\n"
         "SceneObjCtrl::New::LightSource_cls::SpotLight::Spot\n"
         "SceneObjCtrl::New::CustomGrid_cls::ANY::Grid\n"
         "SceneObjCtrl::New::TextObj_cls::ANY::Label\n");
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    auto object = [scene](const char* name) { return scene->GetPCFromName(name); };
    auto* mesh = static_cast<MeshObj_cls*>(object("Mesh"));
    auto* light = static_cast<LightSource_cls*>(object("Spot"));
    auto* camera = static_cast<Camera_cls*>(object("Camera"));
    auto* grid = static_cast<CustomGrid_cls*>(object("Grid"));
    auto* box = static_cast<Primitive_cls*>(object("Box"));
    auto* text = static_cast<TextObj_cls*>(object("Label"));
    auto* world = static_cast<World_cls*>(object("World"));
    for (SceneObj_cls* o : std::initializer_list<SceneObj_cls*>{mesh, light, camera, grid, box, text, world}) ASSERT_NE(o, nullptr);
    StreamlineFormat_cls stream(nullptr, "Stream");
    VolumeFormat_cls volume(nullptr, "Volume");
    ParticleFormat_cls particles(nullptr, "Particles");
    ConfItemSTR_cls unused;
    int pathRow = -1;

    using Make = std::function<MultiInputPanel_cls*(wxWindow*)>;
    const std::vector<std::pair<const char*, Make>> panels = {
        {"mesh", [&](wxWindow* p) { return MeshObjPanel_cls::GetPCNewPanel(*mesh, p); }},
        {"mesh format", [&](wxWindow* p) { return MeshObjPanel_cls::GetPCNewPanelFormatWavefrontObj(*mesh, p); }},
        {"light", [&](wxWindow* p) { return LightSourcePanel_cls::GetPCNewPanel(*light, p); }},
        {"camera", [&](wxWindow* p) { return CameraPanel_cls::GetPCNewPanelCamera(*camera, p); }},
        {"focal blur", [&](wxWindow* p) { return CameraPanel_cls::GetPCNewPanelFocalBlur(*camera, p); }},
        {"stereo", [&](wxWindow* p) { return CameraPanel_cls::GetPCNewPanelStereo(*camera, p); }},
        {"grid", [&](wxWindow* p) { return CustomGridPanel_cls::GetPCNewPanel(*grid, p); }},
        {"grid material", [&](wxWindow* p) { return MaterialCustomGridPanel_cls::GetPCNewPanelMaterial(*grid->mpCMaterial, p, "Material"); }},
        {"primitive", [&](wxWindow* p) { return PrimitivePanel_cls::GetPCNewPanel(*box, p); }},
        {"interpolation", [&](wxWindow* p) { return SceneObjPanel_cls::GetPCNewPanelInterpolateBase(*box, p); }},
        {"texture", [&](wxWindow* p) { return MaterialTexturePanel_cls::GetPCNewPanelTexture(*box->mpCMaterial, p, unused, pathRow); }},
        {"text", [&](wxWindow* p) { return TextObjPanel_cls::GetPCNewPanel(*text, p); }},
        {"fog", [&](wxWindow* p) { return WorldPanel_cls::GetPCNewPanelFog(*world, p); }},
        {"render", [&](wxWindow* p) { return WorldPanel_cls::GetPCNewPanelRender(*world, p); }},
        {"streamline format", [&](wxWindow* p) { return DataFormatPanel_cls::GetPCNewPanelFormatMain(stream, p); }},
        {"volume DF3", [&](wxWindow* p) { return DataFormatPanel_cls::GetPCNewPanelDF3(volume, p); }},
        {"particle format", [&](wxWindow* p) { return ParticleFormatPanel_cls::GetPCNewPanelFormatMain(particles, p); }},
        {"particle header", [&](wxWindow* p) { return ParticleFormatPanel_cls::GetPCNewPanelFormatHeader(particles, p); }},
    };

    int typedPanels = 0;
    for (const auto& made : panels) {
        SCOPED_TRACE(made.first);
        wxSize size = property->GetClientSize() - wxSize(0, 40);
        MNumPainBase_cls* pane = new MNumPainBase_cls(property, size, false);
        MultiInputPanel_cls* panel = made.second(pane);
        ASSERT_NE(panel, nullptr);
        wxArrayString closed;
        pane->SetMNum(panel, closed, made.first, true, false);
        wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
        pane->InitLayoutNumPanels(column);
        pane->SetSizer(column);
        pane->SetSize(wxRect(wxPoint(0, 36), size));
        pane->LayoutNumPanels(true);
        wtest::Pump(120);

        int typed = 0;
        for (InputItem_cls& row : panel->mVCInputItem) {
            if (row.mType != INPUTITEM_CONFITEM || !row.mpCConfItem || typed >= 2) continue;
            if (row.mbNoUndo) continue;  // keyed rows: the object page turns them into keys
            const int kind = row.mpCConfItem->mType;
            const bool real = kind == CONFITEM_FLOAT || kind == CONFITEM_FLOATARRAY;
            const bool whole = kind == CONFITEM_INT || kind == CONFITEM_INTARRAY;
            if (!real && !whole) continue;
            wxTextCtrl* field = FieldOf(panel, *row.mpCConfItem);
            if (!field || !field->IsShownOnScreen() || !field->IsEnabled()) continue;
            const int bottom = field->GetScreenRect().GetBottom();
            if (bottom > property->GetScreenRect().GetBottom()) continue;  // below the panel's edge
            auto allows = [&row](double v) { return !row.mbLimit || (row.mdMin <= v && v <= row.mdMax); };
            std::vector<std::pair<const char*, double>> inputs;
            if (real && allows(-2.5)) inputs.push_back({"-2.5", -2.5});
            if (real && allows(0.75)) inputs.push_back({"0.75", 0.75});
            if (whole && allows(-4)) inputs.push_back({"-4", -4});
            if (allows(6)) inputs.push_back({"2*3", 6});
            if (allows(1)) inputs.push_back({"-1+2", 1});
            if (inputs.empty()) continue;
            for (const auto& in : inputs) {
                Type(field, in.first);
                EXPECT_NEAR(ValueOf(*row.mpCConfItem, 0), in.second, 1e-6) << row.mstrLabel << " <- " << in.first;
            }
            ++typed;
        }
        if (typed > 0) ++typedPanels;
        wtest::SaveShot(property, wxString("typing_") + made.first);
        pane->Destroy();
        wtest::Pump(40);
    }
    // The panels of meshes, primitives and data formats are made of paths, switches and choices
    // only (and the stereo rows are hidden while stereo is off): nothing to type numbers into.
    EXPECT_GE(typedPanels, 4);
}

// The play strip's spin control and the outliner's rename box take their keys as text too.
TEST_F(TypingInFields, TheSpinControlAndTheRenameBoxTakeTheirKeys)
{
    Timeline_cls* timeline = Panel<Timeline_cls>("TIMELINE");
    ASSERT_NE(timeline, nullptr);
    wxSpinCtrl* stepping = timeline->mpCPlayCtrl->mpCAnimStep;
    ASSERT_TRUE(stepping->IsShownOnScreen());
    mMouse.Click(stepping, wxPoint(12, stepping->GetClientSize().y / 2));
    mMouse.Char(WXK_END);
    for (int i = 0; i < 4; ++i) mMouse.Char(WXK_BACK);
    TypeKeys("12");
    mMouse.Char(WXK_RETURN);
    wtest::Pump(100);
    EXPECT_EQ(ClassProvider_cls::GetPCTimeCtrl()->mCSubFrameStepping.GetBodyINT(), 12);

    // "A" is "Object Deselect" in the outliner; typed into its rename box it is a letter.
    Outliner_cls* outliner = Panel<Outliner_cls>("OUTLINER");
    ASSERT_NE(outliner, nullptr);
    OutlinerMain_cls* list = outliner->mpCOutlinerMain;
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    scene->Select("Box", false, false, false);
    wtest::Pump(60);
    list->SetFocus();
    wtest::Pump(40);
    mMouse.KeyDown(WXK_F2);
    mMouse.KeyUp(WXK_F2);
    ASSERT_TRUE(list->mbRenameOpen);
    ASSERT_EQ(wxWindow::FindFocus(), list->mpCTextCtrl);
    list->mpCTextCtrl->SetValue("");
    TypeKeys("crate.2-a");
    EXPECT_EQ(list->mpCTextCtrl->GetValue(), "crate.2-a");
    mMouse.Char(WXK_RETURN);
    wtest::Pump(120);
    wxArrayString names;
    scene->GetDirectChildrensName(names);
    EXPECT_NE(scene->GetPCFromName("crate.2-a"), nullptr) << wxJoin(names, ',');
    EXPECT_TRUE(scene->GetPCFromName("crate.2-a") && scene->GetPCActive() == scene->GetPCFromName("crate.2-a"));
}
