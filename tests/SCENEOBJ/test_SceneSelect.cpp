// Selection: the active object, the selection list, their counted references and the
// notifications they send.
#include "SceneFixture.h"

namespace {

class SceneSelect : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        for (const char* n : {"A", "B", "C"}) Add("Primitive_cls", n);
        Scene()->Select("A", false, false, false);
        Scene()->Select("B", true, false, false);
        AfterMath().clear();
    }
    wxString Selected() { return Names(Scene()->mVpCSelected); }
    wxString Active() { return Scene()->GetActiveObjectName(); }
    int Refs(const char* name) { return Obj(name)->mReferenceCounter; }
};

TEST_F(SceneSelect, SelectCases)
{
    // Each case starts from: A selected, B active and selected.
    struct Case {
        const char* name;
        bool add, toggle;
        const char* active;
        const char* selected;
        bool announced;
    } cases[] = {
        {"", false, false, "", "", false},
        {"", true, false, "", "A,B", false},
        {"B", false, false, "B", "A,B", false},   // the active object again keeps the selection
        {"A", false, false, "A", "A", true},      // selected, not active: alone and announced
        {"C", true, false, "C", "A,B,C", true},
        {"B", false, true, "", "", false},        // a second pick on the active object
        {"B", true, true, "", "A", false},
        {"A", true, true, "A", "A,B", false},     // toggle only acts on the active object
        {"Nobody", false, false, "", "", false},  // an unknown name clears the active object
        {"Nobody", true, false, "", "A,B", false},
    };
    for (const Case& c : cases) {
        Scene()->Select("", false, false, false);
        Scene()->Select("A", false, false, false);
        Scene()->Select("B", true, false, false);
        AfterMath().clear();
        Scene()->Select(c.name, c.add, false, c.toggle);
        EXPECT_EQ(Active(), c.active) << c.name << c.add << c.toggle;
        EXPECT_EQ(Selected(), c.selected) << c.name << c.add << c.toggle;
        EXPECT_EQ(!AfterMath().empty(), c.announced) << c.name << c.add << c.toggle;
        // One reference per holding.
        for (const char* n : {"A", "B", "C"}) {
            SceneObj_cls* o = Obj(n);
            const int holdings = (o == Scene()->GetPCActive()) + (int)Scene()->IsSelected(o);
            EXPECT_EQ(o->mReferenceCounter, holdings) << c.name << " " << n;
        }
    }
    Scene()->Select("A", false, false, false);
    Scene()->Select("C", false, true, false);
    EXPECT_EQ(AfterMath().back(), "SelectObject SceneObjCtrl::Obj::C");
}

TEST_F(SceneSelect, DeselectStatusAndRefresh)
{
    mpMain->mastrPendingUpdate.clear();
    Scene()->Deselect("B", true);
    EXPECT_EQ(Scene()->GetStatus(Obj("B")), 2);
    EXPECT_FALSE(Scene()->IsSelected(Obj("B")));
    EXPECT_EQ(Scene()->GetStatus(Obj("A")), 1);
    EXPECT_EQ(Scene()->GetStatus(Obj("C")), 0);
    EXPECT_EQ(Refs("B"), 1);
    Scene()->Deselect("Nobody", true);
    Scene()->Select("A", true, true, false);
    EXPECT_EQ(wxJoin(mpMain->mastrPendingUpdate, '|'), "OUTLINER::TIMELINE|OUTLINER::TIMELINE::VIEW3D");
}

TEST_F(SceneSelect, ActiveOnlyThenDeleteLeavesNoReference)
{
    Scene()->SelectActitiveObjectOnly();
    EXPECT_EQ(Selected(), "B");
    EXPECT_EQ(Refs("A"), 0);
    SceneObj_cls* b = Obj("B");
    EXPECT_EQ(b->mReferenceCounter, 2);
    Read("SceneObjCtrl::Delete::B\n");  // the destructor checks that no holding is left
    EXPECT_EQ(Scene()->GetPCActive(), nullptr);
    EXPECT_TRUE(Scene()->mVpCSelected.empty());
}

TEST_F(SceneSelect, SortPutsTheSelectionIntoTreeOrder)
{
    Add("Primitive_cls", "Child", "A");
    Scene()->Select("Child", false, false, false);
    Scene()->Select("C", true, false, false);
    Scene()->Select("A", true, false, false);
    EXPECT_EQ(Selected(), "Child,C,A");
    Scene()->SortSelectionList();
    EXPECT_EQ(Selected(), "A,Child,C");

    // RemoveSelectedObject hands the entry's reference to the caller.
    const int before = Refs("Child");
    Scene()->RemoveSelectedObject(1);
    EXPECT_EQ(Selected(), "A,C");
    EXPECT_EQ(Refs("Child"), before);
    Obj("Child")->ReferRelease();
}

}  // namespace
