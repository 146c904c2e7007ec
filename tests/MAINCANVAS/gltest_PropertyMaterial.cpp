// The material page as a person uses it: the panels of every class, the link and shader
// rows, colours through the colour dialog and the clipboard menus, colour curves and textures
// added, removed and undone; screenshots under the temporary folder (hv_widget_shots/).
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "FILEIO/clsProjectReader.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/DATAPANEL/clsParticleMaterialPanel.h"
#include "WIDGETCTRL/EX/clswxColourDialogEX.h"
#include "WIDGETCTRL/PROPERTY/clsMaterialTexturePanel.h"
#include "PropertyFixture.h"

namespace {

class PropertyMaterialTest : public PropertyTest {
protected:
    void SetUp() override
    {
        PropertyTest::SetUp();
        mpBox = static_cast<Primitive_cls*>(mpScene->GetPCFromName("Box"));
        ShowPage(PROPERTY_PAGE_MATERIAL);
    }
    UndoManager_cls* Undo() { return ClassProvider_cls::GetPCUndo(); }
    // A row of a panel of the page shows.
    bool Shown(const char* panel, int row)
    {
        MultiInputPanel_cls* p = mpMaterial->mpCMNumPain ? mpMaterial->mpCMNumPain->GetPCMNum(panel) : nullptr;
        if (!p || row < 0 || row >= (int)p->mVCInputItem.size()) return false;
        InputItem_cls& item = p->mVCInputItem[(size_t)row];
        wxWindow* w = item.mpCWindow ? item.mpCWindow : (wxWindow*)item.mpCLabel;
        if (!w && !item.mVpCWindow.empty()) w = item.mVpCWindow[0];
        return w && w->IsShown();
    }
    bool LinkShown() { return mpMaterial->mpCMNumLink->mVCInputItem[(size_t)mpMaterial->miRowLink].mpCWindow->IsShown(); }
    // The enabled control of the id (rows repeat their buttons, enabled on the last row only).
    static wxWindow* Find(wxWindow* in, int id)
    {
        wxWindow* found = nullptr;
        for (wxWindow* child : in->GetChildren()) {
            if (child->GetId() == id && child->IsEnabled()) found = child;
            if (wxWindow* deeper = Find(child, id)) found = deeper;
        }
        return found;
    }
    wxWindow* Button(int id, wxWindow* in = nullptr)
    {
        wxWindow* w = Find(in ? in : mpMaterial, id);
        EXPECT_TRUE(w) << id;
        return w;
    }
    void Press(int id, wxWindow* in = nullptr)
    {
        wxWindow* w = Button(id, in);
        if (!w) return;
        Reveal(w);
        mMouse.Click(w, wxPoint(w->GetSize().x / 2, w->GetSize().y / 2));
        wtest::Pump(80);
    }
    // A right click on a button, then the menu's entry of the index (from 0).
    void Menu(int id, int entry, wxWindow* in = nullptr)
    {
        wxWindow* w = Button(id, in);
        if (!w) return;
        Reveal(w);
        {
            MenuKeys press(mMouse, MenuKeys::ToEntry(entry));
            mMouse.MoveTo(w, wxPoint(w->GetSize().x / 2, w->GetSize().y / 2));
            mMouse.Down(40, wxMOUSE_BTN_RIGHT);
            mMouse.Up(40, wxMOUSE_BTN_RIGHT);
            press.Wait();
        }
        wtest::Pump(100);
    }
    static void SetClipboard(const wxString& text)
    {
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
    static wxString Clipboard()
    {
        wxString text;
        if (!wxTheClipboard->Open()) return text;
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data)) text = data.GetText();
        wxTheClipboard->Close();
        return text;
    }
    static wxString Values(Attribute_cls* attribute, const char* group)
    {
        return attribute->GetPCParamGroup(group)->GetStrValues(0.0, false);
    }
    Primitive_cls* mpBox = nullptr;
};

TEST_F(PropertyMaterialTest, EveryClassGetsItsPanelsLinkRowAndShaderRows)
{
    const struct {
        const char* name;
        const char* panels;
        bool link, strength, alphaShine;
    } cases[] = {{"Box", "Coloring,Texture,Shader,Option", true, false, true},
                 {"Mesh", "Coloring,Shader,Option", true, false, true},
                 {"Label", "Coloring,Shader,Option", false, false, true},
                 {"Lamp", "Coloring", false, true, false},
                 {"Grid", "Material,Option", false, false, false},
                 {"Dots", "Material.Common,Material.0,ColorCurve", true, false, false},
                 {"Cam", "", false, false, false}};
    for (const auto& c : cases) {
        Pick(c.name);
        EXPECT_EQ(Panels(mpMaterial), c.panels) << c.name;
        EXPECT_EQ(LinkShown(), c.link) << c.name;
        EXPECT_EQ(Shown("Coloring", mpMaterial->miRowStrength), c.strength) << c.name;
        EXPECT_EQ(Shown("Coloring", mpMaterial->miRowAlphaShine), c.alphaShine) << c.name;
        wtest::SaveShot(mpProperty, wxString("property_material_") + c.name);
    }
    // A light's colours are its light material's at the current time.
    Pick("Lamp");
    EXPECT_EQ(mpMaterial->mCAmbient.GetBodySTR(), "1 1 1");
    EXPECT_EQ(mpMaterial->mCStrength.GetBodySTR(), "1");

    // Shader rows by the shader type.
    Pick("Box");
    Material_cls* material = mpBox->GetPCMaterial();
    const struct {
        int type;
        bool flat, toon, volume, ignoreAlpha;
    } shaders[] = {{0, false, false, false, false}, {1, false, false, false, false}, {2, true, false, false, false},
                   {3, true, true, false, false},   {4, true, false, false, false}, {5, false, false, false, false},
                   {6, false, false, true, true}};
    for (const auto& s : shaders) {
        material->mCShaderType.SetBodyFromData(s.type);
        mpProperty->UpdatePanels("PROPERTY_MATERIAL");
        EXPECT_EQ(Shown("Shader", mpMaterial->miRowFlat), s.flat) << s.type;
        EXPECT_EQ(Shown("Shader", mpMaterial->miRowThresholdBold), s.toon) << s.type;
        EXPECT_EQ(Shown("Shader", mpMaterial->miRowVolumeBox), s.volume) << s.type;
        EXPECT_EQ(Shown("Shader", mpMaterial->miRowIgnoreAlpha), s.ignoreAlpha) << s.type;
    }
    wtest::SaveShot(mpProperty, "property_material_cross_section");
    // Another page's refresh leaves the page alone.
    material->mCShaderType.SetBodyFromData(3);
    mpProperty->UpdatePanels("PROPERTY_OBJECT");
    EXPECT_TRUE(Shown("Shader", mpMaterial->miRowVolumeBox));
    material->mCShaderType.SetBodyFromData(0);
    mpProperty->UpdatePanels("ALL");

    // A height field's line starts with "Flat" and offers no shader type.
    Material_cls field("Field", "HeightField_cls");
    MultiInputPanel_cls* shader = mpMaterial->GetPCNewPanelShader(mpMaterial, &field);
    EXPECT_EQ(shader->mVCInputItem[0].mType, INPUTITEM_LINE);
    EXPECT_EQ(shader->mVCInputItem[1].mpCConfItem, &field.mCShaderFlat);
    EXPECT_EQ(shader->GetPCInputItem(&field.mCShaderType), nullptr);
    shader->Destroy();

    // The link drop-down lists solid objects but the box; the choice is one undo step.
    Undo()->Clear();
    {
        MenuKeys keys(mMouse, {WXK_DOWN, WXK_RETURN});
        Press(ID_BTN_PROPERTY_DROPDOWN, mpMaterial->mpCMNumLink);
        keys.Wait();
    }
    wtest::Pump(100);
    EXPECT_EQ(material->mCLink.GetBodySTR(), "Mesh");
    EXPECT_EQ(Undo()->mCurrent, 1);
    mpMaterial->mpCMNumLink->UpdateValues(-1);
    auto* field0 = dynamic_cast<wxTextCtrl*>(mpMaterial->mpCMNumLink->mVCInputItem[(size_t)mpMaterial->miRowLink].mpCWindow);
    ASSERT_TRUE(field0);
    EXPECT_EQ(field0->GetValue(), "Mesh");
    wtest::SaveShot(mpProperty, "property_material_link");
    Press(ID_BTN_MATERIAL_LINK_CLEAR, mpMaterial->mpCMNumLink);
    EXPECT_EQ(material->mCLink.GetBodySTR(), "None");
    Undo()->Undo();
    EXPECT_EQ(material->mCLink.GetBodySTR(), "Mesh");
    Undo()->Undo();
    EXPECT_EQ(material->mCLink.GetBodySTR(), "None");

    // Adding a particle material, a colour curve or a texture slot rebuilds the page with them.
    Pick("Dots");
    Press(ID_BTN_PARTICLE_MATERIAL_ADD);
    Flush();
    EXPECT_EQ(Panels(mpMaterial), "Material.Common,Material.0,Material.1,ColorCurve");
    Press(ID_BTN_PARTICLE_CURVE_ADD);
    Flush();
    EXPECT_EQ(mpMaterial->miNumColorCurve, 2);
    Press(ID_BTN_PARTICLE_TEXTURE_ADD);
    Flush();
    EXPECT_EQ(mpMaterial->miNumTexture, 2);
    EXPECT_TRUE(Button(ID_BTN_PARTICLE_TEXTURE_PATH + 1));
    wtest::SaveShot(mpProperty, "property_material_particle_more");
    Press(ID_BTN_PARTICLE_MATERIAL_DELETE);
    Flush();
    EXPECT_EQ(Panels(mpMaterial), "Material.Common,Material.0,ColorCurve");
}

TEST_F(PropertyMaterialTest, ColoursComeFromTheDialogAndTheClipboardAsOneStep)
{
    Pick("Box");
    Flush();
    Material_cls* material = mpBox->GetPCMaterial();
    EXPECT_EQ(mpMaterial->mCAmbient.GetBodySTR(), "0.2 0.2 0.2");
    // The swatches show their colours.
    wxWindow* diffuse = Button(ID_BTN_MATERIAL_DIFFUSE);
    ASSERT_TRUE(diffuse);
    EXPECT_EQ(wtest::PixelAt(wtest::Grab(diffuse), diffuse->GetSize().x / 2, 3), wxColour(204, 204, 204));

    // A typed channel and Enter key that channel alone.
    MultiInputPanel_cls* colouring = mpMaterial->mpCMNumPain->GetPCMNum("Coloring");
    auto* red = dynamic_cast<wxTextCtrl*>(colouring->mVCInputItem[(size_t)mpMaterial->miRowAmbient].mVpCWindow[0]);
    ASSERT_TRUE(red);
    Undo()->Clear();
    mMouse.TypeInto(red, "0.5");
    EXPECT_EQ(Values(material, "Ambient"), "0.5 0.2 0.2");
    EXPECT_EQ(Undo()->mCurrent, 1);
    Undo()->Undo();
    Flush();

    // Copy from Ambient, paste onto Diffuse: three keys in one "ClrChange" step.
    Menu(ID_BTN_MATERIAL_AMBIENT, 0);
    EXPECT_EQ(Clipboard(), "COLOR=0.2 0.2 0.2\n");
    Undo()->Clear();
    Menu(ID_BTN_MATERIAL_DIFFUSE, 1);
    EXPECT_EQ(Values(material, "Diffuse"), "0.2 0.2 0.2");
    ASSERT_FALSE(Undo()->mVstrDo.empty());
    EXPECT_EQ(Undo()->mVstrDo.front(), "OpenBlock::ClrChange\n");
    EXPECT_EQ(Undo()->mVstrDo.back(), "CloseBlock::ClrChange\n");
    Undo()->Undo();
    EXPECT_EQ(Undo()->mCurrent, 0);
    EXPECT_EQ(Values(material, "Diffuse"), "0.8 0.8 0.8");

    // Pasted texts: the first three numbers in "%f" form; fewer than three numbers and other
    // texts leave the item as it is.
    const struct {
        const char* text;
        const char* item;
    } texts[] = {{"COLOR=0.2 0.2 0.2\n", "0.200000 0.200000 0.200000"},
                 {"COLOR=1 0 0 0.5\n", "1.000000 0.000000 0.000000"},
                 {"COLOR=0.3 0.3\n", "9"},
                 {"COLOR=0.3 x 0.3\n", "9"},
                 {"COLOR=nan 1 1\n", "9"},
                 {"COLOUR=0 1 0\n", "9"}};
    for (const auto& t : texts) {
        ConfItemFLOATARRAY_cls item("Diffuse=", "9");
        EXPECT_EQ(PropertyMaterial_cls::PasteColorText(t.text, item), wxString(t.item) != "9") << t.text;
        EXPECT_EQ(item.GetBodySTR(), t.item) << t.text;
    }
    // Through the menu: a fourth number has no effect; a refused text records nothing.
    SetClipboard("COLOR=1 0 0 0.5\n");
    Menu(ID_BTN_MATERIAL_SPECULAR, 1);
    EXPECT_EQ(Values(material, "Specular"), "1 0 0");
    const int steps = Undo()->mCurrent;
    SetClipboard("COLOR=0.3 0.3\n");
    Menu(ID_BTN_MATERIAL_SPECULAR, 1);
    EXPECT_EQ(Values(material, "Specular"), "1 0 0");
    EXPECT_EQ(Undo()->mCurrent, steps);

    // The colour dialog, which opens on the shown colour (typed here without Enter) and is
    // confirmed: the colour is keyed in one step; a cancel records nothing.
    wxColourDialogEX* dialog = ClassProvider_cls::GetPCColourDialog();
    int answer = wxID_OK;
    wxTimer closer;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (dialog->IsModal()) dialog->EndModal(answer);
    });
    closer.Start(200);
    Undo()->Clear();
    mpMaterial->mCAmbient.SetBodyFromData("1 0 0.2");
    Press(ID_BTN_MATERIAL_AMBIENT);
    wtest::Pump(400);
    EXPECT_EQ(Values(material, "Ambient"), "1 0 0.2");
    ASSERT_FALSE(Undo()->mVstrDo.empty());
    EXPECT_EQ(Undo()->mVstrDo.back(), "CloseBlock::ClrChange\n");
    const int picked = Undo()->mCurrent;
    answer = wxID_CANCEL;
    Press(ID_BTN_MATERIAL_DIFFUSE);
    wtest::Pump(400);
    closer.Stop();
    EXPECT_EQ(Values(material, "Diffuse"), "0.8 0.8 0.8");
    EXPECT_EQ(Undo()->mCurrent, picked);
    Flush();
    wxWindow* ambient = Button(ID_BTN_MATERIAL_AMBIENT);
    EXPECT_EQ(wtest::PixelAt(wtest::Grab(ambient), ambient->GetSize().x / 2, 3), wxColour(255, 0, 51));
    wtest::SaveShot(mpProperty, "property_material_colours");

    // The clipboard menus of a particle material's buttons (a lit sphere material shows all
    // four): ambient copied, emission pasted.
    Pick("Dots");
    MaterialParticle_cls* m = mpDots->GetPCMaterial(0);
    m->mCBaseType.SetBodyFromData(2);
    mpProperty->UpdatePanels("ALL");
    wtest::Pump(60);
    Reveal(Button(ID_BTN_PARTICLE_AMBIENT_COLOR));
    wtest::SaveShot(mpProperty, "property_material_particle_colours");
    Menu(ID_BTN_PARTICLE_AMBIENT_COLOR, 0);
    EXPECT_EQ(Clipboard(), "COLOR=0 0 0\n");
    Undo()->Clear();
    Menu(ID_BTN_PARTICLE_EMIT_COLOR, 1);
    EXPECT_EQ(Values(m, "Emission"), "0 0 0");
    ASSERT_FALSE(Undo()->mVstrDo.empty());
    EXPECT_EQ(Undo()->mVstrDo.front(), "OpenBlock::ClrChange\n");
}

TEST_F(PropertyMaterialTest, ColourCurvesAndTexturesAreUndoable)
{
    Pick("Dots");
    const wxString before = ClassProvider_cls::GetPCProjectReader()->GetStrProject();
    Undo()->Clear();
    for (int k = 0; k < 2; k++) {
        Press(ID_BTN_PARTICLE_CURVE_ADD);
        Flush();
    }
    auto names = [&] {
        wxArrayString out;
        for (int k = 0; ColorCurve_cls* c = mpDots->GetPCColorCurve(k); k++) out.Add(c->GetStrName());
        return wxJoin(out, ',');
    };
    EXPECT_EQ(names(), "ColorCurve.0,ColorCurve.1,ColorCurve.2");
    EXPECT_EQ(Panels(mpMaterial), "Material.Common,Material.0,ColorCurve");
    wtest::SaveShot(mpProperty, "property_material_curves");

    // The last curve gets a key of its own, then goes as one step and comes back with it.
    ColorCurve_cls* last = mpDots->GetPCColorCurve(2);
    last->mVCParameter[0].mVCKey[0].mdValue = 0.25;
    wxString saved;
    last->Serialize(saved);
    Press(ID_BTN_PARTICLE_CURVE_DELETE);
    Flush();
    EXPECT_EQ(names(), "ColorCurve.0,ColorCurve.1");
    ASSERT_GT(Undo()->mCurrent, 0);
    EXPECT_EQ(Undo()->mVstrDo[(size_t)Undo()->mCurrent - 1], "CloseBlock::ColorCurveDelete\n");
    Undo()->Undo();
    Flush();
    EXPECT_EQ(names(), "ColorCurve.0,ColorCurve.1,ColorCurve.2");
    wxString restored;
    mpDots->GetPCColorCurve(2)->Serialize(restored);
    EXPECT_EQ(restored, saved);

    // Copying a curve and pasting it onto another.
    Menu(ID_BTN_PARTICLE_CURVE_SEND + 2, 0);
    EXPECT_EQ(Clipboard(), saved);
    Menu(ID_BTN_PARTICLE_CURVE_SEND + 0, 1);
    EXPECT_DOUBLE_EQ(mpDots->GetPCColorCurve(0)->mVCParameter[0].mVCKey[0].mdValue, 0.25);

    while (Undo()->mCurrent > 0) Undo()->Undo();
    Flush();
    EXPECT_EQ(ClassProvider_cls::GetPCProjectReader()->GetStrProject(), before);

    // A texture chosen in the file dialog, then cleared; undo brings each path back.
    Pick("Box");
    const wxString wood = mDir.Write("wood.png", "not really a picture");
    Material_cls* material = mpBox->GetPCMaterial();
    MultiInputPanel_cls* texture = mpMaterial->mpCMNumPain->GetPCMNum("Texture");
    ASSERT_TRUE(texture);
    EXPECT_FALSE(Shown("Texture", material->mIndexPanelMapping));
    EXPECT_EQ(Find(texture, ID_BTN_TEXTURE_CLEAR), nullptr);  // disabled without a texture
    {
        FileDialogAnswer answer(mMouse, wood);
        Press(ID_BTN_TEXTURE_OPEN);
        wtest::Pump(200);
        EXPECT_TRUE(answer.shown);
        EXPECT_EQ(answer.message, "Select Texture");
        EXPECT_TRUE(answer.wildcard.StartsWith("image (*.png")) << answer.wildcard;
    }
    EXPECT_EQ(material->mCTexturePath.GetBodySTR(), wood);
    mpProperty->UpdatePanels("ALL");
    EXPECT_TRUE(Shown("Texture", material->mIndexPanelMapping));
    wtest::SaveShot(mpProperty, "property_material_texture");
    Press(ID_BTN_TEXTURE_CLEAR, texture);
    EXPECT_EQ(material->mCTexturePath.GetBodySTR(), "None");
    Undo()->Undo();
    EXPECT_EQ(material->mCTexturePath.GetBodySTR(), wood);
    Undo()->Undo();
    EXPECT_EQ(material->mCTexturePath.GetBodySTR(), "None");
    // A cancelled dialog changes nothing.
    {
        FileDialogAnswer answer(mMouse, "");
        Press(ID_BTN_TEXTURE_OPEN);
        wtest::Pump(200);
    }
    EXPECT_EQ(material->mCTexturePath.GetBodySTR(), "None");
    EXPECT_EQ(Undo()->mCurrent, 0);
}

}  // namespace
