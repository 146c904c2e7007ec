// The console panel: one line of Lua at a time, run in the panel's own full Lua state with the
// scene interface, its output collected in the panel's own stream; a history walked with
// Ctrl+Up and Ctrl+Down, completion with Ctrl+Space; and, in its other modes, the undo and
// redo lists, the window layout text and the kept log messages.
//
// The console's pane holds the lines run and their output, then the input: the text typed
// since the last output, which starts on a line of its own. Typing always goes to the input
// (a key that would change the pane elsewhere first moves the caret to its end), and Enter runs
// exactly the input, whatever the output before it ended with.
//
// A line runs on the GUI thread until it ends, or until Escape or Ctrl+C stops it: meanwhile
// the program's events wait, what is typed and clicked among them, to be handled in order once
// it has ended, and the window still answers the window manager, also while its output is laid
// out and between lines typed meanwhile. What a stopped line changed stays, as with a line
// that fails.
#pragma once
#include <wx/string.h>

#include <lua.hpp>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "CORE/clsIdRanges.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/TEXT/clsTextEntryBase.h"
#include "WIDGETCTRL/TEXT/clsTextEntryMarkup.h"

class LuaBase_cls;
class TextButton_cls;
class wxComboBox;
class wxIdleEvent;
class wxRichTextEvent;
class wxTimerEvent;

enum {
    ID_BTN_CONSOLE_LOG = ID_HEADER_MENU_BTN_FIRST + 5,
    ID_MENU_CONSOLE_LOG_CLEAR = ID_MENU_CONSOLE_LOG_FIRST,
    ID_MENU_CONSOLE_LOG_UPDATE,
};

class ConsoleCtrl_cls : public wxPanelEX, public TextEntryBase_cls, public TextEntryMarkup_cls {
public:
    enum { MODE_CONSOLE = 0, MODE_UNDO, MODE_REDO, MODE_WINDOWS, MODE_LOG, MODE_NUM };
    static constexpr size_t LOG_SHOWN_MAX = 100;

    ConsoleCtrl_cls(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~ConsoleCtrl_cls() override;

    void UpdatePanels(const wxString& tags);
    void ProcessCompletion(const wxString& text);
    void ProcessEnter();
    void ProcessOneLiner();
    // Runs the line Enter took, if one waits: a key that comes before the idle event does so
    // first, so that a line's output lands before whatever is typed next.
    void RunPendingLine();
    void CallHistory(int step);
    // A line is running in a console: the program's events wait until it ends, but for an
    // event loop the line itself runs (a message box), in which a close must wait too.
    static bool IsLineRunning() { return msnLinesRunning > 0; }
    // The running line stops at its next instruction, as on Escape.
    static void AskStopRunningLine();
    // What the console says after a line it stopped (a BusyInput_cls::Stop).
    static wxString GetStrStopped(int stop);
    // Where the input starts in the pane, and the input itself.
    long GetInputStart() const;
    wxString GetStrInput() const;
    // The chunk a typed line runs in: the helper constructors, then the line as the body of
    // the global function `script`.
    static wxString GetStrChunk(const wxString& line);

    void OnKey(wxKeyEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnContentInserted(wxRichTextEvent& event);
    void OnContentDeleted(wxRichTextEvent& event);
    void OnPopMenu(wxCommandEvent& event);
    void OnComboBox(wxCommandEvent& event);
    void OnMenuLog(wxCommandEvent& event);
    void OnMenuLogClear(wxCommandEvent& event);
    void OnMenuLogUpdate(wxCommandEvent& event);

    wxComboBox* mPComboBox = nullptr;
    TextButton_cls* mPLogButton = nullptr;
    LuaBase_cls* mPLuaBase = nullptr;  // owned
    wxString mStrModeLabel[MODE_NUM];
    int mConsoleMode = MODE_CONSOLE;
    wxString mStrCommand;
    std::vector<wxString> mVstrHistory;
    int mHistoryIndex = 0;
    // The pane position where the input starts; what lies before it is left as it is.
    long mInputStart = 0;
    // Enter took the input (which may be empty): the next input starts after its line break.
    bool mbLineTaken = false;
    // The console's pane keeps the last lines of what it has shown, and no more characters than
    // these: older text is dropped from its top, where a note says how much went. The control
    // lays a text out again whole when the pane's width changes (about 0.1 ms a line), and draws
    // every wrapped row of a line that shows in part (about 1 ms for 1,000 characters), so a
    // longer pane would hold the window longer; and a line that prints until it is stopped
    // would fill the memory.
    static constexpr long msnPaneLinesKept = 5000;
    static constexpr long msnPaneCharsKept = 200000;
    // What a line writes, as its bytes arrive: what the pane could show of it (its last lines,
    // and in UTF-8 at most four bytes a character), the whole lines before that only counted.
    struct LineOutput {
        static constexpr long long msnLines = msnPaneLinesKept;
        static constexpr size_t msnBytes = 4 * (size_t)msnPaneCharsKept;
        std::string mBytes;
        long long mnLineEnds = 0;  // in mBytes
        long long mnLinesCut = 0;  // whole lines before mBytes
        bool mbCutInLine = false;  // mBytes starts with the tail of a line
        void Append(const char* bytes, size_t size);
        // Cuts what is not shown.
        void Trim();
        void Clear();
    };
    // What is dropped from the head of a text to keep its last `lines` lines (a line ends with
    // its line break; an unended tail is a line too) and its last `chars` characters, which may
    // start inside a line.
    struct HeadCut {
        size_t mnChars = 0;     // characters dropped
        long long mnLines = 0;  // whole lines among them
        bool mbInLine = false;  // the kept text starts inside a line
    };
    static HeadCut GetHeadCut(const wxString& text, long lines, long chars);
    static long CountLines(const wxString& text);
    // The note at the top of a pane that dropped text, or the empty text when none was.
    static wxString GetStrDropNote(long long linesDropped, bool startDropped);

    // The pane's stream: the state's standard output (print, io.write, io.stdout) writes here,
    // never to the process's standard output, which worker threads share. Its bytes gather in
    // mOutput until the line has run.
    FILE* mpPaneFile = nullptr;
    LineOutput mOutput;
    // What the pane has dropped since it was last emptied: whole lines, and whether its first
    // line has lost its start.
    long long mnLinesDropped = 0;
    bool mbStartDropped = false;
    // The pane's width its text was last wrapped at.
    int mTextWidth = -1;
    bool mbLineRunning = false;

private:
    static int msnLinesRunning;
    static bool msbStopAsked;

    bool OpenState();
    static int l_console_print(lua_State* L);
    void WriteError(lua_State* L);
    // The bytes the line wrote, as text, and what was cut from its head; bytes that are no
    // UTF-8 show as octal escapes.
    wxString TakeOutput(long long* linesCut, bool* cutInLine);
    // The line's output appended to the pane, which first drops its oldest text beyond what it
    // keeps and shows the note at its top; `between` is called between pieces of a long output.
    void AppendOutput(const std::function<void()>& between);
    static constexpr long msnLinesPerPiece = 200;
    // Where the pane's text starts after its note (0 when it shows none).
    long GetNoteEnd() const;
    // The pane is empty again: nothing has been dropped from it.
    void ForgetDropped();
    void ShowText(const wxString& text);
    // A key about to change the pane outside the input: the selection is dropped and the caret
    // goes to the end of the input. Only the console mode has an input.
    void KeepCaretInInput();
    void ReplaceInput(const wxString& text);
    // After a line has run: the next input starts on a new line at the end of the pane, and
    // the control's own undo holds no earlier step, so that it cannot take output back.
    void StartInput();

    wxDECLARE_EVENT_TABLE();
};
