// Editing keys in the timeline's rows as a person does: clicks with and without modifiers,
// a drag, a rubber band, typed values, the previous-key button, the key dialog opened by a
// double click, the Key menu's copy and paste, and undo and redo back to the exact text.
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/toolbar.h>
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
#include "clsRibbonUI.h"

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
    // Names: Ctrl+Shift adds every object from the last clicked name to this one, also when
    // the rows of that last name have closed since; Ctrl alone leaves the clicked one.
    auto name = [&](const wxString& tag) { return Centre(rows->mVRectItem[(size_t)Row(tag)]); };
    auto selected = [&] {
        wxString out;
        for (const char* n : {"Box", "Kid", "Other"})
            if (mpScene->IsSelected(mpScene->GetPCFromName(n))) out << n << " ";
        return out.Trim();
    };
    Click(name("Other"));
    EXPECT_EQ(selected(), "Other");
    Open("Box");  // closed: the last name's row now lies past the rows
    Click(name("Box"), wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(selected(), "Box Kid Other");
    Click(name("Kid"));
    Click(name("Other"), wxMOD_CONTROL);
    EXPECT_EQ(selected(), "Other");
    Open("Box");
    EXPECT_EQ(Row("Box::Position::x"), 2) << "Box and Position open again";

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
        mMouse.Text(typed.first);
        mMouse.Char(WXK_RETURN);
        ASSERT_TRUE(Until([&] { return rows->mpCValueCtrl == nullptr; }));
        EXPECT_DOUBLE_EQ(x->GetValue(0.3), typed.second) << typed.first;
    }
    // Escape drops what was typed.
    Click(Centre(value));
    ASSERT_TRUE(Until([&] { return rows->mpCValueCtrl != nullptr; }));
    mMouse.Text("9");
    mMouse.Char(WXK_ESCAPE);
    ASSERT_TRUE(Until([&] { return rows->mpCValueCtrl == nullptr; }));
    EXPECT_DOUBLE_EQ(x->GetValue(0.3), 0.0);

    // The key icon adds a key at the current time.
    time->SetCurrentFrameCommand(70);
    Paint();
    Click(Icon("Box::Position::x", TimelineParam_cls::BTN_KEY));
    EXPECT_TRUE(x->IsKeyExist(0.7)) << Keys();

    // The Key menu copies the selected key and pastes it at the current time, selected there.
    Click(KeyAt(1));
    KeyMenu({WXK_DOWN, WXK_RETURN});
    wxString copied;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data)) copied = data.GetText();
        wxTheClipboard->Close();
    }
    EXPECT_EQ(copied,
              "CopySelectedKeys::Offset::0.3\n"
              "CopyParamGroup::SceneObjCtrl::Obj::Box::Position\n"
              "dim::0\n0.3::1::0::1::1\nend\ndim::1\nend\ndim::2\nend\n"
              "EndCopyParamGroup\n");
    time->SetCurrentFrameCommand(80);
    KeyMenu({WXK_DOWN, WXK_DOWN, WXK_RETURN});
    ASSERT_GE(x->GetKeyIndex(0.8), 0) << Keys();
    EXPECT_TRUE(x->mVCKey[(size_t)x->GetKeyIndex(0.8)].mbSelected);
    EXPECT_FALSE(x->mVCKey[(size_t)x->GetKeyIndex(0.3)].mbSelected);
    wtest::SaveShot(tl, "timeline_edit_pasted");

    // Delete on the rows takes the selected key out: here the first one.
    Click(KeyAt(0));
    mMouse.Char(WXK_DELETE);
    Paint();
    EXPECT_FALSE(x->IsKeyExist(0.0)) << Keys();

    // Previous from before the first key goes to 0, next from there to the first key, next
    // after the last to 1.
    time->SetCurrentFrameCommand(10);
    Paint();
    Click(Icon("Box::Position::x", TimelineParam_cls::BTN_PREV));
    EXPECT_DOUBLE_EQ(time->GetCurrentNT(false), 0.0);
    Click(Icon("Box::Position::x", TimelineParam_cls::BTN_NEXT));
    EXPECT_DOUBLE_EQ(time->GetCurrentNT(false), 0.3);
    time->SetCurrentFrameCommand(90);
    Paint();
    Click(Icon("Box::Position::x", TimelineParam_cls::BTN_NEXT));
    EXPECT_DOUBLE_EQ(time->GetCurrentNT(false), 1.0);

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

    // A value typed for a member that went away meanwhile is dropped.
    Click(Centre(rows->mVRectValue[(size_t)Row("Box::Position::x")]));
    ASSERT_TRUE(Until([&] { return rows->mpCValueCtrl != nullptr; }));
    mMouse.Text("7");
    mpScene->Select("Box", false, true, false);
    mpScene->DeleteItemsCommand();
    const int steps = undo->mCurrent;
    mMouse.Char(WXK_RETURN);
    ASSERT_TRUE(Until([&] { return rows->mpCValueCtrl == nullptr; }));
    EXPECT_EQ(undo->mCurrent, steps);
    EXPECT_FALSE(Rows().Contains("Box"));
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

    // A new index and type: one step "KeyDialog", the key moved past its neighbour with its
    // exact value and the new type.
    Paint();
    {
        DialogAnswer answer([&](DialogBase_cls* d) {
            InputItem_cls& row = dialog->mpCPanel->mVCInputItem[0];
            if (wxTextCtrl* t = dynamic_cast<wxTextCtrl*>(row.mpCWindow)) mMouse.TypeInto(t, "40");
            mMouse.Choose(dialog->mpCPanel->mVCInputItem[(size_t)dialog->miEaseRow - 1].mpCWindow, 1);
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
    EXPECT_EQ(Keys(), "0:0:1 0.2:0:1 0.4:1:2 0.5:0:1") << "the new type went to the moved key";
    undo->Undo();
    EXPECT_TRUE(x->IsKeyExist(0.12));

    // "Hermite (AUTO)" shows the ease row and the dialog grows; "Step" hides it again. Cancel
    // applies nothing.
    undo->Clear();
    Paint();
    bool easeShown = true, easeHidden = false, grew = false, typeWhole = false;
    {
        DialogAnswer answer([&](DialogBase_cls* d) {
            wxWindow* ease = dialog->mpCPanel->mVCInputItem[(size_t)dialog->miEaseRow].mpCWindow;
            wxWindow* type = dialog->mpCPanel->mVCInputItem[(size_t)dialog->miEaseRow - 1].mpCWindow;
            const bool shownAtFirst = ease->IsShown();
            const int h = d->GetSize().y;
            // the box is wide enough for its longest choice beside the drop-down arrow
            typeWhole = type->GetSize().x >= type->GetTextExtent("Hermite (AUTO)").GetWidth() + 40;
            mMouse.Choose(type, 1);
            easeShown = !shownAtFirst && ease->IsShown();
            grew = d->GetSize().y > h;
            wtest::SaveShot(d, "timeline_key_dialog_hermite");
            mMouse.Choose(type, -2);
            easeHidden = !ease->IsShown() && d->GetSize().y == h;
            PressButton(d, 5101);
        });
        mMouse.DoubleClick(rows, KeyAt(1));
        ASSERT_TRUE(Until([&] { return answer.mDone && !dialog->mpCDialog; }));
    }
    EXPECT_TRUE(easeShown);
    EXPECT_TRUE(typeWhole);
    EXPECT_TRUE(grew);
    EXPECT_TRUE(easeHidden);
    EXPECT_TRUE(undo->mVstrDo.empty()) << "Cancel changes nothing";

    // A linked group whose members all have a key at one time opens the group dialog: a new
    // value of the second member reaches that member alone; a new type reaches every member.
    mpMain->SetParameterConfCommand("Box::Scale::x", "TimeDepend=", true, false);
    Member("Box::Scale::y")->SetValueAtCommand(0.6, 2.0, "SceneObjCtrl::Obj::Box::Scale::y", 1, 1.0);
    mpMain->DeselectKeyFrame("");
    Open("Box::Scale");
    undo->Clear();
    ParamGroupDialog_cls* group = ClassProvider_cls::GetPCParamGroupDialog();
    auto scale = [&](const char* m) {
        Parameter_cls* p = Member(wxString("Box::Scale::") + m);
        const KeyFrame_cls& k = p->mVCKey[(size_t)p->GetKeyIndex(0.6)];
        return KeyFrame_cls::StrG(k.mdValue) + "/" + wxString::Format("%lld", (long long)k.mnType);
    };
    const wxString before = scale("x") + " " + scale("y") + " " + scale("z");
    wxString rowsShown;
    for (int pass = 0; pass < 2; ++pass) {
        DialogAnswer answer([&](DialogBase_cls* d) {
            for (const InputItem_cls& row : group->mpCPanel->mVCInputItem) rowsShown << row.mstrLabel << ",";
            InputItem_cls& y = group->mpCPanel->mVCInputItem[2];
            if (pass == 0) {
                if (wxTextCtrl* t = dynamic_cast<wxTextCtrl*>(y.mpCWindow)) mMouse.TypeInto(t, "2.5");
                wtest::SaveShot(d, "timeline_group_key_dialog");
            } else {
                mMouse.Choose(group->mpCPanel->mVCInputItem[4].mpCWindow, 1);
            }
            PressButton(d, 5100);
        });
        mMouse.DoubleClick(rows, Centre(KeyRect("Box::Scale::y", Member("Box::Scale::y")->GetKeyIndex(0.6))));
        ASSERT_TRUE(Until([&] { return answer.mDone && !group->mpCDialog; }));
        ASSERT_FALSE(undo->mVstrDo.empty());
        EXPECT_EQ(undo->mVstrDo.front(), "OpenBlock::KeyDialogParamGroup\n");
        if (pass == 0) {
            EXPECT_EQ(rowsShown, "Sequence Index,x,y,z,Interpolate Type,Ease Factor,");
            EXPECT_EQ(scale("x") + " " + scale("y") + " " + scale("z"), "1/1 2.5/1 1/1") << before;
            for (const wxString& line : undo->mVstrDo) EXPECT_FALSE(line.Contains("::x::") || line.Contains("::z::")) << line;
        } else {
            EXPECT_EQ(scale("x") + " " + scale("y") + " " + scale("z"), "1/2 2.5/2 1/2");
        }
        undo->Clear();
    }
}

}  // namespace

namespace {

// Whether the X server stacks top-level window a above b (asked on the toolkit's connection).
bool StackedAbove(wxWindow* a, wxWindow* b)
{
    using DisplayFn = Display* (*)();
    using TreeFn = int (*)(Display*, Window, Window*, Window*, Window**, unsigned int*);
    using FreeFn = int (*)(void*);
    using RootFn = Window (*)(Display*);
    using GdkWindowFn = void* (*)(void*);
    using XidFn = Window (*)(void*);
    static void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    static auto display = (DisplayFn)dlsym(RTLD_DEFAULT, "gdk_x11_get_default_xdisplay");
    static auto tree = x11 ? (TreeFn)dlsym(x11, "XQueryTree") : nullptr;
    static auto release = x11 ? (FreeFn)dlsym(x11, "XFree") : nullptr;
    static auto root = x11 ? (RootFn)dlsym(x11, "XDefaultRootWindow") : nullptr;
    static auto gdkWindow = (GdkWindowFn)dlsym(RTLD_DEFAULT, "gtk_widget_get_window");
    static auto xid = (XidFn)dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid");
    if (!display || !tree || !release || !root || !gdkWindow || !xid || !display()) return false;
    const Window wa = xid(gdkWindow(a->GetHandle())), wb = xid(gdkWindow(b->GetHandle()));
    Window r = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!tree(display(), root(display()), &r, &parent, &children, &n)) return false;
    int ia = -1, ib = -1;  // the children come bottom first
    for (unsigned int i = 0; i < n; ++i) {
        if (children[i] == wa) ia = (int)i;
        if (children[i] == wb) ib = (int)i;
    }
    if (children) release(children);
    return ia >= 0 && ib >= 0 && ia > ib;
}

// The ribbon's scene tool raises the frame and opens the scene dialog on the scene's length and working area (its
// end shown as -1, the end of the scene); a longer scene without remapping keeps the keys on
// their frames, as one step; Cancel changes nothing.
TEST_F(TimelineEdit, SceneToolOpensTheSceneDialog)
{
    wxRibbonToolBar* bar = nullptr;
    for (RibbonPage_cls* page : mpFrame->mpCRibbonUI->mVpCPage)
        for (wxRibbonToolBar* tools : page->mVpCToolBar)
            if (tools->GetToolPos(ID_RBN_SCENE) != wxNOT_FOUND) bar = tools;
    ASSERT_NE(bar, nullptr);
    mpFrame->mpCRibbonUI->mpCRibbonBar->SetActivePage(dynamic_cast<wxRibbonPage*>(bar->GetParent()->GetParent()));
    wtest::Pump(100);
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    const wxString start = SceneText();
    wxString shown;
    // Another window over the lower half of the frame: the tool raises the frame first.
    const wxRect frame = mpFrame->GetScreenRect();
    wxFrame* cover = new wxFrame(nullptr, wxID_ANY, "cover", frame.GetPosition() + wxPoint(0, frame.height / 2),
                                 wxSize(frame.width, frame.height / 2 - 20));
    cover->Show();
    cover->Raise();
    wtest::Pump(150);
    EXPECT_TRUE(StackedAbove(cover, mpFrame));
    bool raised = false;
    // The rows' fields in order: length, working-area start and end; then the remap choice.
    auto fields = [](wxWindow* d, std::vector<wxTextCtrl*>& texts, wxComboBox*& choice) {
        std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
            for (wxWindow* c : w->GetChildren()) {
                if (wxTextCtrl* t = dynamic_cast<wxTextCtrl*>(c)) texts.push_back(t);
                if (wxComboBox* b = dynamic_cast<wxComboBox*>(c)) choice = b;
                walk(c);
            }
        };
        walk(d);
    };
    for (int answer : {5100, 5101}) {
        const int steps = undo->mCurrent;
        DialogAnswer dialog([&](DialogBase_cls* d) {
            std::vector<wxTextCtrl*> texts;
            wxComboBox* remap = nullptr;
            fields(d, texts, remap);
            if (texts.size() != 3 || !remap) return PressButton(d, 5101);
            shown = d->GetTitle() + ":" + texts[0]->GetValue() + "," + texts[1]->GetValue() + "," +
                    texts[2]->GetValue() + "," + remap->GetValue();
            if (answer == 5100) {
                raised = StackedAbove(mpFrame, cover);
                wtest::SaveShot(d, "timeline_scene_dialog");
                mMouse.TypeInto(texts[0], "200");
                mMouse.Choose(remap, 1);
            } else {
                mMouse.TypeInto(texts[0], "300");
            }
            PressButton(d, answer);
        });
        mMouse.Click(bar, Centre(bar->GetToolRect(ID_RBN_SCENE)));
        ASSERT_TRUE(Until([&] { return dialog.mDone && dialog.mClosed; }));
        if (answer == 5100) {
            EXPECT_TRUE(raised);
            EXPECT_EQ(shown, "Scene Configure:100,0,-1,do remap");
            EXPECT_EQ(time->mCFrameMax.GetBodyINT(), 200);
            EXPECT_EQ(time->mCWAMax.GetBodyINT(), 200);
            EXPECT_EQ(Keys(), "0:0:1 0.1:0:1 0.25:0:1") << "the keys stay on frames 20 and 50";
            ASSERT_FALSE(undo->mVstrDo.empty());
            EXPECT_EQ(undo->mVstrDo.front(), "OpenBlock::SceneConfigure\n");
            undo->Undo();
            EXPECT_EQ(SceneText(), start);
            EXPECT_EQ(time->mCFrameMax.GetBodyINT(), 100);
            undo->Redo();
        } else {
            EXPECT_EQ(shown, "Scene Configure:200,0,-1,do remap");
            EXPECT_EQ(time->mCFrameMax.GetBodyINT(), 200);
            EXPECT_EQ(undo->mCurrent, steps);
        }
    }
    cover->Destroy();
    wtest::Pump(50);
}

}  // namespace
