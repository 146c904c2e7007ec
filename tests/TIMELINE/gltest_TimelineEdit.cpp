// Editing keys in the timeline's rows as a person does: clicks with and without modifiers,
// a drag, a rubber band, typed values, the previous-key button, the key dialog opened by a
// double click, the Key menu's copy and paste, and undo and redo back to the exact text.
#include <wx/app.h>
#include <wx/textctrl.h>

#include "PARAMETER/clsKeyFrame.h"
#include "TIME/clsUndoManager.h"
#include "TIMELINE/TimelineRowsFixture.h"
#include "TIMELINE/clsDialogBase.h"
#include "TIMELINE/clsParamDialog.h"
#include "WIDGETCTRL/EX/clsAtoSTextCtrl.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "clsMain.h"

namespace {

class TimelineEdit : public TimelineRowsFixture {
protected:
    void SetUp() override
    {
        TimelineRowsFixture::SetUp();
        mpMain->SetParamGroupConfCommand("Box::Position", "Linked=", false);
        mpMain->SetParameterConfCommand("Box::Position::x", "TimeDepend=", true, false);
        x = Member("Box::Position::x");
        for (double t : {0.2, 0.5}) x->SetValueAtCommand(t, t * 10, "SceneObjCtrl::Obj::Box::Position::x", 1, 1.0);
        mpMain->DeselectKeyFrame("");
        Open("Box");
        Open("Box::Position");
        ClassProvider_cls::GetPCUndo()->Clear();
    }
    // "time:selected:type" of every key of x.
    wxString Keys()
    {
        wxString out;
        for (const KeyFrame_cls& k : x->mVCKey)
            out << KeyFrame_cls::StrG(k.mdX) << ":" << (k.mbSelected ? 1 : 0) << ":" << k.mnType << " ";
        return out.Trim();
    }
    wxPoint KeyAt(int key) { return Centre(KeyRect("Box::Position::x", key)); }
    Parameter_cls* x = nullptr;
};

TEST_F(TimelineEdit, ClicksDragsBandsAndTypedValues)
{
    const wxString start = SceneText();
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    // A plain click selects one key, the others stay unselected and its type is unchanged.
    Click(KeyAt(1));
    EXPECT_EQ(Keys(), "0:0:1 0.2:1:1 0.5:0:1");
    // Ctrl toggles Hermite and linear; Ctrl+Alt makes a step key; Shift makes a key linear and
    // adds it when it was unselected, takes it out when it was selected.
    Click(KeyAt(1), wxMOD_CONTROL);
    EXPECT_EQ(Keys(), "0:0:1 0.2:1:2 0.5:0:1");
    Click(KeyAt(2), wxMOD_CONTROL | wxMOD_ALT);
    EXPECT_EQ(Keys(), "0:0:1 0.2:0:2 0.5:1:0");
    Click(KeyAt(1), wxMOD_SHIFT);
    EXPECT_EQ(Keys(), "0:0:1 0.2:1:1 0.5:1:0");
    Click(KeyAt(2), wxMOD_SHIFT);
    EXPECT_EQ(Keys(), "0:0:1 0.2:1:1 0.5:0:1");
    wtest::SaveShot(tl, "timeline_edit_selected");

    // A drag moves the selected key by whole frames, as one step.
    const wxPoint from = KeyAt(1);
    const double perFrame = (double)(KeyAt(2).x - from.x) / 30.0;
    mMouse.MoveTo(rows, from);
    mMouse.Down();
    mMouse.MoveTo(rows, from + wxPoint((int)(5 * perFrame), 0));
    mMouse.MoveTo(rows, from + wxPoint((int)(10 * perFrame + 0.5), 0));
    Paint();
    wtest::SaveShot(tl, "timeline_edit_dragging");
    mMouse.Up();
    Paint();
    EXPECT_EQ(Keys(), "0:0:1 0.3:1:1 0.5:0:1");

    // A click on empty key area deselects all; a band selects the keys it holds in full.
    const wxRect k0 = KeyRect("Box::Position::x", 1), k1 = KeyRect("Box::Position::x", 2);
    Click(wxPoint((k0.x + k1.x) / 2, k0.y + k0.height / 2));
    EXPECT_EQ(Keys(), "0:0:1 0.3:0:1 0.5:0:1");
    mMouse.MoveTo(rows, wxPoint(k0.x - 6, k0.y - 3));
    mMouse.Down();
    mMouse.MoveTo(rows, wxPoint(k1.x, k0.y + 4));
    mMouse.MoveTo(rows, wxPoint(k1.x + 4, k1.y + k1.height + 3));  // the second key only touched
    mMouse.Up();
    Paint();
    EXPECT_EQ(Keys(), "0:0:1 0.3:1:1 0.5:0:1");

    // Values typed at the current time (frame 30, on the moved key): an expression, letters.
    time->SetCurrentFrameCommand(30);
    Paint();
    const wxRect value = rows->mVRectValue[(size_t)Row("Box::Position::x")];
    for (const auto& typed : {std::make_pair("2*3", 6.0), std::make_pair("abc", 0.0)}) {
        Click(Centre(value));
        ASSERT_TRUE(Until([&] { return rows->mpCValueCtrl != nullptr; }));
        rows->mpCValueCtrl->SetValue(typed.first);
        mMouse.Char(WXK_RETURN);
        ASSERT_TRUE(Until([&] { return rows->mpCValueCtrl == nullptr; }));
        EXPECT_DOUBLE_EQ(x->GetValue(0.3), typed.second) << typed.first;
    }
    // Escape drops what was typed.
    Click(Centre(value));
    ASSERT_TRUE(Until([&] { return rows->mpCValueCtrl != nullptr; }));
    rows->mpCValueCtrl->SetValue("9");
    mMouse.Char(WXK_ESCAPE);
    ASSERT_TRUE(Until([&] { return rows->mpCValueCtrl == nullptr; }));
    EXPECT_DOUBLE_EQ(x->GetValue(0.3), 0.0);

    // Previous key from before the first key goes to 0; next after the last to 1.
    Click(Icon("Box::Position::x", TimelineParam_cls::BTN_PREV));
    EXPECT_DOUBLE_EQ(time->GetCurrentNT(false), 0.0);
    Click(Icon("Box::Position::x", TimelineParam_cls::BTN_NEXT));
    EXPECT_DOUBLE_EQ(time->GetCurrentNT(false), 0.3);

    // Everything undone gives the first text back, everything redone the last. Selecting is
    // no step of its own (an undone move brings its key back as selected as it was then), so
    // the texts are compared with nothing selected.
    auto unselected = [&] {
        mpMain->DeselectKeyFrame("");
        return SceneText();
    };
    const wxString end = unselected();
    while (undo->mCurrent > 0) undo->Undo();
    EXPECT_EQ(unselected(), start);
    while (undo->mCurrent < (int)undo->mVstrDo.size()) {
        const int before = undo->mCurrent;
        undo->Redo();
        if (undo->mCurrent == before) break;
    }
    EXPECT_EQ(unselected(), end);
}

TEST_F(TimelineEdit, KeyDialogShowsTheKeyAndAppliesOnlyEdits)
{
    // Commands write values with six digits; a project line can hold more.
    x->SetValueAtCommand(0.12, 1.0, "SceneObjCtrl::Obj::Box::Position::x", 1, 1.0);
    x->mVCKey[1].mdValue = 1.2345678;
    mpMain->DeselectKeyFrame("");
    Paint();
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    undo->Clear();
    ParamDialog_cls* dialog = ClassProvider_cls::GetPCParamDialog();
    // OK without edits: the rows show the key's frame and its short value, nothing changes.
    wxString index, value;
    {
        DialogAnswer answer([&](DialogBase_cls* d) {
            index = dialog->mCIndex.GetBodySTR();
            value = dialog->mCValue.GetBodySTR();
            wtest::SaveShot(d, "timeline_key_dialog");
            PressButton(d, 5100);
        });
        mMouse.DoubleClick(rows, KeyAt(1));
        ASSERT_TRUE(Until([&] { return answer.mDone && !dialog->mpCDialog; }));
    }
    EXPECT_EQ(index, "12");
    EXPECT_EQ(value, "1.23457");
    EXPECT_TRUE(undo->mVstrDo.empty()) << "OK without edits changes nothing";
    EXPECT_DOUBLE_EQ(x->mVCKey[1].mdValue, 1.2345678);

    // A new index typed: one step "KeyDialog", the key moved past its neighbour with its
    // exact value.
    Paint();
    {
        DialogAnswer answer([&](DialogBase_cls* d) {
            InputItem_cls& row = dialog->mpCPanel->mVCInputItem[0];
            if (wxTextCtrl* t = dynamic_cast<wxTextCtrl*>(row.mpCWindow)) mMouse.TypeInto(t, "40");
            PressButton(d, 5100);
        });
        mMouse.DoubleClick(rows, KeyAt(1));
        ASSERT_TRUE(Until([&] { return answer.mDone && !dialog->mpCDialog; }));
    }
    ASSERT_FALSE(undo->mVstrDo.empty());
    EXPECT_EQ(undo->mVstrDo.front(), "OpenBlock::KeyDialog\n");
    ASSERT_GE(x->GetKeyIndex(0.4), 0) << Keys();
    EXPECT_FALSE(x->IsKeyExist(0.12));
    EXPECT_DOUBLE_EQ(x->mVCKey[(size_t)x->GetKeyIndex(0.4)].mdValue, 1.2345678);
    undo->Undo();
    EXPECT_TRUE(x->IsKeyExist(0.12));
}

}  // namespace
