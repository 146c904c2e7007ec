// The scene text: the controller lines, the object blocks, and what the reader refuses.
#include <wx/tokenzr.h>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SceneFixture.h"

namespace {

class SceneTextTest : public SceneFixture {
protected:
    // Camera, Box(Lamp), World with Box active: the scene of the controller's example.
    void BuildExample()
    {
        Add("Camera_cls", "Camera");
        Add("Primitive_cls", "Box");
        Add("LightSource_cls", "Lamp", "Box");
        Add("World_cls", "World");
        Scene()->Select("Box", false, false, false);
    }
    // The lines of the text that are not inside a properties block.
    static wxArrayString OuterLines(const wxString& text)
    {
        wxArrayString out;
        bool inBlock = false;
        for (const wxString& line : wxStringTokenize(text, "\n")) {
            if (line.StartsWith("SceneObjCtrl::ReadProperties::")) {
                out.Add(line);
                inBlock = true;
            } else if (line == "ReadProperties::End") {
                inBlock = false;
            } else if (!inBlock) {
                out.Add(line);
            }
        }
        return out;
    }
    wxString Pending() { return wxJoin(mpMain->mastrPendingUpdate, '|'); }
};

TEST_F(SceneTextTest, EmptySceneWritesOnlyTheControllerList)
{
    EXPECT_EQ(SceneText(), "ConfItemList::Begin::SceneObjCtrl\nDUMMY\nConfItemList::End\n");
}

TEST_F(SceneTextTest, ExampleSceneRoundTripsWithTreeOrderActiveAndSelection)
{
    BuildExample();
    const wxString text = SceneText();
    EXPECT_EQ(wxJoin(OuterLines(text), '|'),
              "SceneObjCtrl::New::Camera_cls::ANY::Camera|SceneObjCtrl::ReadProperties::Camera|"
              "SceneObjCtrl::New::Primitive_cls::ANY::Box|SceneObjCtrl::ReadProperties::Box|"
              "SceneObjCtrl::New::LightSource_cls::ANY::Lamp|SceneObjCtrl::ReadProperties::Lamp|"
              "SceneObjCtrl::SetToChild::Lamp::To::Box|"
              "SceneObjCtrl::New::World_cls::ANY::World|SceneObjCtrl::ReadProperties::World|"
              "ConfItemList::Begin::SceneObjCtrl|DUMMYBox|ConfItemList::End");
    EXPECT_FALSE(text.Contains("\n\n"));

    Scene()->Clear();
    Read(text);
    EXPECT_EQ(Children(Scene()), "Camera,Box,World");
    EXPECT_EQ(Children(Obj("Box")), "Lamp");
    EXPECT_EQ(Scene()->GetActiveObjectName(), "Box");
    ASSERT_EQ(Scene()->mVpCSelected.size(), 1u);
    EXPECT_EQ(Scene()->mVpCSelected[0], Obj("Box"));
    EXPECT_EQ(SceneText(), text);
}

TEST_F(SceneTextTest, PropertiesBlockCarriesSettingsAndKeys)
{
    SceneObj_cls* box = Add("Primitive_cls", "Box");
    Read("ConfItemList::Begin::SceneObj::Box\nVisible=0\nType=1\nConfItemList::End\n");
    box->GetPCParamGroup("Scale", "")->SetInitValue(2, 3, 4, 0);
    wxString block;
    box->SerializePropertiesOnly(block);
    EXPECT_TRUE(block.StartsWith("SceneObjCtrl::ReadProperties::Box\nConfItemList::Begin::SceneObj::Box\nType=1\n"));
    EXPECT_TRUE(block.EndsWith("ReadParamGroup::End\nReadProperties::End"));
    const wxArrayString lines = wxStringTokenize(block, "\n");
    wxArrayString groups;
    for (const wxString& l : lines) {
        if (l.StartsWith("ReadParamGroup::") && l != "ReadParamGroup::End") groups.Add(l.Mid(16));
    }
    // The primitive's material block (with its colour groups) comes before the object's groups.
    EXPECT_EQ(wxJoin(groups, ','), "Ambient,Diffuse,Specular,Shininess,Alpha,Position,RotationEuler,Quaternion,Scale");

    // Read into a fresh object of the same name.
    Read("SceneObjCtrl::Delete::Box\nSceneObjCtrl::New::Primitive_cls::ANY::Box\n" + block + "\n");
    EXPECT_FALSE(Obj("Box")->mCVisible.GetBodyBOOL());
    EXPECT_EQ(Obj("Box")->GetStrBaseName(), "Box");
    EXPECT_EQ(Obj("Box")->GetPCParamGroup("Scale", "")->GetStrValues(0.0, false), "2 3 4");
}

// A group's list whose end line is missing takes the lines after it up to the next group's list
// end, "Name=" lines among them. The group keeps the name its block header gave, so the scene
// it was read into is written as it stands and reads back the same.
TEST_F(SceneTextTest, AGroupListCutShortKeepsItsGroupThroughARoundTrip)
{
    SceneObj_cls* box = Add("Primitive_cls", "Box");
    box->GetPCParamGroup("Position", "")->SetInitValue(5, 6, 7, 0);
    wxString block;
    box->SerializePropertiesOnly(block);
    const size_t list = block.find("ConfItemList::Begin::Position\n");
    ASSERT_NE(list, wxString::npos);
    block.erase(block.find("ConfItemList::End\n", list), wxStrlen("ConfItemList::End\n"));
    Read("SceneObjCtrl::Delete::Box\nSceneObjCtrl::New::Primitive_cls::ANY::Box\n" + block + "\n");
    ASSERT_NE(Obj("Box")->GetPCParamGroup("Position", ""), nullptr);
    EXPECT_EQ(Obj("Box")->GetPCParamGroup("Position", "")->GetStrName(), "Position");

    const wxString first = SceneText();
    EXPECT_TRUE(first.Contains("ReadParamGroup::Position\n"));
    Scene()->Clear();
    Read(first);
    EXPECT_EQ(SceneText(), first);
}

TEST_F(SceneTextTest, NewLinesCreateKnownClassesOnly)
{
    Read("SceneObjCtrl::New::Foo_cls::ANY::Foo\n");
    EXPECT_EQ(Scene()->GetChildNum(), 0);
    // The same name twice makes two objects.
    Add("Primitive_cls", "Box");
    Add("Primitive_cls", "Box");
    EXPECT_EQ(Children(Scene()), "Box,Box");
    // Names no command could address are refused.
    for (const char* name : {"ROOT", ""}) Read(wxString("SceneObjCtrl::New::Camera_cls::ANY::") + name + "\n");
    EXPECT_EQ(Scene()->GetChildNum(), 2);
}

TEST_F(SceneTextTest, MovesReparentsAndRefusesCycles)
{
    for (const char* n : {"A", "B", "C"}) Add("Primitive_cls", n);
    struct Case {
        const char* line;
        const char* order;
    } cases[] = {
        {"SceneObjCtrl::Move::C::To::ROOT::0", "C,A,B"},
        {"SceneObjCtrl::Move::C::To::ROOT::2", "A,C,B"},
        {"SceneObjCtrl::Move::A::To::ROOT::3", "C,B,A"},
        {"SceneObjCtrl::Move::C::To::ROOT::-1", "B,A,C"},
        {"SceneObjCtrl::Move::B::To::ROOT::one", "A,C,B"},
        {"SceneObjCtrl::Move::A::To::ROOT::1", "A,C,B"},
    };
    for (const Case& c : cases) {
        Read(wxString(c.line) + "\n");
        EXPECT_EQ(Children(Scene()), c.order) << c.line;
    }

    Read("SceneObjCtrl::SetToChild::B::To::A\nSceneObjCtrl::SetToChild::C::To::B\n");
    EXPECT_EQ(Children(Obj("B")), "C");
    // Into itself or below itself: the tree stays a tree.
    Read("SceneObjCtrl::SetToChild::A::To::C\nSceneObjCtrl::Move::A::To::A::0\n");
    EXPECT_EQ(Children(Scene()), "A");
    EXPECT_EQ(Obj("A")->mpCParent, Scene());
    // A parent name that names no object is the top level, at its end.
    Read("SceneObjCtrl::SetToChild::C::To::ROOT\n");
    EXPECT_EQ(Children(Scene()), "A,C");
}

TEST_F(SceneTextTest, DeleteKeepsChildrenInPlaceAndRenameRetags)
{
    Add("Primitive_cls", "First");
    Add("Primitive_cls", "P");
    Add("Primitive_cls", "K1", "P");
    Add("Primitive_cls", "K2", "P");
    Add("Primitive_cls", "Last");
    AfterMath().clear();
    Read("SceneObjCtrl::Delete::P\n");
    EXPECT_EQ(Children(Scene()), "First,K1,K2,Last");
    EXPECT_EQ(AfterMath(), std::vector<wxString>{"DeleteObject P"});
    EXPECT_EQ(Obj("K1")->mpCParent, Scene());

    AfterMath().clear();
    Read("SceneObjCtrl::Rename::K1::To::Kay\n");
    EXPECT_EQ(AfterMath(), std::vector<wxString>{"RenameObject K1::Kay"});
    EXPECT_EQ(Obj("Kay")->mCConfList.mstrTag, "SceneObj::Kay");
    EXPECT_EQ(Obj("K1"), nullptr);
    Read("ConfItemList::Begin::SceneObj::Kay\nShy=1\nConfItemList::End\n");
    EXPECT_TRUE(Obj("Kay")->mCShy.GetBodyBOOL());

    Read("SceneObjCtrl::Rename::Kay::To::ROOT\nSceneObjCtrl::Rename::Kay::To::\n");
    EXPECT_NE(Obj("Kay"), nullptr);
    const std::pair<const char*, bool> names[] = {{"Box", true}, {"", false}, {"ROOT", false},
                                                  {"A::B", false}, {"A\nB", false}, {"Root", true}};
    for (const auto& [name, valid] : names) EXPECT_EQ(SceneObjCtrl_cls::IsValidObjectName(name), valid) << name;
}

TEST_F(SceneTextTest, BlocksOfMissingObjectsGroupsAndAttributesAreSkippedWhole)
{
    SceneObj_cls* box = Add("Primitive_cls", "Box");
    // Each block below holds lines that the box would take if they reached it.
    const wxString inner =
        "ConfItemList::Begin::SceneObj::Box\nVisible=0\nConfItemList::End\n"
        "Position::x::Key::0::SetValue::7\n";
    Read("SceneObjCtrl::ReadProperties::Ghost\n" + inner + "ReadProperties::End\n");
    Read("SceneObjCtrl::ReadProperties::Box\n"
         "ReadParamGroup::Nope\n" + inner + "ReadParamGroup::End\n"
         "New::Modifier::Nope_cls::Nope\n"
         "ReadAttribute::Nope_cls::Nope::Begin\n" + inner + "ReadAttribute::End\n"
         "ReadColorCurve::Curve::Begin\n" + inner + "ReadColorCurve::End\n"
         "ReadMaterial::Begin\n" + inner + "ReadMaterial::End\n"
         "ConfItemList::Begin::SceneObj::Box\nShy=1\nConfItemList::End\n"
         "ReadProperties::End\n"
         "SceneObjCtrl::Obj::Box::Position::y::Key::0::SetValue::7\n");
    EXPECT_TRUE(box->mCVisible.GetBodyBOOL());
    // Reading went on after the skipped parts and the block ended where it should.
    EXPECT_TRUE(box->mCShy.GetBodyBOOL());
    EXPECT_EQ(box->GetPCParamGroup("Position", "")->GetStrValues(0.0, false), "0 7 0");
}

TEST_F(SceneTextTest, RefreshesAreQueuedAsWritten)
{
    Add("Primitive_cls", "Box");
    mpMain->mastrPendingUpdate.clear();
    Read("ConfItemList::Begin::SceneObj::Box\nShy=1\nConfItemList::End\n");
    EXPECT_EQ(Pending(),
              "TIMELINE|OUTLINER::CONSOLE::VIEW3D::PROPERTY_OBJECT::PROPERTY_MATERIAL::PROPERTY_MODIFIER::"
              "PROPERTY_DATAPROC");
    mpMain->mastrPendingUpdate.clear();
    Read("SceneObjCtrl::Move::Box::To::ROOT::0\n");
    EXPECT_EQ(Pending(),
              "OUTLINER::TIMELINE::CONSOLE::GRAPH::COLOR_CURVE::VIEW3D::PROPERTY_OBJECT::PROPERTY_MATERIAL::"
              "PROPERTY_MODIFIER::PROPERTY_DATAPROC");
    mpMain->mastrPendingUpdate.clear();
    Read("SceneObjCtrl::Move::Nobody::To::ROOT::0\nSceneObjCtrl::Fly::Box\n");
    EXPECT_EQ(Pending(), "");
}

TEST_F(SceneTextTest, ItemCommandsOfObjectsUndoThroughTheirListTag)
{
    SceneObj_cls* box = Add("Primitive_cls", "Box");
    box->mCVisible.PushCommandPair("0");
    EXPECT_FALSE(box->mCVisible.GetBodyBOOL());
    Undo()->Undo();
    EXPECT_TRUE(box->mCVisible.GetBodyBOOL());
    EXPECT_EQ(Undo()->mVstrUndo.back().Trim().ToStdString(),
              "ConfItemList::Begin::SceneObj::Box\nVisible=1\nConfItemList::End");
}

TEST_F(SceneTextTest, SetToDefaultGivesBackTheActiveReference)
{
    SceneObj_cls* box = Add("Primitive_cls", "Box");
    EXPECT_EQ(box->mReferenceCounter, 2);  // active and selected
    Scene()->SetToDefault();
    EXPECT_EQ(Scene()->GetPCActive(), nullptr);
    EXPECT_EQ(box->mReferenceCounter, 1);
    Scene()->ClearSelection();
    EXPECT_EQ(box->mReferenceCounter, 0);
}

}  // namespace

namespace {

TEST_F(SceneTextTest, AttributesTravelInTheBlockAndAnswerToTheirAddresses)
{
    SceneObj_cls* box = Add("Primitive_cls", "Box");
    Attribute_cls* remap = new Attribute_cls("Tracking_cls", "Remap");
    remap->AddOneDimParam("Amount", "a", 1.0);
    box->mLpCAttribute.push_back(remap);
    box->SyncConfListTag();
    EXPECT_EQ(remap->mCConfList.mstrTag, "SceneObj::Box::Remap");

    Attribute_cls* proc = new Attribute_cls("Exclusion_cls", "Cut");
    box->mLpCDataProc.push_back(proc);
    box->SyncConfListTag();

    // Opening line, settings list, the material as class section, the attributes announced by
    // class and name, the data processors, the groups, the closing line.
    wxString block;
    box->SerializePropertiesOnly(block);
    const int opening = block.Find("SceneObjCtrl::ReadProperties::Box\nConfItemList::Begin::SceneObj::Box\n");
    const int list = block.Find("ConfItemList::End\n");
    const int material = block.Find("ReadMaterial::Begin\n");
    const int remapAt = block.Find("New::Modifier::Tracking_cls::Remap\nReadAttribute::Tracking_cls::Remap::Begin\n");
    const int procAt = block.Find("New::DataProc::Exclusion_cls::Cut\nReadAttribute::Exclusion_cls::Cut::Begin\n");
    const int groups = block.Find("ReadParamGroup::Position");
    EXPECT_EQ(opening, 0) << block;
    EXPECT_TRUE(list < material && material < remapAt && remapAt < procAt && procAt < groups) << block;
    EXPECT_TRUE(block.Contains("ReadMaterial::End\nNew::Modifier::Tracking_cls::Remap\n")) << block;
    EXPECT_TRUE(block.EndsWith("ReadParamGroup::End\nReadProperties::End")) << block;
    EXPECT_EQ(block.Mid(material + 1).Find("ReadMaterial::Begin"), wxNOT_FOUND) << "the material is written once";
    EXPECT_FALSE(block.Contains("New::Modifier::Material_cls"));
    box->mLpCDataProc.clear();
    delete proc;

    // Addressed lines and tagged blocks reach the attribute; its block restores it.
    Read("SceneObjCtrl::Obj::Box::Remap::Amount::a::Key::0::SetValue::3\n"
         "ConfItemList::Begin::SceneObj::Box::Remap\nShy=1\nConfItemList::End\n");
    EXPECT_EQ(box->GetPCParamGroup("Remap", "Amount")->GetStrValues(0.0, false), "3");
    EXPECT_EQ(box->GetPCParamGroup("Remap::Amount", ""), box->GetPCParamGroup("Remap", "Amount"));
    EXPECT_TRUE(remap->mCShy.GetBodyBOOL());
    Read(block + "\n");
    EXPECT_EQ(box->GetPCParamGroup("Remap", "Amount")->GetStrValues(0.0, false), "1");
    EXPECT_FALSE(remap->mCShy.GetBodyBOOL());

    Read("SceneObjCtrl::Rename::Box::To::Crate\n");
    EXPECT_EQ(remap->mCConfList.mstrTag, "SceneObj::Crate::Remap");
}

// Only a damaged text names two attributes of one object alike: the second "New" line adds
// nothing, and the blocks that follow reach the one attribute of that name. The object is then
// written as it stands and reads back the same.
TEST_F(SceneTextTest, ANameTakenByAnotherAttributeAddsNothing)
{
    Add("Primitive_cls", "Box");
    const wxString block = "ReadAttribute::Tracking_cls::Follow::Begin\nConfItemList::Begin::SceneObj::Box::Follow\n"
                           "Shy=%d\nConfItemList::End\nReadAttribute::End\n";
    Read("SceneObjCtrl::ReadProperties::Box\nNew::Modifier::Tracking_cls::Follow\n" + wxString::Format(block, 0) +
         "New::Modifier::Tracking_cls::Follow\n" + wxString::Format(block, 1) +
         "New::DataProc::Exclusion_cls::Follow\nReadProperties::End\n");
    SceneObj_cls* box = Obj("Box");
    EXPECT_EQ(wxJoin(box->GetAstrAttribList(), ','), "Material,Follow");
    EXPECT_EQ(box->GetPCDataProc("Follow", 0), nullptr);
    EXPECT_TRUE(box->GetPCAttribute("Follow", 0)->mCShy.GetBodyBOOL());

    const wxString first = SceneText();
    Scene()->Clear();
    Read(first);
    EXPECT_EQ(SceneText(), first);
}

// A colour curve travels as its announcing line and its own block, and the block brings back
// its keys, also into a fresh curve of the same name.
TEST_F(SceneTextTest, ColorCurvesTravelInTheBlockAndRoundTrip)
{
    auto setKeys = [](ColorCurve_cls* curve, double green) {
        double rows[2][5] = {{0, 0, green, 0, 0}, {1, 1, 0, 0, 1}};
        curve->SetInitKeyframes(2, rows);
        return curve;
    };
    auto addBoxWithCurve = [&](double green) {
        SceneObj_cls* box = Add("Primitive_cls", "Box");
        box->mLpCAttribute.push_back(setKeys(new ColorCurve_cls("Curve", ColorCurve_cls::GetArrayStringRGBA()), green));
        box->SyncConfListTag();
        return box;
    };
    auto colorAt = [](SceneObj_cls* o, double x) {
        auto* curve = dynamic_cast<ColorCurve_cls*>(o->GetPCAttribute("Curve", 0));
        if (!curve) return wxString("no curve");
        double alpha = -1;
        const ColorRGBA_cls c = curve->GetColor(x, &alpha, true);
        return wxString::Format("%d %d %d %g", (int)c.r, (int)c.g, (int)c.b, alpha);
    };
    auto blockOf = [](SceneObj_cls* o) {
        wxString block;
        o->SerializePropertiesOnly(block);
        return block + "\n";
    };
    SceneObj_cls* box = addBoxWithCurve(1.0);
    const wxString block = blockOf(box);
    EXPECT_TRUE(block.Contains("\nReadMaterial::End\nNew::ColorCurve::Curve\nReadColorCurve::Curve::Begin\n")) << block;
    EXPECT_FALSE(block.Contains("New::Modifier::ColorCurve_cls"));
    EXPECT_LT(block.Find("ReadColorCurve::End"), block.Find("ReadParamGroup::Position"));
    const wxString written = colorAt(box, 0.0);
    EXPECT_EQ(written, "0 255 0 0");

    // Keys edited, then the written block read again: the curve is as it was written.
    setKeys(static_cast<ColorCurve_cls*>(box->mLpCAttribute.back()), 0.5);
    EXPECT_NE(colorAt(box, 0.0), written);
    Read(block);
    EXPECT_EQ(colorAt(box, 0.0), written);

    // A new scene whose object made its own curve of that name (as a data viewer does).
    Scene()->Clear();
    box = addBoxWithCurve(0.0);
    EXPECT_NE(colorAt(box, 0.0), written);
    Read(block);
    EXPECT_EQ(colorAt(box, 0.0), written);
    EXPECT_EQ(blockOf(box), block);
}

}  // namespace
