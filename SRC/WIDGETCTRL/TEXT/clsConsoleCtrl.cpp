#include "WIDGETCTRL/TEXT/clsConsoleCtrl.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>

#include <wx/cmdproc.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "CORE/clsFlagScope.h"
#include "CORE/clsLuaBase.h"
#include "CORE/clsLuaReach.h"
#include "CORE/clsLuaStop.h"
#include "CORE/clsMisc.h"
#include "CORE/clsNoticeBatch.h"
#include "PREFERENCE/clsShortcut.h"
#include "SCRIPT/clsLuaInterpreter.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clsBusyInput.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"
#include "WIDGETCTRL/EX/clsRenamer.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "WIDGETCTRL/EX/clsVCenter.h"
#include "WIDGETCTRL/EX/clswxLogGuiEX.h"
#include "WIDGETCTRL/PANEL/clsViewHooks.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"

namespace {

// What the pane's stream writes gathers in the line's output given as its cookie.
ssize_t PaneWrite(void* cookie, const char* bytes, size_t size)
{
    static_cast<ConsoleCtrl_cls::LineOutput*>(cookie)->Append(bytes, size);
    return (ssize_t)size;
}

// The pane's file handle cannot be closed from Lua, as the standard files cannot.
int PaneNoClose(lua_State* L)
{
    luaL_Stream* stream = static_cast<luaL_Stream*>(luaL_checkudata(L, 1, LUA_FILEHANDLE));
    stream->closef = &PaneNoClose;
    lua_pushnil(L);
    lua_pushliteral(L, "cannot close standard file");
    return 2;
}

// Calls the line's function, looked up inside the protected call: the globals may have a
// metatable of the script's.
int CallScript(lua_State* L)
{
    lua_getglobal(L, "script");
    lua_call(L, 0, 0);
    return 0;
}

}  // namespace

wxBEGIN_EVENT_TABLE(ConsoleCtrl_cls, wxPanelEX)
    EVT_BUTTON(ID_BTN_CONSOLE_LOG, ConsoleCtrl_cls::OnMenuLog)
    EVT_MENU(ID_MENU_CONSOLE_LOG_CLEAR, ConsoleCtrl_cls::OnMenuLogClear)
    EVT_MENU(ID_MENU_CONSOLE_LOG_UPDATE, ConsoleCtrl_cls::OnMenuLogUpdate)
    EVT_MENU_RANGE(ID_MENU_COMPLETION_NEXT, ID_MENU_COMPLETION_LAST, ConsoleCtrl_cls::OnPopMenu)
    EVT_TIMER(wxID_ANY, ConsoleCtrl_cls::OnTimer)
    EVT_IDLE(ConsoleCtrl_cls::OnIdle)
wxEND_EVENT_TABLE()

ConsoleCtrl_cls::ConsoleCtrl_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(parent, id, pos, size, style), TextEntryBase_cls(this), TextEntryMarkup_cls()
{
    SetPanelType(_PANEL_CONSOLE, _PANEL_UNDEFINED);
    mbTextInput = true;  // the panel's keys never reach the main window's shortcuts

    mMarkupTimer.SetOwner(this, wxID_ANY);
    SetPMarkupRichTextCtrl(mPRichTextCtrl);
    mPRichTextCtrl->Bind(wxEVT_KEY_DOWN, &ConsoleCtrl_cls::OnKey, this);
    mPRichTextCtrl->Bind(wxEVT_CHAR, &ConsoleCtrl_cls::OnChar, this);
    mPRichTextCtrl->Bind(wxEVT_CHAR_HOOK, &ConsoleCtrl_cls::OnCharHook, this);
    mPRichTextCtrl->Bind(wxEVT_RICHTEXT_CONTENT_INSERTED, &ConsoleCtrl_cls::OnContentInserted, this);
    mPRichTextCtrl->Bind(wxEVT_RICHTEXT_CONTENT_DELETED, &ConsoleCtrl_cls::OnContentDeleted, this);
    mPRichTextCtrl->Bind(wxEVT_RICHTEXT_BUFFER_RESET, [this](wxRichTextEvent& event) {
        mInputStart = 0;
        ForgetDropped();
        event.Skip();
    });
    // Long output is wrapped again once, at the next paint, and only when the pane's width
    // changed: the control otherwise laid all of it out at each of the several size events of
    // one resize, seconds for 20,000 lines at every step of a divider or of the window.
    mPRichTextCtrl->SetDelayedLayoutThreshold(LONG_MAX);
    mPRichTextCtrl->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        if (event.GetSize().x == mTextWidth) return;
        mTextWidth = event.GetSize().x;
        event.Skip();
    });

    mPRichTextCtrl->SetBackgroundColour(wxColour(0, 0, 0, 255));
    mPRichTextCtrl->SetForegroundColour(*wxWHITE);
    SetForegroundColour(*wxWHITE);
    // Every attribute but the list ones: a paragraph that has them counts as a list item to
    // the control, which then numbers the whole list again, every line of the pane, at each
    // Enter (seconds in a long pane).
    mDefaultAttr.SetFlags(0x1fffffff & ~(wxTEXT_ATTR_LIST_STYLE_NAME | wxTEXT_ATTR_BULLET));
    mDefaultAttr.SetTextColour(wxColour(255, 255, 255));
    mDefaultAttr.SetBackgroundColour(wxNullColour);
    mDefaultAttr.SetFlags(mDefaultAttr.GetFlags() & ~wxTEXT_ATTR_BACKGROUND_COLOUR);
    SetToDefaultAttr();
    mPRichTextCtrl->SetDefaultStyleToCursorStyle();
    mPRichTextCtrl->SetBasicStyle(mDefaultAttr);

    mpCPanelBar = new PanelBar_cls(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    mpCPanelBar->SetPanelType(_PANEL_CHILDPANEL, _PANEL_CONSOLE);
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* bar = new wxBoxSizer(wxHORIZONTAL);

    mStrModeLabel[MODE_CONSOLE] = wxGetTranslation("Lua Console");
    mStrModeLabel[MODE_UNDO] = wxGetTranslation("Undo");
    mStrModeLabel[MODE_REDO] = wxGetTranslation("Redo");
    mStrModeLabel[MODE_WINDOWS] = wxGetTranslation("Windows");
    mStrModeLabel[MODE_LOG] = "wxLog";
    wxArrayString labels;
    for (const wxString& l : mStrModeLabel) labels.Add(l);
    // wide enough for the longest mode beside the drop-down arrow
    int widest = 0;
    for (const wxString& l : mStrModeLabel) widest = std::max(widest, mpCPanelBar->GetTextExtent(l).GetWidth());
    mPComboBox = new wxComboBox(mpCPanelBar, wxID_ANY, mStrModeLabel[MODE_CONSOLE], wxDefaultPosition,
                                wxSize(std::max(120, widest + 60), -1), labels, wxCB_READONLY | wxCB_DROPDOWN);
    Bind(wxEVT_COMBOBOX, &ConsoleCtrl_cls::OnComboBox, this, mPComboBox->GetId());

    ConstructTypeSelector(bar);
    StringProvider_cls* strings = ClassProvider_cls::GetPCStringProvider();
    mPLogButton = new TextButton_cls(mpCPanelBar, ID_BTN_CONSOLE_LOG, strings ? strings->GetStrMenu("Log") : wxString("Log"));
    mPLogButton->SetEventTarget(this);
    bar->Add(mPComboBox, 0, wxEXPAND);
    bar->Add(new VCenter_cls(mPLogButton), 0, wxEXPAND);
    bar->AddStretchSpacer(1);
    mpCPanelBar->ConstructBarItemHideShow(bar);
    mpCPanelBar->ConstructBarItemDefault(bar);
    mpCPanelBar->SetSizer(bar);
    // A header wider than a narrow column cuts off its last buttons, never the text: the
    // panel's width would otherwise follow the header's and hide the ends of the lines.
    mpCPanelBar->SetMinSize(wxSize(1, -1));

    main->Add(mpCPanelBar, 0, wxEXPAND);
    main->Add(mPRichTextCtrl, 1, wxEXPAND);
    SetSizer(main);

    mPLuaBase = new LuaBase_cls(LuaBase_cls::LIBS_FULL);
    cookie_io_functions_t pane = {nullptr, &PaneWrite, nullptr, nullptr};
    mpPaneFile = fopencookie(&mOutput, "w", pane);
}

ConsoleCtrl_cls::~ConsoleCtrl_cls()
{
    mMarkupTimer.Stop();
    if (lua_State* L = mPLuaBase->mpLuaState) {
        // The state's finalizers run one last time; one that has not ended after a second is
        // stopped.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        LuaStop_cls watch(L, [until] { return std::chrono::steady_clock::now() >= until; });
        watch.Close([this] { mPLuaBase->CloseLuaBase(); });
    }
    delete mPLuaBase;
    if (mpPaneFile) std::fclose(mpPaneFile);
}

// ---------------------------------------------------------------------------------------------
// Refresh and modes

void ConsoleCtrl_cls::ShowText(const wxString& text)
{
    mPRichTextCtrl->SetValue(text);
    SetToDefaultAttr();
    mInputStart = mPRichTextCtrl->GetLastPosition();
}

void ConsoleCtrl_cls::UpdatePanels(const wxString& tags)
{
    if (tags != "CONSOLE" && tags != "ALL") return;
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    switch (mConsoleMode) {
    case MODE_UNDO: ShowText(undo ? undo->GetStrUndoAll(20) : wxString()); break;
    case MODE_REDO: ShowText(undo ? undo->GetStrRedoAll(20) : wxString()); break;
    case MODE_WINDOWS: {
        const ViewHooks_cls* hooks = ViewHooks_cls::Get();
        ShowText(hooks && hooks->mpGetStrWindows ? hooks->mpGetStrWindows() : wxString());
        break;
    }
    case MODE_LOG: {
        mPRichTextCtrl->Clear();
        wxString text;
        if (wxLogGuiEX* log = ClassProvider_cls::GetPCwxLogGuiEX()) {
            log->Flush();
            const wxArrayString messages = log->GetLog();
            for (size_t i = 0; i < messages.size() && i < LOG_SHOWN_MAX; i++) text << messages[i];
            if (messages.size() >= LOG_SHOWN_MAX) text << "Over 100: To show more info, clear log";
        }
        mPRichTextCtrl->AppendText(text);
        SetToDefaultAttr();
        break;
    }
    default: break;
    }
}

void ConsoleCtrl_cls::OnComboBox(wxCommandEvent& event)
{
    (void)event;
    const wxString value = mPComboBox->GetValue();
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    if (value == mStrModeLabel[MODE_UNDO]) {
        mConsoleMode = MODE_UNDO;
        ShowText(undo ? undo->GetStrUndoAll(999999) : wxString());
    } else if (value == mStrModeLabel[MODE_REDO]) {
        mConsoleMode = MODE_REDO;
        ShowText(undo ? undo->GetStrRedoAll(999999) : wxString());
    } else if (value == mStrModeLabel[MODE_CONSOLE]) {
        mConsoleMode = MODE_CONSOLE;
        ShowText(wxString());
    } else if (value == mStrModeLabel[MODE_WINDOWS]) {
        mConsoleMode = MODE_WINDOWS;
        UpdatePanels("CONSOLE");
    } else if (value == mStrModeLabel[MODE_LOG]) {
        mConsoleMode = MODE_LOG;
        ShowText(wxString());
        UpdatePanels("ALL");
    }
}

void ConsoleCtrl_cls::OnMenuLog(wxCommandEvent& event)
{
    (void)event;
    wxMenu menu;
    menu.Append(ID_MENU_CONSOLE_LOG_CLEAR, wxGetTranslation("Clear Log"));
    menu.Append(ID_MENU_CONSOLE_LOG_UPDATE, wxGetTranslation("Update Log"));
    mPLogButton->PopMenu(this, &menu);
}

void ConsoleCtrl_cls::OnMenuLogClear(wxCommandEvent& event)
{
    (void)event;
    if (wxLogGuiEX* log = ClassProvider_cls::GetPCwxLogGuiEX()) log->ClearBuffer();
    mPRichTextCtrl->Clear();
    mInputStart = 0;
}

void ConsoleCtrl_cls::OnMenuLogUpdate(wxCommandEvent& event)
{
    (void)event;
    UpdatePanels("ALL");
}

// ---------------------------------------------------------------------------------------------
// Keys

void ConsoleCtrl_cls::OnKey(wxKeyEvent& event)
{
    RunPendingLine();
    const int code = event.GetKeyCode();
    if (event.GetModifiers() == wxMOD_CONTROL) {
        if (code == WXK_UP) {
            CallHistory(-1);
            return;
        }
        if (code == WXK_DOWN) {
            CallHistory(1);
            return;
        }
        if (code == WXK_SPACE) {
            if (mConsoleMode == MODE_CONSOLE) {
                KeepCaretInInput();
                ProcessCompletionLua(wxString());
            }
            return;
        }
    }
    if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) {
        ProcessEnter();
    } else if (code == WXK_BACK || code == WXK_DELETE || code == WXK_NUMPAD_DELETE ||
               (event.ControlDown() && (code == 'V' || code == 'X')) || (event.ShiftDown() && code == WXK_INSERT)) {
        KeepCaretInInput();
        // The line break before the input belongs to the output above it.
        if (code == WXK_BACK && mConsoleMode == MODE_CONSOLE && !mPRichTextCtrl->HasSelection() &&
            mPRichTextCtrl->GetInsertionPoint() <= GetInputStart())
            return;
    }
    event.Skip();
}

void ConsoleCtrl_cls::OnCharHook(wxKeyEvent& event)
{
    // Keys typed while a line ran come here one after the other once it has ended, each taking
    // a few milliseconds in a full pane: the window answers the desktop meanwhile.
    BusyInput_cls::AnswerDesktopWhenDue();
    RunPendingLine();
    ProcMarkupCharHook();
    if (ShortcutGUI_cls::GetShortcutEnum(ClassProvider_cls::GetPCTextShortcut(), event, GetName()) == ID_TEXT_KILL_LINE)
        KeepCaretInInput();
    ProcShortcutKey(event, GetName());
}

void ConsoleCtrl_cls::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == WXK_TAB || (event.GetUnicodeKey() != WXK_NONE && code >= WXK_SPACE && code != WXK_DELETE))
        KeepCaretInInput();
    ProcMarkupChar(event);
    event.Skip();
}

void ConsoleCtrl_cls::OnContentInserted(wxRichTextEvent& event)
{
    const wxRichTextRange range = event.GetRange();
    if (range.GetStart() < mInputStart) mInputStart += range.GetLength();
    event.Skip();
}

void ConsoleCtrl_cls::OnContentDeleted(wxRichTextEvent& event)
{
    const wxRichTextRange range = event.GetRange();
    const long from = range.GetStart(), to = range.GetEnd() + 1;
    if (to <= mInputStart)
        mInputStart -= to - from;
    else if (from < mInputStart)
        mInputStart = from;
    event.Skip();
}

void ConsoleCtrl_cls::OnTimer(wxTimerEvent& event)
{
    (void)event;
    ProcMarkupTimer();
}

void ConsoleCtrl_cls::OnIdle(wxIdleEvent& event)
{
    RunPendingLine();
    ProcMarkupIdle();
    event.Skip();
}

void ConsoleCtrl_cls::OnPopMenu(wxCommandEvent& event)
{
    const wxString value = mPopup.GetStr(event.GetId());
    if (!value.empty()) ProcessCompletion(value);
}

void ConsoleCtrl_cls::ProcessCompletion(const wxString& text)
{
    if (mConsoleMode == MODE_CONSOLE) ProcessCompletionLua(text);
}

// ---------------------------------------------------------------------------------------------
// Lines and history

long ConsoleCtrl_cls::GetInputStart() const
{
    return std::max(0L, std::min(mInputStart, mPRichTextCtrl->GetLastPosition()));
}

wxString ConsoleCtrl_cls::GetStrInput() const
{
    return mPRichTextCtrl->GetRange(GetInputStart(), mPRichTextCtrl->GetLastPosition());
}

void ConsoleCtrl_cls::KeepCaretInInput()
{
    if (mConsoleMode != MODE_CONSOLE) return;
    const long start = GetInputStart();
    if (mPRichTextCtrl->HasSelection()) {
        long from = 0, to = 0;
        mPRichTextCtrl->GetSelection(&from, &to);
        if (std::min(from, to) >= start) return;  // selected input is replaced as usual
        mPRichTextCtrl->SelectNone();
    } else if (mPRichTextCtrl->GetInsertionPoint() >= start) {
        return;
    }
    mPRichTextCtrl->SetInsertionPoint(mPRichTextCtrl->GetLastPosition());
}

void ConsoleCtrl_cls::ReplaceInput(const wxString& text)
{
    const long start = GetInputStart();
    const long last = mPRichTextCtrl->GetLastPosition();
    mPRichTextCtrl->SelectNone();
    if (last > start) mPRichTextCtrl->Remove(start, last);
    mPRichTextCtrl->SetInsertionPoint(start);
    if (!text.empty()) mPRichTextCtrl->WriteText(text);
    mPRichTextCtrl->SetInsertionPoint(mPRichTextCtrl->GetLastPosition());
}

void ConsoleCtrl_cls::StartInput()
{
    long last = mPRichTextCtrl->GetLastPosition();
    if (last > 0 && mPRichTextCtrl->GetRange(last - 1, last) != "\n") {
        mPRichTextCtrl->AppendText("\n");
        last = mPRichTextCtrl->GetLastPosition();
    }
    mInputStart = last;
    if (wxCommandProcessor* undo = mPRichTextCtrl->GetCommandProcessor()) undo->ClearCommands();
    mPRichTextCtrl->SetInsertionPoint(last);
    mPRichTextCtrl->ShowPosition(last);
}

void ConsoleCtrl_cls::ProcessEnter()
{
    // The running line's text is its history entry once it ends.
    if (mConsoleMode != MODE_CONSOLE || mbLineRunning) return;
    const long start = GetInputStart();
    mPRichTextCtrl->SelectNone();
    const long caret = mPRichTextCtrl->GetInsertionPoint();
    if (caret < start) {
        // An earlier line runs again: it becomes the input, so that it and its output follow
        // at the end and the lines above stay as they are.
        long x = 0, y = 0;
        mPRichTextCtrl->PositionToXY(caret, &x, &y);
        const long head = mPRichTextCtrl->XYToPosition(0, y);
        const long end = std::min(head + (long)mPRichTextCtrl->GetLineLength(y), start);
        ReplaceInput(mPRichTextCtrl->GetRange(head, end));
    }
    mStrCommand = GetStrInput();
    mbLineTaken = true;
    mPRichTextCtrl->SetInsertionPoint(mPRichTextCtrl->GetLastPosition());
}

void ConsoleCtrl_cls::CallHistory(int step)
{
    mHistoryIndex += step;
    if (mHistoryIndex < 0) mHistoryIndex = 0;
    wxString text;
    if (mHistoryIndex >= (int)mVstrHistory.size()) {
        mHistoryIndex = (int)mVstrHistory.size();
    } else {
        text = mVstrHistory[(size_t)mHistoryIndex];
    }
    if (mConsoleMode == MODE_CONSOLE) {
        ReplaceInput(text);
        return;
    }
    ReplaceLine(wxString());
    if (text.empty()) return;
    mPRichTextCtrl->WriteText(text);
    long x = 0, y = 0;
    const int length = GetInsertionPointXY(&x, &y);
    mPRichTextCtrl->SetInsertionPoint(mPRichTextCtrl->XYToPosition(length, y));
}

wxString ConsoleCtrl_cls::GetStrChunk(const wxString& line)
{
    static const char* const kHead[] = {
        "function Data.ParamGroup(obj, param)",
        "return { ",
        "obj = obj,",
        "param = param,",
        "GetName = function() return Data.GetName(param) end,",
        "GetDimension = function() return ParamGroup.GetDimension(obj, param) end,",
        "GetValueAt = function(nt) return ParamGroup.GetValueAt(obj, param, nt) end,",
        "SetValueAt = function(nt, ...) return ParamGroup.SetValueAt(obj, param, nt, ...) end,",
        "GetLink = function() return ParamGroup.GetLink(obj, param) end,",
        "SetLink = function(link) return ParamGroup.SetLink(obj, param, link) end,",
        "GetShy = function() return ParamGroup.GetShy(obj, param) end,",
        "SetShy = function(shy) return ParamGroup.SetShy(obj, param, shy) end,",
        "GetUseExpression = function() return ParamGroup.GetUseExpression(obj, param) end,",
        "SetUseExpression = function(use) return ParamGroup.SetUseExpression(obj, param, use) end,",
        "GetExpression = function() return ParamGroup.GetExpression(obj, param) end,",
        "SetExpression = function(expr) return ParamGroup.SetExpression(obj, param, expr) end,",
        "GetTimeDependency = function() return ParamGroup.GetTimeDependency(obj, param) end,",
        "SetTimeDependency = function(...) return ParamGroup.SetTimeDependency(obj, param, ...) end,",
        "}",
        "end",
        "function Data.Object(obj)",
        "return {",
        "obj = obj,",
        "GetShy = function() return Object.GetShy(obj) end,",
        "SetShy = function(shy) return Object.SetShy(obj, shy) end,",
        "GetVisibility = function() return Object.GetVisibility(obj) end,",
        "SetVisibility = function(visible) return Object.SetVisibility(obj, visible) end,",
        "GetValidity = function() return Object.GetValid(obj) end,",
        "SetValidity = function(valid) return Object.SetValid(obj, valid) end,",
        "GetConfList = function() return Object.GetConfList(obj) end, ",
        "GetConfItem = function(tag) return Object.GetConfItem(obj, tag) end,",
        "GetAttribList = function() return Object.GetAttribList(obj) end,",
        "GetAttrib = function (attrib) return {",
        "attrib = attrib,",
        "GetConfList = function() return Object.GetAttribConfList(obj, attrib) end,",
        "GetConfItem = function(conf) return Object.GetAttribConfItem(obj, attrib, conf) end,",
        "} end,",
        "}",
        "end",
        "function script()",
    };
    wxString chunk;
    for (const char* l : kHead) chunk << l << "\n";
    chunk << line << "\n" << "end" << "\n";
    return chunk;
}

int ConsoleCtrl_cls::l_console_print(lua_State* L)
{
    return LuaBase_cls::PrintTo(L, static_cast<FILE*>(lua_touserdata(L, lua_upvalueindex(1))));
}

bool ConsoleCtrl_cls::OpenState()
{
    if (mPLuaBase->mpLuaState) return true;
    LuaInterpreter_cls* lua = ClassProvider_cls::GetPCLuaInterpreter();
    if (!lua || !mpPaneFile) return false;
    wxArrayString names;
    for (const char* n : {"Ops", "Ops.ActiveObj", "Ops.SelectedObject", "Data", "ParamGroup", "Object"}) names.Add(n);
    luaL_Reg* tables[] = {lua->mVRegOps.data(),  lua->mVRegActiveObj.data(),   lua->mVRegSelectedObject.data(),
                          lua->mVRegData.data(), lua->mVRegParamGroup.data(), lua->mVRegObject.data()};
    mPLuaBase->OpenLuaBase("", 6, names, tables);
    lua_State* L = mPLuaBase->mpLuaState;
    if (!L) return false;
    lua_settop(L, 0);
    lua_pushlightuserdata(L, mpPaneFile);
    lua_pushcclosure(L, &ConsoleCtrl_cls::l_console_print, 1);
    lua_setglobal(L, "print");
    // The pane becomes the state's standard output: io.stdout, and the default output of
    // io.write, which returns it as Lua's io.write returns its file.
    lua_getglobal(L, "io");
    if (lua_istable(L, -1)) {
        luaL_Stream* stream = static_cast<luaL_Stream*>(lua_newuserdata(L, sizeof(luaL_Stream)));
        stream->closef = nullptr;  // closed until it is complete
        luaL_setmetatable(L, LUA_FILEHANDLE);
        stream->f = mpPaneFile;
        stream->closef = &PaneNoClose;
        lua_pushvalue(L, -1);
        lua_setfield(L, -3, "stdout");
        lua_getfield(L, -2, "output");
        lua_insert(L, -2);
        if (lua_pcall(L, 1, 0, 0) != LUA_OK) lua_pop(L, 1);
    }
    lua_settop(L, 0);
    LuaStop_cls::OpenStoppable(L);
    return true;
}

void ConsoleCtrl_cls::WriteError(lua_State* L)
{
    // A message that is neither a string nor a number shows as an empty line.
    const int type = lua_type(L, -1);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        std::fwrite(s, 1, len, mpPaneFile);
    }
    std::fputc('\n', mpPaneFile);
    lua_settop(L, 0);
}

void ConsoleCtrl_cls::LineOutput::Append(const char* bytes, size_t size)
{
    if (size > msnBytes) {
        // Of a write longer than what is kept only its last bytes can show: the rest is counted,
        // not copied (a print of a gigabyte would take seconds to copy).
        size_t skip = size - msnBytes;
        for (int k = 0; k < 3 && ((unsigned char)bytes[skip] & 0xC0) == 0x80; k++) skip++;
        mnLinesCut += mnLineEnds + std::count(bytes, bytes + skip, '\n');
        mbCutInLine = bytes[skip - 1] != '\n';
        mBytes.assign(bytes + skip, size - skip);
        mnLineEnds = std::count(mBytes.begin(), mBytes.end(), '\n');
        Trim();
        return;
    }
    mBytes.append(bytes, size);
    mnLineEnds += std::count(bytes, bytes + size, '\n');
    // Cut back to what is kept once twice as much has come: each byte is moved a bounded
    // number of times however long the line prints.
    if (mnLineEnds > 2 * msnLines || mBytes.size() > 2 * msnBytes) Trim();
}

void ConsoleCtrl_cls::LineOutput::Trim()
{
    size_t cut = 0;
    long long ends = 0;  // line ends before the cut
    while (mnLineEnds - ends > msnLines) {
        cut = mBytes.find('\n', cut) + 1;
        ends++;
    }
    if (mBytes.size() - cut > msnBytes) {
        // The last bytes, from the first character that starts among them (bytes that are no
        // UTF-8 are kept whole).
        size_t to = mBytes.size() - msnBytes;
        for (int k = 0; k < 3 && ((unsigned char)mBytes[to] & 0xC0) == 0x80; k++) to++;
        ends += std::count(mBytes.begin() + (long)cut, mBytes.begin() + (long)to, '\n');
        cut = to;
    }
    if (cut == 0) return;
    mbCutInLine = mBytes[cut - 1] != '\n';
    mnLinesCut += ends;
    mnLineEnds -= ends;
    mBytes.erase(0, cut);
}

void ConsoleCtrl_cls::LineOutput::Clear()
{
    mBytes.clear();
    mnLineEnds = 0;
    mnLinesCut = 0;
    mbCutInLine = false;
}

long ConsoleCtrl_cls::CountLines(const wxString& text)
{
    const long ends = (long)std::count(text.begin(), text.end(), '\n');
    return ends + (!text.empty() && text.Last() != '\n' ? 1 : 0);
}

ConsoleCtrl_cls::HeadCut ConsoleCtrl_cls::GetHeadCut(const wxString& text, long lines, long chars)
{
    HeadCut cut;
    const size_t size = text.length();
    size_t from = 0;
    long over = CountLines(text) - std::max(lines, 0L);
    for (; over > 0; over--) {
        const size_t end = text.find('\n', from);
        if (end == wxString::npos) {
            from = size;  // no line kept: the unended tail goes too
            break;
        }
        from = end + 1;
        cut.mnLines++;
    }
    if ((long)(size - from) > std::max(chars, 0L)) {
        const size_t to = size - (size_t)std::max(chars, 0L);
        cut.mnLines += (long long)std::count(text.begin() + (long)from, text.begin() + (long)to, '\n');
        from = to;
    }
    cut.mnChars = from;
    cut.mbInLine = from > 0 && text[from - 1] != '\n';
    return cut;
}

wxString ConsoleCtrl_cls::GetStrDropNote(long long linesDropped, bool startDropped)
{
    wxString what;
    if (linesDropped > 0 && startDropped)
        what = wxString::Format(wxGetTranslation("%lld earlier lines and the start of the next were dropped"),
                                linesDropped);
    else if (linesDropped > 0)
        what = wxString::Format(wxGetTranslation("%lld earlier lines were dropped"), linesDropped);
    else if (startDropped)
        what = wxGetTranslation("the start of the next line was dropped");
    else
        return wxString();
    return "(" + what +
           wxString::Format(wxGetTranslation(": the console keeps the last %ld lines and %ld characters of its text)"),
                            msnPaneLinesKept, msnPaneCharsKept);
}

wxString ConsoleCtrl_cls::TakeOutput(long long* linesCut, bool* cutInLine)
{
    if (mpPaneFile) std::fflush(mpPaneFile);
    mOutput.Trim();
    const std::string& bytes = mOutput.mBytes;
    wxString text = Misc_cls::FromUTF8Text(bytes.data(), bytes.size());
    if (text.empty() && !bytes.empty())
        text = wxString(bytes.data(), wxMBConvUTF8(wxMBConvUTF8::MAP_INVALID_UTF8_TO_OCTAL), bytes.size());
    *linesCut = mOutput.mnLinesCut;
    *cutInLine = mOutput.mbCutInLine;
    mOutput.Clear();
    return text;
}

long ConsoleCtrl_cls::GetNoteEnd() const
{
    const wxString note = GetStrDropNote(mnLinesDropped, mbStartDropped);
    if (note.empty() || mPRichTextCtrl->GetNumberOfLines() < 2 || mPRichTextCtrl->GetLineText(0) != note) return 0;
    return (long)note.length() + 1;
}

void ConsoleCtrl_cls::ForgetDropped()
{
    mnLinesDropped = 0;
    mbStartDropped = false;
}

void ConsoleCtrl_cls::AppendOutput(const std::function<void()>& between)
{
    long long linesCut = 0;
    bool cutInLine = false;
    wxString text = TakeOutput(&linesCut, &cutInLine);
    // The output alone within what the pane keeps.
    const HeadCut own = GetHeadCut(text, msnPaneLinesKept, msnPaneCharsKept);
    if (own.mnChars > 0) {
        text.erase(0, own.mnChars);
        linesCut += own.mnLines;
        cutInLine = own.mbInLine;
    }
    // Then the pane's oldest text, so that with the output it stays within the bound: whole
    // lines beyond the last lines kept, then characters beyond the last ones kept. The output
    // goes into the pane's last line, after the line break of the line that ran.
    wxRichTextCtrl* pane = mPRichTextCtrl;
    const long noteEnd = GetNoteEnd();
    const wxString shown = noteEnd > 0 ? GetStrDropNote(mnLinesDropped, mbStartDropped) : wxString();
    const long noteLines = noteEnd > 0 ? 1 : 0;
    const long above = std::max(0L, (long)pane->GetNumberOfLines() - noteLines - 1);
    const long last = pane->GetLastPosition();
    const long drop = std::min(above, std::max(0L, above + CountLines(text) - msnPaneLinesKept));
    long cutAt = drop > 0 ? pane->XYToPosition(0, noteLines + drop) : noteEnd;
    cutAt = std::max(cutAt, last - (msnPaneCharsKept - (long)text.length()));
    if (own.mnChars > 0 || linesCut > 0) cutAt = last;  // the output alone fills the pane
    if (cutAt > noteEnd) {
        long x = 0, y = noteLines;
        if (cutAt < last) pane->PositionToXY(cutAt, &x, &y);
        else pane->PositionToXY(last, &x, &y);
        pane->Remove(noteEnd, cutAt);
        // Lines whose line break went, and whether the first line kept lost its start: a line
        // of the pane, or else the output's first.
        mnLinesDropped += std::max(0L, y - noteLines);
        mbStartDropped = cutAt < last ? x > 0 : cutInLine || x > 0;
    }
    mnLinesDropped += linesCut;
    const wxString note = GetStrDropNote(mnLinesDropped, mbStartDropped);
    if (!note.empty() && note != shown) {
        if (noteEnd > 0) {
            pane->Replace(0, noteEnd - 1, note);
        } else {
            pane->SetInsertionPoint(0);
            pane->WriteText(note + "\n");
        }
    }
    // The control lays out what it is given before it returns, about 0.1 ms a line: long output
    // goes in in pieces of whole lines, the caller's `between` after each.
    for (size_t from = 0; from < text.length();) {
        size_t to = from;
        for (long n = 0; n < msnLinesPerPiece && to < text.length(); n++) {
            to = text.find('\n', to);
            to = to == wxString::npos ? text.length() : to + 1;
        }
        pane->AppendText(text.Mid(from, to - from));
        from = to;
        between();
    }
}

int ConsoleCtrl_cls::msnLinesRunning = 0;
bool ConsoleCtrl_cls::msbStopAsked = false;

void ConsoleCtrl_cls::AskStopRunningLine()
{
    if (msnLinesRunning > 0) msbStopAsked = true;
}

wxString ConsoleCtrl_cls::GetStrStopped(int stop)
{
    switch (stop) {
    case BusyInput_cls::STOP_ESCAPE: return wxGetTranslation("Stopped by Escape.");
    case BusyInput_cls::STOP_CTRL_C: return wxGetTranslation("Stopped by Ctrl+C.");
    case BusyInput_cls::STOP_CLOSE: return wxGetTranslation("Stopped: the window is closing.");
    default: return wxString();
    }
}

void ConsoleCtrl_cls::RunPendingLine()
{
    if (!mbLineTaken) return;
    if (mStrCommand.empty()) {
        // Enter on an empty input runs nothing: only the next input starts below it.
        mbLineTaken = false;
        StartInput();
        return;
    }
    ProcessOneLiner();
}

void ConsoleCtrl_cls::ProcessOneLiner()
{
    // A line runs whole before another: one that runs an event loop of its own (a message
    // box) leaves lines taken meanwhile waiting.
    if (mbLineRunning) return;
    FlagScope_cls running(mbLineRunning);
    msnLinesRunning++;
    // From here until its output is in the pane the program's events wait, and Escape or Ctrl+C
    // stops the line. The window answers the desktop at each look at them: at once, since the
    // keys of lines typed ahead wait in the toolkit's queue, which is not read for the desktop's
    // messages while it holds any; then while the line runs and while its output is laid out.
    BusyInput_cls input;
    input.Poll();
    BusyInput_cls::Stop stop = BusyInput_cls::STOP_NONE;
    if (OpenState()) {
        // A chunk may add or select many objects; the panels rebuild once, when it has run.
        NoticeBatch_cls batch;
        lua_State* L = mPLuaBase->mpLuaState;
        // Whatever runs in the state from here on (finalizers too) can be stopped.
        LuaStop_cls watch(L, [&input] { return msbStopAsked || input.Poll() != BusyInput_cls::STOP_NONE; });
        // And while Lua's own C calls map in the memory of a large string or buffer.
        LuaReach_cls::AnswerScope answering([&input] { return input.Poll() != BusyInput_cls::STOP_NONE; });
        lua_settop(L, 0);
        const wxString text = GetStrChunk(mStrCommand);
        const wxScopedCharBuffer chunk = text.utf8_str();
        if (luaL_loadbuffer(L, chunk.data(), chunk.length(), "=console") != LUA_OK || watch.Call(0, 0) != LUA_OK) {
            if (!watch.IsStopped()) WriteError(L);
        } else {
            lua_pushcfunction(L, CallScript);
            if (watch.Call(0, 0) != LUA_OK && !watch.IsStopped()) WriteError(L);
        }
        lua_settop(L, 0);
        if (watch.IsStopped()) stop = msbStopAsked ? BusyInput_cls::STOP_CLOSE : input.GetStop();
    }
    msnLinesRunning--;
    msbStopAsked = false;
    if (stop != BusyInput_cls::STOP_NONE && mpPaneFile) {
        std::fputs(GetStrStopped(stop).utf8_str().data(), mpPaneFile);
        std::fputc('\n', mpPaneFile);
    }
    AppendOutput([&input] { input.Poll(); });
    if (input.GetDropped() > 0) {
        mPRichTextCtrl->AppendText(wxString::Format(
            wxGetTranslation("(%lld keys and clicks given while the line ran were more than could be kept, and were "
                             "dropped)"),
            input.GetDropped()) + "\n");
    }
    if (mVstrHistory.empty() || mVstrHistory.back() != mStrCommand) mVstrHistory.push_back(mStrCommand);
    mHistoryIndex = (int)mVstrHistory.size();
    mStrCommand.clear();
    mbLineTaken = false;
    StartInput();
    input.Poll();
}
