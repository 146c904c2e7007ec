// The preference window opened through the preferences service, its pages clicked and typed
// into, the refresh tags, the undo pairs, the two path buttons with their directory dialog, the
// shortcut lists and the row editor with its conflict question.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <dlfcn.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItem.h"
#include "PREFERENCE/clsMousePreference.h"
#include "PREFERENCE/clsPreference.h"
#include "PREFERENCE/clsShortcut.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clsAtoiComboCtrl.h"
#include "WIDGETCTRL/EX/clswxDialogEX.h"
#include "WIDGETCTRL/EX/clswxListCtrlEX.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/PREFERENCE/clsPreferenceGUI.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"
#include "WidgetTestUtil.h"
#include "clsMain.h"

namespace {

void CancelOpenDialogs();

// Steps run one per timer tick while a modal loop (dialog, message box) has the program; a
// step returns false to be tried again on the next tick. After the last step, or when the
// time is up, the timer stops.
class Script {
public:
    explicit Script(std::vector<std::function<bool()>> steps) : mSteps(std::move(steps))
    {
        mTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (mNext >= mSteps.size()) {
                mTimer.Stop();
                return;
            }
            if (++mTicks > 100) {
                // Given up: whatever is still open is cancelled, so the test fails but ends.
                mTimer.Stop();
                CancelOpenDialogs();
                return;
            }
            if (mSteps[mNext]()) mNext++;
        });
        mTimer.Start(120);
    }
    bool Done() const { return mNext >= mSteps.size(); }

private:
    std::vector<std::function<bool()>> mSteps;
    size_t mNext = 0;
    int mTicks = 0;
    wxTimer mTimer;
};

// The modal dialog of the row editor, when it is up.
wxDialogEX* ModalEditor()
{
    for (wxWindow* w : wxTopLevelWindows) {
        wxDialogEX* d = dynamic_cast<wxDialogEX*>(w);
        if (d && d->IsModal() && d->IsShownOnScreen()) return d;
    }
    return nullptr;
}

// The toolkit's native dialogs (directory chooser, message box) are no windows of ours: they
// are found among GTK's top-level windows by title and answered through GTK, as their buttons
// do. GTK is already loaded by the toolkit; its functions are looked up at run time.
namespace gtk {
constexpr int kAccept = -3, kCancel = -6, kYes = -8, kNo = -9;
struct List {
    void* data;
    List* next;
    List* prev;
};
template <typename F>
F Fn(const char* name)
{
    static void* lib = dlopen("libgtk-3.so.0", RTLD_NOW | RTLD_GLOBAL);
    return lib ? (F)dlsym(lib, name) : nullptr;
}
// The shown native dialog with that title, or null.
void* Find(const char* title)
{
    auto list = Fn<List* (*)()>("gtk_window_list_toplevels");
    auto getTitle = Fn<const char* (*)(void*)>("gtk_window_get_title");
    auto visible = Fn<int (*)(void*)>("gtk_widget_get_visible");
    auto freeList = Fn<void (*)(List*)>("g_list_free");
    if (!list || !getTitle || !visible) return nullptr;
    void* found = nullptr;
    List* all = list();
    for (List* l = all; l; l = l->next) {
        const char* t = getTitle(l->data);
        if (t && wxString::FromUTF8(t) == title && visible(l->data)) found = l->data;
    }
    if (freeList) freeList(all);
    return found;
}
// Selects a folder in a shown chooser as a click on it does. False when it is not up.
bool SelectFolder(const char* title, const wxString& folder)
{
    void* d = Find(title);
    auto select = Fn<int (*)(void*, const char*)>("gtk_file_chooser_set_filename");
    if (!d || !select) return false;
    select(d, folder.utf8_str().data());
    return true;
}
// Answers a shown dialog as its button does. False when it is not up.
bool Respond(const char* title, int response)
{
    void* d = Find(title);
    auto respond = Fn<void (*)(void*, int)>("gtk_dialog_response");
    if (!d || !respond) return false;
    respond(d, response);
    return true;
}
}  // namespace gtk

void CancelOpenDialogs()
{
    gtk::Respond("message", gtk::kCancel);
    gtk::Respond("Conflict", gtk::kNo);
    if (wxDialogEX* d = ModalEditor()) d->EndModal(wxID_CANCEL);
}

class PreferenceGUITest : public testing::Test {
protected:
    void SetUp() override
    {
        mpMain = std::make_unique<Main_cls>();
        ClassProvider_cls::CreateSingleton();
        FontProvider_cls::InitializeStatic();
        wtest::InstallArtProvider();
        Pref()->OpenWindow();
        mpGUI = dynamic_cast<PreferenceGUI_cls*>(Pref()->GetPCGUI());
        ASSERT_TRUE(mpGUI);
        mpGUI->Move(wxPoint(560, 200));
        wtest::Pump(250);
        Undo()->Clear();
        mpMain->mastrPendingUpdate.clear();
    }
    void TearDown() override
    {
        // The preferences take their window with them.
        ClassProvider_cls::DeleteSingleton();
        wtest::Pump(40);
        mpMain.reset();
    }

    static Preference_cls* Pref() { return ClassProvider_cls::GetPCPreference(); }
    static MousePreference_cls* Mouse() { return ClassProvider_cls::GetPCMousePreference(); }
    static Shortcut_cls* Keys() { return ClassProvider_cls::GetPCShortcut(); }
    static Shortcut_cls* TextKeys() { return ClassProvider_cls::GetPCTextShortcut(); }
    static UndoManager_cls* Undo() { return ClassProvider_cls::GetPCUndo(); }

    // The refreshes queued so far reach the window as the idle loop hands them on.
    void FlushRefreshes()
    {
        wxArrayString tags = mpMain->mastrPendingUpdate;
        mpMain->mastrPendingUpdate.clear();
        for (const wxString& t : tags)
            for (const wxString& one : wxSplit(t, ':', '\0'))
                if (!one.empty()) Pref()->UpdatePanels(one);
    }

    // Selects a page by clicking its tab, found with the notebook's own hit test.
    void ClickTab(int page)
    {
        wxNotebook* nb = mpGUI->mpCNotebook;
        for (int y = 4; y < 40; y += 4)
            for (int x = 2; x < nb->GetClientSize().x; x += 3)
                if (nb->HitTest(wxPoint(x, y)) == page) {
                    mMouse.Click(nb, wxPoint(x + 6, y + 4));
                    wtest::Pump(150);
                    return;
                }
        ADD_FAILURE() << "no tab " << page;
    }

    InputItem_cls& RowOf(MultiInputPanel_cls* page, ConfItem_cls& item)
    {
        InputItem_cls* row = page->GetPCInputItem(&item);
        EXPECT_TRUE(row);
        return *row;
    }
    wxTextCtrl* Field(MultiInputPanel_cls* page, ConfItem_cls& item)
    {
        return dynamic_cast<wxTextCtrl*>(RowOf(page, item).mpCWindow);
    }
    AtoiComboCtrl_cls* Choice(MultiInputPanel_cls* page, ConfItem_cls& item)
    {
        return dynamic_cast<AtoiComboCtrl_cls*>(RowOf(page, item).mpCWindow);
    }

    void Type(wxTextCtrl* field, const char* text) { mMouse.TypeInto(field, text); }
    // Opens a drop-down choice and moves by that many entries (negative: up) before Return.
    void Choose(wxWindow* choice, int steps) { mMouse.Choose(choice, steps); }
    void ClickBox(wxWindow* box)
    {
        mMouse.Click(box, wxPoint(8, box->GetClientSize().y / 2));
        wtest::Pump(60);
    }

    // Double-clicks a line of a shortcut list; the row editor runs while the script plays.
    void ActivateLine(wxListCtrlEX* list, int line)
    {
        list->EnsureVisible(line);
        wtest::Pump(80);
        wxRect r;
        ASSERT_TRUE(list->GetItemRect(line, r));
        mMouse.DoubleClick(list, wxPoint(r.x + 120, r.y + r.height / 2));
        wtest::Pump(200);
    }
    // A click in the editor as a person makes it: the pointer moves onto the window first.
    void SimClick(wxWindow* w, wxPoint at)
    {
        mMouse.mSim.MouseMove(w->ClientToScreen(at));
        mMouse.mSim.MouseClick();
    }

    std::unique_ptr<Main_cls> mpMain;
    PreferenceGUI_cls* mpGUI = nullptr;
    wtest::Mouse mMouse;
};

}  // namespace

TEST_F(PreferenceGUITest, OneFloatingFrameWithFivePagesShownAndRaisedByTheService)
{
    EXPECT_EQ(mpGUI->GetTitle(), "Preference");
    EXPECT_EQ(mpGUI->GetName(), "frameEX");
    EXPECT_TRUE(mpGUI->IsShownOnScreen());
    EXPECT_FALSE(mpGUI->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(mpGUI->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_TRUE(mpGUI->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    wxNotebook* nb = mpGUI->mpCNotebook;
    ASSERT_EQ(nb->GetPageCount(), 5u);
    const char* tabs[] = {"Mouse", "Performance", "GL", "Shortcut", "Text Editor"};
    for (size_t i = 0; i < 5; i++) EXPECT_EQ(nb->GetPageText(i), tabs[i]);
    EXPECT_EQ(nb->GetSelection(), 0);
    EXPECT_EQ(mpGUI->mpCMNumMouse->GetName(), "PREFERENCE_MOUSE");
    EXPECT_EQ(mpGUI->mpCMNumPerformance->GetName(), "PREFERENCE_PERFORMANCE");
    EXPECT_EQ(mpGUI->mpCMNumGL->GetName(), "PREFERENCE_GL");

    // What the rows show: the mouse rows as a choice and three boxes, the depth formats.
    AtoiComboCtrl_cls* zoom = Choice(mpGUI->mpCMNumMouse, Mouse()->mCZoom);
    ASSERT_TRUE(zoom);
    EXPECT_EQ(zoom->GetValue(), "Middle Mouse BTN");
    InputItem_cls& centerMod = RowOf(mpGUI->mpCMNumMouse, Mouse()->mCCenterMod);
    ASSERT_EQ(centerMod.mVpCWindow.size(), 3u);
    EXPECT_EQ(dynamic_cast<wxCheckBox*>(centerMod.mVpCWindow[1])->GetLabel(), "Ctrl");
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(centerMod.mVpCWindow[1])->GetValue());  // "1 1 0"
    EXPECT_EQ(Choice(mpGUI->mpCMNumMouse, Mouse()->mCMButtonEmulate)->GetValue(), "Left BTN + Alt");
    EXPECT_EQ(Choice(mpGUI->mpCMNumGL, Pref()->mCGLDepthIndex)->GetValue(), "GL_DEPTH24_STENCIL8");
    EXPECT_EQ(Field(mpGUI->mpCMNumGL, Pref()->mCParticleStaticBuffer)->GetValue(), "6000");
    EXPECT_EQ(Field(mpGUI->mpCMNumGL, Pref()->mCParticleVBOMax)->GetToolTipText(),
              "Max particle number for single VBO Buffer");
    EXPECT_EQ(RowOf(mpGUI->mpCMNumPerformance, Pref()->mCImageInterpTimeRemap).mpCWindow->GetToolTipText(),
              "If unchecked, one of the two renderings for image interpolation would be skipped when substep is 0 "
              "for better performance.\nMust be checked if you use time remap.");
    EXPECT_EQ(mpGUI->mpCMNumPerformance->FindWindow(5315)->GetSize().x, 30);
    EXPECT_EQ(Choice(mpGUI->mpCMNumShortcut, Pref()->mCPrefShortcutTemplate)->GetValue(), "Defalut");
    EXPECT_EQ(Choice(mpGUI->mpCMNumTextShortcut, Pref()->mCPrefTextShortcutTemplate)->GetValue(), "Default");

    // Every page, chosen by its tab, looked at.
    const char* shots[] = {"preference_mouse", "preference_performance", "preference_gl", "preference_shortcut",
                           "preference_text_editor"};
    for (int i = 4; i >= 0; i--) {
        ClickTab(i);
        EXPECT_EQ(nb->GetSelection(), i);
        wtest::SaveShot(mpGUI, shots[i]);
    }
    // The frame is as large as its largest page.
    for (size_t i = 0; i < 5; i++) {
        wxSize best = nb->GetPage(i)->GetBestSize();
        EXPECT_GE(nb->GetPage(i)->GetSize().x, best.x - 1) << i;
    }
    // On the mouse page every label, box and choice is whole: each as wide as its text needs,
    // the choices as their longest entry.
    for (wxWindow* w : mpGUI->mpCMNumMouse->GetChildren()) {
        if (!w->IsShown()) continue;
        if (auto* combo = dynamic_cast<wxComboBox*>(w)) {
            int longest = 0;
            for (unsigned i = 0; i < combo->GetCount(); ++i) longest = std::max(longest, combo->GetTextExtent(combo->GetString(i)).x);
            EXPECT_GE(w->GetSize().x, combo->GetSizeFromTextSize(longest).x) << combo->GetValue();
        } else if (dynamic_cast<wxStaticText*>(w) || dynamic_cast<wxCheckBox*>(w)) {
            EXPECT_GE(w->GetSize().x, w->GetBestSize().x) << w->GetLabel();
        }
        EXPECT_LE(w->GetRect().GetRight(), mpGUI->mpCMNumMouse->GetClientSize().x) << w->GetLabel();
    }

    // Closing hides the frame; opening again shows the same one redisplayed from its items.
    ClickTab(1);
    mpGUI->Close();
    wtest::Pump(80);
    EXPECT_FALSE(mpGUI->IsShownOnScreen());
    EXPECT_FALSE(Pref()->IsGUIShownOnScreen());
    Pref()->mCMemoryLimitMB.SetBodyFromData("2048");
    Pref()->OpenWindow();
    wtest::Pump(150);
    EXPECT_EQ(Pref()->GetPCGUI(), static_cast<PreferenceWindow_cls*>(mpGUI));
    EXPECT_TRUE(mpGUI->IsShownOnScreen());
    EXPECT_EQ(nb->GetSelection(), 1);  // the tab survives
    EXPECT_EQ(Field(mpGUI->mpCMNumPerformance, Pref()->mCMemoryLimitMB)->GetValue(), "2048");
}

TEST_F(PreferenceGUITest, RefreshTagsRedisplayOnlyThePagesTheyName)
{
    Mouse()->mCZoom.SetBodyFromData("2");
    Pref()->mCMemoryLimitMB.SetBodyFromData("300");
    Pref()->mCGLDepthMax.SetBodyFromData("50");
    Pref()->mCPrefTextShortcutTemplate.SetBodyFromData("2");
    AtoiComboCtrl_cls* zoom = Choice(mpGUI->mpCMNumMouse, Mouse()->mCZoom);
    wxTextCtrl* memory = Field(mpGUI->mpCMNumPerformance, Pref()->mCMemoryLimitMB);
    wxTextCtrl* far = Field(mpGUI->mpCMNumGL, Pref()->mCGLDepthMax);
    AtoiComboCtrl_cls* textTemplate = Choice(mpGUI->mpCMNumTextShortcut, Pref()->mCPrefTextShortcutTemplate);

    for (const char* tag : {"Shortcut", "Text Editor", "VIEW3D", "PREFERENCE"}) Pref()->UpdatePanels(tag);
    EXPECT_EQ(zoom->GetValue(), "Middle Mouse BTN");
    EXPECT_EQ(memory->GetValue(), "1024");
    EXPECT_EQ(far->GetValue(), "1000");

    Pref()->UpdatePanels("PREFERENCE_GL");
    EXPECT_EQ(far->GetValue(), "50");
    EXPECT_EQ(zoom->GetValue(), "Middle Mouse BTN");
    EXPECT_EQ(memory->GetValue(), "1024");

    Pref()->UpdatePanels("ALL");
    EXPECT_EQ(zoom->GetValue(), "Right Mouse BTN");
    EXPECT_EQ(memory->GetValue(), "300");
    EXPECT_EQ(textTemplate->GetValue(), "Default");  // the template rows keep what they showed
}

TEST_F(PreferenceGUITest, EditsOnTheGeneratedPagesAreOneUndoPairEach)
{
    // Performance: a typed number and a typed path.
    ClickTab(1);
    Type(Field(mpGUI->mpCMNumPerformance, Pref()->mCMemoryLimitMB), "2048");
    EXPECT_EQ(Pref()->mCMemoryLimitMB.GetBodySTR(), "2048");
    Type(Field(mpGUI->mpCMNumPerformance, Pref()->mCReplacePathTo), "/data/run2");
    EXPECT_EQ(Pref()->mCReplacePathTo.GetBodySTR(), "/data/run2");
    ASSERT_EQ(Undo()->mVstrDo.size(), 2u);
    EXPECT_EQ(Undo()->mVstrDo[0], "ConfItemList::Begin::Preference\nMemoryLimitMB=2048\nConfItemList::End\n");

    // Mouse: the gyration button by its drop-down, then its Ctrl box.
    ClickTab(0);
    Choose(Choice(mpGUI->mpCMNumMouse, Mouse()->mCGyration), 1);
    EXPECT_EQ(Mouse()->mCGyration.GetBodySTR(), "1");
    ClickBox(RowOf(mpGUI->mpCMNumMouse, Mouse()->mCGyrationMod).mVpCWindow[1]);
    EXPECT_EQ(Mouse()->mCGyrationMod.GetBodySTR(), "0 1 0");
    wxCheckBox* zoomInvert = dynamic_cast<wxCheckBox*>(RowOf(mpGUI->mpCMNumMouse, Mouse()->mCZoomInvert).mpCWindow);
    EXPECT_EQ(zoomInvert->GetLabel(), "Zoom");
    ClickBox(zoomInvert);
    EXPECT_TRUE(Mouse()->mCZoomInvert.GetBodyBOOL());

    // GL: the depth format.
    ClickTab(2);
    Choose(Choice(mpGUI->mpCMNumGL, Pref()->mCGLDepthIndex), 1);
    EXPECT_EQ(Pref()->mCGLDepthIndex.GetBodySTR(), "1");
    EXPECT_EQ(Undo()->mVstrDo.size(), 6u);
    wtest::SaveShot(mpGUI, "preference_gl_edited");

    // Undo runs the texts through the items' own lists; the queued tags redisplay the pages.
    for (int i = 0; i < 6; i++) Undo()->Undo();
    FlushRefreshes();
    EXPECT_EQ(Pref()->mCGLDepthIndex.GetBodySTR(), "0");
    EXPECT_EQ(Choice(mpGUI->mpCMNumGL, Pref()->mCGLDepthIndex)->GetValue(), "GL_DEPTH24_STENCIL8");
    EXPECT_EQ(Mouse()->mCGyrationMod.GetBodySTR(), "0 0 0");
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(RowOf(mpGUI->mpCMNumMouse, Mouse()->mCGyrationMod).mVpCWindow[1])->GetValue());
    EXPECT_EQ(Choice(mpGUI->mpCMNumMouse, Mouse()->mCGyration)->GetValue(), "Left Mouse BTN");
    EXPECT_EQ(Pref()->mCReplacePathTo.GetBodySTR(), "C:");
    EXPECT_EQ(Field(mpGUI->mpCMNumPerformance, Pref()->mCMemoryLimitMB)->GetValue(), "1024");
}

TEST_F(PreferenceGUITest, BothPathButtonsChooseADirectoryAsOneUndoableChange)
{
    ClickTab(1);
    const wxString chosen = wxFileName::GetTempDir() + wxString::Format("/hv_pref_folder_%lu", wxGetProcessId());
    wxFileName::Mkdir(chosen, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    struct Button {
        int id;
        ConfItem_cls& item;
    } buttons[] = {{5314, Pref()->mCReplacePathFrom}, {5315, Pref()->mCReplacePathTo}};
    size_t pairs = 0;
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.id);
        wxWindow* button = mpGUI->mpCMNumPerformance->FindWindow(b.id);
        ASSERT_TRUE(button);
        // OK after choosing the folder; the chooser's title is its prompt.
        Script ok({[&] { return gtk::SelectFolder("message", chosen); }, [] { return true; }, [] { return true; },
                   [] { return gtk::Respond("message", gtk::kAccept); }});
        mMouse.Click(button, wxPoint(10, button->GetClientSize().y / 2));
        wtest::Pump(300);
        EXPECT_TRUE(ok.Done());
        EXPECT_EQ(b.item.GetBodySTR(), chosen);
        EXPECT_EQ(Undo()->mVstrDo.size(), ++pairs);
        // The page shows the path at once.
        EXPECT_EQ(Field(mpGUI->mpCMNumPerformance, b.item)->GetValue(), chosen);

        // Cancel: nothing changes and nothing is recorded.
        Script cancel({[] { return gtk::Find("message") != nullptr; }, [] { return true; },
                       [&] { return gtk::Respond("message", gtk::kCancel); }});
        mMouse.Click(button, wxPoint(10, button->GetClientSize().y / 2));
        wtest::Pump(300);
        EXPECT_TRUE(cancel.Done());
        EXPECT_EQ(b.item.GetBodySTR(), chosen);
        EXPECT_EQ(Undo()->mVstrDo.size(), pairs);
    }
    // One undo restores the former path.
    Undo()->Undo();
    EXPECT_EQ(Pref()->mCReplacePathTo.GetBodySTR(), "C:");
    EXPECT_EQ(Pref()->mCReplacePathFrom.GetBodySTR(), chosen);
    wxFileName::Rmdir(chosen);
}

TEST_F(PreferenceGUITest, ShortcutListAndTheRowEditorWithItsConflictQuestion)
{
    ClickTab(3);
    wxListCtrlEX* list = mpGUI->mpCListShortcut;
    ASSERT_EQ(list->GetItemCount(), Keys()->GetRowNum());
    ASSERT_EQ(list->GetColumnCount(), 5);
    int sum = 0;
    for (int c = 0; c < 4; c++) sum += list->GetColumnWidth(c);
    EXPECT_EQ(list->GetColumnWidth(3), FontProvider_cls::GetTextWidth(0, "RIGHT") + 14);
    EXPECT_EQ(list->GetColumnWidth(4), 380 - sum);
    wxListItem heading;
    heading.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(4, heading);
    EXPECT_EQ(heading.GetText(), "function");

    const int open = Keys()->GetIndexFromBase("Open Project");
    const int outPoint = Keys()->GetIndexFromBase("Set workarea out point");
    const int help = Keys()->GetIndexFromBase("Help");
    auto line = [&](int row) {
        std::vector<wxString> texts;
        for (int c = 0; c < 5; c++) texts.push_back(list->GetItemText(row, c));
        return texts;
    };
    EXPECT_EQ(line(open), (std::vector<wxString>{" ", "ctrl", " ", "O", "Open Project"}));
    EXPECT_EQ(line(outPoint)[3], "N");

    // "Help" shows F1 and nothing else; OK at once changes nothing.
    wxString seenChoice, seenText;
    bool seenBoxes[3] = {true, true, true};
    Script okAtOnce({[&] {
                         wxDialogEX* d = ModalEditor();
                         if (!d) return false;
                         MultiInputPanel_cls* p = dynamic_cast<MultiInputPanel_cls*>(d->FindWindow("ShortcutChange"));
                         EXPECT_TRUE(p);
                         if (!p) return true;
                         EXPECT_EQ(d->GetTitle(), "Help");
                         seenChoice = dynamic_cast<AtoiComboCtrl_cls*>(p->mVCInputItem[1].mpCWindow)->GetValue();
                         seenText = dynamic_cast<wxTextCtrl*>(p->mVCInputItem[2].mpCWindow)->GetValue();
                         for (int i = 0; i < 3; i++)
                             seenBoxes[i] = dynamic_cast<wxCheckBox*>(p->mVCInputItem[4 + i].mpCWindow)->GetValue();
                         wtest::SaveShot(d, "preference_shortcut_editor_help");
                         return true;
                     },
                     [&] {
                         wxWindow* ok = ModalEditor()->FindWindow(wxID_OK);
                         SimClick(ok, wxPoint(ok->GetClientSize().x / 2, ok->GetClientSize().y / 2));
                         return true;
                     }});
    ActivateLine(list, help);
    wtest::Pump(200);
    EXPECT_TRUE(okAtOnce.Done());
    EXPECT_EQ(seenChoice, "F1");
    EXPECT_EQ(seenText, "");
    EXPECT_FALSE(seenBoxes[0] || seenBoxes[1] || seenBoxes[2]);
    EXPECT_EQ(Keys()->GetPCItem(help)->mKey, 340);

    // "Open Project" given "n" without Ctrl: the question comes, answered No, nothing changes;
    // the second time it is answered Yes and "Set workarea out point" loses its key.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        Script edit({[&] {
                         wxDialogEX* d = ModalEditor();
                         if (!d) return false;
                         MultiInputPanel_cls* p = dynamic_cast<MultiInputPanel_cls*>(d->FindWindow("ShortcutChange"));
                         wxTextCtrl* text = dynamic_cast<wxTextCtrl*>(p->mVCInputItem[2].mpCWindow);
                         EXPECT_EQ(text->GetValue(), "O");
                         text->SetFocus();
                         text->SelectAll();
                         return true;
                     },
                     [&] {
                         mMouse.mSim.Text("n");
                         return true;
                     },
                     [&] {
                         MultiInputPanel_cls* p =
                             dynamic_cast<MultiInputPanel_cls*>(ModalEditor()->FindWindow("ShortcutChange"));
                         wxWindow* ctrl = p->mVCInputItem[5].mpCWindow;
                         SimClick(ctrl, wxPoint(8, ctrl->GetClientSize().y / 2));
                         return true;
                     },
                     [&] {
                         if (yes) wtest::SaveShot(ModalEditor(), "preference_shortcut_editor_open");
                         wxWindow* ok = ModalEditor()->FindWindow(wxID_OK);
                         SimClick(ok, wxPoint(ok->GetClientSize().x / 2, ok->GetClientSize().y / 2));
                         return true;
                     },
                     // The question, the toolkit's own message box, answered with its buttons.
                     [] { return gtk::Find("Conflict") != nullptr; },
                     [&] {
                         if (yes) wtest::SaveShot(mpGUI, "preference_shortcut_conflict");
                         return gtk::Respond("Conflict", yes ? gtk::kYes : gtk::kNo);
                     }});
        ActivateLine(list, open);
        wtest::Pump(400);
        EXPECT_TRUE(edit.Done());
        if (!yes) {
            EXPECT_EQ(Keys()->GetPCItem(open)->mKey, 79);
            EXPECT_TRUE(Keys()->GetPCItem(open)->mbCtrl);
            EXPECT_EQ(Keys()->GetPCItem(outPoint)->mKey, 78);
            EXPECT_EQ(line(open)[1], "ctrl");
        }
    }
    EXPECT_EQ(Keys()->GetPCItem(open)->mKey, 78);
    EXPECT_FALSE(Keys()->GetPCItem(open)->mbCtrl);
    EXPECT_EQ(Keys()->GetPCItem(outPoint)->mKey, 0);
    EXPECT_EQ(Keys()->mIndexCleared, outPoint);
    // Both lines are rewritten, and key dispatch sees the change at once.
    EXPECT_EQ(line(open), (std::vector<wxString>{" ", " ", " ", "N", "Open Project"}));
    EXPECT_EQ(line(outPoint)[3], "");
    EXPECT_EQ(Keys()->GetShortcutEnum(78, false, false, false, "frame"), Keys()->GetPCItem(open)->mId);
    EXPECT_TRUE(Undo()->mVstrDo.empty());  // keys are not recorded for undo
    list->EnsureVisible(open);
    wtest::SaveShot(mpGUI, "preference_shortcut_after_edit");
}

TEST_F(PreferenceGUITest, TemplatesRewriteTheListsAndUndoRestoresOnlyTheIndex)
{
    // A text-editor key edited earlier; "Default" brings the four default keys back at once.
    ClickTab(4);
    wxListCtrlEX* list = mpGUI->mpCListTextShortcut;
    ASSERT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetItemText(3, 3), "");  // "Kill Line" has no key
    const int selectAll = TextKeys()->GetIndexFromBase("Select All");
    TextKeys()->SetRowKey(selectAll, 'Q', false, false, true, -1);
    ShortcutGUI_cls::UpdateListItem(TextKeys(), list, selectAll);
    EXPECT_EQ(list->GetItemText(selectAll, 2), "alt");
    AtoiComboCtrl_cls* choice = Choice(mpGUI->mpCMNumTextShortcut, Pref()->mCPrefTextShortcutTemplate);

    Choose(choice, -1);  // "Custom": stored, the keys stay
    EXPECT_EQ(Pref()->mCPrefTextShortcutTemplate.GetBodySTR(), "0");
    EXPECT_EQ(TextKeys()->GetPCItem(selectAll)->mKey, 'Q');
    EXPECT_EQ(list->GetItemText(selectAll, 3), "Q");

    Choose(choice, 1);  // "Default"
    EXPECT_EQ(Pref()->mCPrefTextShortcutTemplate.GetBodySTR(), "1");
    EXPECT_EQ(TextKeys()->GetPCItem(selectAll)->mKey, 65);
    EXPECT_EQ(list->GetItemText(selectAll, 1), "ctrl");
    EXPECT_EQ(list->GetItemText(selectAll, 2), " ");
    EXPECT_EQ(list->GetItemText(selectAll, 3), "A");

    Choose(choice, 1);  // "Emacs Like": the preset's keys
    EXPECT_EQ(Pref()->mCPrefTextShortcutTemplate.GetBodySTR(), "2");
    const int kill = TextKeys()->GetIndexFromBase("Kill Line");
    EXPECT_EQ(TextKeys()->GetPCItem(kill)->mKey, 'K');
    EXPECT_EQ(list->GetItemText(kill, 1), "ctrl");
    EXPECT_EQ(list->GetItemText(kill, 3), "K");
    wtest::SaveShot(mpGUI, "preference_text_editor_emacs");

    // Undo restores the stored index only; the row keeps showing its choice until the next one.
    ASSERT_EQ(Undo()->mVstrDo.size(), 3u);
    Undo()->Undo();
    FlushRefreshes();
    EXPECT_EQ(Pref()->mCPrefTextShortcutTemplate.GetBodySTR(), "1");
    EXPECT_EQ(TextKeys()->GetPCItem(kill)->mKey, 'K');
    EXPECT_EQ(choice->GetValue(), "Emacs Like");

    // The main-window table: "Defalut" installs the default keys, the other entries keep them.
    ClickTab(3);
    const int open = Keys()->GetIndexFromBase("Open Project");
    Keys()->SetRowKey(open, 'J', false, false, false, -1);
    AtoiComboCtrl_cls* main = Choice(mpGUI->mpCMNumShortcut, Pref()->mCPrefShortcutTemplate);
    Choose(main, 1);  // "Blender Like"
    EXPECT_EQ(Pref()->mCPrefShortcutTemplate.GetBodySTR(), "2");
    EXPECT_EQ(Keys()->GetPCItem(open)->mKey, 'J');
    EXPECT_EQ(mpGUI->mpCListShortcut->GetItemText(open, 3), "J");
    Choose(main, -1);  // "Defalut"
    EXPECT_EQ(Pref()->mCPrefShortcutTemplate.GetBodySTR(), "1");
    EXPECT_EQ(Keys()->GetPCItem(open)->mKey, 'O');
    EXPECT_EQ(mpGUI->mpCListShortcut->GetItemText(open, 3), "O");
    EXPECT_EQ(mpGUI->mpCListShortcut->GetItemCount(), Keys()->GetRowNum());
}
