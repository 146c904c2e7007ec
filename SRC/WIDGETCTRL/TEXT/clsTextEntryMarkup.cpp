/*
 * Highlights the opening bracket that matches a just-typed ")", "]" or "}" in a rich text control.
 * The char event only sets a flag, and the idle event runs the search later, once the bracket is
 * in the text. The char hook and the timer each remove a shown mark. At most one mark exists at a
 * time, at mMarkPos (-1 when none), and mAttrOriginal holds the style to paint back there.
 */
#include "WIDGETCTRL/TEXT/clsTextEntryMarkup.h"

#include <wx/richtext/richtextctrl.h>

#include <vector>

TextEntryMarkup_cls::TextEntryMarkup_cls() : mMarkupTimer()
{
    mAttrMark.SetBackgroundColour(wxColour(128, 128, 128, 255));
}

TextEntryMarkup_cls::~TextEntryMarkup_cls()
{
    mMarkupTimer.Stop();
}

void TextEntryMarkup_cls::ProcMarkupCharHook()
{
    if (mMarkPos != -1) ClearMark();
}

void TextEntryMarkup_cls::ProcMarkupChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == ')' || code == ']' || code == '}') mbClosingTyped = true;
}

void TextEntryMarkup_cls::ProcMarkupTimer()
{
    if (mMarkPos != -1) ClearMark();
}

void TextEntryMarkup_cls::ProcMarkupIdle()
{
    // The search waits for idle so that the typed bracket is already in the control when the text
    // before the caret is read.
    if (!mbClosingTyped) return;
    ProcessParensesis();
    mbClosingTyped = false;
}

void TextEntryMarkup_cls::ProcessParensesis()
{
    wxRichTextCtrl* control = mPMarkupRichTextCtrl;
    if (!control) return;
    const long p = control->GetInsertionPoint();
    if (p < 1) return;
    const wxString last = control->GetRange(p - 1, p);
    if (last != ")" && last != "]" && last != "}") return;
    // One read of the text before the caret instead of one call per character: the same walk.
    const wxString before = control->GetRange(0, p);
    if ((long)before.length() != p) return;  // positions and characters disagree: mark nothing
    std::vector<wxUniChar> stack;
    long partner = -1;
    // Walks left from the typed bracket with a stack of closers. An opener pops only a closer of
    // its own kind, and the first position where the stack empties is the partner. For "a(b[c])"
    // with the caret at 7, ")" and "]" push, "[" at 3 pops, and "(" at 1 empties the stack, so
    // position 1 is marked.
    for (long i = p - 1; i >= 0; i--) {
        const wxUniChar c = before[(size_t)i];
        if (c == ')' || c == ']' || c == '}') {
            stack.push_back(c);
        } else if (!stack.empty() && ((c == '(' && stack.back() == ')') || (c == '[' && stack.back() == ']') ||
                                      (c == '{' && stack.back() == '}'))) {
            stack.pop_back();
        }
        if (stack.empty()) {
            partner = i;
            break;
        }
    }
    if (partner < 0) return;
    wxTextAttr original;
    control->GetStyle(partner, original);
    // A position without its own background takes the control's, so ClearMark later paints back a
    // real colour.
    if (!original.HasBackgroundColour()) original.SetBackgroundColour(control->GetBackgroundColour());
    mAttrOriginal = original;
    control->SetStyleEx(wxRichTextRange(partner, partner + 1), wxRichTextAttr(mAttrMark),
                        wxRICHTEXT_SETSTYLE_WITH_UNDO);
    mMarkPos = partner;
    mMarkupTimer.StartOnce(MARK_MS);
}

void TextEntryMarkup_cls::ClearMark()
{
    if (mPMarkupRichTextCtrl && mMarkPos >= 0) {
        mPMarkupRichTextCtrl->SetStyleEx(wxRichTextRange(mMarkPos, mMarkPos + 1), wxRichTextAttr(mAttrOriginal),
                                         wxRICHTEXT_SETSTYLE_WITH_UNDO);
    }
    mMarkPos = -1;
}
