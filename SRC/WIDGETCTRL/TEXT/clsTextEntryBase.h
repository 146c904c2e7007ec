// The common part of the console and the text editor: the rich text control, the default text
// attribute, caret helpers and word completion with its paged pop-up menu.
#pragma once
#include <wx/arrstr.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/string.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsIdRanges.h"

class AutoComplete_cls;
class wxKeyEvent;
class wxMenu;
class wxRichTextCtrl;
class wxTextCtrl;
class wxWindow;

enum {
    ID_MENU_COMPLETION_NEXT = ID_MENU_COMPLETION_PAGE_FIRST,
    ID_MENU_COMPLETION_FIRST,  // slot k of a page is this + k
    ID_MENU_COMPLETION_LAST = ID_MENU_COMPLETION_PAGE_LAST,
};

// Candidates shown nine to a page, "Next" turning the page (wrapping round to the first).
class TextEntryPopup_cls {
public:
    TextEntryPopup_cls() = default;
    ~TextEntryPopup_cls();
    TextEntryPopup_cls(const TextEntryPopup_cls&) = delete;
    TextEntryPopup_cls& operator=(const TextEntryPopup_cls&) = delete;

    void Popup(const wxArrayString& labels, const wxArrayString& values, wxWindow* window);
    void NextMenu();
    // The value behind a chosen item; the empty text after "Next" (which shows the next page).
    wxString GetStr(int id);

    static constexpr int PAGE = 9;

    wxMenu* mPMenu = nullptr;  // the page shown last
    wxMenu* mPMenuOld = nullptr;  // the page just left, kept until its own pop-up call returned
    wxWindow* mPWindow = nullptr;
    int mPopupX = 0;
    int mPopupY = 0;
    int mIndexTop = 0;
    wxArrayString mLabels;
    wxArrayString mValues;

private:
    void Show();
};

// The rich text control of a text panel. Its layout asks its drawing context for the screen's
// resolution several times a paragraph, and the toolkit's window context asks the X server each
// time: a round trip, most of the time a line of text took. Within one layout the answer
// cannot change: the layout is done on a context of the window that asks the window, which
// asks once a layout.
class RichTextPane_cls : public wxRichTextCtrl {
public:
    RichTextPane_cls(wxWindow* parent, long style);

    wxSize GetDPI() const override;
    void DoLayoutBuffer(wxRichTextBuffer& buffer, wxDC& dc, wxRichTextDrawingContext& context, const wxRect& rect,
                        const wxRect& parentRect, int flags) override;

private:
    // The resolution while a layout runs; wxDefaultSize otherwise.
    wxSize mDpi = wxDefaultSize;
    class DpiScope;
};

class TextEntryBase_cls {
public:
    TextEntryBase_cls();
    // Creates the rich text control (and a hidden, zero-sized plain text control) on the parent.
    explicit TextEntryBase_cls(wxWindow* parent);
    ~TextEntryBase_cls();

    void SetToDefaultAttr();
    // The caret's column and line; returns the length of that line.
    int GetInsertionPointXY(long* x, long* y);
    void ReplaceLine(const wxString& text);
    // The line keys of the text-editing shortcut table for the window named windowName:
    // start and end of line, select all, kill to the end of line. A key bound to another
    // command is consumed; a key of no command is skipped on.
    void ProcShortcutKey(wxKeyEvent& event, const wxString& windowName);
    // An empty text completes the word before the caret; another text replaces that word.
    void ProcessCompletion(AutoComplete_cls* engine, const wxString& text);
    void ProcessCompletionLua(const wxString& text);
    void ProcessCompletionGLSL(const wxString& text);

    wxRichTextCtrl* mPRichTextCtrl = nullptr;  // child window of the panel
    wxTextCtrl* mPTextCtrl = nullptr;
    wxRichTextAttr mDefaultAttr;
    TextEntryPopup_cls mPopup;
};
