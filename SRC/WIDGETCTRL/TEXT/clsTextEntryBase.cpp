/*
 * Shared text-entry machinery: a paged completion pop-up, a rich text control that keeps one
 * resolution for each layout pass, and the base that owns that control and edits the caret's line.
 * ProcessCompletionLua and ProcessCompletionGLSL pass their engine to ProcessCompletion. It either
 * inserts the engine's result into the caret's line or hands the candidates to the pop-up. A
 * chosen menu id comes back through GetStr, which returns the value behind it or turns the page.
 * The pop-up owns its menus and frees the page it leaves one turn late, because that page may
 * still be closing.
 */
#include "WIDGETCTRL/TEXT/clsTextEntryBase.h"

#include <memory>

#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "CORE/clsClassProvider.h"
#include "SCRIPT/clsAutoComplete.h"
#include "WIDGETCTRL/EX/clsRenamer.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

// ---------------------------------------------------------------------------------------------
// Pop-up

TextEntryPopup_cls::~TextEntryPopup_cls()
{
    // Both pages belong to the pop-up; either pointer may be null.
    delete mPMenu;
    delete mPMenuOld;
}

void TextEntryPopup_cls::Popup(const wxArrayString& labels, const wxArrayString& values, wxWindow* window)
{
    // A new set of candidates drops any pages from an earlier pop-up and always starts at its
    // first page.
    delete mPMenuOld;
    mPMenuOld = nullptr;
    delete mPMenu;
    mPMenu = new wxMenu;
    mIndexTop = 0;
    mLabels = labels;
    mValues = values;
    mPWindow = window;
    // The first page holds at most PAGE items, slot i taking id ID_MENU_COMPLETION_FIRST + i;
    // parentheses are stripped from the shown label only, while mValues keeps the full text that
    // GetStr returns.
    for (size_t i = 0; i < (size_t)PAGE && i < labels.size(); i++) {
        wxString text = labels[i];
        text.Replace(")", "");
        text.Replace("(", "");
        mPMenu->Append(ID_MENU_COMPLETION_FIRST + (int)i, text);
    }
    // "Next" appears only when the labels exceed one page: 12 labels show 9 items, then "Next".
    if (labels.size() > (size_t)PAGE) {
        mPMenu->AppendSeparator();
        mPMenu->Append(ID_MENU_COMPLETION_NEXT, wxGetTranslation("Next"));
    }
    // With no window the page is built but never shown, and later pages have nowhere to appear.
    if (!window) return;
    const wxMouseState mouse = wxGetMouseState();
    const wxPoint origin = window->GetScreenPosition();
    // The menu opens at the mouse, measured from the window's screen position.
    mPopupX = mouse.GetX() - origin.x;
    mPopupY = mouse.GetY() - origin.y;
    Show();
}

void TextEntryPopup_cls::NextMenu()
{
    // Called while the page just left is still closing: it is released with the page after.
    delete mPMenuOld;
    mPMenuOld = mPMenu;
    mPMenu = new wxMenu;
    // Pages wrap: with 12 labels mIndexTop goes 0, 9, then 18, which is at least 12, so it returns
    // to 0; the second page shows labels 9 to 11.
    mIndexTop += PAGE;
    if (mIndexTop >= (int)mLabels.size()) mIndexTop = 0;
    for (int i = mIndexTop; i < mIndexTop + PAGE && i < (int)mLabels.size(); i++) {
        mPMenu->Append(ID_MENU_COMPLETION_FIRST + (i - mIndexTop), mLabels[(size_t)i]);
    }
    mPMenu->AppendSeparator();
    mPMenu->Append(ID_MENU_COMPLETION_NEXT, wxGetTranslation("Next"));
    // Shown once the page just left has closed, not from inside its own pop-up call.
    if (mPWindow) mPWindow->CallAfter([this] { Show(); });
}

void TextEntryPopup_cls::Show()
{
    if (mPWindow && mPMenu) mPWindow->PopupMenu(mPMenu, mPopupX, mPopupY);
}

wxString TextEntryPopup_cls::GetStr(int id)
{
    // Of the ids this pop-up uses, only ID_MENU_COMPLETION_NEXT lies below
    // ID_MENU_COMPLETION_FIRST, so any smaller id turns the page and yields empty text.
    if (id < ID_MENU_COMPLETION_FIRST) {
        NextMenu();
        return wxString();
    }
    // The slot is relative to the page shown: on the second page (mIndexTop 9), slot 2 is index
    // 11.
    const int index = id - ID_MENU_COMPLETION_FIRST + mIndexTop;
    if (index < 0 || index >= (int)mValues.size()) return wxString();
    return mValues[(size_t)index];
}

// ---------------------------------------------------------------------------------------------
// Rich text pane

class RichTextPane_cls::DpiScope {
public:
    // Only the outermost scope, entered while no resolution is cached, asks the control and later
    // clears the cache. Nested layouts reuse the outer scope's value.
    explicit DpiScope(RichTextPane_cls* pane) : mpPane(pane), mbOuter(pane->mDpi == wxDefaultSize)
    {
        if (mbOuter) pane->mDpi = pane->wxRichTextCtrl::GetDPI();
    }
    ~DpiScope()
    {
        if (mbOuter) mpPane->mDpi = wxDefaultSize;
    }
    DpiScope(const DpiScope&) = delete;
    DpiScope& operator=(const DpiScope&) = delete;

private:
    RichTextPane_cls* mpPane;
    bool mbOuter;
};

RichTextPane_cls::RichTextPane_cls(wxWindow* parent, long style)
    : wxRichTextCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, style)
{
}

wxSize RichTextPane_cls::GetDPI() const
{
    // While a layout runs this answers from the cache without asking the toolkit.
    return mDpi != wxDefaultSize ? mDpi : wxRichTextCtrl::GetDPI();
}

void RichTextPane_cls::DoLayoutBuffer(wxRichTextBuffer& buffer, wxDC& dc, wxRichTextDrawingContext& context,
                                      const wxRect& rect, const wxRect& parentRect, int flags)
{
    DpiScope dpi(this);
    // The toolkit's window DC asks the display for the resolution without the window; a DC on
    // a graphics context of the window asks the window, which answers from the scope above.
    // Only a window that has its own drawing window yet (is realized) gives a context.
    std::unique_ptr<wxGraphicsContext> gc;
#ifdef __WXGTK__
    // The graphics-context path exists only on GTK; elsewhere the layout uses the given DC
    // unchanged.
    if (dc.GetWindow() == this && GTKGetDrawingWindow()) gc.reset(wxGraphicsContext::Create(this));
#endif
    if (!gc) {
        wxRichTextCtrl::DoLayoutBuffer(buffer, dc, context, rect, parentRect, flags);
        return;
    }
    // wxGCDC takes ownership of the context, so the unique_ptr gives it up.
    wxGCDC own(gc.release());
    // Font, user scale and device origin are copied, so text is measured and placed as it would be
    // on the original DC.
    own.SetFont(dc.GetFont());
    double x = 1, y = 1;
    dc.GetUserScale(&x, &y);
    own.SetUserScale(x, y);
    own.SetDeviceOrigin(dc.GetDeviceOrigin().x, dc.GetDeviceOrigin().y);
    wxRichTextCtrl::DoLayoutBuffer(buffer, own, context, rect, parentRect, flags);
}

// ---------------------------------------------------------------------------------------------
// Text-entry base

TextEntryBase_cls::TextEntryBase_cls() = default;

TextEntryBase_cls::TextEntryBase_cls(wxWindow* parent)
{
    // The plain text control is zero-sized and hidden at once, so it never shows in the panel.
    mPTextCtrl = new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxSize(0, 0), 0);
    mPTextCtrl->Hide();
    mPRichTextCtrl = new RichTextPane_cls(parent, wxRE_MULTILINE | wxTE_PROCESS_TAB | wxWANTS_CHARS);
    if (ColorProvider_cls* colours = ClassProvider_cls::GetPCColorProvider()) colours->SetBGColor(mPRichTextCtrl, "TextPanel");
}

TextEntryBase_cls::~TextEntryBase_cls() = default;

void TextEntryBase_cls::SetToDefaultAttr()
{
    if (!mPRichTextCtrl) return;
    // The range runs one past the last position so the whole text is covered. The change is
    // recorded with undo, so the control's undo can reverse it.
    mPRichTextCtrl->SetStyleEx(wxRichTextRange(0, mPRichTextCtrl->GetLastPosition() + 1), mDefaultAttr,
                               wxRICHTEXT_SETSTYLE_WITH_UNDO);
}

int TextEntryBase_cls::GetInsertionPointXY(long* x, long* y)
{
    long column = 0, line = 0;
    mPRichTextCtrl->PositionToXY(mPRichTextCtrl->GetInsertionPoint(), &column, &line);
    if (x) *x = column;
    if (y) *y = line;
    return mPRichTextCtrl->GetLineLength(line);
}

void TextEntryBase_cls::ReplaceLine(const wxString& text)
{
    long x = 0, y = 0;
    const int length = GetInsertionPointXY(&x, &y);
    // From column 0 to the line's length, leaving the line break that follows in place.
    mPRichTextCtrl->Replace(mPRichTextCtrl->XYToPosition(0, y), mPRichTextCtrl->XYToPosition(length, y), text);
}

void TextEntryBase_cls::ProcessCompletion(AutoComplete_cls* engine, const wxString& text)
{
    if (!engine || !mPRichTextCtrl) return;
    long x = 0, y = 0;
    GetInsertionPointXY(&x, &y);
    const wxString line = mPRichTextCtrl->GetLineText(y);
    // The word before the caret is replaced and the text after the caret is kept. If the word head
    // were column 4 and the replacement "print", the caret would land at column 9.
    auto insert = [&](const wxString& replacement) {
        const int head = AutoComplete_cls::GetWordHead(line, (int)x);
        ReplaceLine(line.Left((size_t)head) + replacement + line.Mid((size_t)x));
        mPRichTextCtrl->SetInsertionPoint(mPRichTextCtrl->XYToPosition(head + (long)replacement.length(), y));
    };
    if (!text.empty()) {
        insert(text);
        return;
    }
    wxArrayString candidates, fullCandidates;
    wxString word;
    const wxString result = engine->AutoComplete(line, (int)x, candidates, fullCandidates, word);
    // A result equal to the typed word adds nothing: several candidates open the pop-up, otherwise
    // a space is typed. An empty result also types a space.
    if (result == word) {
        if (candidates.size() > 1) mPopup.Popup(candidates, fullCandidates, mPRichTextCtrl);
        else mPRichTextCtrl->WriteText(" ");
    } else if (!result.empty()) {
        insert(result);
    } else {
        mPRichTextCtrl->WriteText(" ");
    }
}

void TextEntryBase_cls::ProcessCompletionLua(const wxString& text)
{
    ProcessCompletion(ClassProvider_cls::GetPCAutoCompleteLua(), text);
}

void TextEntryBase_cls::ProcessCompletionGLSL(const wxString& text)
{
    ProcessCompletion(ClassProvider_cls::GetPCAutoCompleteGLSL(), text);
}

void TextEntryBase_cls::ProcShortcutKey(wxKeyEvent& event, const wxString& windowName)
{
    const int command = ShortcutGUI_cls::GetShortcutEnum(ClassProvider_cls::GetPCTextShortcut(), event, windowName);
    // -1 means the key has no command in the table, so it goes on to the next handler; every bound
    // key is consumed, even one this switch ignores.
    if (command == -1) {
        event.Skip();
        return;
    }
    long x = 0, y = 0;
    const int length = GetInsertionPointXY(&x, &y);
    switch (command) {
    case ID_TEXT_BEGINNING_OF_LINE: mPRichTextCtrl->SetInsertionPoint(mPRichTextCtrl->XYToPosition(0, y)); break;
    case ID_TEXT_END_OF_LINE: mPRichTextCtrl->SetInsertionPoint(mPRichTextCtrl->XYToPosition(length, y)); break;
    case ID_TEXT_SELECT_ALL: mPRichTextCtrl->SelectAll(); break;
    case ID_TEXT_KILL_LINE:
        // Kill-line selects from the caret to the end of its line and cuts it to the clipboard.
        mPRichTextCtrl->SetSelection(mPRichTextCtrl->GetInsertionPoint(), mPRichTextCtrl->XYToPosition(length, y));
        mPRichTextCtrl->Cut();
        break;
    default: break;
    }
}
