// Generated input panels: typed into and clicked in a real window, with the stored values, the
// undo texts, the queued refreshes, the hooks and the axis tints checked.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"
#include "FILEIO/clsProjectReader.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clsAtoSTextCtrl.h"
#include "WIDGETCTRL/EX/clsAtoiComboCtrl.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WidgetTestUtil.h"
#include "clsMain.h"

namespace {

struct Settings : public ConfListContainer_cls {
    Settings()
    {
        mCConfList.SetTag("TestList");
        mCConfList.Add(&mName, "Name=", "Box", "OUTLINER");
        mCConfList.Add(&mCount, "Count=", "3", "");
        mCConfList.Add(&mSize, "Size=", "1 2 3", "");
        mCConfList.Add(&mMode, "Mode=", "1", "TIMELINE");
        mCConfList.Add(&mAlpha, "Alpha=", "0.5", "");
        mCConfList.Add(&mPos, "Pos=", "0.000000 0.000000 0.000000", "");
        mCConfList.Add(&mValid, "Valid=", "0", "");
        mCConfList.Add(&mAxes, "Axes=", "0 1 0", "");
    }
    ConfItemSTR_cls mName;
    ConfItemINT_cls mCount;
    ConfItemINTARRAY_cls mSize;
    ConfItemUINT_cls mMode;
    ConfItemFLOAT_cls mAlpha;
    ConfItemFLOATARRAY_cls mPos;
    ConfItemBOOL_cls mValid;
    ConfItemBOOLARRAY_cls mAxes;
};

// Undo and redo run the stored texts through the dispatcher: the test's settings stand in
// for an owner there.
Settings* GpSettings = nullptr;
bool ReceiveSettingsLine(std::wistream& stream, const wxString& tag, const wxString& rest)
{
    return GpSettings && GpSettings->ReadStrLine(stream, tag, rest);
}

class Hooks : public HookItem_cls {
public:
    void HookFunc01(wxCommandEvent& e) override { mCalls.push_back("01:" + e.GetString()); }
    void HookFunc02(wxCommandEvent& e) override { mCalls.push_back("02:" + e.GetString()); }
    std::vector<wxString> mCalls;
};

class MultiInputPanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        mpMain = std::make_unique<Main_cls>();
        ClassProvider_cls::CreateSingleton();
        GpSettings = &S;
        ProjectReader_cls::SetExtraReceiver(ReceiveSettingsLine);
        mpFrame = wtest::NewShownFrame("settings", wxSize(420, 380));
        mpPanel = new MultiInputPanel_cls(mpFrame, "settings", false);
        wxString modes[] = {"Off", "On", "Auto"};
        rName = mpPanel->CombineConfItem(S.mName, "Name", true);
        rCount = mpPanel->CombineConfItem(S.mCount, "Count", true);
        rSize = mpPanel->CombineConfItem(S.mSize, "Size", true);
        mpPanel->SetChoiceList(3, modes);
        rMode = mpPanel->CombineConfItem(S.mMode, "Mode", true);
        mpPanel->SetLimit(0, 0.2);
        rAlpha = mpPanel->CombineConfItem(S.mAlpha, "Alpha", true);
        rPos = mpPanel->CombineConfItem(S.mPos, "Position", true);
        rValid = mpPanel->CombineConfItem(S.mValid, "Valid", true);
        rAxes = mpPanel->CombineConfItem(S.mAxes, "X Y Z", true);
        mpPanel->FinishSetting();
        mpPanel->SetColorForXYZ(rPos);
        mpFrame->SetSizer(new wxBoxSizer(wxVERTICAL));
        mpFrame->GetSizer()->Add(mpPanel, 1, wxEXPAND);
        mpFrame->Layout();
        wtest::Pump(100);
        Undo()->Clear();
        mpMain->mastrPendingUpdate.clear();
    }
    void TearDown() override
    {
        mpFrame->Destroy();
        wtest::Pump(20);
        ProjectReader_cls::SetExtraReceiver(nullptr);
        GpSettings = nullptr;
        ClassProvider_cls::DeleteSingleton();
        mpMain.reset();
    }
    UndoManager_cls* Undo() { return ClassProvider_cls::GetPCUndo(); }
    wxTextCtrl* Field(int row, int element = -1)
    {
        InputItem_cls& r = mpPanel->mVCInputItem[(size_t)row];
        return dynamic_cast<wxTextCtrl*>(element < 0 ? r.mpCWindow : r.mVpCWindow[(size_t)element]);
    }
    void Type(wxTextCtrl* field, const char* text) { mMouse.TypeInto(field, text); }

    std::unique_ptr<Main_cls> mpMain;
    Settings S;
    wxFrame* mpFrame = nullptr;
    MultiInputPanel_cls* mpPanel = nullptr;
    int rName, rCount, rSize, rMode, rAlpha, rPos, rValid, rAxes;
    wtest::Mouse mMouse;
};

}  // namespace

TEST_F(MultiInputPanelTest, EveryItemTypeGetsItsControlShowingTheValue)
{
    auto& rows = mpPanel->mVCInputItem;
    EXPECT_EQ(Field(rName)->GetValue(), "Box");
    EXPECT_TRUE(dynamic_cast<AtoSTextCtrl_cls*>(rows[rCount].mpCWindow)->mbInteger);
    ASSERT_EQ(rows[rSize].mVpCWindow.size(), 3u);
    EXPECT_EQ(rows[rSize].mpCWindow, nullptr);
    EXPECT_EQ(Field(rSize, 2)->GetValue(), "3");
    AtoiComboCtrl_cls* mode = dynamic_cast<AtoiComboCtrl_cls*>(rows[rMode].mpCWindow);
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->GetValue(), "On");
    EXPECT_EQ(Field(rPos, 0)->GetValue(), "0.000000");
    wxCheckBox* valid = dynamic_cast<wxCheckBox*>(rows[rValid].mpCWindow);
    ASSERT_TRUE(valid);
    EXPECT_FALSE(valid->GetValue());
    EXPECT_EQ(valid->GetLabel(), "Valid");
    ASSERT_EQ(rows[rAxes].mVpCWindow.size(), 3u);
    const char* words[] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        wxCheckBox* b = dynamic_cast<wxCheckBox*>(rows[rAxes].mVpCWindow[(size_t)i]);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->GetLabel(), words[i]);
        EXPECT_EQ(b->GetValue(), i == 1);
    }
    // The label column and the closing spacer.
    ASSERT_TRUE(rows[rName].mpCLabel);
    EXPECT_EQ(rows[rName].mpCLabel->GetSize().x, 120);
    EXPECT_EQ(mpPanel->mpCSpacer->GetMinSize().x, 250);
    EXPECT_GE(mpPanel->GetBestSize().x, 250);
    // The tints of the position fields.
    const wxColour tints[] = {wxColour(255, 244, 244), wxColour(244, 255, 244), wxColour(244, 244, 255)};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Field(rPos, i)->GetBackgroundColour(), tints[i]);
    wtest::SaveShot(mpFrame, "multiinput_all_types");
}

TEST_F(MultiInputPanelTest, TypedValuesCommitAsTheTableSays)
{
    struct Case {
        int row;
        const char* typed;
        const char* stored;
        const char* shown;  // what the field shows after the commit
    };
    const Case cases[] = {
        {rAlpha, "0.5", "0.2", "0.2"},            // clamped, and shown at once
        {rAlpha, "0.1234567", "0.123457", "0.1234567"},
        {rAlpha, "0.1+0.05", "0.15", "0.1+0.05"},  // through the calculator, the text stays
        {rCount, "3.7", "0", "3.7"},
        {rCount, "2abc", "0", "2abc"},  // a number with more after it is no number: 0, no message
        {rAlpha, "abc", "0", "abc"},
        {rCount, "3.7*1", "3", "3.7*1"},
        {rCount, "-4", "-4", "-4"},
        {rName, " two words ", " two words ", " two words "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(Field(c.row), c.typed);
        ConfItem_cls* item = mpPanel->mVCInputItem[(size_t)c.row].mpCConfItem;
        EXPECT_EQ(item->GetBodySTR(), c.stored);
        EXPECT_EQ(Field(c.row)->GetValue(), c.shown);
    }
    wtest::SaveShot(mpFrame, "multiinput_after_typing");
}

TEST_F(MultiInputPanelTest, ARealChangeIsOneDonePairAndNoChangeIsNone)
{
    mpPanel->SetLimit(0, 0);  // pending options never reach built rows
    Type(Field(rAlpha), "0.1");
    ASSERT_EQ(Undo()->mVstrDo.size(), 1u);
    EXPECT_EQ(Undo()->mCurrent, 1);
    EXPECT_EQ(Undo()->mVstrUndo[0], "ConfItemList::Begin::TestList\nAlpha=0.5\nConfItemList::End\n");
    EXPECT_EQ(Undo()->mVstrDo[0], "ConfItemList::Begin::TestList\nAlpha=0.1\nConfItemList::End\n");
    EXPECT_NE(mpMain->mastrPendingUpdate.Index("CONSOLE"), wxNOT_FOUND);

    mpMain->mastrPendingUpdate.clear();
    Type(Field(rName), "Box");  // unchanged: no pair, the refreshes all the same
    EXPECT_EQ(Undo()->mVstrDo.size(), 1u);
    EXPECT_NE(mpMain->mastrPendingUpdate.Index("CONSOLE"), wxNOT_FOUND);
    EXPECT_NE(mpMain->mastrPendingUpdate.Index("OUTLINER"), wxNOT_FOUND);

    // Arrays, the check box and the choice.
    mpPanel->mVCInputItem[(size_t)rPos].OnChanged(false);  // 0 0 0 stays
    Field(rPos, 0)->ChangeValue("1");
    Field(rPos, 1)->ChangeValue("2");
    Field(rPos, 2)->ChangeValue("3");
    Type(Field(rPos, 2), "3");
    EXPECT_EQ(S.mPos.GetBodySTR(), "1.000000 2.000000 3.000000");
    mpPanel->UpdateValues(rPos);
    EXPECT_EQ(Field(rPos, 0)->GetValue(), "1");
    EXPECT_EQ(Undo()->mVstrDo.size(), 2u);

    wxCheckBox* valid = dynamic_cast<wxCheckBox*>(mpPanel->mVCInputItem[(size_t)rValid].mpCWindow);
    mMouse.Click(valid, wxPoint(8, valid->GetClientSize().y / 2));
    EXPECT_EQ(S.mValid.GetBodySTR(), "1");
    EXPECT_EQ(Undo()->mVstrDo.size(), 3u);

    // Undo brings the old text back through the item's own receiver.
    Undo()->Undo();
    EXPECT_EQ(S.mValid.GetBodySTR(), "0");
}

TEST_F(MultiInputPanelTest, OutOfRangeChoiceShowsDummyAndStoresMinusOne)
{
    Settings other;
    other.mMode.SetBodyFromData((long long)5);
    MultiInputPanel_cls* p = new MultiInputPanel_cls(mpFrame, "odd", true);
    wxString modes[] = {"Off", "On"};
    p->SetChoiceList(2, modes);
    int r = p->CombineConfItem(other.mMode, "Mode", true);
    p->FinishSetting();
    AtoiComboCtrl_cls* box = dynamic_cast<AtoiComboCtrl_cls*>(p->mVCInputItem[(size_t)r].mpCWindow);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetValue(), "dummy");
    p->SyncFromGUI();  // a panel without undo commits without a pair
    EXPECT_EQ(other.mMode.GetBodySTR(), "-1");
    EXPECT_TRUE(Undo()->mVstrDo.empty());
}

TEST_F(MultiInputPanelTest, PendingOptionsGoToTheNextItemRowOnly)
{
    Settings other;
    MultiInputPanel_cls* p = new MultiInputPanel_cls(mpFrame, "pending", false);
    wxString choices[] = {"A", "B"};
    p->SetLimit(0, 0.2);
    int line = p->CombineSizer(2, "Range", true);
    p->SetChoiceList(2, choices);
    int button = p->CombineButton(7500, "Go", -1, true);
    int a = p->CombineConfItem(other.mAlpha, "", true);
    int b = p->CombineConfItem(other.mMode, "", true);
    int c = p->CombineConfItem(other.mCount, "Count", true);
    auto& rows = p->mVCInputItem;
    EXPECT_FALSE(rows[(size_t)line].mbLimit);
    EXPECT_FALSE(rows[(size_t)button].mbLimit);  // the button took the limit and cleared it
    EXPECT_FALSE(rows[(size_t)a].mbLimit);
    EXPECT_EQ(rows[(size_t)a].mVstrChoice.size(), 2u);  // choices survive the button
    EXPECT_TRUE(rows[(size_t)b].mVstrChoice.empty());
    EXPECT_FALSE(rows[(size_t)c].mbLimit);

    // A limit set after the line reaches the item row.
    MultiInputPanel_cls* q = new MultiInputPanel_cls(mpFrame, "limit", false);
    q->SetLimit(0, 0.2);
    q->CombineSizer(1, "Line", true);
    int limited = q->CombineConfItem(other.mAlpha, "", true);
    EXPECT_TRUE(q->mVCInputItem[(size_t)limited].mbLimit);
    EXPECT_EQ(q->mVCInputItem[(size_t)limited].mdMax, 0.2);

    // A line of count 2 takes the next two rows (the button and the first field); the rows
    // after it get lines of their own, labelled when they have a label.
    p->FinishSetting();
    EXPECT_EQ(rows[(size_t)line].mpCSizer->GetItemCount(), 3u);  // label, button, field
    EXPECT_EQ(rows[(size_t)a].mpCLabel, nullptr);
    EXPECT_EQ(rows[(size_t)b].mpCLabel, nullptr);  // its own line, but no label
    ASSERT_TRUE(rows[(size_t)c].mpCLabel);
    EXPECT_EQ(rows[(size_t)c].mpCLabel->GetLabel(), "Count");
}

TEST_F(MultiInputPanelTest, HooksRunInRegistrationOrderWithTheirTagsAfterTheCommit)
{
    Hooks hooks;
    wxString seenValue;
    mpPanel->SetHook(&hooks, &HookItem_cls::HookFunc01, wxEVT_CHECKBOX, -1, "any box");
    mpPanel->SetHook(&hooks, &HookItem_cls::HookFunc02, wxEVT_CHECKBOX, rValid, "valid");
    mpPanel->SetHook(&hooks, &HookItem_cls::HookFunc01, wxEVT_TEXT_ENTER, rAlpha, "alpha");
    wxCheckBox* valid = dynamic_cast<wxCheckBox*>(mpPanel->mVCInputItem[(size_t)rValid].mpCWindow);
    mMouse.Click(valid, wxPoint(8, valid->GetClientSize().y / 2));
    EXPECT_EQ(hooks.mCalls, (std::vector<wxString>{"01:any box", "02:valid"}));
    EXPECT_EQ(S.mValid.GetBodySTR(), "1");  // committed before the hooks ran

    hooks.mCalls.clear();
    wxCheckBox* y = dynamic_cast<wxCheckBox*>(mpPanel->mVCInputItem[(size_t)rAxes].mVpCWindow[1]);
    mMouse.Click(y, wxPoint(8, y->GetClientSize().y / 2));
    EXPECT_EQ(hooks.mCalls, std::vector<wxString>{"01:any box"});
    EXPECT_EQ(S.mAxes.GetBodySTR(), "0 0 0");

    hooks.mCalls.clear();
    Type(Field(rAlpha), "0.1");
    EXPECT_EQ(hooks.mCalls.front(), "01:alpha");  // a repeated Return may call it again
}

TEST_F(MultiInputPanelTest, AxisTintsForRangesInBothLayouts)
{
    Settings a, b, c;
    MultiInputPanel_cls* p = new MultiInputPanel_cls(mpFrame, "ranges", false);
    int rows[3];
    ConfItemFLOAT_cls mins[3], maxs[3];
    for (int k = 0; k < 3; ++k) {
        rows[k] = p->CombineSizer(2, "Range", true);
        mins[k].SetBodyFromData(0.0);
        maxs[k].SetBodyFromData(1.0);
        p->CombineConfItem(mins[k], "", true);
        p->CombineConfItem(maxs[k], "", true);
    }
    p->FinishSetting();
    p->SetColorForXYZMinMax((unsigned)rows[0], (unsigned)rows[1], (unsigned)rows[2]);
    EXPECT_EQ(rows[1], 3);
    EXPECT_EQ(rows[2], 6);
    const wxColour tints[] = {wxColour(255, 244, 244), wxColour(244, 255, 244), wxColour(244, 244, 255)};
    for (int k = 0; k < 3; ++k)
        for (int r = 1; r <= 2; ++r)
            EXPECT_EQ(p->mVCInputItem[(size_t)(rows[k] + r)].mpCWindow->GetBackgroundColour(), tints[k]);

    // A vector tint on a single field or a line changes nothing.
    wxColour before = Field(rAlpha)->GetBackgroundColour();
    mpPanel->SetColorForXYZ(rAlpha);
    EXPECT_EQ(Field(rAlpha)->GetBackgroundColour(), before);
}

TEST_F(MultiInputPanelTest, ValueMenuForwardsTheCommandWithTheButtonId)
{
    EXPECT_EQ(MultiInputPanel_cls::GetValueMenuEntries(0),
              (std::vector<std::pair<int, wxString>>{{6172, "Copy Color"}, {6173, "Paste Color"}}));
    EXPECT_EQ(MultiInputPanel_cls::GetValueMenuEntries(1),
              (std::vector<std::pair<int, wxString>>{{6174, "Copy Color Curve"}, {6175, "Paste Color Curve"}}));

    wxPanel* owner = new wxPanel(mpFrame);
    std::vector<std::pair<int, int>> got;
    owner->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { got.push_back({e.GetId(), e.GetInt()}); });
    MultiInputPanel_cls* p = new MultiInputPanel_cls(owner, "colours", false);
    p->CombineBitmapPanel(7601, "", 40, true);
    p->mNextMenuType = 0;
    p->CombineBitmapPanel(7602, "", 40, true);
    p->mNextMenuType = 0;
    p->CombineBitmapPanel(7603, "", 40, true);
    p->FinishSetting();
    owner->SetSize(mpFrame->GetClientSize());
    p->SetSize(owner->GetClientSize());
    wtest::Pump(80);
    wxWindow* second = p->FindWindow(7603);
    ASSERT_TRUE(second);

    // Right press on the second colour button, then "Paste Color" chosen with the keys.
    mMouse.MoveTo(second, wxPoint(10, 5));
    // The menu runs its own loop; keys sent from a timer inside it pick the second entry.
    wxTimer picker;
    int step = 0;
    picker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // Escapes after the pick close the menu should the keys have gone astray.
        const int keys[] = {WXK_DOWN, WXK_DOWN, WXK_RETURN, WXK_ESCAPE, WXK_ESCAPE};
        if (step < 5) mMouse.mSim.Char(keys[step++]);
        if (step == 5) picker.Stop();
    });
    picker.Start(150);
    mMouse.Down(10, wxMOUSE_BTN_RIGHT);
    wtest::Pump(300);
    mMouse.Up(40, wxMOUSE_BTN_RIGHT);
    wtest::Pump(100);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], std::make_pair(6173, 7603));

    // A button appended without a menu kind shows none.
    got.clear();
    mMouse.MoveTo(p->FindWindow(7601), wxPoint(10, 5));
    mMouse.Down(40, wxMOUSE_BTN_RIGHT);
    mMouse.Up(40, wxMOUSE_BTN_RIGHT);
    EXPECT_EQ(p->mMenuID, 7603);
    EXPECT_TRUE(got.empty());
}

TEST_F(MultiInputPanelTest, ARowAsksForItsControlsAndItsLabelGivesWayFirst)
{
    wxFrame* frame = wtest::NewShownFrame("rows", wxSize(420, 120));
    MultiInputPanel_cls* p = new MultiInputPanel_cls(frame, "rows", true);
    wxString modes[] = {"Off", "On", "Auto"};
    p->CombineSizer(3, "Template", true);
    p->SetChoiceList(3, modes);
    const int first = p->CombineConfItem(S.mMode, "", true);
    p->SetChoiceList(3, modes);
    const int second = p->CombineConfItem(S.mMode, "", true);
    const int field = p->CombineConfItem(S.mAlpha, "", true);
    const int name = p->CombineConfItem(S.mName, "Name", true);
    p->FinishSetting();
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    frame->GetSizer()->Add(p, 1, wxEXPAND);
    auto& rows = p->mVCInputItem;
    wxStaticText* label = rows[0].mpCLabel;
    ASSERT_TRUE(label && rows[(size_t)name].mpCLabel);

    // The sum of the controls' least widths with the label and the margins, not as much as
    // each stretching control would need to get the widest one's share.
    const int controls = rows[(size_t)first].mpCWindow->GetMinSize().x + rows[(size_t)second].mpCWindow->GetMinSize().x +
                         rows[(size_t)field].mpCWindow->GetMinSize().x;
    EXPECT_EQ(controls, 280);  // two drop-downs and a short field
    EXPECT_EQ(p->GetBestSize().x, 6 + 120 + controls + 6);
    // In a pane the label may give way.
    p->mbLabelsGiveWay = true;
    p->InvalidateBestSize();
    const int narrowest = MultiInputPanel_cls::GetLabelMinWidth(120);
    EXPECT_EQ(narrowest, 60);
    EXPECT_EQ(p->GetBestSize().x, 6 + narrowest + controls + 6);

    // Wide enough: the whole label column; narrower: both labels give way alike while the
    // controls keep their widths and end inside the panel.
    const struct {
        int width, label;
    } cases[] = {{440, 120}, {412, 120}, {380, 88}, {352, 60}};
    for (const auto& c : cases) {
        frame->SetClientSize(c.width, 120);
        frame->Layout();
        wtest::Pump(60);
        ASSERT_EQ(p->GetClientSize().x, c.width);
        EXPECT_EQ(label->GetSize().x, c.label) << c.width;
        EXPECT_EQ(rows[(size_t)name].mpCLabel->GetSize().x, c.label) << c.width;
        for (int r : {first, second})
            EXPECT_GE(rows[(size_t)r].mpCWindow->GetSize().x, 120) << c.width;
        EXPECT_LE(rows[(size_t)field].mpCWindow->GetRect().GetRight(), c.width - 6) << c.width;
    }
    frame->Destroy();
}
