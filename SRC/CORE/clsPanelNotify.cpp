/*
 * Forwards each notification to the hook stored in its static pointer; while a hook is null, its
 * call returns without doing anything.
 */
#include "CORE/clsPanelNotify.h"

void (*PanelNotify_cls::msFuncUpdatePanels)(const wxString& tags) = nullptr;
void (*PanelNotify_cls::msFuncAfterMath)(const wxString& word, const wxString& argument) = nullptr;

void PanelNotify_cls::UpdatePanels(const wxString& tags)
{
    if (msFuncUpdatePanels) msFuncUpdatePanels(tags);
}

void PanelNotify_cls::ProcAfterMath(const wxString& word, const wxString& argument)
{
    if (msFuncAfterMath) msFuncAfterMath(word, argument);
}
