// Bracket matching in a rich text control: after ")", "]" or "}" is typed, its opening partner
// gets a grey background for 500 ms or until the next key. The owning panel forwards its char
// hook, char, timer and idle events and names the control.
#pragma once
#include <wx/textctrl.h>
#include <wx/timer.h>

class wxKeyEvent;
class wxRichTextCtrl;

class TextEntryMarkup_cls {
public:
    TextEntryMarkup_cls();
    ~TextEntryMarkup_cls();

    void SetPMarkupRichTextCtrl(wxRichTextCtrl* control) { mPMarkupRichTextCtrl = control; }
    void ProcMarkupCharHook();
    void ProcMarkupChar(wxKeyEvent& event);
    void ProcMarkupTimer();
    void ProcMarkupIdle();
    void ProcessParensesis();
    void ClearMark();

    static constexpr int MARK_MS = 500;

    wxRichTextCtrl* mPMarkupRichTextCtrl = nullptr;  // not owned
    wxTimer mMarkupTimer;
    bool mbClosingTyped = false;
    long mMarkPos = -1;
    wxTextAttr mAttrOriginal;
    wxTextAttr mAttrMark;
};
