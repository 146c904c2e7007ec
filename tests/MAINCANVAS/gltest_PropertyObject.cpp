// The object page as a person uses it: the panels of every class, the Name field, typed
// values of keyed parameters, the object drop-downs, file paths through the file dialog,
// reload, export, fonts and fog colours; screenshots under the temporary folder
// (hv_widget_shots/).
#include <dlfcn.h>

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

// The toolkit's own font chooser, answered as a person does: a font set in the chooser and
// "Select", or "Cancel". Their functions are looked up at run time: the
// toolkit is loaded.
template <class Set>
void AnswerChooser(const char* typeFunction, bool ok, Set set)
{
    struct List {
        void* data;
        List* next;
        List* prev;
    };
    using ListFn = List* (*)();
    using TypeFn = size_t (*)();
    using IsAFn = int (*)(void*, size_t);
    using VisibleFn = int (*)(void*);
    using ResponseFn = void (*)(void*, int);
    using FreeFn = void (*)(List*);
    static auto list = (ListFn)dlsym(RTLD_DEFAULT, "gtk_window_list_toplevels");
    static auto isA = (IsAFn)dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a");
    static auto visible = (VisibleFn)dlsym(RTLD_DEFAULT, "gtk_widget_get_visible");
    static auto response = (ResponseFn)dlsym(RTLD_DEFAULT, "gtk_dialog_response");
    static auto freeList = (FreeFn)dlsym(RTLD_DEFAULT, "g_list_free");
    auto type = (TypeFn)dlsym(RTLD_DEFAULT, typeFunction);
    if (!list || !type || !isA || !visible || !response || !freeList) return;
    List* windows = list();
    for (List* w = windows; w; w = w->next) {
        if (!isA(w->data, type()) || !visible(w->data)) continue;
        if (ok) set(w->data);
        response(w->data, ok ? -5 : -6);  // OK, Cancel
        break;
    }
    freeList(windows);
}
void AnswerFontChooser(const char* font)
{
    using SetFontFn = void (*)(void*, const char*);
    static auto setFont = (SetFontFn)dlsym(RTLD_DEFAULT, "gtk_font_chooser_set_font");
    AnswerChooser("gtk_font_chooser_dialog_get_type", font != nullptr, [&](void* w) {
        if (setFont) setFont(w, font);
    });
}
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

TEST_F(PropertyObjectTest, PathsReloadExportFontsAndFogColours)
{
    // A mesh's dialog opens at the file it read; a new file is one step, the same file none.
    Pick("Mesh");
    const wxString tetra = mpMesh->mCPath.GetBodySTR();
    const wxString other = mDir.Write("other.obj", kTetra);
    Undo()->Clear();
    for (int pass = 0; pass < 2; pass++) {
        FileDialogAnswer answer(mMouse, other);
        Press(ID_BTN_MESH_PATH);
        wtest::Pump(200);
        EXPECT_TRUE(answer.shown);
        EXPECT_EQ(answer.message, "Select Wavefront .obj file");
        EXPECT_EQ(answer.wildcard, "obj|*.obj");
        if (pass == 0) {
            EXPECT_EQ(answer.directory, wxString(mDir.Path()));
            EXPECT_EQ(answer.file, "tetra.obj");
        }
        EXPECT_EQ(mpMesh->mCPath.GetBodySTR(), other);
        EXPECT_EQ(Undo()->mCurrent, 1) << pass;
    }
    Undo()->Undo();
    EXPECT_EQ(mpMesh->mCPath.GetBodySTR(), tetra);
    // A cancelled dialog changes nothing.
    {
        FileDialogAnswer answer(mMouse, "");
        Press(ID_BTN_MESH_PATH);
        wtest::Pump(200);
    }
    EXPECT_EQ(mpMesh->mCPath.GetBodySTR(), tetra);
    EXPECT_EQ(Undo()->mCurrent, 0);

    // Reload forgets the file read, so the next draw reads it again.
    Press(ID_BTN_RELOAD);
    EXPECT_TRUE(mpMesh->mStrLoadedPath.empty());
    mpMesh->CheckLoad();
    EXPECT_EQ(mpMesh->mStrLoadedPath, tetra);

    // A text's file: its own title and filter.
    Pick("Label");
    auto* text = static_cast<TextObj_cls*>(mpScene->GetPCFromName("Label"));
    text->mpCTextProp->mCTextExternal.PushCommandPair("1");
    Flush();
    const wxString words = mDir.Write("words.txt", "hello");
    {
        FileDialogAnswer answer(mMouse, words);
        Press(ID_BTN_TEXT_PATH);
        wtest::Pump(200);
        EXPECT_EQ(answer.message, "Select Text file");
        EXPECT_EQ(answer.wildcard, "text|*.txt|*|*");
    }
    EXPECT_EQ(text->mpCTextProp->mCTextPath.GetBodySTR(), words);
    wtest::SaveShot(mpProperty, "property_object_text_file");

    // Fonts: the dialog's choice as one step; a cancel records nothing.
    wxFont chosen;
    chosen.SetNativeFontInfoUserDesc("DejaVu Sans 18");
    bool answerFont = true;
    wxTimer fonts;
    fonts.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { AnswerFontChooser(answerFont ? "DejaVu Sans 18" : nullptr); });
    fonts.Start(150);
    Undo()->Clear();
    Press(ID_BTN_TEXT_FONT);
    wtest::Pump(400);
    EXPECT_EQ(text->mpCTextProp->mCTextFontDesc.GetBodySTR(), chosen.GetNativeFontInfoUserDesc());
    EXPECT_EQ(Undo()->mCurrent, 1);
    answerFont = false;
    Pick("Grid");
    auto* grid = static_cast<CustomGrid_cls*>(mpScene->GetPCFromName("Grid"));
    Press(ID_BTN_GRID_FONT);
    wtest::Pump(400);
    EXPECT_EQ(grid->mCTextFontDesc.GetBodySTR(), "Arial 24");
    answerFont = true;
    Press(ID_BTN_GRID_FONT);
    wtest::Pump(400);
    fonts.Stop();
    EXPECT_EQ(grid->mCTextFontDesc.GetBodySTR(), chosen.GetNativeFontInfoUserDesc());
    EXPECT_EQ(Undo()->mCurrent, 2);

    // A particle set's dialog opens where the last particle file was; its exporter's path.
    Pick("Dots");
    ConfItem_cls* last = mpMain->GetPCItem("LastFilePARTICLE=");
    ASSERT_TRUE(last);
    last->SetBodyFromData(wxString(mDir.File("dots_0001.csv")));
    const wxString dots = mDir.Write("dots_0002.csv", "1 2 3\n");
    {
        FileDialogAnswer answer(mMouse, dots);
        Press(ID_BTN_PARTICLE_PATH);
        wtest::Pump(200);
        EXPECT_EQ(answer.message, "Select File Sequence");
        EXPECT_EQ(answer.wildcard, "*|*.*");
        EXPECT_EQ(answer.directory, wxString(mDir.Path()));
    }
    EXPECT_EQ(mpDots->mCPath.GetBodySTR(), dots);
    const wxString out = mDir.File("out_0000.csv");
    {
        FileDialogAnswer answer(mMouse, out);
        Press(ID_BTN_PARTICLE_EXPORT_PATH);
        wtest::Pump(200);
    }
    EXPECT_EQ(mpDots->mCPathExporter.GetBodySTR(), out);

    // Export twice: a run starts, then stops.
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    Press(ID_BTN_PARTICLE_EXPORT);
    EXPECT_TRUE(mpDots->mbExporting);
    EXPECT_TRUE(time->mbExporting);
    wtest::SaveShot(mpProperty, "property_object_exporting");
    Press(ID_BTN_PARTICLE_EXPORT);
    EXPECT_FALSE(time->mbExporting);
    Flush();
    EXPECT_FALSE(mpDots->mbExporting);

    // The world's fog colour from the colour dialog: one "ClrChange" step of keys.
    Pick("World");
    auto* world = static_cast<World_cls*>(mpScene->GetPCFromName("World"));
    world->mpCFogProp->mCFogType.SetBodyFromData(1);
    mpProperty->UpdatePanels("ALL");
    wxTimer closer;
    // The colour dialog opens on the shown colour (typed without Enter) and is confirmed.
    wxColourDialogEX* colours = ClassProvider_cls::GetPCColourDialog();
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (colours->IsModal()) colours->EndModal(wxID_OK);
    });
    closer.Start(150);
    Undo()->Clear();
    world->mpCFogProp->mCFogColor.SetBodyFromData("1 0 0");
    Press(ID_BTN_FOG_COLOR);
    wtest::Pump(400);
    closer.Stop();
    EXPECT_EQ(world->mpCFogProp->GetPCParamGroup("FogColor")->GetStrValues(0.0, false), "1 0 0");
    ASSERT_FALSE(Undo()->mVstrDo.empty());
    EXPECT_EQ(Undo()->mVstrDo.front(), "OpenBlock::ClrChange\n");
    EXPECT_EQ(LastDo(), "CloseBlock::ClrChange\n");
    Flush();
    wxWindow* swatch = Find(mpPage, ID_BTN_FOG_COLOR);
    ASSERT_TRUE(swatch);
    EXPECT_EQ(wtest::PixelAt(wtest::Grab(swatch), swatch->GetSize().x / 2, 3), wxColour(255, 0, 0));
    wtest::SaveShot(mpProperty, "property_object_fog_colour");
}

TEST_F(PropertyObjectTest, EditsOfEveryClassUndoBackToTheProjectText)
{
    const char* const names[] = {"Box", "Cam", "Lamp", "Grid", "Label", "Mesh", "Dots", "World"};
    auto* light = static_cast<LightSource_cls*>(mpScene->GetPCFromName("Lamp"));
    auto* camera = static_cast<Camera_cls*>(mpScene->GetPCFromName("Cam"));
    auto* text = static_cast<TextObj_cls*>(mpScene->GetPCFromName("Label"));
    auto* world = static_cast<World_cls*>(mpScene->GetPCFromName("World"));
    light->mCType.SetBodyFromData(2);
    text->mpCTextProp->mCTextExternal.SetBodyFromData(1);
    world->mpCFogProp->mCFogType.SetBodyFromData(1);
    for (const char* name : names) Pick(name);
    Flush();
    const wxString before = Project();
    Undo()->Clear();

    wxTimer closer;
    // The colour dialog opens on the shown colour (typed without Enter) and is confirmed.
    wxColourDialogEX* colours = ClassProvider_cls::GetPCColourDialog();
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (colours->IsModal()) colours->EndModal(wxID_OK);
    });
    closer.Start(150);
    auto colour = [&](const char* name, int id, int page, ConfItem_cls& shown) {
        Pick(name);
        ShowPage(page);
        const int steps = Undo()->mCurrent;
        shown.SetBodyFromData("1 0 0");
        Press(id, page == PROPERTY_PAGE_MATERIAL ? (wxWindow*)mpMaterial : mpPage);
        wtest::Pump(400);
        EXPECT_GT(Undo()->mCurrent, steps) << name;
        ShowPage(PROPERTY_PAGE_OBJECT);
    };
    colour("Box", ID_BTN_MATERIAL_AMBIENT, PROPERTY_PAGE_MATERIAL, mpMaterial->mCAmbient);
    colour("Lamp", ID_BTN_MATERIAL_DIFFUSE, PROPERTY_PAGE_MATERIAL, mpMaterial->mCDiffuse);
    colour("Label", ID_BTN_MATERIAL_SPECULAR, PROPERTY_PAGE_MATERIAL, mpMaterial->mCSpecular);
    colour("Mesh", ID_BTN_MATERIAL_DIFFUSE, PROPERTY_PAGE_MATERIAL, mpMaterial->mCDiffuse);
    colour("World", ID_BTN_FOG_COLOR, PROPERTY_PAGE_OBJECT, world->mpCFogProp->mCFogColor);
    closer.Stop();

    // Keyed values.
    const struct {
        const char* object;
        const char* panel;
        std::function<int(MultiInputPanel_cls*)> row;
    } keyed[] = {
        {"Cam", "Camera", [&](MultiInputPanel_cls*) { return camera->miRowTypeAngleV + 2; }},
        {"Lamp", "LightSource", [&](MultiInputPanel_cls*) { return light->miRowSpot + 1; }},
        {"Label", "Text",
         [&](MultiInputPanel_cls* p) { return PanelRows_cls::GetRowOf(p, &text->mpCTextProp->mCTextScale); }},
        {"World", "Fog",
         [&](MultiInputPanel_cls* p) { return PanelRows_cls::GetRowOf(p, &world->mpCFogProp->mCFogDensity); }},
    };
    for (const auto& k : keyed) {
        Pick(k.object);
        MultiInputPanel_cls* p = Panel(_(k.panel));
        ASSERT_TRUE(p) << k.panel;
        const int steps = Undo()->mCurrent;
        mMouse.TypeInto(Field(p, k.row(p)), "3");
        EXPECT_EQ(Undo()->mCurrent, steps + 1) << k.object;
    }

    // Paths through the dialog's text field.
    const struct {
        const char* object;
        int id;
        std::string file;
    } paths[] = {{"Mesh", ID_BTN_MESH_PATH, mDir.Write("other.obj", kTetra)},
                 {"Label", ID_BTN_TEXT_PATH, mDir.Write("words.txt", "hello")},
                 {"Dots", ID_BTN_PARTICLE_PATH, mDir.Write("notes.txt", "no particles here")}};
    for (const auto& p : paths) {
        Pick(p.object);
        const int steps = Undo()->mCurrent;
        FileDialogAnswer answer(mMouse, p.file);
        Press(p.id);
        wtest::Pump(200);
        EXPECT_EQ(Undo()->mCurrent, steps + 1) << p.object;
    }

    // Names last: every object renamed.
    int renamed = 0;
    for (const char* name : names) {
        Pick(name);
        const int steps = Undo()->mCurrent;
        // Capitals only: some lower-case letters are still taken by shortcuts in text fields.
        const wxString next = wxString::Format("OBJ%c", 'A' + renamed++);
        mMouse.TypeInto(NameField(), next.utf8_str());
        Flush();
        EXPECT_EQ(Undo()->mCurrent, steps + 1) << name;
        EXPECT_TRUE(mpScene->GetPCFromName(next)) << name << " " << LastDo();
    }
    wtest::SaveShot(mpProperty, "property_object_all_edited");

    while (Undo()->mCurrent > 0) Undo()->Undo();
    // Rows of keyed values show their parameters again once their object is shown.
    for (const char* name : names) Pick(name);
    Flush();
    const wxString after = Project();
    EXPECT_EQ(after, before);
    // The first line that differs, for a readable failure.
    wxArrayString a = wxSplit(after, '\n'), b = wxSplit(before, '\n');
    for (size_t i = 0; i < std::min(a.size(), b.size()); i++)
        if (a[i] != b[i]) {
            ADD_FAILURE() << "line " << i << ": " << a[i] << " | was " << b[i];
            break;
        }
}

}  // namespace
