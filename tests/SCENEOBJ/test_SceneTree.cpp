// The object tree: walk orders, look-ups, child-list edits, light numbering and deletion order.
#include "SceneFixture.h"
#include "SCENEOBJ/clsPrimitive.h"

namespace {

// Add's third argument names the parent; without it the object goes to the top level, after the
// objects already there. BuildABCD is the fixed tree that the walk, look-up and insertion tests
// below trace their expected orders against.
class SceneTree : public SceneFixture {
protected:
    // R(A(B, C), D)
    void BuildABCD()
    {
        Add("Primitive_cls", "A");
        Add("Primitive_cls", "B", "A");
        Add("Primitive_cls", "C", "A");
        Add("Primitive_cls", "D");
    }
};

TEST_F(SceneTree, WalksVisitPostOrderAndSortSelectionInPreOrder)
{
    BuildABCD();
    std::vector<SceneObj_cls*> list;
    Scene()->GetVPCList(list);
    // The walk is post-order: each child comes before its parent, so B and C precede A, and D, the
    // top-level sibling after A, comes last. GetAllObjectsName yields names in that same order.
    EXPECT_EQ(Names(list), "B,C,A,D");
    wxArrayString names;
    Scene()->GetAllObjectsName(names);
    EXPECT_EQ(wxJoin(names, ','), "B,C,A,D");

    std::vector<SceneObj_cls*> sorted;
    // ProcessSortSelection reorders the given selection {D, B, A} into pre-order, where a parent
    // precedes its children, which gives A, B, D.
    Scene()->ProcessSortSelection(sorted, {Obj("D"), Obj("B"), Obj("A")});
    EXPECT_EQ(Names(sorted), "A,B,D");
}

TEST_F(SceneTree, LookUpsByNameAndAncestry)
{
    BuildABCD();
    EXPECT_EQ(Scene()->GetPCFromName("A"), Obj("A"));
    // The root answers to "ROOT" through GetStrName, but GetPCFromName never returns it, so that
    // name resolves to no object.
    EXPECT_EQ(Scene()->GetPCFromName("ROOT"), nullptr);
    EXPECT_EQ(Scene()->GetStrName(), "ROOT");
    EXPECT_FALSE(Scene()->IsAncestor("ROOT"));
    EXPECT_FALSE(Scene()->IsAncestor("A"));
    EXPECT_TRUE(Obj("C")->IsAncestor("A"));
    // IsAncestor counts the object itself, so C is its own ancestor. The root matches neither its
    // own name nor A.
    EXPECT_TRUE(Obj("C")->IsAncestor("C"));
    EXPECT_FALSE(Obj("D")->IsAncestor("A"));

    // Only the ignored object bears the name, wherever it stands.
    EXPECT_FALSE(Scene()->IsObjExist("C", Obj("C")));
    // The second argument is excluded from the search. With B excluded, C is still found under A;
    // with C excluded, nothing else holds the name.
    EXPECT_TRUE(Scene()->IsObjExist("C", Obj("B")));
    EXPECT_FALSE(Obj("A")->IsObjExist("C", Obj("C")));
    EXPECT_TRUE(Obj("A")->IsObjExist("C", nullptr));

    // A name held twice resolves to its first holder in post-order, also after a rename.
    SceneObj_cls* b = Obj("B");
    // After D is renamed B, two objects hold "B". The post-order walk reaches A's child B before
    // D, so the look-up still returns the original B. Once b becomes E, the only B left is D, at
    // child index 1 of the root.
    Obj("D")->ProcRename("B");
    EXPECT_EQ(Scene()->GetPCFromName("B"), b);
    b->ProcRename("E");
    EXPECT_EQ(Scene()->GetPCFromName("B")->GetChildIndex(), 1);
    EXPECT_EQ(Scene()->GetPCFromName("E"), b);
}

TEST_F(SceneTree, InsertAndInheritChilds)
{
    BuildABCD();
    SceneObj_cls* a = Obj("A");
    // Index equal to the count and a negative index append; 0 puts the object first.
    const std::pair<const char*, int> inserts[] = {{"P", 2}, {"N", -1}, {"F", 0}};
    for (const auto& [name, index] : inserts) {
        // Trace with two top-level children A and D: index 2 appends P (A,D,P), -1 appends N, and
        // 0 puts F first, giving F,A,D,P,N.
        Scene()->InsertSceneObjNative(new Primitive_cls(Scene(), "Box", name), index);
    }
    EXPECT_EQ(Children(Scene()), "F,A,D,P,N");
    EXPECT_EQ(Obj("N")->GetChildIndex(), 4);
    // Indices outside 0..count-1 give null: 5 with five children, or -1.
    EXPECT_EQ(Scene()->GetPCFromIndex(5), nullptr);
    EXPECT_EQ(Scene()->GetPCFromIndex(-1), nullptr);

    // InheritChilds moves A's children to the root at A's place, right after A, and reparents
    // them. A itself stays in the tree, now childless.
    Scene()->InheritChilds(a);
    EXPECT_EQ(Children(Scene()), "F,A,B,C,D,P,N");
    EXPECT_EQ(Obj("B")->mpCParent, Scene());
    EXPECT_EQ(Obj("C")->GetStrParentName(), "ROOT");
    EXPECT_EQ(a->GetChildNum(), 0);
}

TEST_F(SceneTree, DeletingASubtreeAnnouncesDescendantsFirstAndSiblingsLastFirst)
{
    // X(A(B, C), D)
    Add("Primitive_cls", "X");
    Add("Primitive_cls", "A", "X");
    Add("Primitive_cls", "B", "A");
    Add("Primitive_cls", "C", "A");
    Add("Primitive_cls", "D", "X");
    Scene()->Select("C", true, false, false);
    AfterMath().clear();
    // Clear deletes last child first and every descendant before its parent, so the sequence is D,
    // then A's children C and B, then A, then X. It also drops the active object and empties the
    // selection.
    Scene()->Clear();
    const std::vector<wxString> expected = {"DeleteObject D", "DeleteObject C", "DeleteObject B",
                                            "DeleteObject A", "DeleteObject X"};
    EXPECT_EQ(AfterMath(), expected);
    EXPECT_EQ(Scene()->GetPCActive(), nullptr);
    EXPECT_TRUE(Scene()->mVpCSelected.empty());
    EXPECT_EQ(Scene()->GetChildNum(), 0);
}

TEST_F(SceneTree, ActiveLightsAreNumberedInPreOrder)
{
    // An empty scene reports 1 without the cast-shadow filter and 0 with it.
    EXPECT_EQ(Scene()->GetActiveLightNumRoot(false), 1);
    EXPECT_EQ(Scene()->GetActiveLightNumRoot(true), 0);

    // L1 casts, L2 does not, L3 casts; L2 hangs below a box, L3 below L2; L4 is off.
    Add("LightSource_cls", "L1");
    Add("Primitive_cls", "Box");
    Add("LightSource_cls", "L2", "Box");
    Add("LightSource_cls", "L3", "L2");
    Add("LightSource_cls", "L4");
    Read("ConfItemList::Begin::SceneObj::L2\nCastShadow=0\nConfItemList::End\n");
    Read("ConfItemList::Begin::SceneObj::L4\nValid=0\nConfItemList::End\n");

    // Lights are numbered in pre-order over the whole tree, so L2 below Box and L3 below L2 both
    // count. With the second argument true, only lights that cast shadows count, which makes L3
    // index 1. L4 has Valid=0 and is not counted, giving totals of 3 and 2.
    EXPECT_EQ(Scene()->GetPCActiveLightRoot(0, false), Obj("L1"));
    EXPECT_EQ(Scene()->GetPCActiveLightRoot(1, false), Obj("L2"));
    EXPECT_EQ(Scene()->GetPCActiveLightRoot(1, true), Obj("L3"));
    EXPECT_EQ(Scene()->GetPCActiveLightRoot(3, false), nullptr);
    EXPECT_EQ(Scene()->GetActiveLightNumRoot(false), 3);
    EXPECT_EQ(Scene()->GetActiveLightNumRoot(true), 2);
    // A switched-off light is skipped, its children still count.
    Read("ConfItemList::Begin::SceneObj::L2\nValid=0\nConfItemList::End\n");
    // With L2 switched off, its child L3 moves up to index 1.
    EXPECT_EQ(Scene()->GetPCActiveLightRoot(1, false), Obj("L3"));
}

TEST_F(SceneTree, WorldIsTheFirstVisibleOneInPostOrder)
{
    EXPECT_EQ(Scene()->GetPCWorld(), nullptr);
    Add("World_cls", "W1");
    Add("World_cls", "W2");
    // Both worlds are visible and W1 comes first in the walk. Hiding W1 makes the look-up fall to
    // W2.
    EXPECT_EQ(Scene()->GetPCWorld(), Obj("W1"));
    Read("ConfItemList::Begin::SceneObj::W1\nVisible=0\nConfItemList::End\n");
    EXPECT_EQ(Scene()->GetPCWorld(), Obj("W2"));
}

}  // namespace
