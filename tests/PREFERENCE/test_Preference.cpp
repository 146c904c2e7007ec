/*
 * Checks the preference block, the mouse-assignment block and the preference window controller
 * against the registry of ModelRegistryFixture. Values go in as project text through
 * ReadProjectText and come out through Serialize, so the tests compare whole blocks or single
 * items, and reading a block is expected to queue a panel tag in the main window's pending-update
 * list. Within a HookSwap the controller makes its window through the ModelHooks_cls factory, set
 * here to return RecordingWindow, which logs the calls it receives. Mouse gestures are asked
 * through Gestures, which runs the middle-button emulation on the state before asking each gesture
 * predicate.
 */
#include <gtest/gtest.h>

#include "CORE/clsModelHooks.h"
#include "support/HookSwap.h"
#include "support/ModelRegistryFixture.h"
#include "FILEIO/clsProjectReader.h"
#include "PREFERENCE/clsMousePreference.h"
#include "PREFERENCE/clsPreference.h"
#include "TIME/ProjectText.h"
#include "support/LogCapture.h"

namespace {

using PreferenceTest = ModelRegistryFixture;

// Pins the whole default block, order included, so any added, renamed or reordered item makes this
// comparison fail.
TEST_F(PreferenceTest, FreshBlockListsTheNineteenItemsInOrder)
{
    wxString text;
    ClassProvider_cls::GetPCPreference()->Serialize(text);
    EXPECT_EQ(text,
              "ConfItemList::Begin::Preference\n"
              "PrefGZQuality=0\n"
              "PrefShortcutTemplate=1\n"
              "PrefTextShortcutTemplate=1\n"
              "GLDepthIndex=0\n"
              "GLDepthMin=0.01\n"
              "GLDepthMax=1000\n"
              "PrefStrTest=strTest\n"
              "MemoryLimitMB=1024\n"
              "MemoryLimitTexMB=512\n"
              "PrefetchLength=10\n"
              "ParticleMax=20000\n"
              "ParticleVBOMax=2000\n"
              "ParticleStaticBuffer6000\n"
              "RelativePath=0\n"
              "ImageInterpTimeRemap=1\n"
              "ReplacePathFrom=C:\n"
              "ReplacePathTo=C:\n"
              "ParamForDebugInt=1\n"
              "ToolTip=1\n"
              "ConfItemList::End\n");
}

TEST_F(PreferenceTest, PartialBlockChangesOnlyItsKeysAndQueuesTheirPanels)
{
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    wxString before;
    pref->Serialize(before);
    // The block names one key only; the text before, with just its MemoryLimitMB line swapped,
    // must equal the text after, so no other item may change.
    ReadProjectText("ConfItemList::Begin::Preference\nMemoryLimitMB=256\nConfItemList::End\n");
    EXPECT_EQ(pref->mCMemoryLimitMB.GetBodyINT(), 256);
    wxString after;
    pref->Serialize(after);
    before.Replace("MemoryLimitMB=1024", "MemoryLimitMB=256");
    EXPECT_EQ(after, before);
    // Index 0 means the tag of the changed item's panel is the first entry of the main window's
    // pending list.
    EXPECT_EQ(mpMain->mastrPendingUpdate.Index("PREFERENCE_PERFORMANCE"), 0);

    // The key without "=" is read as written, and the static buffers stay at most 10.
    ReadProjectText("ConfItemList::Begin::Preference\nParticleStaticBuffer30000\nConfItemList::End\n");
    EXPECT_EQ(pref->mCParticleStaticBuffer.GetBodyINT(), 30000);
    // 30000 / 2000 = 15 buffers, capped at 10.
    EXPECT_EQ(pref->GetStaticBufferNum(), 10);
}

// Each case sets both items from raw text, as a project file could. GetParticleVBOMax never goes
// below 1 (0, -4 and "abc" all give 1), so the division in GetStaticBufferNum has a divisor of at
// least one; the quotient is capped at 10 and a negative one gives 0. Worked: 6000 / 2000 = 3,
// 6000 / 1 = 6000 becomes 10, 5 / 1 = 5, -6000 / 2000 gives 0.
TEST_F(PreferenceTest, ParticleBufferCountsNeverDivideByLessThanOne)
{
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    struct Case {
        const char* staticBuffer;
        const char* vboMax;
        long long vbo;
        int buffers;
    } cases[] = {
        {"6000", "2000", 2000, 3}, {"30000", "2000", 2000, 10}, {"6000", "0", 1, 10},
        {"5", "-4", 1, 5},         {"-6000", "2000", 2000, 0},  {"6000", "abc", 1, 10},
    };
    for (const Case& c : cases) {
        pref->mCParticleStaticBuffer.SetBodyFromData(wxString(c.staticBuffer));
        pref->mCParticleVBOMax.SetBodyFromData(wxString(c.vboMax));
        EXPECT_EQ(pref->GetParticleVBOMax(), c.vbo) << c.vboMax;
        EXPECT_EQ(pref->GetStaticBufferNum(), c.buffers) << c.staticBuffer << "/" << c.vboMax;
    }
}

// A window stand-in that records what the controller asks of it.
class RecordingWindow : public PreferenceWindow_cls {
public:
    virtual ~RecordingWindow() = default;
    void UpdatePanels(wxString tag) override { mTags.push_back(tag); }
    bool IsGUIShownOnScreen() override { return mbShown; }
    void ShowGUI() override { mbShown = true; }
    void RaiseGUI() override { mRaised++; }
    // The count is static because the window deletes itself; by the language rules for delete
    // this, only a window made with new may get here.
    void DestroyGUI() override
    {
        msDestroyed++;
        delete this;
    }
    static inline int msDestroyed = 0;
    std::vector<wxString> mTags;
    // Set by ShowGUI and cleared by the test itself to stand for a user closing the window.
    bool mbShown = false;
    int mRaised = 0;
};

TEST_F(PreferenceTest, WindowIsMadeOnFirstOpenAndRefreshedOnlyWhenHidden)
{
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    // Statics, because the factory must be a lambda without captures and can reach these only as
    // statics; they are reset here since statics outlive a single run.
    static RecordingWindow* made = nullptr;
    static int makes = 0;
    made = nullptr;
    makes = 0;
    hvtest::HookSwap<ModelHooks_cls> swap;
    swap.mHooks.mpNewPreferenceGUI = [](Preference_cls*) -> PreferenceWindow_cls* {
        makes++;
        return made = new RecordingWindow;
    };

    // Without a window, UpdatePanels neither makes one nor refreshes anything, and the controller
    // reports that nothing is shown.
    pref->UpdatePanels("ALL");  // no window yet: nothing, and none is made
    EXPECT_EQ(makes, 0);
    EXPECT_FALSE(pref->IsGUIShownOnScreen());

    // The first open makes the window, refreshes it with "ALL", shows and raises it; mRaised
    // reaching 2 after the next open proves this first raise.
    pref->OpenWindow();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->mTags, std::vector<wxString>{"ALL"});
    EXPECT_TRUE(pref->IsGUIShownOnScreen());
    pref->OpenWindow();  // on screen: only raised
    EXPECT_EQ(made->mTags.size(), 1u);
    EXPECT_EQ(made->mRaised, 2);
    made->mbShown = false;  // closed by the user
    // Reopening a hidden window reuses it (makes stays 1) and refreshes it with "ALL" again,
    // before the later tag is added.
    pref->OpenWindow();
    pref->UpdatePanels("PREFERENCE_GL");
    EXPECT_EQ(made->mTags, (std::vector<wxString>{"ALL", "ALL", "PREFERENCE_GL"}));
    EXPECT_EQ(makes, 1);
    EXPECT_EQ(pref->GetPCGUI(), made);

    swap.mHooks.mpNewPreferenceGUI = nullptr;

    // The preferences take their window with them; one that the window system already
    // destroyed is not touched again.
    RecordingWindow::msDestroyed = 0;
    {
        // Destroying the controller calls DestroyGUI on its window, which raises msDestroyed to 1.
        Preference_cls other;
        swap.mHooks.mpNewPreferenceGUI = [](Preference_cls*) -> PreferenceWindow_cls* { return new RecordingWindow; };
        other.InitGUI();
        swap.mHooks.mpNewPreferenceGUI = nullptr;
    }
    EXPECT_EQ(RecordingWindow::msDestroyed, 1);
    {
        Preference_cls other;
        // Lives on the stack, so DestroyGUI on it would delete a stack object; ForgetGUI drops the
        // pointer first, and the count staying 1 shows the controller's destructor left it alone.
        RecordingWindow gone;
        swap.mHooks.mpNewPreferenceGUI = [](Preference_cls*) -> PreferenceWindow_cls* { return made; };
        // The factory reads made when InitGUI calls it, so setting it after the hook still hands
        // out gone.
        made = &gone;
        other.InitGUI();
        swap.mHooks.mpNewPreferenceGUI = nullptr;
        other.ForgetGUI(&gone);
        EXPECT_EQ(other.GetPCGUI(), nullptr);
    }
    EXPECT_EQ(RecordingWindow::msDestroyed, 1);
}

// ---------------------------------------------------------------------------------------------
// Mouse assignments

using MousePreferenceTest = ModelRegistryFixture;

TEST_F(MousePreferenceTest, FreshBlockKeepsTheOddKeysAsWritten)
{
    wxString text;
    ClassProvider_cls::GetPCMousePreference()->Serialize(text);
    // GYRATION_INVERT holds "0" with a trailing blank, and the check after this block shows it
    // still reads as false.
    EXPECT_EQ(text,
              "ConfItemList::Begin::MousePreference\n"
              "GYRATION=0\nGYRATION_MOD=0 0 0\nGYRATION_INVERT=0 \n"
              "ZOOM=1\nZOOM_MOD=0 0 0\nZOOM_INVERT=0\n"
              "CENTER=0\nCENTER_MOD=1 1 0\n"
              "ITEM=0\nITEM_MOD=1 0 0\n"
              "ITEMSNAP=1 0 1\nITEMSANP_MOD=1 0 1\n"
              "MENU=2\nMENU_MOD=0 0 0\n"
              "HITTEST=2\nHITTEST_MOD=1 0 0\n"
              "HITTEST_ADD=2\nHITTEST_ADD_MOD=1 0 1\n"
              "INERTIA=0\nINERTIA_MOD=0 1 0\n"
              "MBUTTON_EMULATE=2\n"
              "ConfItemList::End\n");
    EXPECT_FALSE(ClassProvider_cls::GetPCMousePreference()->mCGyrationInvert.GetBodyBOOL());
}

// Which gestures a mouse state makes after the middle-button emulation, as the mouse record
// asks them: one letter per gesture (Gyration, Zoom, Center, Item, Snap, Menu, Hit test,
// Additive, Inertia).
std::string Gestures(MousePreference_cls* m, const char* mods, const char* buttons, std::string* state = nullptr)
{
    // The last slot of each array is held false; ModulateBTN rewrites the arrays in place, so the
    // predicates below see the emulated state.
    bool mod[4] = {mods[0] == 'S', mods[1] == 'C', mods[2] == 'A', false};
    bool btn[4] = {buttons[0] == 'L', buttons[1] == 'M', buttons[2] == 'R', false};
    m->ModulateBTN(mod, btn);
    if (state) {
        *state = std::string(mod[0] ? "S" : "-") + (mod[1] ? "C" : "-") + (mod[2] ? "A" : "-") +
                 (btn[0] ? "L" : "-") + (btn[1] ? "M" : "-") + (btn[2] ? "R" : "-");
    }
    std::string g;
    if (m->IsMouse4Gyration(mod, btn)) g += 'G';
    if (m->IsMouse4Zoom(mod, btn)) g += 'Z';
    if (m->IsMouse4MoveCenter(mod, btn)) g += 'C';
    if (m->IsMouse4MoveItemBase(mod, btn)) g += 'I';
    if (m->IsMouse4MoveItemSnap(mod, btn)) g += 'S';
    // Appends '!' when IsMouse4MoveItem disagrees with Item or Snap having matched, so every
    // expected string without '!' also checks that it is their union.
    if (m->IsMouse4MoveItem(mod, btn) != (g.find('I') != std::string::npos || g.find('S') != std::string::npos))
        g += '!';
    if (m->IsMouse4Menu(mod, btn)) g += 'M';
    if (m->IsMouse4HitTest(mod, btn)) g += 'H';
    if (m->IsMouse4HitTestAdditive(mod, btn)) g += 'A';
    if (m->IsMouse4Inertia(mod, btn)) g += 'N';
    return g;
}

TEST_F(MousePreferenceTest, DefaultGesturesWithAltEmulatingTheMiddleButton)
{
    MousePreference_cls* m = ClassProvider_cls::GetPCMousePreference();
    struct Case {
        const char* mods;     // S C A, '-' for up
        const char* buttons;  // L M R
        const char* gestures;
        const char* after;    // the state after the emulation
    } cases[] = {
        {"---", "L--", "G", "---L--"},
        {"-C-", "L--", "N", "-C-L--"},
        {"S--", "L--", "I", "S--L--"},
        {"SC-", "L--", "C", "SC-L--"},
        {"---", "-M-", "Z", "----M-"},
        {"S--", "-M-", "S", "S---M-"},
        {"---", "--R", "M", "-----R"},
        {"S--", "--R", "H", "S----R"},
        {"S-A", "--R", "A", "S-A--R"},  // the right button is compared exactly
        {"--A", "L--", "Z", "----M-"},  // Alt+left zooms and does not rotate
        {"S-A", "L--", "S", "S---M-"},  // Shift+Alt+left moves with snapping
        {"--A", "-M-", "", "--A-M-"},   // Alt is released only while the left button is held
        {"---", "---", "", "------"},
    };
    // With the default MBUTTON_EMULATE=2, Alt+left is rewritten to the middle button with Alt
    // released ("--A","L--" becomes "----M-", a zoom), while Alt with a real middle button is left
    // as it is.
    for (const Case& c : cases) {
        std::string after;
        EXPECT_EQ(Gestures(m, c.mods, c.buttons, &after), c.gestures) << c.mods << " " << c.buttons;
        EXPECT_EQ(after, c.after) << c.mods << " " << c.buttons;
    }
    EXPECT_TRUE(m->IsMiddleButton(0, 2));
    EXPECT_FALSE(m->IsMiddleButton(1, 2));
}

TEST_F(MousePreferenceTest, UnassignedAndOutOfRangeValuesNeverMatch)
{
    MousePreference_cls* m = ClassProvider_cls::GetPCMousePreference();
    // Emulation off: Alt+left stays as it is and matches nothing.
    ReadProjectText("ConfItemList::Begin::MousePreference\nMBUTTON_EMULATE=3\nConfItemList::End\n");
    std::string after;
    EXPECT_EQ(Gestures(m, "--A", "L--", &after), "");
    EXPECT_EQ(after, "--AL--");
    // Reading the mouse block queues PREFERENCE_MOUSE as the first pending update.
    EXPECT_EQ(mpMain->mastrPendingUpdate.Index("PREFERENCE_MOUSE"), 0);

    // Values a hand-edited project may hold count as 3, never as an index past the arrays.
    for (const char* value : {"7", "-1", "4", "99999999999"}) {
        // Each value goes to GYRATION and MBUTTON_EMULATE at once, so plain left stops rotating
        // and Alt+left is no longer rewritten.
        ReadProjectText(std::string("ConfItemList::Begin::MousePreference\nGYRATION=") + value +
                        "\nMBUTTON_EMULATE=" + value + "\nConfItemList::End\n");
        EXPECT_EQ(m->GetEmulateIndex(), 3) << value;
        EXPECT_EQ(Gestures(m, "---", "L--", &after), "") << value;
        EXPECT_EQ(Gestures(m, "--A", "L--", &after), "") << value;
        EXPECT_EQ(after, "--AL--") << value;
    }
    // A button set to 3 never matches, even with every button held.
    ReadProjectText("ConfItemList::Begin::MousePreference\nGYRATION=3\nMBUTTON_EMULATE=2\nConfItemList::End\n");
    // Only the absence of 'G' is checked, since other gestures may still match with all three
    // buttons held.
    EXPECT_EQ(Gestures(m, "---", "LMR", &after).find('G'), std::string::npos);
}

}  // namespace
