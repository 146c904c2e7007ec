// What the widget floor asks of the floors above it: the panel types (made and served by the
// views' panel factory) and the few answers that only the application has. One set is
// connected at a time; clsClassProviderCreate.cpp fills it, so that file names who answers
// each call. Unconnected (widget tests, start-up), every call falls back as noted.
#pragma once
#include <wx/string.h>

#include <istream>

#include "CORE/clsHookSet.h"

class SplittableWindow_cls;
class wxPanelEX;

struct WidgetHooks_cls : HookSet_cls<WidgetHooks_cls> {
    // The main panel types, by type code (codes 0 to 7): a new panel of the code in a leaf of
    // the layout (null: the leaf gets the placeholder), and the operations that the panel base
    // chooses by its code. Unset, only the placeholder exists and the operations do nothing.
    wxPanelEX* (*mpNewPanel)(SplittableWindow_cls* owner, int code) = nullptr;
    void (*mpPanelUpdate)(wxPanelEX* panel, const wxString& tags, bool flag) = nullptr;
    void (*mpPanelProcAfterMath)(wxPanelEX* panel, const wxString& word, const wxString& argument) = nullptr;
    void (*mpPanelSerialize)(wxPanelEX* panel, wxString& out) = nullptr;
    void (*mpPanelReadStrLine)(wxPanelEX* panel, std::wistream& stream, const wxString& firstItem,
                               const wxString& rest) = nullptr;
    bool (*mpPanelIsInnertiaExist)(wxPanelEX* panel) = nullptr;
    void (*mpPanelZoom)(wxPanelEX* panel, int step) = nullptr;
    // The panel is about to be replaced by one of another type (the text editor keeps its text).
    void (*mpPanelCheckChange)(wxPanelEX* panel) = nullptr;

    // Makes the split survivor of a frame's top node the frame's top node; false when the
    // node's parent is no main frame (then the top node takes over the survivor's children).
    bool (*mpReplaceTop)(SplittableWindow_cls* top, SplittableWindow_cls* survivor) = nullptr;
};
