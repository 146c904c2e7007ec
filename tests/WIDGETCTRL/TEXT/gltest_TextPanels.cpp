// The console and the text editor in the program's own main window, used with real keys: Lua
// lines that add, move and key objects, output and errors, history, mode views, bracket marks
// and completion, lines that never end stopped from the keyboard; named texts and expressions
// edited, applied and undone.
#include <gtest/gtest.h>
#include <wx/bmpcbox.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/log.h>
#include <wx/stattext.h>

#include <X11/keysym.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "APP/ProgramWindowFixture.h"
#include "CORE/clsSaveFile.h"
#include "CORE/clsUseGZ.h"
#include "FILEIO/clsProjectReader.h"
#include "MAINCANVAS/MenuKeys.h"
#include "MAINCANVAS/clsOutliner.h"
#include "MAINCANVAS/clsOutlinerMain.h"
#include "GLCANVAS/clsGLNumericalPanel.h"
#include "GLCANVAS/clsView3D.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "PREFERENCE/clsShortcut.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCRIPT/clsAutoComplete.h"
#include "SCRIPT/clsTextDataCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clsBusyInput.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "WIDGETCTRL/EX/clswxLogGuiEX.h"
#include "WIDGETCTRL/FileDialogAnswer.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "WIDGETCTRL/TEXT/clsConsoleCtrl.h"
#include "WIDGETCTRL/TEXT/clsTextEntryCtrl.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "WIDGETCTRL/WidgetTestUtil.h"
#include "clsFrameMain.h"
#include "clsMain.h"
#include "support/LogCapture.h"
#include "support/KilledWrites.h"
#include "support/TestUtil.h"

namespace {

class TextPanels : public ProgramWindowFixture {
protected:
    void SetUp() override
    {
        wtest::InstallArtProvider();
        ProgramWindowFixture::SetUp();
        mpScene = ClassProvider_cls::GetPCSceneObjCtrl();
        mpUndo = ClassProvider_cls::GetPCUndo();
    }
    // The panel of that name turned into another type, as its type selector does.
    wxPanelEX* Retype(const char* name, int code)
    {
        wxPanelEX* old = dynamic_cast<wxPanelEX*>(wxWindow::FindWindowByName(name, mpFrame));
        if (!old || !old->mpCOwner) return nullptr;
        old->mpCOwner->ChangePanelType(code);
        wtest::Pump(200);
        return dynamic_cast<wxPanelEX*>(wxWindow::FindWindowByName(wxPanelEX::msVstrPanelName[(size_t)code], mpFrame));
    }
    ConsoleCtrl_cls* OpenConsole()
    {
        ConsoleCtrl_cls* console = dynamic_cast<ConsoleCtrl_cls*>(Retype("PROPERTY", _PANEL_CONSOLE));
        if (!console) return nullptr;
        wxRichTextCtrl* text = console->mPRichTextCtrl;
        mMouse.Click(text, wxPoint(text->GetClientSize().x / 2, text->GetClientSize().y / 2));
        text->SetFocus();
        wtest::Pump(60);
        return console;
    }
    // One line typed key by key, then Return; the line runs on the next idle event.
    void TypeLine(const char* line)
    {
        mMouse.Text(line);
        Enter();
    }
    // A line put at the end of the input as a paste puts it (key by key a long line takes
    // seconds to type), then Return.
    void PasteLine(ConsoleCtrl_cls* console, const wxString& line)
    {
        console->mPRichTextCtrl->SetInsertionPointEnd();
        console->mPRichTextCtrl->WriteText(line);
        Enter();
    }
    // Return where the caret is; a line taken runs on the next idle event.
    void Enter()
    {
        mMouse.Char(WXK_RETURN);
        wxWakeUpIdle();
        wtest::Pump(120);
    }
    // A key pressed and released as a person does, for keys that type no character.
    void Press(int key, int modifiers)
    {
        mMouse.KeyDown(key, modifiers);
        mMouse.KeyUp(key, modifiers);
    }
    // Whether the place in the layout comes to show a panel of the kind (false only after a
    // hang's time).
    bool Becomes(SplittableWindow_cls* place, int kind)
    {
        for (int waited = 0; waited < hvtest::kHangGuardMs; waited += 20) {
            wtest::Pump(20);
            wxPanelEX* panel = place->GetPCPanel();
            if (panel && panel->mPanelType == kind) return true;
        }
        return false;
    }
    // The kind drop-down in the panel's header, opened with a click and moved by that many entries.
    void ChooseKind(wxPanelEX* panel, int steps)
    {
        wxComboBox* kinds = KindBox(panel);
        ASSERT_NE(kinds, nullptr);
        mMouse.Choose(kinds, steps);
    }
    wxComboBox* KindBox(wxPanelEX* panel)
    {
        return wxDynamicCast(panel->mpCPanelBar->FindWindow(ID_PANEL_TYPE_SELECTOR), wxBitmapComboBox);
    }

    SceneObjCtrl_cls* mpScene = nullptr;
    UndoManager_cls* mpUndo = nullptr;
};

TEST_F(TextPanels, ConsoleRunsLinesKeepsGlobalsAndHistory)
{
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    wxRichTextCtrl* text = console->mPRichTextCtrl;
    ASSERT_EQ(wxWindow::FindFocus(), text);

    TypeLine("x=5");
    TypeLine("print(x)");
    EXPECT_EQ(text->GetValue(), "x=5\nprint(x)\n5 \n");
    TypeLine("print(x)");
    // A syntax error prints the loader's message, runs nothing and is kept all the same.
    TypeLine("x = = 6");
    const wxString shown = text->GetValue();
    EXPECT_TRUE(shown.Contains("unexpected symbol")) << shown;
    TypeLine("print(x + 1)");
    EXPECT_TRUE(text->GetValue().EndsWith("6 \n")) << text->GetValue();
    // io.write returns its file, the pane, as Lua's own does; print and io.write keep their order.
    TypeLine("io.write(\"a\", 1):write(\"b\\n\") print(io.write(\"c\") == io.stdout and 'pane') io.write(2, \"\\n\")");
    EXPECT_TRUE(text->GetValue().EndsWith("\na1b\ncpane \n2\n")) << text->GetValue();
    // Any other value is a bad argument to print, shown as any error is, after what came before.
    TypeLine("print('a', true)");
    EXPECT_TRUE(text->GetValue().EndsWith("\na console:41: bad argument #2 to 'print' (string expected, got boolean)\n"))
        << text->GetValue();
    TypeLine("print(select(2, io.stdout:close()))");
    EXPECT_TRUE(text->GetValue().EndsWith("\ncannot close standard file \n")) << text->GetValue();
    // Bytes that are no UTF-8 show as octal escapes; the rest of the output stays.
    TypeLine("print('ok', '\\255')");
    EXPECT_TRUE(text->GetValue().EndsWith("\nok \\377 \n")) << text->GetValue();
    ASSERT_EQ(console->mVstrHistory.size(), 8u);
    EXPECT_EQ(console->mVstrHistory[1], "print(x)");
    EXPECT_EQ(console->mVstrHistory[2], "x = = 6");

    // Ctrl+Up walks back, Ctrl+Down past the newest entry leaves the line empty.
    for (int i = 0; i < 5; i++) mMouse.Char(WXK_UP, wxMOD_CONTROL);
    long x = 0, y = 0;
    console->GetInsertionPointXY(&x, &y);
    EXPECT_EQ(text->GetLineText(y), "print(x + 1)");
    for (int i = 0; i < 5; i++) mMouse.Char(WXK_DOWN, wxMOD_CONTROL);
    EXPECT_EQ(text->GetLineText(y), "");
    // Enter in the middle of an earlier line copies that whole line over the input and runs it
    // there: the lines above stay as they were, the line and its output follow at the end.
    const wxString ran = text->GetValue();
    mMouse.Text("zzz");
    text->SetInsertionPoint(text->XYToPosition(3, 1));
    Enter();
    EXPECT_EQ(text->GetValue(), ran + "print(x)\n5 \n");
    EXPECT_EQ(console->mVstrHistory.back(), "print(x)");
    wtest::SaveShot(console, "console_lines");
}

// Lines typed while the one before still waits for its idle event (as while a long paint holds
// the loop, which then delivers the keys in one go): each line's output lands whole right after
// it, before the next line, and no line is lost.
TEST_F(TextPanels, ConsoleKeepsOutputInOrderWhileTheNextLineIsTyped)
{
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    wxRichTextCtrl* text = console->mPRichTextCtrl;
    const wxString first = "for k, v in pairs(_G) do print(k, type(v)) end";
    {
        // No window gets an idle event until the last key has arrived.
        struct IdleHeld {
            IdleHeld() { wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED); }
            ~IdleHeld() { wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL); }
        } held;
        mMouse.Text(first.utf8_str());
        mMouse.Char(WXK_RETURN);
        mMouse.Text("print('after', 2)");
        mMouse.Char(WXK_RETURN);
        mMouse.Text("x = 1");
        hvtest::WaitUntil([&] {
            wtest::Pump(20);
            return text->GetValue().EndsWith("x = 1");
        });
    }
    const wxString tail = "print('after', 2)\nafter 2 \nx = 1";
    const wxString shown = text->GetValue();
    ASSERT_TRUE(shown.StartsWith(first + "\n")) << shown;
    ASSERT_TRUE(shown.EndsWith(tail)) << shown;
    // Between the two lines: the first one's output, one global a line.
    const wxString output = shown.Mid(first.length() + 1, shown.length() - first.length() - 1 - tail.length());
    const wxArrayString lines = wxSplit(output.BeforeLast('\n'), '\n', 0);
    EXPECT_GE(lines.size(), 20u) << output;
    for (const wxString& line : lines) EXPECT_TRUE(line.EndsWith(" ")) << line;
    for (const char* global : {"\nprint function \n", "\nOps table \n", "\nscript function \n"})
        EXPECT_TRUE(("\n" + output).Contains(global)) << global;
    // The line being typed is still whole and runs as typed.
    Enter();
    TypeLine("print(x)");
    EXPECT_TRUE(text->GetValue().EndsWith(tail + "\nprint(x)\n1 \n")) << text->GetValue();
    ASSERT_EQ(console->mVstrHistory.size(), 4u);
    EXPECT_EQ(console->mVstrHistory[0], first);
    EXPECT_EQ(console->mVstrHistory[2], "x = 1");
}

// The line that runs is what was typed after the output, however that output ended, and typing
// goes there wherever the caret was put: into old output with a click, or over it all with
// the text table's Select All.
TEST_F(TextPanels, TypedLinesRunAsTypedAfterUnendedOutputAndClicksIntoIt)
{
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    wxRichTextCtrl* text = console->mPRichTextCtrl;
    TypeLine("io.write('x')");
    TypeLine("print('after')");
    const wxString ran = "io.write('x')\nx\nprint('after')\nafter \n";
    EXPECT_EQ(text->GetValue(), ran);
    ASSERT_FALSE(console->mVstrHistory.empty());
    EXPECT_EQ(console->mVstrHistory.back(), "print('after')");

    // A click into the old output, then a line typed: it goes below, and runs whole.
    mMouse.Click(text, wxPoint(40, 6));
    ASSERT_LT(text->GetInsertionPoint(), (long)wxString("io.write('x')").length());
    TypeLine("io.write('a', 1) io.write('b')");
    TypeLine("print('c')");
    const wxString two = ran + "io.write('a', 1) io.write('b')\na1b\nprint('c')\nc \n";
    EXPECT_EQ(text->GetValue(), two);
    // The line break above the input is not the input's to take back.
    mMouse.Char(WXK_BACK);
    mMouse.Char(WXK_BACK);
    EXPECT_EQ(text->GetValue(), two);
    // Select All, then typing: the old text stays, the typed line is added below it.
    mMouse.Char('A', wxMOD_CONTROL);
    ASSERT_EQ(text->GetStringSelection(), two);
    mMouse.Text("y = 2");
    EXPECT_EQ(text->GetValue(), two + "y = 2");
    mMouse.Click(text, wxPoint(40, 6));
    mMouse.Char(WXK_DELETE);
    TypeLine(" print(y)");
    EXPECT_EQ(text->GetValue(), two + "y = 2 print(y)\n2 \n");
    // The history gives the line back into the input, the output above it untouched.
    mMouse.Click(text, wxPoint(40, 6));
    mMouse.Char(WXK_UP, wxMOD_CONTROL);
    mMouse.Char(WXK_UP, wxMOD_CONTROL);
    EXPECT_EQ(text->GetValue(), two + "y = 2 print(y)\n2 \nprint('c')");
    mMouse.Text(" io.write('d')");
    wtest::SaveShot(console, "console_typed_input");
    Enter();
    const wxString three = two + "y = 2 print(y)\n2 \nprint('c') io.write('d')\nc \nd\n";
    EXPECT_EQ(text->GetValue(), three);
    EXPECT_EQ(console->mVstrHistory.back(), "print('c') io.write('d')");
    // The control's own undo takes back typing, never output.
    mMouse.Char('Z', wxMOD_CONTROL);
    EXPECT_EQ(text->GetValue(), three);
    // Output taken away above the input (as a drag of selected text does) leaves the input whole.
    mMouse.Text("print(");
    text->Remove(0, 9);
    mMouse.Text("'e')");
    Enter();
    EXPECT_EQ(text->GetValue(), three.Mid(9) + "print('e')\ne \n");
    EXPECT_EQ(console->mVstrHistory.back(), "print('e')");
}

// Lines pasted into the input run at Enter as one chunk, whatever line the caret is on: a local
// of the first line is seen by the second.
TEST_F(TextPanels, PastedLinesRunAsOneChunk)
{
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    wxRichTextCtrl* text = console->mPRichTextCtrl;
    TypeLine("print('before')");
    const wxString ran = "print('before')\nbefore \n";
    ASSERT_EQ(text->GetValue(), ran);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("local y = 7\nprint(y + 1)\nprint(y)"));
    wxTheClipboard->Close();
    mMouse.Char('V', wxMOD_CONTROL);
    wtest::Pump(60);
    ASSERT_EQ(text->GetValue(), ran + "local y = 7\nprint(y + 1)\nprint(y)");
    text->SetInsertionPoint(text->XYToPosition(2, 3));  // within the middle line
    Enter();
    // The lines are one entry of the history, and their output follows them whole.
    EXPECT_EQ(console->mVstrHistory.back(), "local y = 7\nprint(y + 1)\nprint(y)");
    EXPECT_EQ(text->GetValue(), ran + "local y = 7\nprint(y + 1)\nprint(y)\n8 \n7 \n");
}

// The README's keying example typed line by line: a setting keys only once it is time-dependent,
// with one flag for each member; before that SetValueAt sets its one value at every time, and a
// single flag changes nothing.
TEST_F(TextPanels, TheReadmeKeyingExampleKeysTwoTimesAndMovesBetweenThem)
{
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    for (const char* line : {"Ops.AddEmpty(\"Walker\")", "p = Data.ParamGroup(\"Walker\", \"Position\")"})
        TypeLine(line);
    wxRichTextCtrl* text = console->mPRichTextCtrl;
    SceneObj_cls* walker = mpScene->GetPCFromName("Walker");
    ASSERT_NE(walker, nullptr);
    ParamGroup_cls* position = walker->GetPCParamGroup("Position", "");
    ASSERT_NE(position, nullptr);

    // Not time-dependent yet: the second value replaces the first, no key is made.
    TypeLine("p.SetValueAt(0, 1, 0, 0) p.SetValueAt(1, 3, 0, 0) print(p.GetValueAt(0)) print(p.GetValueAt(1))");
    EXPECT_TRUE(text->GetValue().EndsWith("\n3.0 0.0 0.0 \n3.0 0.0 0.0 \n")) << text->GetValue();
    TypeLine("print(p.SetTimeDependency(true))");
    EXPECT_TRUE(text->GetValue().EndsWith("\n0 \n")) << text->GetValue();
    EXPECT_FALSE(position->mVCParameter[0].mCTimeDepend.GetBodyBOOL());

    // Made time-dependent, each member keys its value at the current time, the first frame.
    TypeLine("p.SetTimeDependency(1, 1, 1)");
    for (Parameter_cls& member : position->mVCParameter) EXPECT_EQ(member.mVCKey.size(), 1u) << member.GetStrName();
    for (const char* line : {"p.SetValueAt(0, 0, 0, 0)", "p.SetValueAt(1, 8, 0, 0)", "print(p.GetValueAt(0.5))"})
        TypeLine(line);
    EXPECT_TRUE(text->GetValue().EndsWith("\n4.0 0.0 0.0 \n")) << text->GetValue();
    for (Parameter_cls& member : position->mVCParameter) EXPECT_EQ(member.mVCKey.size(), 2u) << member.GetStrName();
    EXPECT_EQ(position->GetVInterpolatedValue(0.0, false, nullptr, false)[0], 0.0);
    EXPECT_EQ(position->GetVInterpolatedValue(1.0, false, nullptr, false)[0], 8.0);
    const double quarter = position->GetVInterpolatedValue(0.25, false, nullptr, false)[0];
    EXPECT_GT(quarter, 0.0);
    EXPECT_LT(quarter, 4.0);
}

// Renaming from the console is the outliner's rename: the 3D view's camera link follows the
// camera's new name (saved so with the layout), and follows its undo back.
TEST_F(TextPanels, ConsoleRenameKeepsTheViewsCameraLink)
{
    View3D_cls* view = dynamic_cast<View3D_cls*>(wxWindow::FindWindowByName("VIEW3D", mpFrame));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->mCCamera.GetBodySTR(), "Camera");
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    TypeLine("Ops.SelectObject(\"Camera\") Ops.ActiveObj.Rename(\"CamLua\")");
    ASSERT_NE(mpScene->GetPCFromName("CamLua"), nullptr);
    wtest::Pump(100);
    EXPECT_EQ(view->mCCamera.GetBodySTR(), "CamLua");
    EXPECT_NE(view->GetPCCamera(), nullptr);
    EXPECT_TRUE(mpFrame->GetStrWindows().Contains("\nCamera=CamLua\n")) << mpFrame->GetStrWindows();
    // The view's camera field shows the name on white, not on the error colour.
    GLNumericalPanel_cls* numbers = view->mpCGLNumericalPanel;
    ASSERT_NE(numbers, nullptr);
    ASSERT_NE(numbers->mpCMNumFollow, nullptr);
    const InputItem_cls& row = numbers->mpCMNumFollow->mVCInputItem.at((size_t)numbers->miRowCamera);
    ASSERT_NE(row.mpCWindow, nullptr);
    EXPECT_EQ(row.mpCWindow->GetBackgroundColour(), *wxWHITE);
    wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(row.mpCWindow);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetValue(), "CamLua");
    wtest::SaveShot(mpFrame, "console_rename_camera");
    mpUndo->Undo();
    wtest::Pump(100);
    EXPECT_EQ(view->mCCamera.GetBodySTR(), "Camera");
    EXPECT_NE(view->GetPCCamera(), nullptr);
}

TEST_F(TextPanels, ConsoleAddsMovesAndKeysObjects)
{
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    const int before = mpScene->GetChildNum();
    TypeLine("b = Ops.AddPrimitive(\"Sphere\", \"Ball\") c = Ops.AddCamera(\"Eye\") print(b, c)");
    EXPECT_TRUE(console->mPRichTextCtrl->GetValue().EndsWith("Ball Eye \n")) << console->mPRichTextCtrl->GetValue();
    ASSERT_EQ(mpScene->GetChildNum(), before + 2);
    TypeLine("Ops.SelectObject(\"Eye\") Ops.SelectedObject.SetChildTo(\"Ball\")");
    EXPECT_EQ(mpScene->GetPCFromName("Eye")->GetStrParentName(), "Ball");
    TypeLine("p = Data.ParamGroup(\"Ball\", \"Position\") p.SetTimeDependency(1, 1, 1)");
    TypeLine("p.SetValueAt(0, 0, 0, 0) p.SetValueAt(1, 4, 5, 6)");
    TypeLine("print(p.GetValueAt(0.5))");
    EXPECT_TRUE(console->mPRichTextCtrl->GetValue().EndsWith("2.0 2.5 3.0 \n")) << console->mPRichTextCtrl->GetValue();
    ParamGroup_cls* position = mpScene->GetPCFromName("Ball")->GetPCParamGroup("Position", "");
    EXPECT_EQ(position->mVCParameter[2].mVCKey.size(), 2u);
    TypeLine("print(Data.Object(\"Ball\").GetVisibility(), Data.GetParent(\"Eye\"))");
    EXPECT_TRUE(console->mPRichTextCtrl->GetValue().EndsWith("1 Ball \n"));
    wtest::Pump(200);  // the outliner and the 3D view follow on their refresh
    wtest::SaveShot(mpFrame, "console_scene");

    // Every edit was its own undo step: undoing them all empties the scene of both.
    while (mpScene->GetPCFromName("Ball")) mpUndo->Undo();
    EXPECT_EQ(mpScene->GetChildNum(), before);
}

TEST_F(TextPanels, ConsoleModesShowTheListsAndTheLog)
{
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    const wxString labels[] = {"Lua Console", "Undo", "Redo", "Windows", "wxLog"};
    ASSERT_EQ(console->mPComboBox->GetCount(), 5u);
    for (unsigned i = 0; i < 5; i++) EXPECT_EQ(console->mPComboBox->GetString(i), labels[i]);
    TypeLine("Ops.AddEmpty(\"E1\")");

    mMouse.Choose(console->mPComboBox, 1);
    EXPECT_EQ(console->mConsoleMode, ConsoleCtrl_cls::MODE_UNDO);
    EXPECT_TRUE(console->mPRichTextCtrl->GetValue().Contains("CloseBlock::AddEmpty")) << console->mPRichTextCtrl->GetValue();
    // In the list views Enter only breaks the line.
    const size_t history = console->mVstrHistory.size();
    mMouse.Char(WXK_RETURN);
    wtest::Pump(60);
    EXPECT_EQ(console->mVstrHistory.size(), history);

    mMouse.Choose(console->mPComboBox, 2);
    EXPECT_EQ(console->mConsoleMode, ConsoleCtrl_cls::MODE_WINDOWS);
    EXPECT_TRUE(console->mPRichTextCtrl->GetValue().Contains("wxPanelEX::CONSOLE")) << console->mPRichTextCtrl->GetValue();

    wxLogGuiEX* log = ClassProvider_cls::GetPCwxLogGuiEX();
    ASSERT_NE(log, nullptr);
    log->ClearBuffer();
    for (int i = 0; i < 150; i++) log->mAstrLog.Add(wxString::Format("m%03d;", i));
    mMouse.Choose(console->mPComboBox, 1);
    EXPECT_EQ(console->mConsoleMode, ConsoleCtrl_cls::MODE_LOG);
    const wxString shown = console->mPRichTextCtrl->GetValue();
    EXPECT_TRUE(shown.StartsWith("m000;m001;")) << shown;
    EXPECT_TRUE(shown.EndsWith("m099;Over 100: To show more info, clear log")) << shown;
    wtest::SaveShot(console, "console_log");
    wxCommandEvent clear(wxEVT_MENU, ID_MENU_CONSOLE_LOG_CLEAR);
    console->GetEventHandler()->ProcessEvent(clear);
    EXPECT_TRUE(log->GetLog().empty());
    EXPECT_EQ(console->mPRichTextCtrl->GetValue(), "");

    // Back to the console: the pane starts empty, the state and the history stay.
    mMouse.Choose(console->mPComboBox, -4);
    EXPECT_EQ(console->mConsoleMode, ConsoleCtrl_cls::MODE_CONSOLE);
    EXPECT_EQ(console->mPRichTextCtrl->GetValue(), "");
    EXPECT_EQ(console->mVstrHistory.size(), history);
}

// Messages the program adds each stand on a line of their own in the log view, as read after
// "Log" > "Update Log": two meshes whose files cannot be read say so on two lines.
TEST_F(TextPanels, TheLogViewShowsEachMessageOnItsOwnLine)
{
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    wxLogGuiEX* log = ClassProvider_cls::GetPCwxLogGuiEX();
    ASSERT_NE(log, nullptr);
    wxLog::FlushActive();
    log->ClearBuffer();
    mMouse.Choose(console->mPComboBox, 4);
    ASSERT_EQ(console->mConsoleMode, ConsoleCtrl_cls::MODE_LOG);

    hvtest::TempDir dir;
    const wxString gone[] = {dir.File("melt.1.obj"), dir.File("melt.2.obj")};
    for (int i = 0; i < 2; i++) {
        const wxString name = wxString::Format("M%d", i + 1);
        mpScene->AppendSceneObjCommand("MeshObj", name);
        auto* mesh = dynamic_cast<MeshObj_cls*>(mpScene->GetPCFromName(name));
        ASSERT_NE(mesh, nullptr);
        mesh->mCPath.SetBodyFromData(gone[i]);
        mesh->CheckLoad();
    }
    {
        MenuKeys update(mMouse, MenuKeys::ToEntry(1));  // "Update Log"
        wxWindow* button = console->mPLogButton;
        mMouse.Click(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
        update.Wait();
        EXPECT_TRUE(update.Done());
    }
    const wxString shown = console->mPRichTextCtrl->GetValue();
    // Each message a line of its own: the line that names the file says nothing after why.
    const wxArrayString lines = wxSplit(shown, '\n', 0);
    for (const wxString& path : gone) {
        const wxString said = "The mesh file cannot be read: " + path + ": ";
        int found = 0;
        for (const wxString& line : lines)
            if (line.StartsWith(said) && !line.Mid(said.length()).Contains("cannot be read")) ++found;
        EXPECT_EQ(found, 1) << path << " in:\n" << shown;
    }
    // The text lies within the panel, however wide its header's controls are: in the column of
    // the default layout a line reaches the panel's right edge and wraps there.
    EXPECT_LE(console->mPRichTextCtrl->GetSize().x, console->GetClientSize().x);
    wtest::SaveShot(console, "console_log_lines");
}

// The note at the top of a pane that dropped lines, as the user reads it.
wxString DropNote(long long lines, bool start)
{
    const wxString keeps = wxString::Format(": the console keeps the last %ld lines and %ld characters of its text)\n",
                                            ConsoleCtrl_cls::msnPaneLinesKept, ConsoleCtrl_cls::msnPaneCharsKept);
    if (lines > 0 && start)
        return wxString::Format("(%lld earlier lines and the start of the next were dropped", lines) + keeps;
    if (lines > 0) return wxString::Format("(%lld earlier lines were dropped", lines) + keeps;
    return "(the start of the next line was dropped" + keeps;
}

// Lines as print writes them: the tag and the numbers from `from` to `to`, each followed by a
// blank and a line break.
wxString Printed(const char* tag, long from, long to)
{
    wxString s;
    for (long i = from; i <= to; i++) s << tag << i << " \n";
    return s;
}

// The pane keeps the last lines and characters of what it has shown, whatever was printed, in
// one line or over many: the oldest text goes from its top, where a note says how much went.
// A line's output within the bound is shown whole, the older text making room for it. Typing,
// the caret, the history and the other modes go on as before.
TEST_F(TextPanels, ThePaneKeepsItsLastLinesAndCharactersWithANoteOfWhatWasDropped)
{
    const long lines = ConsoleCtrl_cls::msnPaneLinesKept, chars = ConsoleCtrl_cls::msnPaneCharsKept;
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    wxRichTextCtrl* text = console->mPRichTextCtrl;
    const auto typeAndRun = [&](const wxString& line) {
        TypeLine(line.utf8_str());
        ASSERT_TRUE(hvtest::WaitUntil([&] {
            wtest::Pump(20);
            return !console->mbLineTaken;
        }));
    };

    // One line printing more than the pane keeps: the last lines of its output, below a note
    // that counts the typed line and the output lines before them.
    const wxString first = wxString::Format("for i = 1, %ld do print('a' .. i) end", lines + 1000);
    typeAndRun(first);
    EXPECT_EQ(text->GetValue(), DropNote(1001, false) + Printed("a", 1001, lines + 1000));
    EXPECT_EQ(text->GetNumberOfLines(), lines + 2);  // the note, the lines kept, the input
    EXPECT_EQ(text->GetInsertionPoint(), text->GetLastPosition());
    // The next line's output, within the bound, is shown whole: the oldest lines make room.
    const wxString second = wxString::Format("for i = 1, %ld do print('b' .. i) end", lines - 1000);
    typeAndRun(second);
    const wxString afterSecond = Printed("a", lines + 2, lines + 1000) + second + "\n" + Printed("b", 1, lines - 1000);
    EXPECT_EQ(text->GetValue(), DropNote(1001 + 4001, false) + afterSecond);

    // Characters: a line longer than the pane keeps shows its last characters, and everything
    // above it goes.
    const wxString third = wxString::Format("print(string.rep('ab', %ld))", chars);
    typeAndRun(third);
    wxString longLine;
    for (long i = 0; i < chars; i++) longLine << "ab";
    longLine << " \n";
    const long long droppedThird = 1001 + 4001 + lines + 1;
    EXPECT_EQ(text->GetValue(), DropNote(droppedThird, true) + longLine.Right((size_t)chars));
    // A short line after it: that long line loses the start it must to make room.
    typeAndRun("print('c')");
    EXPECT_EQ(text->GetValue(), DropNote(droppedThird, true) + longLine.Right((size_t)chars - 14) + "print('c')\nc \n");

    // The input, the caret and the history as before: Ctrl+Up gives the last line back, and
    // Enter runs it again.
    EXPECT_EQ(console->GetStrInput(), "");
    mMouse.Char(WXK_UP, wxMOD_CONTROL);
    EXPECT_EQ(console->GetStrInput(), "print('c')");
    Enter();
    EXPECT_TRUE(text->GetValue().EndsWith("c \nprint('c')\nc \n")) << text->GetValue().Right(100);
    EXPECT_TRUE(text->GetValue().StartsWith(DropNote(droppedThird, true)));
    EXPECT_EQ(text->GetInsertionPoint(), text->GetLastPosition());
    EXPECT_EQ(console->mVstrHistory, (std::vector<wxString>{first, second, third, "print('c')"}));
    text->ShowPosition(0);
    wtest::Pump(60);
    wtest::SaveShot(console, "console_dropped_note");

    // The other modes show their own texts; choosing the console again empties the pane, and
    // with it what was dropped.
    mMouse.Choose(console->mPComboBox, 1);
    ASSERT_EQ(console->mConsoleMode, ConsoleCtrl_cls::MODE_UNDO);
    EXPECT_FALSE(text->GetValue().Contains("dropped")) << text->GetValue();
    mMouse.Choose(console->mPComboBox, -1);
    ASSERT_EQ(console->mConsoleMode, ConsoleCtrl_cls::MODE_CONSOLE);
    EXPECT_EQ(text->GetValue(), "");
    mMouse.Click(text, wxPoint(text->GetClientSize().x / 2, text->GetClientSize().y / 2));

    // Many lines, none over the bound, together over it: the oldest lines go, counted.
    const wxString many = "for i = 1, 2000 do print('m' .. i) end";
    for (int k = 0; k < 3; k++) typeAndRun(many);
    EXPECT_EQ(text->GetValue(), DropNote(1003, false) + Printed("m", 1003, 2000) + many + "\n" + Printed("m", 1, 2000) +
                                     many + "\n" + Printed("m", 1, 2000));
    wtest::SaveShot(console, "console_many_lines");
}

// The pane's lines are plain text, none a list item: the control numbers a list again, every
// line of it, at each line break typed, which in a long pane held the window for seconds.
TEST_F(TextPanels, NoLineOfThePaneIsAListItem)
{
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    wxRichTextCtrl* text = console->mPRichTextCtrl;
    const auto expectPlain = [text](const char* where) {
        const wxRichTextObjectList& paragraphs = text->GetBuffer().GetChildren();
        EXPECT_GE(paragraphs.GetCount(), 3u) << where;
        int n = 0;
        for (const wxRichTextObject* paragraph : paragraphs) {
            const wxRichTextAttr& attr = paragraph->GetAttributes();
            EXPECT_FALSE(attr.HasListStyleName() || attr.HasBulletStyle() || attr.HasBulletNumber())
                << where << ": line " << n << " is a list item";
            n++;
        }
    };
    TypeLine("for i = 1, 20 do print(i) end");
    TypeLine("print(1)");
    expectPlain("console");
    // A list view: its text is given the default attribute whole, then typed into.
    mMouse.Choose(console->mPComboBox, 3);
    ASSERT_EQ(console->mConsoleMode, ConsoleCtrl_cls::MODE_WINDOWS);
    mMouse.Char(WXK_END, wxMOD_CONTROL);
    mMouse.Char(WXK_RETURN);
    mMouse.Text("x");
    mMouse.Char(WXK_RETURN);
    wtest::Pump(60);
    expectPlain("windows");
}

// The background of one character of the control.
wxColour BackgroundAt(wxRichTextCtrl* text, long pos)
{
    wxRichTextAttr attr;
    text->GetStyle(pos, attr);
    return attr.HasBackgroundColour() ? attr.GetBackgroundColour() : wxColour();
}

TEST_F(TextPanels, ClosingBracketMarksItsPartnerForAMoment)
{
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    wxRichTextCtrl* text = console->mPRichTextCtrl;
    const wxColour grey(128, 128, 128);
    struct Case {
        const char* typed;  // then ")"; quotes are no strings to the search
        long partner;       // -1: nothing marked
    };
    const Case cases[] = {{"f((a)", 1}, {"( [", 0}, {"( ]", -1}, {"\"(\" ", 1}, {"(\"", 0}, {"", -1}};
    for (const Case& c : cases) {
        text->Clear();
        mMouse.Text(c.typed);
        wtest::Pump(40);
        mMouse.Char(')');
        wxWakeUpIdle();
        wtest::Pump(60);
        EXPECT_EQ(console->mMarkPos, c.partner) << c.typed;
        for (long i = 0; i < text->GetLastPosition(); i++)
            EXPECT_EQ(BackgroundAt(text, i) == grey, i == c.partner) << c.typed << " at " << i;
        if (c.partner == 1) wtest::SaveShot(console, "console_bracket");
        // Any key ends the mark.
        mMouse.Char(WXK_END);
        EXPECT_EQ(console->mMarkPos, -1) << c.typed;
        if (c.partner >= 0) {
            EXPECT_NE(BackgroundAt(text, c.partner), grey);
        }
    }
    // Unless a key comes first, the timer ends it after half a second.
    text->Clear();
    mMouse.Text("(x");
    mMouse.Char(')');
    wxWakeUpIdle();
    wtest::Pump(60);
    ASSERT_EQ(console->mMarkPos, 0);
    hvtest::WaitUntil([&] {
        wtest::Pump(20);
        return console->mMarkPos == -1;
    });
    EXPECT_EQ(console->mMarkPos, -1);
    EXPECT_NE(BackgroundAt(text, 0), grey);
}

TEST_F(TextPanels, CtrlSpaceCompletesTheWordAtTheCaret)
{
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    wxRichTextCtrl* text = console->mPRichTextCtrl;
    mMouse.Text("pri(1)");
    text->SetInsertionPoint(3);
    mMouse.Char(WXK_SPACE, wxMOD_CONTROL);
    EXPECT_EQ(text->GetValue(), "print(1)");
    EXPECT_EQ(text->GetInsertionPoint(), 5);
    // A complete word gets a space; a word matching nothing too.
    text->SetInsertionPoint(text->GetLastPosition());
    mMouse.Text(" x = Data.Ob");
    mMouse.Char(WXK_SPACE, wxMOD_CONTROL);
    EXPECT_EQ(text->GetValue(), "print(1) x = Data.Object(");
    mMouse.Text("\"a\").GetAttrib(\"b\").GetConfL");
    mMouse.Char(WXK_SPACE, wxMOD_CONTROL);
    EXPECT_EQ(text->GetValue(), "print(1) x = Data.Object(\"a\").GetAttrib(\"b\").GetConfList()");
}

// The questions the editor asks, answered as the test says.
std::vector<std::pair<wxString, wxString>> gAsked;
int gAnswer = wxNO;
int RecordAsk(const wxString& text, const wxString& caption)
{
    gAsked.emplace_back(text, caption);
    return gAnswer;
}

class TextEditor : public TextPanels {
protected:
    void SetUp() override
    {
        TextPanels::SetUp();
        mOldAsk = TextEntryCtrl_cls::msfnAskApply;
        TextEntryCtrl_cls::msfnAskApply = RecordAsk;
        gAsked.clear();
        gAnswer = wxNO;
        mpEditor = dynamic_cast<TextEntryCtrl_cls*>(Retype("TIMELINE", _PANEL_TEXT_EDITOR));
        ASSERT_NE(mpEditor, nullptr);
    }
    void TearDown() override
    {
        TextEntryCtrl_cls::msfnAskApply = mOldAsk;
        TextPanels::TearDown();
    }
    void ClickEditor()
    {
        wxRichTextCtrl* text = mpEditor->mPRichTextCtrl;
        mMouse.Click(text, wxPoint(text->GetClientSize().x - 20, text->GetClientSize().y - 10));
        text->SetFocus();
        wtest::Pump(40);
    }
    void ClickButton(int id)
    {
        wxWindow* b = mpEditor->FindWindow(id);
        ASSERT_NE(b, nullptr) << id;
        mMouse.Click(b, wxPoint(b->GetClientSize().x / 2, b->GetClientSize().y / 2));
        wtest::Pump(80);
    }
    wxString Label() { return mpEditor->mPTargetLabel->GetLabel(); }
    // The narrow mode selector's list does not open for the synthetic click under Xvfb: the
    // choice is made on the control and announced as its own choice is.
    void Pick(wxComboBox* combo, int index)
    {
        combo->SetSelection(index);
        wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
        chosen.SetEventObject(combo);
        chosen.SetInt(index);
        combo->GetEventHandler()->ProcessEvent(chosen);
        wtest::Pump(40);
    }

    TextEntryCtrl_cls* mpEditor = nullptr;
    int (*mOldAsk)(const wxString&, const wxString&) = nullptr;
};

TEST_F(TextEditor, LineKeysOfTheShortcutTableWorkInTheEditorAndTheConsole)
{
    // The Emacs-like preset: Ctrl+A start of line, Ctrl+E end, Ctrl+H select all, Ctrl+K kill.
    ClassProvider_cls::GetPCTextShortcut()->SetTextDefault(1);
    auto check = [this](wxRichTextCtrl* text, const char* what) {
        text->SetFocus();
        wtest::Pump(40);
        long x = 0, y = 0;
        text->PositionToXY(text->GetInsertionPoint(), &x, &y);
        const wxString before = text->GetLineText(y).Left((size_t)x);
        const long at = (long)before.length();
        mMouse.Text("abc def");
        wtest::Pump(40);
        mMouse.Char('A', wxMOD_CONTROL);
        EXPECT_EQ(text->GetInsertionPoint(), text->XYToPosition(0, y)) << what;
        mMouse.Char('E', wxMOD_CONTROL);
        EXPECT_EQ(text->GetInsertionPoint(), text->XYToPosition(at + 7, y)) << what;
        text->SetInsertionPoint(text->XYToPosition(at + 3, y));
        mMouse.Char('K', wxMOD_CONTROL);
        wtest::Pump(40);
        EXPECT_EQ(text->GetLineText(y), before + "abc") << what;
        mMouse.Char('H', wxMOD_CONTROL);
        EXPECT_EQ(text->GetStringSelection(), text->GetValue()) << what;
        EXPECT_FALSE(text->GetValue().empty()) << what;
    };
    // A named text as the editor's target, so that it can be edited.
    const wxString name = ClassProvider_cls::GetPCTextDataCtrl()->AppendTextCommand();
    mMouse.Choose(mpEditor->mPComboTarget, 1);
    mpEditor->ProcAfterMath("SelectText", name, true);
    wtest::Pump(60);
    ClickEditor();
    check(mpEditor->mPRichTextCtrl, "editor");
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    check(console->mPRichTextCtrl, "console");
}

TEST_F(TextEditor, NamedTextsAreEditedAppliedAndUndone)
{
    wxString list;
    mpEditor->Serialize(list);
    EXPECT_EQ(list, "ConfItemList::Begin::TextEntryCtrl\nLinkedItem=None\nPinned=0\nTxtTargetMode=0\nMode=0\n"
                    "ConfItemList::End\n");
    EXPECT_TRUE(mpFrame->GetStrWindows().Contains("wxPanelEX::TEXT_EDITOR\n" + list)) << mpFrame->GetStrWindows();
    TextDataCtrl_cls* texts = ClassProvider_cls::GetPCTextDataCtrl();
    const wxString name = texts->AppendTextCommand();
    mMouse.Choose(mpEditor->mPComboTarget, 1);
    EXPECT_EQ(mpEditor->mCTxtTargetMode.GetBodyINT(), 1);
    // "NewText" already made it the target: General mode had none.
    EXPECT_EQ(mpEditor->mCLinkedItem.GetBodySTR(), "dummy");
    mpEditor->ProcAfterMath("SelectText", name, true);  // as the panel's own text menu does
    wtest::Pump(60);
    EXPECT_EQ(Label(), name);
    EXPECT_FALSE(mpEditor->mbChanged);

    ClickEditor();
    mpEditor->mPRichTextCtrl->SelectAll();
    mMouse.Char(WXK_DELETE);
    mMouse.Text("s = \"a\\nb\"");
    EXPECT_EQ(Label(), "*" + name);
    mMouse.Text(" -- more");
    EXPECT_EQ(Label(), "*" + name);  // the mark once
    wtest::SaveShot(mpEditor, "text_editor_changed");
    ClickButton(ID_BTN_TEXT_APPLY);
    const wxString typed = "s = \"a\\nb\" -- more";
    EXPECT_EQ(texts->GetPCTextData(name)->GetStrText(), typed);
    EXPECT_EQ(Label(), name);  // the change came back and reloaded the editor
    // The text survives the project text: the backslash stays a backslash.
    wxString project = ClassProvider_cls::GetPCProjectReader()->GetStrProject();
    const wxString initial = "Input any text.";
    mpUndo->Undo();
    EXPECT_EQ(texts->GetPCTextData(name)->GetStrText(), initial);
    EXPECT_EQ(mpEditor->mPRichTextCtrl->GetValue(), initial);
    mpUndo->Redo();
    EXPECT_EQ(mpEditor->mPRichTextCtrl->GetValue(), typed);
    EXPECT_EQ(ClassProvider_cls::GetPCProjectReader()->GetStrProject(), project);

    // Show Undo fills the editor with the history; Apply then stores nothing.
    wxCommandEvent show(wxEVT_MENU, ID_MENU_SHOW_UNDO);
    mpEditor->GetEventHandler()->ProcessEvent(show);
    EXPECT_TRUE(mpEditor->mPRichTextCtrl->GetValue().Contains("TextDataCtrl::"));
    ClickButton(ID_BTN_TEXT_APPLY);
    EXPECT_EQ(texts->GetPCTextData(name)->GetStrText(), typed);

    // Rename and Delete take the text's name, not the label with its mark.
    ClassProvider_cls::ProcAfterMath("ChangeText", name);
    ClickEditor();
    mMouse.Text("!");
    ASSERT_EQ(Label(), "*" + name);
    wxCommandEvent rename(wxEVT_MENU, ID_MENU_TEXT_RENAME);
    mpEditor->GetEventHandler()->ProcessEvent(rename);
    ASSERT_NE(mpEditor->mpCTextCtrl, nullptr);
    EXPECT_EQ(mpEditor->mpCTextCtrl->GetValue(), name);
    mpEditor->mpCTextCtrl->SetFocus();
    mpEditor->mpCTextCtrl->SelectAll();
    wtest::Pump(40);
    mMouse.Text("Notes");
    mMouse.Char(WXK_RETURN);
    wxWakeUpIdle();
    wtest::Pump(100);
    EXPECT_EQ(mpEditor->mpCTextCtrl, nullptr);
    EXPECT_TRUE(mpEditor->mbTextInput);
    ASSERT_NE(texts->GetPCTextData("Notes"), nullptr);
    EXPECT_EQ(mpEditor->mCLinkedItem.GetBodySTR(), "Notes");
    const wxString renamed = "Notes";
    // The edits stay with the renamed text.
    EXPECT_EQ(Label(), "*" + renamed);
    EXPECT_EQ(mpEditor->mPRichTextCtrl->GetValue(), typed + "!");
    ClickEditor();
    mMouse.Text("!");
    ASSERT_EQ(Label(), "*" + renamed);
    const wxString edited = mpEditor->mPRichTextCtrl->GetValue();
    wxCommandEvent del(wxEVT_MENU, ID_MENU_TEXT_DELETE);
    mpEditor->GetEventHandler()->ProcessEvent(del);
    EXPECT_EQ(texts->GetPCTextData(renamed), nullptr);
    EXPECT_EQ(mpEditor->mCLinkedItem.GetBodySTR(), "dummy");
    // The edits outlive their text.
    EXPECT_EQ(Label(), "*dummy");
    EXPECT_EQ(mpEditor->mPRichTextCtrl->GetValue(), edited);
}

TEST_F(TextEditor, ExpressionsApplyAndUndoToTheExactProjectText)
{
    SceneObj_cls* box = mpScene->GetPCFromName("Box");
    ASSERT_NE(box, nullptr);
    ParamGroup_cls* position = box->GetPCParamGroup("Position", "");
    const wxString address = "SceneObjCtrl::Obj::Box::Position";
    ClassProvider_cls::ProcAfterMath("SelectExpression", address);
    wtest::Pump(60);
    EXPECT_EQ(Label(), address);
    EXPECT_EQ(mpEditor->mPRichTextCtrl->GetValue(), position->mCExpression.GetBodySTR());
    EXPECT_EQ(mpEditor->mPMessage->GetLabel(), position->GetStrExpressionMessage());
    const wxString project = ClassProvider_cls::GetPCProjectReader()->GetStrProject();

    ClickEditor();
    mpEditor->mPRichTextCtrl->SelectAll();
    mMouse.Char(WXK_DELETE);
    mMouse.Text("return x + 1, y, z");
    ClickButton(ID_BTN_TEXT_APPLY);
    EXPECT_EQ(position->mCExpression.GetBodySTR(), "return x + 1, y, z");
    EXPECT_EQ(Label(), address);
    wtest::SaveShot(mpEditor, "text_editor_expression");
    mpUndo->Undo();
    wtest::Pump(60);
    EXPECT_EQ(ClassProvider_cls::GetPCProjectReader()->GetStrProject(), project);
    EXPECT_EQ(mpEditor->mPRichTextCtrl->GetValue(), position->mCExpression.GetBodySTR());
}

TEST_F(TextEditor, LeavingEditsAsksAndOtherObjectsLeaveThemAlone)
{
    const wxString address = "SceneObjCtrl::Obj::Box::Position";
    const wxString other = "SceneObjCtrl::Obj::Box::Scale";
    ClassProvider_cls::ProcAfterMath("SelectExpression", address);
    ClickEditor();
    mMouse.Text("--x");
    ASSERT_TRUE(mpEditor->mbChanged);
    const wxString edited = mpEditor->mPRichTextCtrl->GetValue();
    // Renaming or deleting another object keeps the edits.
    mpScene->AppendPrimitiveCommand(2, "Other");
    mpScene->RenameCommand("Other", "Other2");
    mpScene->Select("Other2", false, true, false);
    mpScene->DeleteItemsCommand();
    wtest::Pump(60);
    EXPECT_EQ(mpEditor->mPRichTextCtrl->GetValue(), edited);
    EXPECT_EQ(Label(), "*" + address);
    // Renaming the target's object changes only the object's part of the address.
    mpScene->RenameCommand("Box", "Pos");
    wtest::Pump(60);
    EXPECT_EQ(mpEditor->mCLinkedItem.GetBodySTR(), "SceneObjCtrl::Obj::Pos::Position");
    EXPECT_EQ(mpEditor->mPRichTextCtrl->GetValue(), edited);
    mpScene->RenameCommand("Pos", "Box");
    wtest::Pump(60);

    // Another target with edits pending: the question, then the answer's effect.
    gAnswer = wxYES;
    ClassProvider_cls::ProcAfterMath("SelectExpression", other);
    ASSERT_EQ(gAsked.size(), 1u);
    EXPECT_EQ(gAsked[0].first, "Text is changed. Apply them before exit ?");
    EXPECT_EQ(gAsked[0].second, address);
    EXPECT_EQ(mpScene->GetPCFromName("Box")->GetPCParamGroup("Position", "")->mCExpression.GetBodySTR(), edited);
    EXPECT_EQ(Label(), other);
    // Pinned, other panels' selections pass by; a select for the same address does nothing.
    mpEditor->mCPinned.SetBodyFromData((long long)1);
    ClassProvider_cls::ProcAfterMath("SelectExpression", address);
    EXPECT_EQ(Label(), other);
    // Deleting the target's object leaves no target.
    mpScene->Select("Box", false, true, false);
    mpScene->DeleteItemsCommand();
    wtest::Pump(60);
    EXPECT_EQ(Label(), "None");
    EXPECT_EQ(mpEditor->mPRichTextCtrl->GetValue(), "");
    EXPECT_EQ(gAsked.size(), 1u);
}

TEST_F(TextEditor, FilesAreUtf8BothWaysAndFailuresLeaveTheText)
{
    hvtest::TempDir dir;
    const wxString path = dir.File("t.txt");
    mpEditor->mPRichTextCtrl->SetValue(wxString::FromUTF8("gr\xC3\xBC\xC3\x9F \xE7\x90\x83\nline 2"));
    ASSERT_TRUE(mpEditor->WriteTextFile(path));
    EXPECT_EQ(hvtest::ReadFileBytes(path.ToStdString()), "gr\xC3\xBC\xC3\x9F \xE7\x90\x83\nline 2");
    mpEditor->mPRichTextCtrl->SetValue("other");
    ASSERT_TRUE(mpEditor->ReadTextFile(path));
    EXPECT_EQ(mpEditor->mPRichTextCtrl->GetValue(), wxString::FromUTF8("gr\xC3\xBC\xC3\x9F \xE7\x90\x83\nline 2"));
    // A folder that does not exist, a missing file, bytes that are no UTF-8.
    {
        hvtest::LogCapture log;
        EXPECT_FALSE(mpEditor->WriteTextFile(dir.File("no/such/dir/t.txt")));
        // The log says why.
        EXPECT_EQ(log.mMessages, (std::vector<wxString>{"Write File Fails " + dir.File("no/such/dir/t.txt") + "\n",
                                                       "the folder may not be written: " + wxSysErrorMsgStr(ENOENT) + "\n"}));
    }
    EXPECT_FALSE(mpEditor->ReadTextFile(dir.File("missing.txt")));
    EXPECT_FALSE(mpEditor->ReadTextFile(dir.Write("bad.txt", std::string("ab\xff\xfe", 4))));
    EXPECT_EQ(mpEditor->mPRichTextCtrl->GetValue(), wxString::FromUTF8("gr\xC3\xBC\xC3\x9F \xE7\x90\x83\nline 2"));
}

// A save over an older file, killed at any moment, leaves the older or the newer text whole.
// The child only writes (no window call): every other write puts the old bytes back directly.
TEST_F(TextEditor, KilledSavesLeaveAWholeFile)
{
    hvtest::TempDir dir;
    const std::string path = dir.File("long.txt");
    wxString text;
    for (int i = 0; i < 4000; i++) text << "line " << i << " of the saved text\n";
    mpEditor->mPRichTextCtrl->SetValue(text);
    const std::string old(100000, 'o');
    hvtest::ExpectKilledWritesLeaveWholeFiles(path, [&](int k) {
        if (k == 1) return mpEditor->WriteTextFile(path);
        return SaveFile_cls::Replace(path, [&](int fd) { return SaveFile_cls::WriteAll(fd, old.data(), old.size()); }) == 1;
    });
}

// A compressed text that unpacks past a few MB is refused, not unpacked into memory; and root,
// which passes every permission check, leaves another user's read-only file as it is.
TEST_F(TextEditor, OversizedTextsAndOthersReadOnlyFilesAreRefused)
{
    hvtest::TempDir dir;
    mpEditor->mPRichTextCtrl->SetValue("kept");
    const std::string big = dir.File("big.txt.gz");
    {
        std::ofstream out(big, std::ios::binary);
        out << hvtest::GzipBytes(std::string((size_t)UseGZ_cls::mscTextMaxBytes + 1, 'a'));
    }
    EXPECT_FALSE(mpEditor->ReadTextFile(big));
    EXPECT_TRUE(mpEditor->mPRichTextCtrl->GetValue() == "kept") << "the editor's text was replaced";
    const std::string fits = dir.File("fits.txt.gz");
    {
        std::ofstream out(fits, std::ios::binary);
        out << hvtest::GzipBytes(std::string(100000, 'b'));
    }
    ASSERT_TRUE(mpEditor->ReadTextFile(fits));
    EXPECT_EQ(mpEditor->mPRichTextCtrl->GetValue().length(), 100000u);

    if (::geteuid() != 0) return;  // an ordinary user is refused by the system itself
    const std::string theirs = dir.Write("theirs.txt", "theirs\n");
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(theirs.c_str(), 0444), 0);
    EXPECT_FALSE(mpEditor->WriteTextFile(theirs));
    EXPECT_TRUE(hvtest::ReadFileBytes(theirs) == "theirs\n") << "the read-only file was written";
    ASSERT_EQ(::chmod(theirs.c_str(), 0666), 0);
    EXPECT_TRUE(mpEditor->WriteTextFile(theirs));
    EXPECT_EQ(hvtest::ReadFileBytes(theirs).size(), 100000u);
    struct stat st;
    ASSERT_EQ(::stat(theirs.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u) << "the saved file changed owner";
    EXPECT_EQ(st.st_mode & 07777, 0666u);
}

TEST_F(TextEditor, CompletionFollowsTheMode)
{
    Pick(mpEditor->mPComboMode, 1);
    ASSERT_EQ(mpEditor->mCMode.GetBodyINT(), TextEntryCtrl_cls::MODE_GLSL) << mpEditor->mPComboMode->GetValue();
    ClickEditor();
    wxRichTextCtrl* text = mpEditor->mPRichTextCtrl;
    mMouse.Text(" gl_Fo");
    mMouse.Char(WXK_SPACE, wxMOD_CONTROL);
    EXPECT_EQ(text->GetValue(), " gl_Fog.");
    // Text mode: Ctrl+Space is swallowed and completes nothing.
    Pick(mpEditor->mPComboMode, 2);
    ASSERT_EQ(mpEditor->mCMode.GetBodyINT(), TextEntryCtrl_cls::MODE_TEXT);
    ClickEditor();
    mMouse.Char(WXK_SPACE, wxMOD_CONTROL);
    EXPECT_EQ(text->GetValue(), " gl_Fog.");
}

TEST_F(TextEditor, SettingsComeBackWithTheLayout)
{
    const wxString layout = "FrameMain::0::1280::960\nSplittableWindow::Panel\nwxPanelEX::TEXT_EDITOR\n"
                            "ConfItemList::Begin::TextEntryCtrl\nLinkedItem=SceneObjCtrl::Obj::Box::Scale\nPinned=1\n"
                            "TxtTargetMode=0\nMode=1\nConfItemList::End\nSplittableWindow::Close\n";
    const wxScopedCharBuffer bytes = layout.utf8_str();
    unsigned char* buf = new unsigned char[bytes.length() + 1];  // the reader frees it
    std::memcpy(buf, bytes.data(), bytes.length() + 1);
    ClassProvider_cls::GetPCProjectReader()->ReadProject(buf, false);
    wtest::Pump(200);
    TextEntryCtrl_cls* editor = dynamic_cast<TextEntryCtrl_cls*>(wxWindow::FindWindowByName("TEXT_EDITOR", mpFrame));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->mCLinkedItem.GetBodySTR(), "SceneObjCtrl::Obj::Box::Scale");
    EXPECT_TRUE(editor->mCPinned.GetBodyBOOL());
    EXPECT_EQ(editor->mCMode.GetBodyINT(), 1);
    EXPECT_EQ(editor->mPComboMode->GetValue(), "GLSL");
    editor->UpdatePanels("ALL");
    EXPECT_EQ(editor->mPRichTextCtrl->GetValue(),
              mpScene->GetPCFromName("Box")->GetPCParamGroup("Scale", "")->mCExpression.GetBodySTR());
    // Other tags leave it alone.
    editor->mPRichTextCtrl->SetValue("edited");
    editor->UpdatePanels("TIMELINE");
    EXPECT_EQ(editor->mPRichTextCtrl->GetValue(), "edited");
}

// Typed lines survive a change of the target's kind: without a target they stay for the next
// one, which a new text is, and Apply stores them there; with a target, the question comes first.
TEST_F(TextEditor, SwitchingTheKindKeepsTypedText)
{
    TextDataCtrl_cls* texts = ClassProvider_cls::GetPCTextDataCtrl();
    ClickEditor();
    mMouse.Text("a = 1");
    mMouse.Char(WXK_RETURN);
    mMouse.Text("b = 2");
    mMouse.Char(WXK_RETURN);
    mMouse.Text("print(a + b)");
    const wxString typed = "a = 1\nb = 2\nprint(a + b)";
    ASSERT_EQ(mpEditor->mPRichTextCtrl->GetValue(), typed);
    ASSERT_EQ(Label(), "*None");
    mMouse.Choose(mpEditor->mPComboTarget, 1);
    EXPECT_EQ(mpEditor->mCTxtTargetMode.GetBodyINT(), 1);
    EXPECT_EQ(mpEditor->mPRichTextCtrl->GetValue(), typed);
    EXPECT_EQ(Label(), "*dummy");
    EXPECT_TRUE(gAsked.empty());
    // A refresh of the panel keeps them too.
    mpEditor->UpdatePanels("ALL");
    EXPECT_EQ(mpEditor->mPRichTextCtrl->GetValue(), typed);
    wtest::SaveShot(mpEditor, "text_editor_kept");

    // "New Text" makes the new text the target; the lines wait for it, and Apply stores them.
    const wxString name = texts->AppendTextCommand();
    wtest::Pump(60);
    ASSERT_EQ(mpEditor->mCLinkedItem.GetBodySTR(), name);
    EXPECT_EQ(Label(), "*" + name);
    EXPECT_EQ(mpEditor->mPMessage->GetLabel(), "General Text");
    EXPECT_EQ(mpEditor->mPRichTextCtrl->GetValue(), typed);
    ClickButton(ID_BTN_TEXT_APPLY);
    EXPECT_EQ(texts->GetPCTextData(name)->GetStrText(), typed);
    EXPECT_EQ(Label(), name);

    // Edits of that text, then the kind again: asked first; Yes applies them.
    ClickEditor();
    mMouse.Text("--x");
    gAnswer = wxYES;
    mMouse.Choose(mpEditor->mPComboTarget, -1);
    ASSERT_EQ(gAsked.size(), 1u);
    EXPECT_EQ(gAsked[0].second, name);
    EXPECT_EQ(mpEditor->mCTxtTargetMode.GetBodyINT(), 0);
    EXPECT_EQ(texts->GetPCTextData(name)->GetStrText(), typed + "--x");
    EXPECT_EQ(Label(), "dummy");
}

// The text panels give no shortcut: the panel-kind keys pressed while the console's or the text
// editor's text has the focus change nothing and type nothing. From a panel's header (its kind
// drop-down opened and closed) and from the view they change the panel's kind.
TEST_F(TextEditor, PanelKindKeysActOutsideTheTextPanelsOnly)
{
    SplittableWindow_cls* editorPlace = mpEditor->mpCOwner;
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    SplittableWindow_cls* place = console->mpCOwner;
    ASSERT_TRUE(place && editorPlace);
    auto pressAll = [this] {
        for (int key : {WXK_F2, WXK_F3, WXK_F5, WXK_F7, WXK_F9, WXK_F11}) Press(key, wxMOD_SHIFT);
        wtest::Pump(200);
    };

    mMouse.Click(console->mPRichTextCtrl, wxPoint(40, 6));
    ASSERT_EQ(wxWindow::FindFocus(), console->mPRichTextCtrl);
    pressAll();
    EXPECT_EQ(place->GetPCPanel(), console);
    EXPECT_EQ(console->mPRichTextCtrl->GetValue(), "");
    TypeLine("print(1)");
    EXPECT_EQ(console->mPRichTextCtrl->GetValue(), "print(1)\n1 \n");

    ClickEditor();
    ASSERT_EQ(wxWindow::FindFocus(), mpEditor->mPRichTextCtrl);
    pressAll();
    EXPECT_EQ(editorPlace->GetPCPanel(), mpEditor);
    EXPECT_EQ(mpEditor->mPRichTextCtrl->GetValue(), "");

    // The header's kind drop-down opened and closed: the keyboard focus is in the header.
    EXPECT_TRUE(mMouse.OpenAndEscape(KindBox(console)));
    Press(WXK_F5, wxMOD_SHIFT);
    EXPECT_TRUE(Becomes(place, _PANEL_VIEW3D));
    EXPECT_EQ(editorPlace->GetPCPanel(), mpEditor);

    // From the view: the view's place becomes the outliner.
    auto* view = dynamic_cast<wxPanelEX*>(place->GetPCPanel());
    ASSERT_NE(view, nullptr);
    mMouse.Click(view, wxPoint(view->GetClientSize().x / 2, view->GetClientSize().y / 2));
    wtest::Pump(100);
    Press(WXK_F9, wxMOD_SHIFT);
    EXPECT_TRUE(Becomes(place, _PANEL_OUTLINER));
    EXPECT_EQ(editorPlace->GetPCPanel(), mpEditor);
}

// Typed lines survive a change of the panel's kind, through the header's drop-down and through
// the key pressed in the header: without a target they come back with the text editor; with one, the question comes
// first, as for a new target.
TEST_F(TextEditor, SwitchingThePanelKindKeepsTypedTextOrAsks)
{
    SplittableWindow_cls* place = mpEditor->mpCOwner;
    ASSERT_NE(place, nullptr);
    ClickEditor();
    mMouse.Text("a = 1");
    mMouse.Char(WXK_RETURN);
    mMouse.Text("print(a)");
    const wxString typed = "a = 1\nprint(a)";
    ASSERT_EQ(mpEditor->mPRichTextCtrl->GetValue(), typed);
    ChooseKind(mpEditor, 1);  // the entry after "Text Editor": "Console"
    ASSERT_TRUE(Becomes(place, _PANEL_CONSOLE));
    EXPECT_TRUE(gAsked.empty());
    ConsoleCtrl_cls* console = static_cast<ConsoleCtrl_cls*>(place->GetPCPanel());
    // From the console's header: the key.
    ASSERT_TRUE(mMouse.OpenAndEscape(KindBox(console)));
    Press(WXK_F11, wxMOD_SHIFT);
    ASSERT_TRUE(Becomes(place, _PANEL_TEXT_EDITOR));
    mpEditor = static_cast<TextEntryCtrl_cls*>(place->GetPCPanel());
    mpMain->UpdatePanels("ALL");
    wtest::Pump(60);
    EXPECT_EQ(mpEditor->mPRichTextCtrl->GetValue(), typed);
    EXPECT_EQ(Label(), "*None");
    wtest::SaveShot(mpEditor, "text_editor_back_with_edits");

    // The same round through the key and the drop-down the other way.
    ClickEditor();
    mMouse.Text(" -- more");
    ASSERT_TRUE(mMouse.OpenAndEscape(KindBox(mpEditor)));
    Press(WXK_F4, wxMOD_SHIFT);
    ASSERT_TRUE(Becomes(place, _PANEL_CONSOLE));
    ChooseKind(place->GetPCPanel(), -1);
    ASSERT_TRUE(Becomes(place, _PANEL_TEXT_EDITOR));
    mpEditor = static_cast<TextEntryCtrl_cls*>(place->GetPCPanel());
    EXPECT_EQ(mpEditor->mPRichTextCtrl->GetValue(), typed + " -- more");
    EXPECT_TRUE(gAsked.empty());

    // Edits of an expression: asked, and Yes applies them before the editor goes.
    const wxString address = "SceneObjCtrl::Obj::Box::Position";
    ClassProvider_cls::ProcAfterMath("SelectExpression", address);
    wtest::Pump(60);
    ClickEditor();
    mpEditor->mPRichTextCtrl->SelectAll();
    mMouse.Char(WXK_DELETE);
    mMouse.Text("return x, y, z + 1");
    gAnswer = wxYES;
    ASSERT_TRUE(mMouse.OpenAndEscape(KindBox(mpEditor)));
    Press(WXK_F4, wxMOD_SHIFT);
    ASSERT_TRUE(Becomes(place, _PANEL_CONSOLE));
    ASSERT_EQ(gAsked.size(), 1u);
    EXPECT_EQ(gAsked[0].first, "Text is changed. Apply them before exit ?");
    EXPECT_EQ(gAsked[0].second, address);
    EXPECT_EQ(mpScene->GetPCFromName("Box")->GetPCParamGroup("Position", "")->mCExpression.GetBodySTR(),
              "return x, y, z + 1");
}

// The README's way to run a scene script: write it in the text editor, save it with "Save
// Text", and run the file from the console with dofile.
TEST_F(TextEditor, AScriptSavedFromTheEditorRunsInTheConsole)
{
    hvtest::TempDir dir;
    const wxString path = dir.File("balls.lua");
    ClickEditor();
    for (const char* line : {"for i = 1, 3 do", "  local name = Ops.AddPrimitive(\"Sphere\", \"Ball\" .. i)",
                             "  Data.ParamGroup(name, \"Position\").SetValueAt(0, 2 * i, 0, 0)", "end",
                             "print(Data.GetPosition(\"Ball3\"))"}) {
        mMouse.Text(line);
        mMouse.Char(WXK_RETURN);
    }
    {
        wtest::FileDialogAnswer answer(mMouse, path);
        ClickButton(ID_BTN_TEXT_SAVE);
        wtest::Pump(200);
        EXPECT_TRUE(answer.shown);
        EXPECT_EQ(answer.message, "Select text file");
    }
    ASSERT_TRUE(wxFileExists(path));
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    TypeLine(("dofile(\"" + path + "\")").utf8_str());
    const wxString shown = console->mPRichTextCtrl->GetValue();
    EXPECT_TRUE(shown.EndsWith("\n6.0 0.0 0.0 \n")) << shown;
    for (int i = 1; i <= 3; i++) {
        SceneObj_cls* ball = mpScene->GetPCFromName(wxString::Format("Ball%d", i));
        ASSERT_NE(ball, nullptr) << i;
        EXPECT_EQ(ball->GetPCParamGroup("Position", "")->mVCParameter[0].GetValue(0.0), 2.0 * i);
    }
    wtest::SaveShot(mpFrame, "console_script");
}

// The labels of the page shown, "|" for the separator.
wxString PageLabels(const TextEntryPopup_cls& popup)
{
    wxString out;
    for (wxMenuItem* item : popup.mPMenu->GetMenuItems()) {
        if (!out.empty()) out << ",";
        out << (item->IsSeparator() ? wxString("|") : item->GetItemLabelText() + "=" + wxString::Format("%d", item->GetId()));
    }
    return out;
}

// The text panels' rich text control lays text out as the toolkit's own control does: the
// same wrapped lines at the same places, and the same picture on the screen; also text given
// before its window was first shown.
TEST(RichTextPane, LaysTextOutAndDrawsItAsThePlainControlDoes)
{
    const wxPoint at(std::min(wtest::kPlace.x, 1270 - 560), wtest::kPlace.y);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "pane", at, wxSize(560, 360));
    const long style = wxRE_MULTILINE | wxTE_PROCESS_TAB | wxWANTS_CHARS;
    wxRichTextCtrl* plain = new wxRichTextCtrl(frame, wxID_ANY, "", wxPoint(0, 0), wxSize(270, 340), style);
    wxRichTextCtrl* pane = new RichTextPane_cls(frame, style);
    pane->SetSize(wxRect(280, 0, 270, 340));
    wxString text = "for i = 1, 3 do print(i) end\n\n\tx = 1\t-- a tab\n";
    text << wxString::FromUTF8("Grüße, ünïcödé and a long line that wraps: ");
    for (int i = 0; i < 40; i++) text << "word" << i << " ";
    text << "\n" << wxString('x', 700) << "\nend";
    // Given before the frame is shown, when the control has no window of its own to draw in yet.
    for (wxRichTextCtrl* control : {plain, pane}) {
        control->SetBackgroundColour(*wxBLACK);
        wxRichTextAttr attr;
        attr.SetTextColour(*wxWHITE);
        control->SetBasicStyle(attr);
        control->SetValue(text);
        control->AppendText("\n");
    }
    frame->Show();
    // Until both are on the screen and laid out again at their size there.
    ASSERT_TRUE(hvtest::WaitUntil([&] {
        wtest::Pump(20);
        return plain->IsShownOnScreen() && pane->IsShownOnScreen() &&
               plain->GetBuffer().GetInvalidRange() == wxRICHTEXT_NONE &&
               pane->GetBuffer().GetInvalidRange() == wxRICHTEXT_NONE;
    }));
    const wxRichTextObjectList& a = plain->GetBuffer().GetChildren();
    const wxRichTextObjectList& b = pane->GetBuffer().GetChildren();
    ASSERT_EQ(a.GetCount(), b.GetCount());
    size_t rows = 0;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        const auto* p = static_cast<const wxRichTextParagraph*>(*i);
        const auto* q = static_cast<const wxRichTextParagraph*>(*j);
        EXPECT_EQ(p->GetPosition(), q->GetPosition());
        EXPECT_EQ(p->GetCachedSize(), q->GetCachedSize());
        ASSERT_EQ(p->GetLines().size(), q->GetLines().size()) << p->GetTextForRange(p->GetRange());
        for (auto k = p->GetLines().begin(), l = q->GetLines().begin(); k != p->GetLines().end(); ++k, ++l) {
            EXPECT_EQ((*k)->GetAbsoluteRange(), (*l)->GetAbsoluteRange());
            EXPECT_EQ((*k)->GetAbsolutePosition(), (*l)->GetAbsolutePosition());
            EXPECT_EQ((*k)->GetSize(), (*l)->GetSize());
            rows++;
        }
    }
    EXPECT_GT(rows, a.GetCount() + 10) << "the long lines wrap";
    const wxImage left = wtest::Grab(plain), right = wtest::Grab(pane);
    ASSERT_EQ(left.GetSize(), right.GetSize());
    EXPECT_EQ(std::memcmp(left.GetData(), right.GetData(), (size_t)left.GetWidth() * left.GetHeight() * 3), 0);
    wtest::SaveShot(frame, "rich_text_pane_beside_plain");
    frame->Destroy();
    wtest::Pump(60);
}

TEST(CompletionPopup, PagesOfNineWithNextWrapRound)
{
    AutoComplete_cls lua(0);
    wxArrayString labels, values;
    wxString word;
    lua.AutoComplete("math.", 5, labels, values, word);
    ASSERT_EQ(labels.size(), 27u);
    TextEntryPopup_cls popup;
    popup.Popup(labels, values, nullptr);  // no window: the pages are built, not shown
    EXPECT_EQ(PageLabels(popup), "abs=6062,acos=6063,asin=6064,atan=6065,ceil=6066,cos=6067,deg=6068,exp=6069,"
                                 "floor=6070,|,Next=6061");
    EXPECT_EQ(popup.GetStr(6064), "math.asin");
    EXPECT_EQ(popup.GetStr(ID_MENU_COMPLETION_NEXT), "");
    EXPECT_TRUE(PageLabels(popup).StartsWith("fmod=6062,")) << PageLabels(popup);
    EXPECT_EQ(popup.GetStr(6062), "math.fmod");
    popup.GetStr(ID_MENU_COMPLETION_NEXT);
    EXPECT_EQ(PageLabels(popup), "rad=6062,random=6063,randomseed=6064,sin=6065,sqrt=6066,tan=6067,tointeger=6068,"
                                 "type=6069,ult=6070,|,Next=6061");
    popup.GetStr(ID_MENU_COMPLETION_NEXT);
    EXPECT_TRUE(PageLabels(popup).StartsWith("abs=6062,")) << PageLabels(popup);

    // The first page drops the parentheses of the labels, the later ones keep them; nine or
    // fewer candidates need no "Next".
    lua.AutoComplete("Data.", 5, labels, values, word);
    popup.Popup(labels, values, nullptr);
    EXPECT_TRUE(PageLabels(popup).StartsWith("GetName=6062,")) << PageLabels(popup);
    EXPECT_TRUE(PageLabels(popup).EndsWith("Object=6070,|,Next=6061")) << PageLabels(popup);
    popup.GetStr(ID_MENU_COMPLETION_NEXT);
    EXPECT_EQ(PageLabels(popup), "ParamGroup(=6062,|,Next=6061");
    EXPECT_EQ(popup.GetStr(6062), "Data.ParamGroup(");
    lua.AutoComplete("e", 1, labels, values, word);
    popup.Popup(labels, values, nullptr);
    EXPECT_EQ(PageLabels(popup), "else=6062,elseif=6063,end=6064,error=6065");
}

}  // namespace

namespace {

// The text editor in the default layout's right column, narrower than its header's controls:
// its text and its "Apply Text" button lie within the panel (the header gives way instead).
TEST_F(TextPanels, TheTextEditorInANarrowColumnKeepsItsTextAndApplyButtonInSight)
{
    wxPanelEX* old = dynamic_cast<wxPanelEX*>(wxWindow::FindWindowByName("PROPERTY", mpFrame));
    ASSERT_TRUE(old && old->mpCOwner);
    SplittableWindow_cls* place = old->mpCOwner;
    place->ChangePanelType(_PANEL_TEXT_EDITOR);
    wtest::Pump(200);
    auto* editor = dynamic_cast<TextEntryCtrl_cls*>(place->GetPCPanel());
    ASSERT_NE(editor, nullptr);
    const int width = editor->GetClientSize().x;
    EXPECT_LE(editor->mPRichTextCtrl->GetSize().x, width);
    wxWindow* apply = editor->FindWindow(ID_BTN_TEXT_APPLY);
    ASSERT_NE(apply, nullptr);
    EXPECT_LE(apply->GetRect().GetRight(), width);
    wtest::SaveShot(editor, "text_editor_narrow_column");
}

}  // namespace

namespace {

// Another person at the program while its GUI thread is busy with a line: a thread with a
// connection of its own to the X server presses keys through the server's test extension (what
// the toolkit's simulator sends; the simulator itself waits on the GUI thread's event loop) and
// sends the main window what a window manager sends it: a ping, which a window that is not
// hung answers, and a request to close. libX11 and libXtst are opened at run time, as the
// other helpers do.
class OtherHands {
public:
    explicit OtherHands(wxWindow* frame)
    {
        using WindowFn = void* (*)(void*);
        using XidFn = unsigned long (*)(void*);
        static const auto window = (WindowFn)dlsym(RTLD_DEFAULT, "gtk_widget_get_window");
        static const auto xid = (XidFn)dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid");
        void* gdkWindow = window && frame ? window(frame->GetHandle()) : nullptr;
        mWindow = gdkWindow && xid ? xid(gdkWindow) : 0;
        mpDisplay = X().open ? X().open(nullptr) : nullptr;
    }
    ~OtherHands()
    {
        if (mpDisplay) X().close(mpDisplay);
    }
    bool IsOpen() const { return mpDisplay && mWindow && X().fakeKey && X().fakeButton && X().fakeMotion && X().keysym; }
    // Presses and releases the key, with Control held around it when asked.
    void Press(unsigned long keysym, bool control = false)
    {
        const unsigned ctrl = X().keycode(mpDisplay, XK_Control_L), key = X().keycode(mpDisplay, keysym);
        if (control) X().fakeKey(mpDisplay, ctrl, 1, 0);
        X().fakeKey(mpDisplay, key, 1, 0);
        X().fakeKey(mpDisplay, key, 0, 0);
        if (control) X().fakeKey(mpDisplay, ctrl, 0, 0);
        X().flush(mpDisplay);
    }
    // Pings the window and waits for its answer, sent to the root window; false when none
    // comes within the time given.
    bool PingAnswered(int timeoutMs)
    {
        const Window root = X().root(mpDisplay);
        X().selectInput(mpDisplay, root, SubstructureNotifyMask);
        const long stamp = ++mStamp;
        SendProtocol("_NET_WM_PING", stamp);
        const Atom protocols = X().atom(mpDisplay, "WM_PROTOCOLS", 0), ping = X().atom(mpDisplay, "_NET_WM_PING", 0);
        return hvtest::WaitUntil([&] {
            while (X().pending(mpDisplay)) {
                XEvent got{};
                X().next(mpDisplay, &got);
                if (got.type == ClientMessage && got.xclient.message_type == protocols &&
                    (Atom)got.xclient.data.l[0] == ping && got.xclient.data.l[1] == stamp)
                    return true;
            }
            return false;
        }, timeoutMs);
    }
    void AskToClose() { SendProtocol("WM_DELETE_WINDOW", 0); }
    // Types the text key by key (US keys: Shift where a character needs it; "\n" is Return).
    void Type(const std::string& text)
    {
        const unsigned shift = X().keycode(mpDisplay, XK_Shift_L);
        for (char c : text) {
            const unsigned long sym = c == '\n' ? XK_Return : (unsigned long)(unsigned char)c;
            const unsigned key = X().keycode(mpDisplay, sym);
            const bool shifted = c != '\n' && X().keysym(mpDisplay, (unsigned char)key, 0) != sym;
            if (shifted) X().fakeKey(mpDisplay, shift, 1, 0);
            X().fakeKey(mpDisplay, key, 1, 0);
            X().fakeKey(mpDisplay, key, 0, 0);
            if (shifted) X().fakeKey(mpDisplay, shift, 0, 0);
        }
        X().flush(mpDisplay);
    }
    // A click of the first button at a point of the screen.
    void Click(const wxPoint& at)
    {
        X().fakeMotion(mpDisplay, -1, at.x, at.y, 0);
        X().fakeButton(mpDisplay, 1, 1, 0);
        X().fakeButton(mpDisplay, 1, 0, 0);
        X().flush(mpDisplay);
    }

private:
    struct Calls {
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_GLOBAL);
        Display* (*open)(const char*) = (Display * (*)(const char*)) Sym(x11, "XOpenDisplay");
        int (*close)(Display*) = (int (*)(Display*))Sym(x11, "XCloseDisplay");
        int (*flush)(Display*) = (int (*)(Display*))Sym(x11, "XFlush");
        unsigned char (*keycode)(Display*, unsigned long) = (unsigned char (*)(Display*, unsigned long))Sym(x11, "XKeysymToKeycode");
        Atom (*atom)(Display*, const char*, int) = (Atom(*)(Display*, const char*, int))Sym(x11, "XInternAtom");
        int (*send)(Display*, Window, int, long, XEvent*) = (int (*)(Display*, Window, int, long, XEvent*))Sym(x11, "XSendEvent");
        int (*selectInput)(Display*, Window, long) = (int (*)(Display*, Window, long))Sym(x11, "XSelectInput");
        int (*pending)(Display*) = (int (*)(Display*))Sym(x11, "XPending");
        int (*next)(Display*, XEvent*) = (int (*)(Display*, XEvent*))Sym(x11, "XNextEvent");
        Window (*root)(Display*) = (Window(*)(Display*))Sym(x11, "XDefaultRootWindow");
        int (*fakeKey)(Display*, unsigned, int, unsigned long) = (int (*)(Display*, unsigned, int, unsigned long))Sym(xtst, "XTestFakeKeyEvent");
        int (*fakeButton)(Display*, unsigned, int, unsigned long) = (int (*)(Display*, unsigned, int, unsigned long))Sym(xtst, "XTestFakeButtonEvent");
        int (*fakeMotion)(Display*, int, int, int, unsigned long) = (int (*)(Display*, int, int, int, unsigned long))Sym(xtst, "XTestFakeMotionEvent");
        unsigned long (*keysym)(Display*, unsigned char, int) = (unsigned long (*)(Display*, unsigned char, int))Sym(x11, "XKeycodeToKeysym");
        static void* Sym(void* lib, const char* name) { return lib ? dlsym(lib, name) : nullptr; }
    };
    static const Calls& X()
    {
        static const Calls calls;
        return calls;
    }
    // A window manager's message to the window: WM_PROTOCOLS with the protocol's atom.
    void SendProtocol(const char* protocol, long stamp)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = mWindow;
        e.xclient.message_type = X().atom(mpDisplay, "WM_PROTOCOLS", 0);
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long)X().atom(mpDisplay, protocol, 0);
        e.xclient.data.l[1] = stamp;
        e.xclient.data.l[2] = (long)mWindow;
        X().send(mpDisplay, mWindow, 0, NoEventMask, &e);
        X().flush(mpDisplay);
    }

    Display* mpDisplay = nullptr;
    Window mWindow = 0;
    long mStamp = 0;
};

// Runs a line typed into the console that never ends by itself, with another person's hands
// working while it runs: `during` gets them once the line is known to run (it has made the
// file `running`), with the milliseconds left of a hang's time, after which `stop` is done
// again and again until the line has ended. A line still running after a hang's time fails the
// test and ends the test program: the line cannot be left any other way.
void RunWhileOtherHandsWork(wxWindow* frame, const std::string& running, const std::function<void()>& typeAndEnter,
                            const std::function<void(OtherHands&, int)>& during,
                            const std::function<void(OtherHands&)>& stop)
{
    OtherHands hands(frame);
    ASSERT_TRUE(hands.IsOpen());
    std::atomic<bool> over{false};
    std::thread other([&] {
        const auto giveUp = [](const char* what) {
            ADD_FAILURE() << what << " within " << hvtest::kHangGuardMs << " ms: the test program ends here";
            std::fflush(stdout);
            std::fflush(stderr);
            std::_Exit(1);
        };
        if (!hvtest::WaitUntil([&] { return over || access(running.c_str(), F_OK) == 0; }))
            giveUp("The console line neither ended nor came to its endless part");
        if (over) return;
        // The hang's time counts from the moment the line is known to run: typing it on a slow
        // machine takes none of it.
        const auto start = std::chrono::steady_clock::now();
        const auto left = [&] {
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            return hvtest::kHangGuardMs - (int)spent.count();
        };
        during(hands, std::max(left(), 0));
        while (!over) {
            if (left() < 0) giveUp("The console line was not stopped");
            stop(hands);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    typeAndEnter();
    over = true;
    other.join();
}

// A line that does not end is stopped from the keyboard while it runs, as a terminal's
// interpreter is: by Escape, or by Ctrl+C, wherever its code runs: a loop, a loop that catches
// every error with pcall, endless output, a message handler of xpcall (for the stop and for an
// error of its own), a coroutine, a finalizer, and a program started with os.execute, after
// which the rest of the line does not run. Meanwhile the window answers the window manager's
// ping (also while the program runs). The console then says the line was stopped; the spheres
// the line added before stay, each its own undo step as when a line fails, and are undone and
// redone as such; the next line runs.
TEST_F(TextPanels, ALineThatDoesNotEndIsStoppedByEscapeOrCtrlC)
{
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    wxRichTextCtrl* text = console->mPRichTextCtrl;
    hvtest::TempDir dir;
    // In each line R is a file the line makes once it is in the part that does not end, G one
    // the other hands make when they are done.
    const struct {
        const char* name;
        const char* endless;
        unsigned long key;
        bool control;
        const char* said;
        bool waitsForGo;  // the line waits in a program until G is there
    } cases[] = {
        {"E", "io.open(R, 'w'):close() while true do end", XK_Escape, false, "Stopped by Escape.", false},
        {"C", "io.open(R, 'w'):close() while true do pcall(function() while true do end end) end", XK_c, true,
         "Stopped by Ctrl+C.", false},
        // Output without end: the pane shows its last lines, at once.
        {"P", "io.open(R, 'w'):close() while true do print('x') end", XK_Escape, false, "Stopped by Escape.", false},
        {"X", "xpcall(function() io.open(R, 'w'):close() while true do end end, function(e) while true do end end)", XK_c,
         true, "Stopped by Ctrl+C.", false},
        {"H", "xpcall(error, function(e) io.open(R, 'w'):close() while true do end end)", XK_Escape, false,
         "Stopped by Escape.", false},
        {"K", "coroutine.wrap(function() io.open(R, 'w'):close() while true do end end)()", XK_c, true,
         "Stopped by Ctrl+C.", false},
        {"F", "setmetatable({}, {__gc = function() io.open(R, 'w'):close() while true do end end}) collectgarbage()",
         XK_Escape, false, "Stopped by Escape.", false},
        {"O", "os.execute('touch ' .. R .. '; while [ ! -e ' .. G .. ' ]; do sleep 0.01; done')", XK_Escape, false,
         "Stopped by Escape.", true},
    };
    for (const auto& c : cases) {
        const std::string running = dir.File(c.name), go = dir.File(std::string(c.name) + "go");
        const wxString line = wxString::Format(
            "R, G = '%s', '%s' for i = 1, 3 do Ops.AddPrimitive('Sphere', '%s' .. i) end %s Ops.AddPrimitive('Sphere', '%sAfter')",
            running, go, c.name, c.endless, c.name);
        const int stepsBefore = mpUndo->mCurrent;
        const size_t objectsBefore = mpScene->mLpCChild.size();
        bool pinged = false;
        RunWhileOtherHandsWork(
            mpFrame, running, [&] { PasteLine(console, line); },
            [&](OtherHands& hands, int leftMs) {
                if (c.waitsForGo) hands.Press(c.key, c.control);
                pinged = hands.PingAnswered(leftMs);
                if (c.waitsForGo) std::fclose(std::fopen(go.c_str(), "w"));
            },
            [&](OtherHands& hands) { hands.Press(c.key, c.control); });
        wtest::Pump(100);
        EXPECT_TRUE(pinged) << c.name << ": the window did not answer the window manager while the line ran";
        wxString said = c.said + wxString("\n");
        if (c.name == std::string("P")) {
            // The pane's last lines: the output's, the stop's message last, below a note of
            // how many lines went before them (the typed line among them).
            for (long long i = 1; i < ConsoleCtrl_cls::msnPaneLinesKept; i++) said = "x \n" + said;
            const wxString shown = text->GetValue();
            long long cut = 0;
            EXPECT_TRUE(shown.Mid(1).BeforeFirst(' ').ToLongLong(&cut) && cut > 0) << shown.Left(200);
            EXPECT_EQ(shown, DropNote(cut, false) + said) << shown.Left(200);
        } else {
            EXPECT_TRUE(text->GetValue().EndsWith(line + "\n" + said)) << text->GetValue().Right(300);
        }
        EXPECT_EQ(console->GetStrInput(), "") << c.name << ": a stop key reached the console";
        EXPECT_EQ(console->mVstrHistory.back(), line);

        // What the line made before the stop: three spheres, each added in an undo step of
        // its own, undone one by one and redone; nothing after the stop.
        ASSERT_EQ(mpScene->mLpCChild.size(), objectsBefore + 3) << c.name;
        EXPECT_EQ(mpScene->GetPCFromName(wxString(c.name) + "After"), nullptr) << c.name;
        const int steps = mpUndo->mCurrent - stepsBefore;
        for (int gone = 3; gone >= 1; gone--) {
            mpUndo->Undo();
            EXPECT_EQ(mpScene->GetPCFromName(wxString::Format("%s%d", c.name, gone)), nullptr) << gone;
            EXPECT_EQ(mpScene->mLpCChild.size(), objectsBefore + (size_t)gone - 1) << gone;
        }
        EXPECT_EQ(mpUndo->mCurrent, stepsBefore);
        for (int k = 0; k < 3; k++) mpUndo->Redo();
        for (int i = 1; i <= 3; i++) EXPECT_NE(mpScene->GetPCFromName(wxString::Format("%s%d", c.name, i)), nullptr) << i;
        EXPECT_EQ(mpUndo->mCurrent, stepsBefore + steps);
        wtest::Pump(100);
    }
    TypeLine("print(1 + 2)");
    EXPECT_TRUE(text->GetValue().EndsWith("print(1 + 2)\n3 \n")) << text->GetValue();
    wtest::SaveShot(console, "console_stopped");
}

// What is typed and clicked while a line runs waits, and is handled in its order once the line
// has ended: the lines typed run one after the other, and the click selects the object clicked
// in the outliner. The window answers the window manager meanwhile.
TEST_F(TextPanels, WhatIsTypedAndClickedWhileALineRunsIsHandledAfterItInOrder)
{
    auto* outliner = PanelOfType<Outliner_cls>(_PANEL_OUTLINER);
    ASSERT_NE(outliner, nullptr);
    OutlinerMain_cls* list = outliner->mpCOutlinerMain;
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    wxRichTextCtrl* text = console->mPRichTextCtrl;
    // The row of an object that is not the active one, at its name.
    const SceneObj_cls* active = mpScene->GetPCActive();
    int row = -1;
    for (size_t i = 0; i < list->mAstrItemName.size() && row < 0; i++)
        if (!active || list->mAstrItemName[i] != active->GetStrName()) row = (int)i;
    ASSERT_GE(row, 0);
    const wxString clicked = list->mAstrItemName[(size_t)row];
    const int lineHeight = list->GetLineHeight();
    const wxPoint at = list->ClientToScreen(
        wxPoint(62 + 24 * list->mVDepth.at((size_t)row), row * lineHeight + lineHeight / 2));

    hvtest::TempDir dir;
    const std::string running = dir.File("running"), go = dir.File("go");
    const wxString line = wxString::Format(
        "io.open('%s', 'w'):close() while not io.open('%s') do end print('ran')", running, go);
    bool pinged = false;
    RunWhileOtherHandsWork(
        mpFrame, running, [&] { PasteLine(console, line); },
        [&](OtherHands& hands, int leftMs) {
            hands.Type("print(1)\nprint('Two')\n");
            hands.Click(at);
            // Answered once the toolkit has read all that came before the ping.
            pinged = hands.PingAnswered(leftMs);
            std::fclose(std::fopen(go.c_str(), "w"));
        },
        [](OtherHands&) {});
    EXPECT_TRUE(pinged);
    const wxString expected = line + "\nran \nprint(1)\n1 \nprint('Two')\nTwo \n";
    EXPECT_TRUE(hvtest::WaitUntil([&] {
        wtest::Pump(20);
        return text->GetValue().EndsWith(expected);
    })) << text->GetValue().Right(300);
    ASSERT_NE(mpScene->GetPCActive(), nullptr);
    EXPECT_EQ(mpScene->GetPCActive()->GetStrName(), clicked);
    EXPECT_EQ(console->mVstrHistory.back(), "print('Two')");
}

// Input past what is kept while a line runs is dropped, and the console says how much: every
// key typed is either handled after the line or counted in the note.
TEST_F(TextPanels, InputPastWhatIsKeptWhileALineRunsIsCountedInANote)
{
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    wxRichTextCtrl* text = console->mPRichTextCtrl;
    const size_t keptBefore = BusyInput_cls::msnKeptMax;
    BusyInput_cls::msnKeptMax = 40;
    hvtest::TempDir dir;
    const std::string running = dir.File("running"), go = dir.File("go");
    const wxString line =
        wxString::Format("io.open('%s', 'w'):close() while not io.open('%s') do end print('ran')", running, go);
    const int typed = 50;
    RunWhileOtherHandsWork(
        mpFrame, running, [&] { PasteLine(console, line); },
        [&](OtherHands& hands, int leftMs) {
            hands.Type("print(1)\n" + std::string(typed, 'x'));
            hands.PingAnswered(leftMs);
            std::fclose(std::fopen(go.c_str(), "w"));
        },
        [](OtherHands&) {});
    BusyInput_cls::msnKeptMax = keptBefore;
    const wxString head = line + "\nran \n(";
    EXPECT_TRUE(hvtest::WaitUntil([&] {
        wtest::Pump(20);
        return text->GetValue().Contains("print(1)\n1 \n");
    })) << text->GetValue().Right(300);
    const wxString shown = text->GetValue();
    const size_t at = shown.rfind(head);
    ASSERT_NE(at, wxString::npos) << shown.Right(300);
    const wxString note = shown.Mid(at + head.length() - 1).BeforeFirst('\n');
    long long dropped = 0;
    ASSERT_TRUE(note.Mid(1).BeforeFirst(' ').ToLongLong(&dropped)) << note;
    EXPECT_EQ(note, wxString::Format("(%lld keys and clicks given while the line ran were more than could be kept, "
                                     "and were dropped)",
                                     dropped));
    const wxString input = console->GetStrInput();
    EXPECT_EQ(input, wxString(input.length(), 'x'));
    EXPECT_EQ((long long)input.length() + dropped, typed);
    EXPECT_GT(dropped, 0);
}

// A line that takes `script` out of the globals and gives them a metatable whose look-ups fail
// leaves the next lines failing with its message, and the program running.
TEST_F(TextPanels, TheGlobalsMetatableOfALineCannotTakeTheProgramDown)
{
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    wxRichTextCtrl* text = console->mPRichTextCtrl;
    PasteLine(console, "rawset(_G, 'script', nil) setmetatable(_G, {__index = function(t, k) error('no ' .. k) end, "
                       "__newindex = function() end})");
    TypeLine("print(1)");
    EXPECT_TRUE(text->GetValue().EndsWith("print(1)\nconsole:41: no script\n")) << text->GetValue().Right(300);
}

// Closing the window while a line runs stops the line; the window then closes as it does at
// any other time, asking first about the unsaved changes (Cancel here, so it stays open).
TEST_F(TextPanels, ClosingTheWindowWhileALineRunsStopsItAndThenAsksAsAnyClose)
{
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    wxRichTextCtrl* text = console->mPRichTextCtrl;
    hvtest::TempDir dir;
    const std::string running = dir.File("running");
    static int asked = 0;
    asked = 0;
    int (*const askBefore)(const wxString&) = Main_cls::msfnAskSave;
    Main_cls::msfnAskSave = [](const wxString&) {
        asked++;
        return (int)wxID_CANCEL;
    };
    const wxString line = wxString::Format("Ops.AddPrimitive('Sphere', 'Kept') io.open('%s', 'w'):close() while true do end", running);
    RunWhileOtherHandsWork(
        mpFrame, running, [&] { TypeLine(line.utf8_str()); }, [](OtherHands& hands, int) { hands.AskToClose(); },
        [](OtherHands&) {});
    wtest::Pump(300);
    Main_cls::msfnAskSave = askBefore;
    EXPECT_EQ(asked, 1) << "the close was asked about once, after the line";
    EXPECT_TRUE(mpFrame->IsShown());
    EXPECT_TRUE(text->GetValue().EndsWith(line + "\nStopped: the window is closing.\n")) << text->GetValue();
    EXPECT_NE(mpScene->GetPCFromName("Kept"), nullptr);
    TypeLine("print(Data.GetActiveObject())");
    EXPECT_TRUE(text->GetValue().EndsWith("\nKept \n")) << text->GetValue();
}

// Pings the main window one after another from a connection of its own, on a thread of its own,
// each as soon as the last was answered (and 5 ms later), and keeps the longest wait for an
// answer, as a desktop that times its windows does.
class Pinger {
public:
    explicit Pinger(wxWindow* frame) : mHands(frame)
    {
        if (!mHands.IsOpen()) return;
        mThread = std::thread([this] {
            while (!mbOver) {
                const auto sent = std::chrono::steady_clock::now();
                mnSentNs = sent.time_since_epoch().count();
                const bool answered = mHands.PingAnswered(hvtest::kHangGuardMs);
                const long long ms =
                    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent).count();
                mLongestMs = std::max(mLongestMs.load(), ms);
                if (!answered) mbMissed = true;
                mnSentNs = 0;
                mnAnswered++;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            mbDone = true;
        });
    }
    ~Pinger() { Stop(); }
    Pinger(const Pinger&) = delete;
    Pinger& operator=(const Pinger&) = delete;
    bool IsOpen() const { return mHands.IsOpen(); }
    // The longest wait so far, the wait for the ping not yet answered among them.
    long long LongestSoFarMs() const
    {
        const long long sent = mnSentNs;
        const long long now = std::chrono::steady_clock::now().time_since_epoch().count();
        return std::max(mLongestMs.load(), sent > 0 ? (now - sent) / 1000000 : 0);
    }
    // Ends the pings once one sent from now on has been answered; the main thread handles its
    // events meanwhile, also for the last ping. The longest wait, -1 when a ping was never
    // answered.
    long long Stop()
    {
        if (mThread.joinable()) {
            const long long after = mnAnswered + 1;
            hvtest::WaitUntil([&] {
                wtest::Pump(5);
                return mnAnswered > after;
            });
            mbOver = true;
            hvtest::WaitUntil([&] {
                wtest::Pump(5);
                return mbDone.load();
            });
            mThread.join();
        }
        return mbMissed ? -1 : mLongestMs.load();
    }

private:
    OtherHands mHands;
    std::thread mThread;
    std::atomic<bool> mbOver{false}, mbDone{false}, mbMissed{false};
    std::atomic<long long> mLongestMs{0}, mnAnswered{0}, mnSentNs{0};
};

// How long the window may leave a ping unanswered while a line runs, or lines typed ahead run
// one after the other: a second, where the answer normally comes within a few tens of
// milliseconds (the console looks at the toolkit's input every 20 ms while Lua runs, and after
// each 200 lines of output laid out), and where a desktop offers to end a program after about
// five. A busy machine slows the answers a few times, not fifty.
constexpr long long kAnswerWithinMs = 1000;

// A pattern that backtracks without end, typed as a person tries it out, holds no C call of the
// window's: the window answers the desktop all the while, Escape stops it, and the next line
// runs.
TEST_F(TextPanels, APatternThatBacktracksAnswersTheDesktopAndIsStoppedByEscape)
{
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    wxRichTextCtrl* text = console->mPRichTextCtrl;
    hvtest::TempDir dir;
    const std::string running = dir.File("running");
    const wxString line = wxString::Format(
        "io.open('%s', 'w'):close() print(string.rep('a',1500):find('.-.-.-b'))", running);
    long long longest = -1;
    std::unique_ptr<Pinger> pinger;
    RunWhileOtherHandsWork(
        mpFrame, running, [&] { PasteLine(console, line); },
        [&](OtherHands&, int) {
            // Two seconds of the match, pinged all the while, then Escape.
            pinger = std::make_unique<Pinger>(mpFrame);
            std::this_thread::sleep_for(std::chrono::seconds(2));
            EXPECT_LT(pinger->LongestSoFarMs(), kAnswerWithinMs) << "the window left the desktop waiting while the pattern ran";
        },
        [](OtherHands& hands) { hands.Press(XK_Escape); });
    ASSERT_TRUE(pinger && pinger->IsOpen());
    longest = pinger->Stop();
    EXPECT_GE(longest, 0) << "a ping was never answered";
    EXPECT_LT(longest, kAnswerWithinMs) << "the window left the desktop waiting while the pattern was stopped";
    EXPECT_TRUE(text->GetValue().EndsWith(line + "\nStopped by Escape.\n")) << text->GetValue().Right(300);
    TypeLine("print(('ab'):rep(3):find('(b)a'))");
    EXPECT_TRUE(text->GetValue().EndsWith("\n2 3 b \n")) << text->GetValue().Right(300);
}

// Twenty lines of 5,000 prints typed while a line runs run after it one by one, each whole with
// its output below it, and the window answers the desktop between them and while their output
// is laid out.
TEST_F(TextPanels, LinesTypedAheadRunWithTheWindowAnsweringTheDesktop)
{
    ConsoleCtrl_cls* console = OpenConsole();
    ASSERT_NE(console, nullptr);
    wxRichTextCtrl* text = console->mPRichTextCtrl;
    hvtest::TempDir dir;
    const std::string running = dir.File("running"), go = dir.File("go");
    const wxString line =
        wxString::Format("io.open('%s', 'w'):close() while not io.open('%s') do end print('ran')", running, go);
    const int lines = 20;
    std::string typed;
    for (int i = 1; i <= lines; i++) typed += "for i=1,5000 do print(i) end print('line " + std::to_string(i) + "')\n";
    std::unique_ptr<Pinger> pinger;
    RunWhileOtherHandsWork(
        mpFrame, running, [&] { PasteLine(console, line); },
        [&](OtherHands& hands, int leftMs) {
            hands.Type(typed);
            // Once the toolkit has read all of it, the typed lines wait: then they may run.
            EXPECT_TRUE(hands.PingAnswered(leftMs));
            pinger = std::make_unique<Pinger>(mpFrame);
            std::fclose(std::fopen(go.c_str(), "w"));
        },
        [](OtherHands&) {});
    ASSERT_TRUE(pinger && pinger->IsOpen());
    const wxString last = wxString::Format("\nline %d \n", lines);
    EXPECT_TRUE(hvtest::WaitUntil([&] {
        wtest::Pump(20);
        return text->GetValue().EndsWith(last);
    })) << text->GetValue().Right(300);
    const long long longest = pinger->Stop();
    EXPECT_GE(longest, 0) << "a ping was never answered";
    EXPECT_LT(longest, kAnswerWithinMs) << "the window left the desktop waiting while the lines ran";
    // Each line ran, in order; the pane shows the last one's output.
    ASSERT_EQ(console->mVstrHistory.size(), (size_t)lines + 1);
    for (int i = 1; i <= lines; i++)
        EXPECT_EQ(console->mVstrHistory[(size_t)i], wxString::Format("for i=1,5000 do print(i) end print('line %d')", i));
    EXPECT_TRUE(text->GetValue().EndsWith(Printed("", 4001, 5000) + last.Mid(1))) << text->GetValue().Right(300);
    wtest::SaveShot(console, "console_lines_typed_ahead");
}

}  // namespace
