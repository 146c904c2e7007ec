// Addresses of groups, parameters and items, and the selected-key operations across the scene.
#include <wx/arrstr.h>

#include "CORE/clsModelHooks.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SceneFixture.h"

namespace {

// Camera(Child) and Other, the camera carrying an attribute "Blur" (group Radius: r), an
// attribute named like its own group "Scale" (group Amount: a), a colour curve "C" (R, G) and a
// data processor "Down" (group Level: l).
class SceneKeys : public SceneFixture {
protected:
    // The camera's lists are filled first and SyncConfListTag runs last, once the blur, the
    // "Scale" attribute, the curve and the data processor are all in place.
    void SetUp() override
    {
        SceneFixture::SetUp();
        camera = Add("Camera_cls", "Camera");
        // The third argument names the parent, so Child sits under Camera; the walk-order and
        // deselect cases below rely on that nesting.
        child = Add("Primitive_cls", "Child", "Camera");
        other = Add("Primitive_cls", "Other");
        blur = Attach(camera->mLpCAttribute, new Attribute_cls("Blur_cls", "Blur"), "Radius", "r");
        // The attribute is named "Scale", like the camera's own Scale group, so an address such as
        // "Camera::Scale::Amount" has two candidates.
        Attach(camera->mLpCAttribute, new Attribute_cls("Tracking_cls", "Scale"), "Amount", "a");
        wxArrayString channels;
        channels.Add("R");
        channels.Add("G");
        // Each channel becomes a parameter of the curve, which is how "Camera::C::G" later
        // resolves to a member.
        curve = new ColorCurve_cls("C", channels);
        // The curve is pushed directly rather than through Attach, so it gets no extra group; the
        // curve is itself the group.
        camera->mLpCAttribute.push_back(curve);
        // This goes into the data-processor list, not the attribute list, which is what separates
        // it in the item and attribute look-ups.
        down = Attach(camera->mLpCDataProc, new Attribute_cls("VolumeDownsize_cls", "Down"), "Level", "l");
        camera->SyncConfListTag();
    }
    // This adds a one-member group at value 0.0 before listing the attribute, and returns the same
    // pointer so SetUp can keep it.
    Attribute_cls* Attach(std::list<Attribute_cls*>& list, Attribute_cls* a, const char* group, const char* member)
    {
        a->AddOneDimParam(group, member, 0.0);
        list.push_back(a);
        return a;
    }
    ParamGroup_cls* Own(SceneObj_cls* o, const char* group) { return o->GetPCParamGroup(group, ""); }
    // The curve derives from ParamGroup_cls, so it is addressed, keyed and selected like any
    // group.
    ParamGroup_cls* Curve() { return static_cast<ParamGroup_cls*>(curve); }
    // A key at t on every member of the group, selected.
    void SelectedKeyAt(ParamGroup_cls* g, double t, const wxString& address)
    {
        // Each member starts with one key, so after this insert every member holds two, and the
        // new key is index 1 when t is later than the first.
        g->InsertKeyCommand(t, address, 1, 1.0);
        // Every member is selected at t, within a 1e-6 tolerance, so group-wide selection checks
        // see it on all of them.
        for (Parameter_cls& p : g->mVCParameter) p.SelectKey(t, true, true, 1e-6);
    }
    // This reads the first member only; SelectedKeyAt keys every member together, so that one
    // stands for the group.
    static int KeyCount(ParamGroup_cls* g) { return (int)g->mVCParameter[0].mVCKey.size(); }

    SceneObj_cls* camera = nullptr;
    SceneObj_cls* child = nullptr;
    SceneObj_cls* other = nullptr;
    Attribute_cls* blur = nullptr;
    Attribute_cls* down = nullptr;
    ColorCurve_cls* curve = nullptr;
};

TEST_F(SceneKeys, GroupParameterAndItemAddresses)
{
    ParamGroup_cls* position = Own(camera, "Position");
    ParamGroup_cls* radius = blur->GetPCParamGroup("Radius");
    // Several address forms are checked. The "SceneObjCtrl::Obj::" prefix is optional, while any
    // other middle part fails. A curve answers to "C", "C::C" and even an unknown third part. An
    // unknown group under an attribute gives null. The object's own group beats a same-named
    // attribute, and data-processor groups are reachable.
    struct {
        const char* address;
        ParamGroup_cls* group;
    } groups[] = {
        {"SceneObjCtrl::Obj::Camera::Position", position},
        {"Camera::Position", position},
        {"Camera::Blur::Radius", radius},
        {"SceneObjCtrl::Obj::Camera::Blur::Radius", radius},
        {"Camera::C", Curve()},
        {"Camera::C::C", Curve()},
        {"Camera::C::Nope", Curve()},
        {"Camera::Blur::Nope", nullptr},
        {"Camera::Scale::Amount", Own(camera, "Scale")},  // the own group wins
        {"Camera::Down::Level", down->GetPCParamGroup("Level")},
        {"Nobody::Position", nullptr},
        {"SceneObjCtrl::Nope::Camera::Position", nullptr},
    };
    for (const auto& c : groups) EXPECT_EQ(Scene()->GetPCParamGroup(c.address), c.group) << c.address;

    // Curve channels resolve with or without the repeated curve name. An unknown member, or a
    // member name from another group, gives null.
    struct {
        const char* address;
        Parameter_cls* parameter;
    } parameters[] = {
        {"Camera::Position::x", position->GetPCParameter("x")},
        {"Camera::Blur::Radius::r", radius->GetPCParameter("r")},
        {"Camera::C::C::R", Curve()->GetPCParameter("R")},
        {"Camera::C::G", Curve()->GetPCParameter("G")},
        {"Camera::Position::w", nullptr},
        {"Camera::Blur::Radius::x", nullptr},
    };
    for (const auto& c : parameters) EXPECT_EQ(Scene()->GetPCParameter(c.address), c.parameter) << c.address;

    // The trailing "=" is optional, and both the "SceneObj::" and "SceneObjCtrl::Obj::" prefixes
    // are accepted. Data processors expose no items by address, even ones the attributes have,
    // such as "Shy=".
    struct {
        const char* address;
        ConfItem_cls* item;
    } items[] = {
        {"SceneObj::Camera::Visible=", &camera->mCVisible},
        {"SceneObjCtrl::Obj::Camera::Visible", &camera->mCVisible},
        {"Camera::Shy", &camera->mCShy},
        {"SceneObj::Camera::Blur::Shy=", &blur->mCShy},
        {"Camera::Blur::Nope=", nullptr},
        {"Camera::Down::Shy=", nullptr},  // data processors hold no addressed items
        {"Nobody::Visible=", nullptr},
    };
    for (const auto& c : items) EXPECT_EQ(Scene()->GetPCConfItem(c.address), c.item) << c.address;

    // Only the camera's own group maps back to its object here. An attribute's group gives null,
    // and so does the nested child's own group.
    EXPECT_EQ(Scene()->GetPCSceneObjFromParamGroup(position), camera);
    EXPECT_EQ(Scene()->GetPCSceneObjFromParamGroup(radius), nullptr);
    EXPECT_EQ(Scene()->GetPCSceneObjFromParamGroup(Own(child, "Position")), nullptr);
    // The member is dropped and the full prefixed group address is returned with a trailing "::",
    // also for attribute groups.
    EXPECT_EQ(Scene()->GetStrCommandParamGroup("Camera::Position::x", position), "SceneObjCtrl::Obj::Camera::Position::");
    EXPECT_EQ(Scene()->GetStrCommandParamGroup("Camera::Blur::Radius::r", radius),
              "SceneObjCtrl::Obj::Camera::Blur::Radius::");
    // The tag of an attribute group carries the object and group names but not the attribute's.
    EXPECT_EQ(camera->GetStrTag(radius), "SceneObjCtrl::Obj::Camera::Radius");
    EXPECT_EQ(Scene()->GetPCAttributeFromAddress("Camera::Blur"), blur);
    // Attribute and data-processor look-ups each search their own list, so "Down" is found by the
    // second only.
    EXPECT_EQ(Scene()->GetPCAttributeFromAddress("Camera::Down"), nullptr);
    EXPECT_EQ(Scene()->GetPCDataProcFromAddress("Camera::Down"), down);
}

TEST_F(SceneKeys, TimelineTagsListOwnGroupsThenAttributesButNotTheCurve)
{
    std::vector<wxString> tags;
    // 24 = the 13 own members, indices 0 to 12 with Scale::z last, plus the material's 11.
    other->GetVstrParamTag(tags);
    // The primitive's own groups, then those of its material (eleven members).
    EXPECT_EQ(tags.size(), 24u);
    EXPECT_EQ(tags.front(), "Other::Position::x");
    EXPECT_EQ(tags[12], "Other::Scale::z");
    EXPECT_EQ(tags.back(), "Other::Material::Alpha::A");
    tags.clear();
    // 25 = 13 own members + 8 camera-attribute members + Blur's r + Scale's a + the curve's min
    // and max. The data processor's Level does not appear.
    camera->GetVstrParamTag(tags);
    // The camera's own attributes (camera, focal blur, stereo: eight members) come first; the
    // curve's own "Range" group is listed like any attribute group, its channels are not.
    EXPECT_EQ(tags.size(), 25u);
    EXPECT_EQ(tags[13], "Camera::CameraProp::AngleV::V");
    EXPECT_EQ(tags[21], "Camera::Blur::Radius::r");
    EXPECT_EQ(tags[22], "Camera::Scale::Amount::a");
    EXPECT_EQ(tags[23], "Camera::C::Range::min");
    EXPECT_EQ(tags[24], "Camera::C::Range::max");
}

TEST_F(SceneKeys, CopyTakesEveryGroupInWalkOrderChildFirst)
{
    // With nothing selected, only the header is written, with offset 1.
    EXPECT_EQ(Scene()->GetStrCopySelectedTLKey(), "CopySelectedKeys::Offset::1\n");
    EXPECT_FALSE(Scene()->IsSelectedTLKeyExist());
    SelectedKeyAt(Own(camera, "Position"), 0.25, "SceneObjCtrl::Obj::Camera::Position");
    SelectedKeyAt(Own(child, "Scale"), 0.5, "SceneObjCtrl::Obj::Child::Scale");
    EXPECT_TRUE(Scene()->IsSelectedTLKeyExist());
    // The first selected group in the walk order is the child's, because children come before
    // their parent's own groups.
    EXPECT_EQ(Scene()->GetPCParamGroupSelected(), Own(child, "Scale"));

    // The child's group comes first (children before their parent's own groups); the
    // camera's follows, and its earlier key gives the offset.
    const wxString text = Scene()->GetStrCopySelectedTLKey();
    // The offset is the earliest selected time: min(0.25 on the camera, 0.5 on the child) = 0.25.
    EXPECT_TRUE(text.StartsWith("CopySelectedKeys::Offset::0.25\nCopyParamGroup::SceneObjCtrl::Obj::Child::Scale\n"
                                "dim::0\n"));
    // This local shadows the fixture member and holds the position of the camera's block in the
    // text.
    const int camera = text.Find("CopyParamGroup::SceneObjCtrl::Obj::Camera::Position\n");
    EXPECT_GT(camera, text.Find("Child::Scale"));
    EXPECT_TRUE(text.EndsWith("end\nEndCopyParamGroup\n"));

    // Through the system clipboard, which the application reaches for the model.
    static wxString clipboard;
    // This copies the current hooks so that every other hook stays as it was and only the
    // clipboard setter is replaced.
    ModelHooks_cls link = *ModelHooks_cls::Get();
    link.mpSetClipboardText = [](const wxString& t) {
        clipboard = t;
        return true;
    };
    ModelHooks_cls::Set(&link);
    EXPECT_TRUE(Scene()->CopySelectedTLKey());
    EXPECT_EQ(clipboard, text);
    // The fixture's hooks are put back before `link` goes out of scope.
    ModelHooks_cls::Set(hvtest::SceneLink());

    // Only a colour curve's keys selected: nothing is copied.
    Scene()->DeselectKeyFrame("Nothing");
    SelectedKeyAt(Curve(), 0.5, "SceneObjCtrl::Obj::Camera::C");
    EXPECT_EQ(Scene()->GetPCParamGroupSelected(), Curve());
    // A curve's selected keys alone produce only the header, the same as an empty selection.
    EXPECT_EQ(Scene()->GetStrCopySelectedTLKey(), "CopySelectedKeys::Offset::1\n");
}

TEST_F(SceneKeys, DeleteMoveAndRetypeReachAttributesCurvesAndDataProcessorsInOneStep)
{
    ParamGroup_cls* groups[] = {Own(camera, "Position"), blur->GetPCParamGroup("Radius"), Curve(),
                                down->GetPCParamGroup("Level")};
    const char* addresses[] = {"SceneObjCtrl::Obj::Camera::Position", "SceneObjCtrl::Obj::Camera::Blur::Radius",
                               "SceneObjCtrl::Obj::Camera::C", "SceneObjCtrl::Obj::Camera::Down::Level"};
    // Each of the four kinds of group, own, attribute, curve and data processor, gets a selected
    // key at 0.5.
    for (int i = 0; i < 4; i++) SelectedKeyAt(groups[i], 0.5, addresses[i]);
    for (ParamGroup_cls* g : groups) ASSERT_EQ(KeyCount(g), 2);

    // Keys were inserted with type 1. One retype command sets all four to 0, and a single undo
    // brings back 1 on all of them.
    Scene()->SetSelectedTLKeyTypeCommand(0, 1.0);
    for (ParamGroup_cls* g : groups) EXPECT_EQ(g->mVCParameter[0].mVCKey[1].mnType, 0);
    Undo()->Undo();
    for (ParamGroup_cls* g : groups) EXPECT_EQ(g->mVCParameter[0].mVCKey[1].mnType, 1);

    // Each selected key moves from 0.5 by 0.25 to 0.75 in all four groups.
    Scene()->MoveSelectedTLKeyCommand(0.25, 0.0);
    for (ParamGroup_cls* g : groups) EXPECT_NEAR(g->mVCParameter[0].mVCKey[1].mdX, 0.75, 1e-3);
    Undo()->Undo();

    // This marks where the delete's entries start, so the first new entry can be checked as the
    // opening of a single block.
    const size_t before = (size_t)Undo()->mCurrent;
    Scene()->DeleteSelectedTLKeyCommand();
    for (ParamGroup_cls* g : groups) EXPECT_EQ(KeyCount(g), 1);
    ASSERT_GT(Undo()->mVstrDo.size(), before);
    EXPECT_EQ(Undo()->mVstrDo[before].Trim(), "OpenBlock::DeleteSelectedTLKey");
    Undo()->Undo();
    for (ParamGroup_cls* g : groups) EXPECT_EQ(KeyCount(g), 2);

    // Nothing selected: no step.
    Scene()->DeselectKeyFrame("Nothing");
    // With nothing selected, the delete must leave the undo position unchanged.
    const int steps = Undo()->mCurrent;
    Scene()->DeleteSelectedTLKeyCommand();
    EXPECT_EQ(Undo()->mCurrent, steps);
}

TEST_F(SceneKeys, DeselectKeepsOnlyTheNamedObjectOrGroup)
{
    ParamGroup_cls* cameraPosition = Own(camera, "Position");
    ParamGroup_cls* cameraScale = Own(camera, "Scale");
    ParamGroup_cls* childPosition = Own(child, "Position");
    ParamGroup_cls* otherPosition = Own(other, "Position");
    ParamGroup_cls* radius = blur->GetPCParamGroup("Radius");
    // This re-selects everything before each case, because every DeselectKeyFrame call changes the
    // state that the next case starts from.
    auto selectAll = [&] {
        SelectedKeyAt(cameraPosition, 0.5, "SceneObjCtrl::Obj::Camera::Position");
        SelectedKeyAt(cameraScale, 0.5, "SceneObjCtrl::Obj::Camera::Scale");
        SelectedKeyAt(childPosition, 0.5, "SceneObjCtrl::Obj::Child::Position");
        SelectedKeyAt(otherPosition, 0.5, "SceneObjCtrl::Obj::Other::Position");
        SelectedKeyAt(radius, 0.5, "SceneObjCtrl::Obj::Camera::Blur::Radius");
        SelectedKeyAt(Curve(), 0.5, "SceneObjCtrl::Obj::Camera::C");
    };
    struct {
        const char* address;
        bool cameraPosition, cameraScale, childPosition, otherPosition, radius, curve;
    } cases[] = {
        {"SceneObjCtrl::Obj::Camera", true, true, true, false, true, true},
        {"Camera::Position", true, false, false, false, false, false},
        {"Camera::Blur::Radius", false, false, false, false, true, false},
        {"Camera::C", false, false, false, false, false, true},
        {"Nobody", false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        selectAll();
        Scene()->DeselectKeyFrame(c.address);
        EXPECT_EQ(cameraPosition->IsSelectedKeyExist(), c.cameraPosition) << c.address;
        EXPECT_EQ(cameraScale->IsSelectedKeyExist(), c.cameraScale) << c.address;
        EXPECT_EQ(childPosition->IsSelectedKeyExist(), c.childPosition) << c.address;
        EXPECT_EQ(otherPosition->IsSelectedKeyExist(), c.otherPosition) << c.address;
        EXPECT_EQ(radius->IsSelectedKeyExist(), c.radius) << c.address;
        EXPECT_EQ(Curve()->IsSelectedKeyExist(), c.curve) << c.address;
    }
}

TEST_F(SceneKeys, SelectTypeChangeRescaleAndExtrapolate)
{
    ParamGroup_cls* position = Own(camera, "Position");
    position->InsertKeyCommand(0.5, "SceneObjCtrl::Obj::Camera::Position", 1, 1.0);
    // Index 1 is the key inserted at 0.5. Selecting it through the member address reports success.
    EXPECT_TRUE(Scene()->SelectKeyFrame("SceneObjCtrl::Obj::Camera::Position::y", 1, true, false, 1e-3));
    EXPECT_TRUE(position->GetPCParameter("y")->mVCKey[1].mbSelected);
    EXPECT_FALSE(Scene()->SelectKeyFrame("Camera::Position::w", 0, true, false, 0.0));
    // With all three modifier flags false, the call reports no change.
    EXPECT_FALSE(Scene()->ChangeKeyTypeByModKey("Camera::Position::y", 1, false, false, false));

    // Rescaling moves the keys of own and attribute groups, not of data processors.
    SelectedKeyAt(down->GetPCParamGroup("Level"), 0.5, "SceneObjCtrl::Obj::Camera::Down::Level");
    SelectedKeyAt(blur->GetPCParamGroup("Radius"), 0.5, "SceneObjCtrl::Obj::Camera::Blur::Radius");
    // A scale of 0.5 moves own and attribute keys from 0.5 to 0.25. The data processor's key stays
    // at 0.5.
    Scene()->RescaleParametersRoot(0.5);
    EXPECT_NEAR(position->GetPCParameter("x")->mVCKey[1].mdX, 0.25, 1e-3);
    EXPECT_NEAR(blur->GetPCParamGroup("Radius")->mVCParameter[0].mVCKey[1].mdX, 0.25, 1e-3);
    EXPECT_NEAR(down->GetPCParamGroup("Level")->mVCParameter[0].mVCKey[1].mdX, 0.5, 1e-3);

    // One command reaches the child's own members and the camera's attribute members. A single
    // undo clears both.
    Scene()->SetExtrapolateCommand(true);
    EXPECT_TRUE(Scene()->GetPCParameter("Child::Scale::z")->GetPCItem("Extrapolate=")->GetBodyBOOL());
    EXPECT_TRUE(Scene()->GetPCParameter("Camera::Blur::Radius::r")->GetPCItem("Extrapolate=")->GetBodyBOOL());
    Undo()->Undo();
    EXPECT_FALSE(Scene()->GetPCParameter("Child::Scale::z")->GetPCItem("Extrapolate=")->GetBodyBOOL());
}

}  // namespace
