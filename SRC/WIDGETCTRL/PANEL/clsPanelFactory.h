// The main panel types of the layout, by type code: the one place that knows their classes.
// The split layout makes panels through NewPanel and the panel base hands its operations here
// (both through the widget hooks that the application connects). A new main panel type gets
// its code and key in the panel base's tables (WIDGETCTRL/EX/clswxPanelEX) and one case in
// each function of clsPanelFactory.cpp that it takes part in.
#pragma once
#include <wx/string.h>

#include <istream>

class SplittableWindow_cls;
class View3D_cls;
class wxPanelEX;

class PanelFactory_cls {
public:
    // A new panel of a main type (codes 0 to 7) in the leaf, owned by it and not yet placed;
    // null for any other code.
    static wxPanelEX* NewPanel(SplittableWindow_cls* owner, int code);

    // The operations chosen by the panel's type code; other codes do nothing (false).
    static void UpdatePanels(wxPanelEX* panel, const wxString& tags, bool flag);
    static void ProcAfterMath(wxPanelEX* panel, const wxString& word, const wxString& argument);
    // The panel's own layout lines, after the line naming its type.
    static void Serialize(wxPanelEX* panel, wxString& out);
    static void ReadStrLine(wxPanelEX* panel, std::wistream& stream, const wxString& firstItem,
                            const wxString& rest);
    static bool IsInnertiaExist(wxPanelEX* panel);
    static void Zoom(wxPanelEX* panel, int step);
    static void CheckChange(wxPanelEX* panel);

    // The active 3D view among the leaves below the node, the first in layout order; null when
    // none is active.
    static View3D_cls* GetPCActiveView3D(SplittableWindow_cls* node);
};
