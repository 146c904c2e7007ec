// The graph editor in a main frame: its settings, the channel row and locks, the rulers and
// the navigator, the value axis, and the write-back of typed channel values.
#include <wx/stattext.h>

#include "GRAPH/GraphEditorFixture.h"
#include "GRAPH/clsGraphNumericalPanel.h"
#include "CORE/clsQueue.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"

namespace {

using GraphEditor = GraphEditorFixture;

// Serializes any item list into one string so a test can compare the whole settings text at once;
// the fresh editor is passed in as such a list.
wxString ItemLines(ConfListContainer_cls& list)
{
    wxString out;
    list.Serialize(out);
    return out;
}

TEST_F(GraphEditor, NewEditorHasItsSettingsInOrderAndAnEmptyChannelRow)
{
    // A fresh editor, before any refresh has shown an empty group's zeros.
    GraphEditor_cls* fresh = new GraphEditor_cls(mpFrame);
    // The expected text fixes both the order of the items and their starting values, so adding,
    // renaming or reordering an editor item changes this string; ActiveParamIndex starts at -1
    // while the other numbers start at 0 or 1.
    EXPECT_EQ(ItemLines(*fresh),
              "ConfItemList::Begin::GraphEditor\n"
              "LinkedParamGroup=None\nPinned=0\nNaviCurrent=0\nNumPanelShown=0\nClosedItem=\nViewY=0 1\n"
              "Current0=0\nCurrent1=0\nCurrent2=0\nCurrent3=0\nActiveParamIndex=-1\nActiveKeyXnorm=0\n"
              "ActiveKeyValue=0\nActiveKeyType=0\nActiveKeyEaseFactor=1\nZoomAuto=0\nAAMin=0\nAAMax=100\n"
              "ConfItemList::End\n")
        << "ViewY= is written from the canvas only by Serialize";
    // Destroy is wxWidgets' deferred deletion for a child window; the second editor is removed
    // before the fixture's own editor is painted and checked.
    fresh->Destroy();
    Paint(ge);
    // The fixture's editor has no linked group here, so its header reads "dummy" and every channel
    // slot shows "--" with its lock disabled.
    EXPECT_EQ(ge->mpCTextHeader->GetLabel(), "dummy");
    EXPECT_EQ(ge->mpTextTicsMode->GetLabel(), "Sequence Index");
    EXPECT_FALSE(ge->mpCNumPanel->IsShown());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ge->mpCTextChannel[i]->GetLabel(), "--");
        EXPECT_FALSE(ge->mpCButtonLock[i]->IsEnabled());
    }
    // The unlinked value ruler spans 1, centred on zero.
    EXPECT_DOUBLE_EQ(ge->mpCTicsV->mdValueMin, -0.5);
    EXPECT_DOUBLE_EQ(ge->mpCTicsV->mdValueMax, 0.5);
    EXPECT_FALSE(ge->mpCButtonLink->IsEnabled());
}

TEST_F(GraphEditor, LinkedGroupDrawsItsCurvesAndFillsTheChannelRow)
{
    // Linking fills the first three channel slots with x, y and z; the fourth slot keeps "--" and
    // only those three locks are enabled.
    Link();
    EXPECT_EQ(ge->mpCTextHeader->GetLabel(), "SceneObjCtrl::Obj::Box::Position");
    const char* names[4] = {"x", "y", "z", "--"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ge->mpCTextChannel[i]->GetLabel(), names[i]);
        EXPECT_EQ(ge->mpCButtonLock[i]->IsEnabled(), i < 3);
    }
    ge->mCZoomAuto.SetBodyFromDataBOOL(true);
    Paint(ge);
    // Auto zoom adds 2.5% of the key span on each side: keys from 0 to 10 give a margin of 0.25,
    // so the ruler runs from -0.25 to 10.25.
    EXPECT_FLOAT_EQ((float)ge->mpCTicsV->mdValueMin, -0.25f) << "auto zoom fits 0 to 10";
    EXPECT_FLOAT_EQ((float)ge->mpCTicsV->mdValueMax, 10.25f);
    const wxString shot = wtest::SaveShot(ge, "graph_editor_linked");
    // The red curve of x climbs from the key at 0 to the key at 0.5; two keys are hittable.
    GraphPanel_cls* g = ge->mpCGraph;
    // One list of hit rectangles per member, three in all; x's list holds one rectangle for each
    // of its two keys.
    ASSERT_EQ(g->mVVRectKey.size(), 3u);
    EXPECT_EQ(g->mVVRectKey[0].size(), 2u);
    const wxImage img = wtest::Grab(g);
    // Samples a 7-pixel column at time 0.25 around the value 5, midway between the values 0 and 10
    // of x's keys at 0 and 0.5, so a curve a pixel or two off still counts.
    const int px = g->GetCoordX(0.25), py = g->GetCoordY(5.0);
    bool red = false;
    wxString seen;
    for (int dy = -3; dy <= 3; ++dy) {
        const wxColour c = wtest::PixelAt(img, px, py + dy);
        // Red means a red channel above 200 with green and blue below 60; the CSS strings in seen
        // show the sampled pixels if the check fails.
        red |= c.Red() > 200 && c.Green() < 60 && c.Blue() < 60;
        seen << c.GetAsString(wxC2S_CSS_SYNTAX) << " ";
    }
    EXPECT_TRUE(red) << shot.ToStdString() << " " << seen;
}

TEST_F(GraphEditor, ValueAxisZoomAndRescale)
{
    GraphEditorTics_cls* v = ge->mpCTicsV;
    struct Case { float f; float lo, hi; };
    // Around the centre 0, factor 2 widens the span of 1 to 1.4 (bounds ±0.7) and factor -2
    // narrows it to 0.6 (bounds ±0.3).
    for (const Case& c : {Case{2.0f, -0.7f, 0.7f}, Case{-2.0f, -0.3f, 0.3f}}) {
        v->SetRegion(-0.5, 0.5);
        v->ProcessZoom(c.f);
        EXPECT_FLOAT_EQ((float)v->mdValueMin, c.lo);
        EXPECT_FLOAT_EQ((float)v->mdValueMax, c.hi);
    }
    // Zoom in then out: 0.84 of the height about the same centre.
    v->SetRegion(1.0, 3.0);
    // Traced: span 2 times 0.6 is 1.2, times 1.4 is 1.68, which is 2 × 0.84; the sum of the bounds
    // stays 4, so the centre stays at 2.
    v->ProcessZoom(-2.0f);
    v->ProcessZoom(2.0f);
    EXPECT_NEAR(v->mdValueMax - v->mdValueMin, 2.0 * 0.84, 1e-6);
    EXPECT_NEAR(v->mdValueMax + v->mdValueMin, 4.0, 1e-6);

    // Rescale: flat curves at 2, and curves between 0 and 10.
    Link();
    ParamGroup_cls* g = Group("Box::Position");
    // Each member is cut to one key at 2, so all three curves are flat; Rescale then gives a flat
    // set a span of 1 about its value, 1.5 to 2.5.
    for (Parameter_cls& p : g->mVCParameter) {
        p.mVCKey.resize(1);
        p.mVCKey[0].mdValue = 2.0;
    }
    ge->Rescale(true);
    EXPECT_DOUBLE_EQ(v->mdValueMin, 1.5);
    EXPECT_DOUBLE_EQ(v->mdValueMax, 2.5);
    x->mVCKey[0].mdValue = 0.0;
    // With x at 0 and y and z at 10, Rescale fits 0 to 10 with the same 0.25 margin that auto zoom
    // uses.
    for (size_t i = 1; i < 3; ++i) g->mVCParameter[i].mVCKey[0].mdValue = 10.0;
    ge->Rescale(true);
    EXPECT_NEAR(v->mdValueMin, -0.25, 1e-9);
    EXPECT_NEAR(v->mdValueMax, 10.25, 1e-9);
    Paint(ge);
    wxString text;
    // Serialize takes ViewY from the canvas, so the rescaled range shows up in the settings text.
    ge->Serialize(text);
    EXPECT_TRUE(text.Contains("\nViewY=-0.25 10.25\n")) << text;
}

TEST_F(GraphEditor, TickButtonCyclesTheRulerModesAndRulerLabelsFollow)
{
    Paint(ge);
    // Three clicks starting from "Sequence Index" walk through the other two modes and come back
    // to it, so the modes form a cycle.
    for (const char* name : {"Scene Frame", "Normalized Time", "Sequence Index"}) {
        mMouse.Click(ge->mpCButtonTicsMode, wxPoint(8, 8));
        EXPECT_EQ(ge->mpTextTicsMode->GetLabel(), name);
    }
    // Scene frames: "SubFrameMax=" 4 labels the displayed frames 10 to 20 as 40 to 80; an
    // unknown mode keeps the last layout.
    time->mCSubFrameMax.SetBodyFromData((long long)4);
    ge->mCAAMin.SetBodyFromData((long long)10);
    ge->mCAAMax.SetBodyFromData((long long)20);
    // Mode 1 labels frames scaled by SubFrameMax: 10 × 4 = 40 and 20 × 4 = 80.
    ge->mCTicMode.SetBodyFromData((long long)1);
    ge->mpCTicsH->UpdateDisplaySetting();
    EXPECT_DOUBLE_EQ(ge->mpCTicsH->mdValueMin, 40);
    EXPECT_DOUBLE_EQ(ge->mpCTicsH->mdValueMax, 80);
    // Mode 7 has no layout of its own, so the ruler keeps the bounds that mode 1 set.
    ge->mCTicMode.SetBodyFromData((long long)7);
    ge->mpCTicsH->UpdateDisplaySetting();
    EXPECT_DOUBLE_EQ(ge->mpCTicsH->mdValueMax, 80);
}

TEST_F(GraphEditor, NavigatorLabelAndKeyStepping)
{
    Link();
    // A key of y at 0.25 besides the keys of x at 0 and 0.5.
    mpMain->SetParameterConfCommand("Box::Position::y", "TimeDepend=", true, false);
    Parameter_cls* y = &Group("Box::Position")->mVCParameter[1];
    y->SetValueAtCommand(0.25, 3.0, "SceneObjCtrl::Obj::Box::Position::y", 1, 1.0);
    ge->mCNaviCurrent.SetBodyFromData(0.25);
    EXPECT_EQ(ge->mpCNavi->GetLabelNumber(), 25);
    // Next and previous walk over the keys of all members; past the last key lies 1.
    std::vector<double> seen;
    // From 0.25 the next key is x's at 0.5; past it there is no key, so the navigator goes to 1.0
    // and then stays there.
    for (int i = 0; i < 3; ++i) {
        ge->MoveNextKey(1);
        seen.push_back(ge->mCNaviCurrent.GetBodyDOUBLE());
    }
    EXPECT_EQ(seen, (std::vector<double>{0.5, 1.0, 1.0}));
    ge->mCNaviCurrent.SetBodyFromData(0.5);
    // Stepping back from 0.5 stops at y's key at 0.25, which shows the walk covers every member
    // and not only x.
    ge->MoveNextKey(-1);
    EXPECT_DOUBLE_EQ(ge->mCNaviCurrent.GetBodyDOUBLE(), 0.25);
    // Without a group the buttons go to the ends.
    ge->ProcAfterMath("SelectParamGroup", "None", true);
    ge->mCNaviCurrent.SetBodyFromData(0.4);
    ge->MoveNextKey(-1);
    EXPECT_DOUBLE_EQ(ge->mCNaviCurrent.GetBodyDOUBLE(), 0.0);

    // Dragging the handle moves the navigator to whole frames; the release stores it.
    Link();
    ge->mCNaviCurrent.SetBodyFromData(0.25);
    Paint(ge);
    GraphNaviCurrent_cls* n = ge->mpCNavi;
    // The handle is grabbed 7 pixels into the slider rectangle and moved by the device distance
    // from 0.25 to 0.5, so it should land on 0.5.
    const wxPoint handle(n->mRectSlider.x + 7, 12);
    mMouse.MoveTo(n, handle);
    mMouse.Down();
    mMouse.MoveTo(n, handle + wxPoint(n->GetDevCoordFromN(0.5, 0) - n->GetDevCoordFromN(0.25, 0), 0));
    // The tolerance of 0.011 allows one frame of rounding; the check below that stored × 100 is
    // whole shows positions snap to hundredths here.
    EXPECT_NEAR(ge->GetNaviCurrent(), 0.5, 0.011) << "the editor follows the drag";
    EXPECT_DOUBLE_EQ(ge->mCNaviCurrent.GetBodyDOUBLE(), 0.25) << "the item waits for the release";
    wtest::SaveShot(n, "graph_navigator_dragging");
    mMouse.Up();
    const double stored = ge->mCNaviCurrent.GetBodyDOUBLE();
    EXPECT_NEAR(stored, 0.5, 0.011);
    EXPECT_DOUBLE_EQ(stored * 100, std::round(stored * 100));
}

TEST_F(GraphEditor, ChangedChannelsFormOneStepAndUnchangedOnesNone)
{
    Link();
    const wxString start = SceneText();
    ge->mCNaviCurrent.SetBodyFromData(0.25);
    Paint(ge);
    // Writing back values equal to the model's records no undo step; the two changed channels that
    // follow are recorded as one block.
    ge->SyncronizeParamToPanel(true);
    EXPECT_EQ(undo->mCurrent, 0) << "values as the model has them record nothing";
    ge->mCCurrent[0].SetBodyFromData(7.0);
    ge->mCCurrent[2].SetBodyFromData(-1.0);
    ge->SyncronizeParamToPanel(true);
    EXPECT_EQ(Steps(), 1);
    ASSERT_FALSE(undo->mVstrDo.empty());
    EXPECT_TRUE(undo->mVstrDo[0].StartsWith("OpenBlock::SyncronizeParam")) << undo->mVstrDo[0];
    ParamGroup_cls* g = Group("Box::Position");
    EXPECT_DOUBLE_EQ(g->mVCParameter[0].GetValue(0.25), 7.0);
    EXPECT_DOUBLE_EQ(g->mVCParameter[2].GetValue(0.25), -1.0);
    // y was not changed in the panel, so its value at 0.25 stays 0.
    EXPECT_DOUBLE_EQ(g->mVCParameter[1].GetValue(0.25), 0.0);
    // A single Undo restores the whole text, which shows both writes went into one step.
    undo->Undo();
    EXPECT_EQ(SceneText(), start);
}

TEST_F(GraphEditor, LockToggleLocksEveryMemberOfALinkedGroup)
{
    Link();
    // With Linked= off, y's lock affects y alone; the second click unlocks it again before Linked=
    // is turned on.
    mMouse.Click(ge->mpCButtonLock[1], wxPoint(8, 8));
    Paint(ge);
    ParamGroup_cls* g = Group("Box::Position");
    EXPECT_EQ(g->mVCParameter[1].mCLocked.GetBodyBOOL(), true);
    EXPECT_EQ(g->mVCParameter[0].mCLocked.GetBodyBOOL(), false) << "Linked= off: that member only";
    mMouse.Click(ge->mpCButtonLock[1], wxPoint(8, 8));
    mpMain->SetParamGroupConfCommand("Box::Position", "Linked=", true);
    Paint(ge);
    EXPECT_EQ(ge->mpCButtonLink->mStatus, 1u);
    // With Linked= on, the lock on x locks all three members and sets each lock button's status to
    // 1.
    mMouse.Click(ge->mpCButtonLock[0], wxPoint(8, 8));
    Paint(ge);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(g->mVCParameter[(size_t)i].mCLocked.GetBodyBOOL()) << i;
        EXPECT_EQ(ge->mpCButtonLock[i]->mStatus, 1u) << i;
    }
    // A locked member's keys are drawn but not hittable, its curve in its pale colour.
    EXPECT_TRUE(ge->mpCGraph->mVVRectKey[0].empty());
    const wxString shot = wtest::SaveShot(ge, "graph_editor_locked");
    GraphPanel_cls* c = ge->mpCGraph;
    const wxImage img = wtest::Grab(c);
    // x climbs through the value range within the first columns.
    bool pale = false;
    // Every pixel in the first 30 columns is compared for exact equality with member 0's locked
    // colour, which the last check pins to (208, 164, 164).
    for (int px = 0; px < 30; ++px)
        for (int y = 0; y < img.GetHeight(); ++y) pale |= wtest::PixelAt(img, px, y) == GraphPanel_cls::msColorLockedRGBA[0];
    EXPECT_TRUE(pale) << shot.ToStdString();
    EXPECT_EQ(GraphPanel_cls::msColorLockedRGBA[0], wxColour(208, 164, 164));
}

TEST_F(GraphEditor, RenameAndDeleteOfTheLinkedObject)
{
    // Adds an object named "o" so that renaming and deleting can be checked on an object other
    // than Box.
    mpScene->AppendPrimitiveCommand(1, "o");
    Link("SceneObjCtrl::Obj::o::Position");
    mpScene->RenameCommand("o", "Cube");
    mpMain->UpdatePanelsFlush();
    // Renaming changes only the object part of the linked path; the group name Position stays.
    EXPECT_EQ(ge->mCLinkedParamGroup.GetBodySTR(), "SceneObjCtrl::Obj::Cube::Position")
        << "only the object's item is renamed";
    mpScene->Select("Box", false, true, false);
    // Deleting an unrelated object leaves the link alone; deleting the linked object resets it to
    // "None" and the header with it.
    mpScene->DeleteItemsCommand();
    EXPECT_EQ(ge->mCLinkedParamGroup.GetBodySTR(), "SceneObjCtrl::Obj::Cube::Position");
    mpScene->Select("Cube", false, true, false);
    mpScene->DeleteItemsCommand();
    EXPECT_EQ(ge->mCLinkedParamGroup.GetBodySTR(), "None");
    EXPECT_EQ(ge->mpCTextHeader->GetLabel(), "None");
}

// The drop-down lists every object; an object's entry opens the menu of its groups, and the
// chosen group is linked, also while the editor is pinned.
TEST_F(GraphEditor, DropDownLinksAGroupChosenThroughTheObjectMenu)
{
    std::vector<SceneObj_cls*> objects;
    mpScene->GetVPCList(objects);
    int box = -1, scale = -1;
    // The indices of Box among the objects and of Scale among Box's groups set how many Down
    // presses reach each entry: index + 1 presses, then Return.
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->GetStrName() == "Box") box = (int)i;
    ASSERT_GE(box, 0);
    for (size_t i = 0; i < objects[(size_t)box]->mVpCParamGroup.size(); ++i)
        if (objects[(size_t)box]->mVpCParamGroup[i]->GetStrName() == "Scale") scale = (int)i;
    ASSERT_GE(scale, 0);
    Link();
    // The editor is pinned first, so the menu choice is shown to link a group even while pinned.
    mMouse.Click(ge->FindWindow(ID_BTN_GE_PIN), wxPoint(10, 10));
    ASSERT_TRUE(ge->mCPinned.GetBodyBOOL());
    std::vector<int> first((size_t)box + 1, WXK_DOWN), second((size_t)scale + 1, WXK_DOWN);
    first.push_back(WXK_RETURN);
    second.push_back(WXK_RETURN);
    EXPECT_TRUE(ChooseFromDropDown(ge, {first, second}));
    EXPECT_EQ(ge->mCLinkedParamGroup.GetBodySTR(), "SceneObjCtrl::Obj::Box::Scale");
    // The editor holds the very group object of Box's Scale, not a copy found by name.
    EXPECT_EQ(ge->GetPCParamGroup(), objects[(size_t)box]->mVpCParamGroup[(size_t)scale]);
    wtest::SaveShot(ge, "graph_editor_chosen_from_menu");
}

TEST_F(GraphEditor, PinnedEditorKeepsItsGroupAgainstOtherPanels)
{
    Link();
    mMouse.Click(ge->FindWindow(ID_BTN_GE_PIN), wxPoint(10, 10));
    EXPECT_TRUE(ge->mCPinned.GetBodyBOOL());
    // Without the third argument true, a pinned editor ignores the request; with it the editor
    // switches group.
    ge->ProcAfterMath("SelectParamGroup", "SceneObjCtrl::Obj::Box::Scale");
    EXPECT_EQ(ge->mCLinkedParamGroup.GetBodySTR(), "SceneObjCtrl::Obj::Box::Position");
    ge->ProcAfterMath("SelectParamGroup", "SceneObjCtrl::Obj::Box::Scale", true);
    EXPECT_EQ(ge->mCLinkedParamGroup.GetBodySTR(), "SceneObjCtrl::Obj::Box::Scale");
}

}  // namespace

namespace {

TEST_F(GraphEditor, DisplayedRangeFollowsTheSceneLengthAndExtrapolateIsOneStep)
{
    // A range that ended at the last frame follows a longer scene; one that ended before it
    // stays; a shorter scene cuts it.
    struct Case { long long end, length, expected; };
    // The first case ends at the old last frame 100 and follows the new length 200; the second
    // ends at 80 and stays; the third is cut from 100 to the new length 50.
    for (const Case& c : {Case{100, 200, 200}, Case{80, 200, 80}, Case{100, 50, 50}}) {
        time->mCFrameMax.SetBodyFromData((long long)100);
        ge->mCAAMax.SetBodyFromData(c.end);
        Queue_cls* queue = ClassProvider_cls::GetPCQueue();
        // The queue is cleared first so that mbFrameMaxChanged can only come from this command;
        // UpdatePanels then acts on it.
        queue->ClearQueue();
        time->SetFrameMaxCommand((int)c.length);
        ASSERT_TRUE(queue->mbFrameMaxChanged);
        ge->UpdatePanels("GRAPH", false);
        EXPECT_EQ(ge->mCAAMax.GetBodyINT(), c.expected) << c.end << " " << c.length;
    }
    // Restores the scene length and displayed range for the extrapolate check that follows.
    time->mCFrameMax.SetBodyFromData((long long)100);
    ge->mCAAMax.SetBodyFromData((long long)100);

    // "Extrapolate All" / "On": every member of the group in one undo step; again, nothing.
    Link();
    // Clearing the undo list lets Steps count only the extrapolate command.
    undo->Clear();
    wxCommandEvent on(wxEVT_MENU, ID_MENU_GE_EXTRAPOLATE_ALL_ON);
    ge->OnMenuExtrapolate(on);
    EXPECT_EQ(Steps(), 1);
    for (Parameter_cls& p : Group("Box::Position")->mVCParameter) EXPECT_TRUE(p.mCExtrapolate.GetBodyBOOL());
    // Every member is already on, so a second "On" changes nothing and adds no step.
    ge->OnMenuExtrapolate(on);
    EXPECT_EQ(Steps(), 1);
}

}  // namespace
