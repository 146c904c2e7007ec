// Edit commands, duplicate and delete: their texts, their refusals and their undo.
#include <random>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SceneFixture.h"

namespace {

// Fixture for the edit commands; each helper leaves the scene in a known selection or captures
// only what one command adds to the undo list.
class SceneCommand : public SceneFixture {
protected:
    // Runs a command and returns the pairs it recorded.
    template <class F>
    std::vector<wxString> Recorded(F command)
    {
        // The undo position is read before the command runs, so only the entries that command
        // appends are returned; an empty vector means the command recorded nothing. Each entry
        // reads as the undo text, then " | ", then the do text.
        const size_t from = (size_t)Undo()->mCurrent;
        command();
        return Pairs(from);
    }
    void SelectOnly(std::initializer_list<const char*> names)
    {
        // An empty name without the add flag clears the selection; each listed name is then added,
        // so the selection order follows the list.
        Scene()->Select("", false, false, false);
        for (const char* n : names) Scene()->Select(n, true, false, false);
    }
    wxString TextWithoutActive()
    {
        wxString text = SceneText();
        // Cuts the scene text where the active-object block begins, so two texts compare equal
        // even when a different object is active.
        return text.Left(text.Find("ConfItemList::Begin::SceneObjCtrl"));
    }
    using V = std::vector<wxString>;
};

// Each Append command returns the name it used, or an empty string when it refuses and records
// nothing.
TEST_F(SceneCommand, CreationTextsAndNames)
{
    Add("Camera_cls", "Camera");
    wxString used;
    // "Camera" is already taken, so the new object gets "Camera.001". The undo side deletes it and
    // the do side recreates it under that name.
    EXPECT_EQ(Recorded([&] { used = Scene()->AppendSceneObjCommand("Camera", ""); }),
              V{"SceneObjCtrl::Delete::Camera.001 | SceneObjCtrl::New::Camera_cls::Camera::Camera.001"});
    EXPECT_EQ(used, "Camera.001");
    EXPECT_EQ(Scene()->GetActiveObjectName(), "Camera.001");

    // An unknown primitive type is refused outright: no entry is recorded and the returned name is
    // empty.
    EXPECT_EQ(Recorded([&] { used = Scene()->AppendPrimitiveCommand(9999, "X"); }), V{});
    EXPECT_EQ(used, "");
    // With no name given, the object takes its base name, here "Sphere" for type 2.
    EXPECT_EQ(Scene()->AppendPrimitiveCommand(2, ""), "Sphere");
    EXPECT_EQ(Obj("Sphere")->GetStrBaseName(), "Sphere");
    // Type 77 still creates an object, under the name "InvalidType", unlike type 9999 above.
    EXPECT_EQ(Scene()->AppendPrimitiveCommand(77, ""), "InvalidType");
    EXPECT_EQ(Scene()->AppendLightCommand(2, "Spot"), "Spot");
    EXPECT_EQ(Obj("Spot")->GetStrBaseName(), "SpotLight");
    // A name no line could carry gives the default name.
    EXPECT_EQ(Scene()->AppendLightCommand(1, "A::B"), "PointLight");
    // A trailing colon is refused like "A::B". Because "PointLight" now exists, the default
    // becomes "PointLight.001".
    EXPECT_EQ(Scene()->AppendLightCommand(1, "L:"), "PointLight.001");
    // "ROOT" is not accepted as an object name, so the default name "World" is used.
    EXPECT_EQ(Scene()->AppendSceneObjCommand("World", "ROOT"), "World");
}

// A rename to a taken name is given the next free suffix, and unusable names record nothing.
TEST_F(SceneCommand, RenameMakesTheNameFreeAndRefusesBadNames)
{
    for (const char* n : {"Box", "Sphere", "Sphere.001", "Box.001"}) Add("Primitive_cls", n);
    // "Sphere" and "Sphere.001" are taken, so Box becomes "Sphere.002". The undo side renames it
    // back to Box.
    EXPECT_EQ(Recorded([&] { Scene()->RenameCommand("Box", "Sphere"); }),
              V{"SceneObjCtrl::Rename::Sphere.002::To::Box | SceneObjCtrl::Rename::Box::To::Sphere.002"});
    EXPECT_NE(Obj("Sphere.002"), nullptr);
    // One undo reverses the whole rename.
    Undo()->Undo();
    EXPECT_NE(Obj("Box"), nullptr);
    // A colon at either end would merge with the separators of the step's lines.
    for (const char* bad : {"Box", "A::B", "", "A\nB", "ROOT", "B:", ":B"}) {
        // Every refused name must leave the undo list untouched; the streamed name shows which one
        // failed.
        EXPECT_EQ(Recorded([&] { Scene()->RenameCommand("Box.001", bad); }), V{}) << bad;
    }
    EXPECT_NE(Obj("Box.001"), nullptr);
}

// Moving objects under a new parent refuses a move into the object's own subtree. With several
// objects selected, it moves them in tree order inside one block.
TEST_F(SceneCommand, ReparentingRefusesCyclesAndMovesSelectionsInTreeOrder)
{
    // R(P(Q), A(A1(A2)), B, C)
    Add("Primitive_cls", "P");
    Add("Primitive_cls", "Q", "P");
    Add("Primitive_cls", "A");
    Add("Primitive_cls", "A1", "A");
    Add("Primitive_cls", "A2", "A1");
    for (const char* n : {"B", "C"}) Add("Primitive_cls", n);

    SelectOnly({"A"});
    // A2 is A's grandchild, so putting A under it would make a cycle and nothing is recorded.
    EXPECT_EQ(Recorded([&] { Scene()->SetToChildCommand("A2"); }), V{});
    SelectOnly({"Q"});
    // Q is already P's child, yet one pair is still recorded. Its undo moves Q back to P at index
    // 0.
    EXPECT_EQ(Recorded([&] { Scene()->SetToChildCommand("P"); }),
              V{"SceneObjCtrl::Move::Q::To::P::0 | SceneObjCtrl::SetToChild::Q::To::P"});
    // Moving Q to ROOT records a single pair and appends Q after the other root children.
    EXPECT_EQ(Recorded([&] { Scene()->SetToChildCommand("ROOT"); }).size(), 1u);
    EXPECT_EQ(Children(Scene()), "P,A,B,C,Q");

    SelectOnly({"C", "Q", "B"});
    const V pairs = Recorded([&] { Scene()->SetToChildCommand("P"); });
    // Five pairs: the open/close block markers plus one move for each of C, Q and B.
    ASSERT_EQ(pairs.size(), 5u);
    EXPECT_EQ(pairs.front(), "CloseBlock::ToChildMultiple | OpenBlock::ToChildMultiple");
    // The children follow the root order B, C, Q, not the selection order C, Q, B.
    EXPECT_EQ(Children(Obj("P")), "B,C,Q");
    // A single undo takes back the whole block.
    Undo()->Undo();
    EXPECT_EQ(Children(Scene()), "P,A,B,C,Q");
}

// The flag selects behind (true) or in front of (false) the target. A move that would not change
// the order is not recorded.
TEST_F(SceneCommand, ReorderingRecordsOnlyRealMovesAndUndoRestoresTheOrder)
{
    for (const char* n : {"A", "B", "C"}) Add("Primitive_cls", n);
    SelectOnly({"B"});
    // B is already behind A, already in front of C, and cannot be placed relative to itself; the
    // unknown target records nothing either.
    EXPECT_EQ(Recorded([&] { Scene()->MoveItemToCommand("A", true); }), V{});
    EXPECT_EQ(Recorded([&] { Scene()->MoveItemToCommand("C", false); }), V{});
    EXPECT_EQ(Recorded([&] { Scene()->MoveItemToCommand("B", false); }), V{});
    EXPECT_EQ(Recorded([&] { Scene()->MoveItemToCommand("Nobody", false); }), V{});
    SelectOnly({"C"});
    // The do side puts C at root index 0; the undo side sends it back to ROOT with index 3.
    EXPECT_EQ(Recorded([&] { Scene()->MoveItemToCommand("A", false); }),
              V{"SceneObjCtrl::Move::C::To::ROOT::3 | SceneObjCtrl::Move::C::To::ROOT::0"});
    EXPECT_EQ(Children(Scene()), "C,A,B");
    Undo()->Undo();
    EXPECT_EQ(Children(Scene()), "A,B,C");
    // "End" moves the selection to the end of the root list; C is already there, so the order
    // stays.
    Scene()->MoveItemToCommand("End", false);  // C is last already
    EXPECT_EQ(Children(Scene()), "A,B,C");
    SelectOnly({"A"});
    Scene()->MoveItemToCommand("End", false);
    EXPECT_EQ(Children(Scene()), "B,C,A");

    // Three objects of another parent dropped behind the target at index 2.
    Add("Primitive_cls", "P");
    // P is appended after B, C and A, and holds X, Y and Z.
    for (const char* n : {"X", "Y", "Z"}) Add("Primitive_cls", n, "P");
    const wxString before = Children(Scene());
    // The selection order is Z, X, Y, but the recorded moves below come in tree order X, Y, Z.
    SelectOnly({"Z", "X", "Y"});
    const V pairs = Recorded([&] { Scene()->MoveItemToCommand("A", true); });
    // pairs[0] and pairs[4] are the block markers.
    ASSERT_EQ(pairs.size(), 5u);
    // A sits at index 2, so the three objects take root indexes 3, 4 and 5 in turn.
    EXPECT_EQ(pairs[1], "SceneObjCtrl::Move::X::To::P::0 | SceneObjCtrl::Move::X::To::ROOT::3");
    EXPECT_EQ(pairs[2], "SceneObjCtrl::Move::Y::To::P::0 | SceneObjCtrl::Move::Y::To::ROOT::4");
    EXPECT_EQ(pairs[3], "SceneObjCtrl::Move::Z::To::P::0 | SceneObjCtrl::Move::Z::To::ROOT::5");
    // P, which stayed at the root, is pushed behind the three moved objects.
    EXPECT_EQ(Children(Scene()), "B,C,A,X,Y,Z,P");
    Undo()->Undo();
    EXPECT_EQ(Children(Scene()), before);
    EXPECT_EQ(Children(Obj("P")), "X,Y,Z");
}

TEST_F(SceneCommand, VisibilityAndValidityFollowTheSelection)
{
    for (const char* n : {"Box", "Ball", "Cube"}) Add("Primitive_cls", n);
    Add("Camera_cls", "Cam");
    Add("LightSource_cls", "L1");
    Add("LightSource_cls", "L2");
    Scene()->Select("", false, false, false);
    // With nothing selected, only the clicked object changes. Each side is a full conf block: the
    // undo side has the old Visible value and the do side has the new one.
    EXPECT_EQ(Recorded([&] { Scene()->ToggleVisibleCommand("Box"); }),
              V{"ConfItemList::Begin::SceneObj::Box\nVisible=1\nConfItemList::End | "
                "ConfItemList::Begin::SceneObj::Box\nVisible=0\nConfItemList::End"});

    SelectOnly({"Box", "Ball", "Cube"});
    // Box was already hidden by the step above, so only Ball and Cube change.
    V pairs = Recorded([&] { Scene()->ToggleVisibleCommand("Ball"); });
    EXPECT_EQ(pairs.size(), 4u);  // the block and the two objects still visible
    for (const char* n : {"Box", "Ball", "Cube"}) EXPECT_FALSE(Obj(n)->mCVisible.GetBodyBOOL()) << n;
    // Everything selected is already hidden, so no pair is recorded.
    EXPECT_EQ(Recorded([&] { Scene()->SetVisibleMultipleCommand(false); }), V{});

    SelectOnly({"Cam", "L1", "L2"});
    // Toggling L1 also switches L2, which is selected too.
    pairs = Recorded([&] { Scene()->ToggleValidCommand("L1"); });
    EXPECT_EQ(pairs.size(), 4u);
    EXPECT_FALSE(Obj("L2")->GetPCItem("Valid=")->GetBodyBOOL());
    // With the camera as the clicked object, nothing is recorded.
    EXPECT_EQ(Recorded([&] { Scene()->ToggleValidCommand("Cam"); }), V{});
    // One undo restores both lights to valid.
    Undo()->Undo();
    EXPECT_TRUE(Obj("L1")->GetPCItem("Valid=")->GetBodyBOOL());
    EXPECT_TRUE(Obj("L2")->GetPCItem("Valid=")->GetBodyBOOL());
}

TEST_F(SceneCommand, DuplicatePlacesCopiesBehindTheirSourcesAndCopiesUnderCopies)
{
    for (const char* n : {"Box", "Ball", "Cube"}) Add("Primitive_cls", n);
    // Read applies the conf text to Box as if it came from a file.
    Read("ConfItemList::Begin::SceneObj::Box\nType=1\nShy=1\nConfItemList::End\n");
    // A non-default scale gives the copy a value to carry over.
    Obj("Box")->GetPCParamGroup("Scale", "")->SetInitValue(2, 3, 4, 0);
    SelectOnly({"Box"});
    Scene()->DuplicateObjectCommand();
    // The copy is inserted directly behind its source, not at the end of the root list.
    EXPECT_EQ(Children(Scene()), "Box,Box.001,Ball,Cube");
    EXPECT_EQ(Scene()->GetActiveObjectName(), "Box.001");
    Undo()->Undo();
    EXPECT_EQ(Children(Scene()), "Box,Ball,Cube");
    Undo()->Redo();
    SceneObj_cls* copy = Obj("Box.001");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetStrBaseName(), "Box");
    EXPECT_TRUE(copy->mCShy.GetBodyBOOL());
    EXPECT_EQ(copy->GetPCParamGroup("Scale", "")->GetStrValues(0.0, false), "2 3 4");
    // The copy's conf block is tagged with its own name, and the source keeps its own tag.
    EXPECT_EQ(copy->mCConfList.mstrTag, "SceneObj::Box.001");
    EXPECT_EQ(Obj("Box")->mCConfList.mstrTag, "SceneObj::Box");

    // A parent and one of its children: the child's copy hangs below the parent's copy.
    Add("Primitive_cls", "P");
    for (const char* n : {"K1", "K2"}) Add("Primitive_cls", n, "P");
    // Both selection orders, parent first or child first, must give the same tree.
    for (auto order : {std::initializer_list<const char*>{"K2", "P"}, {"P", "K2"}}) {
        SelectOnly(order);
        Scene()->DuplicateObjectCommand();
        EXPECT_EQ(Children(Obj("P")), "K1,K2");
        // K2's copy hangs under P's copy, while P keeps its children. K1 was not selected, so it
        // is not copied.
        EXPECT_EQ(Children(Obj("P.001")), "K2.001");
        EXPECT_EQ(Obj("P.001")->GetChildIndex(), Obj("P")->GetChildIndex() + 1);
        // In both orders the active object ends up being K2's copy.
        EXPECT_EQ(Scene()->GetActiveObjectName(), "K2.001");
        Undo()->Undo();
        EXPECT_EQ(Obj("P.001"), nullptr);
    }
    // Redo restores the last duplication, so P.001 and K2.001 exist for the step below.
    Undo()->Redo();

    // A child alone: behind it, under the same parent.
    SelectOnly({"K1"});
    Scene()->DuplicateObjectCommand();
    // K1 has no selected parent, so its copy goes directly behind it under P. P.001 has no effect
    // on P's children.
    EXPECT_EQ(Children(Obj("P")), "K1,K1.001,K2");
}

TEST_F(SceneCommand, DeleteKeepsChildrenAndOneUndoRestoresEverything)
{
    Add("Primitive_cls", "First");
    Add("Primitive_cls", "P");
    for (const char* n : {"K1", "K2"}) Add("Primitive_cls", n, "P");
    Add("LightSource_cls", "L", "K1");
    Add("Primitive_cls", "Last");
    // P gets a type and is hidden, so its restore must bring back more than the defaults.
    Read("ConfItemList::Begin::SceneObj::P\nType=3\nVisible=0\nConfItemList::End\n");
    // A key on P's Position must also come back when the deletion is undone.
    Obj("P")->GetPCParamGroup("Position", "")->InsertKeyCommand(0.5, "SceneObjCtrl::Obj::P::Position", 1, 1.0);
    Read("ConfItemList::Begin::SceneObj::L\nType=2\nConfItemList::End\n");
    const wxString before = TextWithoutActive();

    SelectOnly({"P"});
    // Clearing the notes lets the check below see only what the deletion sends.
    AfterMath().clear();
    const V pairs = Recorded([&] { Scene()->DeleteItemsCommand(); });
    // P's children K1 and K2 take P's place in the root list instead of being deleted.
    EXPECT_EQ(Children(Scene()), "First,K1,K2,Last");
    EXPECT_EQ(AfterMath(), V{"DeleteObject P"});
    EXPECT_EQ(pairs.back(), "OpenBlock::DeleteItems | CloseBlock::DeleteItems");
    // The undo side recreates P with the base name Plane; the do side is "Skip".
    EXPECT_EQ(pairs[pairs.size() - 2], "SceneObjCtrl::New::Primitive_cls::Plane::P | Skip");
    Undo()->Undo();
    // One undo restores P, its keys, its settings and the children's former parent.
    EXPECT_EQ(TextWithoutActive(), before);
    Undo()->Redo();
    // Redo followed by undo checks both directions and leaves the scene as it was for the loop.
    Undo()->Undo();

    // A parent and its child, in either order; a light's type comes back with it.
    for (auto order : {std::initializer_list<const char*>{"K1", "P", "L"}, {"P", "L", "K1"}}) {
        SelectOnly(order);
        Scene()->DeleteItemsCommand();
        EXPECT_EQ(Children(Scene()), "First,K2,Last");
        Undo()->Undo();
        EXPECT_EQ(TextWithoutActive(), before);
    }

    // The active object alone, as the Lua deletion of the active object does it.
    SelectOnly({"K2", "Last"});
    Scene()->Select("Last", true, false, false);
    // Only B's entry is dropped from the selection? No: this leaves only the active object Last
    // selected, so only Last is deleted.
    Scene()->SelectActitiveObjectOnly();
    Scene()->DeleteItemsCommand();
    EXPECT_EQ(Obj("Last"), nullptr);
    // Deleting the active object clears the active slot and empties the selection list.
    EXPECT_EQ(Scene()->GetPCActive(), nullptr);
    EXPECT_TRUE(Scene()->mVpCSelected.empty());
    // With nothing selected, the deletion records nothing.
    EXPECT_EQ(Recorded([&] { Scene()->DeleteItemsCommand(); }), V{});
}

// Random edits on a random scene; undoing all of them gives back the scene's text, redoing all
// gives the text after the edits.
TEST_F(SceneCommand, RandomEditsUndoAndRedoExactly)
{
    // Fixed seeds make every run repeat the same scenes and edits.
    for (unsigned seed = 1; seed <= 12; seed++) {
        std::mt19937 random(seed);
        // pick(n) returns a value in 0..n-1.
        auto pick = [&](int n) { return (int)(random() % (unsigned)n); };
        // Both the scene and the undo list are cleared, so each seed starts at undo position 0.
        Scene()->Clear();
        Undo()->Clear();
        const char* classes[] = {"Primitive_cls", "LightSource_cls", "Camera_cls", "World_cls"};
        for (int i = 0; i < 8; i++) {
            const wxString name = wxString::Format("O%d", i);
            // Parents are chosen only among earlier objects, and about half the objects stay at
            // the root.
            Add(classes[pick(4)], name, i > 0 && pick(2) ? wxString::Format("O%d", pick(i)) : wxString());
            // The x value i gives every object a different position.
            Obj(name)->GetPCParamGroup("Position", "")->SetInitValue(i, pick(5), 0, 0);
        }
        Scene()->Select("", false, false, false);
        const wxString start = TextWithoutActive();
        auto randomName = [&] {
            wxArrayString names;
            Scene()->GetAllObjectsName(names);
            // After deletions the scene may be empty. "Nobody" then also exercises the commands'
            // handling of unknown names.
            return names.empty() ? wxString("Nobody") : names[(size_t)pick((int)names.size())];
        };
        for (int step = 0; step < 25; step++) {
            Scene()->Select("", false, false, false);
            // One to three names are picked at random, and the same name may come up more than
            // once.
            const int n = 1 + pick(3);
            for (int k = 0; k < n; k++) Scene()->Select(randomName(), true, false, false);
            // There are eleven branches; the default one (10) changes the active object's scale.
            switch (pick(11)) {
            case 0: Scene()->AppendPrimitiveCommand(pick(6), pick(2) ? randomName() : wxString()); break;
            case 1: Scene()->AppendLightCommand(pick(3), ""); break;
            case 2: Scene()->RenameCommand(randomName(), pick(2) ? randomName() : wxString("Renamed")); break;
            case 3: Scene()->SetToChildCommand(pick(4) ? randomName() : wxString("ROOT")); break;
            case 4: Scene()->MoveItemToCommand(pick(4) ? randomName() : wxString("End"), pick(2)); break;
            case 5: Scene()->ToggleVisibleCommand(randomName()); break;
            case 6: Scene()->ToggleValidCommand(randomName()); break;
            case 7: Scene()->DuplicateObjectCommand(); break;
            case 8: Scene()->DeleteItemsCommand(); break;
            case 9: Scene()->SetVisibleMultipleCommand(pick(2)); break;
            default: {
                double v[3] = {(double)pick(9), 1.0, 2.0};
                if (SceneObj_cls* o = Scene()->GetPCActive()) o->SetParam3Command("Scale", v, false, 3);
            }
            }
        }
        Scene()->Select("", false, false, false);
        const wxString end = TextWithoutActive();
        // The undo position after the edits counts the recorded steps; refused edits add none.
        const int steps = Undo()->mCurrent;
        while (Undo()->mCurrent > 0) Undo()->Undo();
        EXPECT_EQ(TextWithoutActive(), start) << "seed " << seed;
        while (Undo()->mCurrent < (int)Undo()->mVstrDo.size()) Undo()->Redo();
        // Redo must return to exactly the step count reached by the edits.
        EXPECT_EQ(Undo()->mCurrent, steps);
        EXPECT_EQ(TextWithoutActive(), end) << "seed " << seed;
    }
}

}  // namespace

namespace {

// A modifier is addressed as "object::modifier"; the target index counts only modifiers.
TEST_F(SceneCommand, ModifiersMoveByObjectAndName)
{
    SceneObj_cls* box = Add("Primitive_cls", "Box");
    // The two attributes are appended directly to the box's attribute list.
    for (const char* n : {"A", "B"}) box->mLpCAttribute.push_back(new Attribute_cls("Tracking_cls", n));
    box->SyncConfListTag();
    auto order = [box] { return wxJoin(box->GetAstrAttribList(), ','); };
    // The box's own material stays in front of its modifiers.
    Scene()->MoveModifierCommand("Box::B", 0);
    // Index 0 is the first modifier place, after Material.
    EXPECT_EQ(order(), "Material,B,A");
    Undo()->Undo();
    EXPECT_EQ(order(), "Material,A,B");
    // An unknown object or an unknown modifier records nothing.
    EXPECT_EQ(Recorded([&] { Scene()->MoveModifierCommand("Nobody::B", 0); }), V{});
    EXPECT_EQ(Recorded([&] { Scene()->MoveModifierCommand("Box::C", 0); }), V{});
}

}  // namespace
