/*
 * Maps panel type codes to the concrete panel classes. NewPanel constructs a panel for a code.
 * Every other function static_casts the wxPanelEX to the class its mPanelType names and forwards
 * the call, so mPanelType must match the object's real class. Each function handles only the types
 * it lists and does nothing, or returns null or false, for the rest.
 */
#include "WIDGETCTRL/PANEL/clsPanelFactory.h"

#include "GLCANVAS/clsView3D.h"
#include "GRAPH/clsColorCurveEditor.h"
#include "GRAPH/clsGraphEditor.h"
#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MAINCANVAS/clsOutliner.h"
#include "TIMELINE/clsTimeline.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/TEXT/clsConsoleCtrl.h"
#include "WIDGETCTRL/TEXT/clsTextEntryCtrl.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"

wxPanelEX* PanelFactory_cls::NewPanel(SplittableWindow_cls* owner, int code)
{
    const wxPoint at = wxDefaultPosition;
    const wxSize size = wxDefaultSize;
    switch (code) {
    case _PANEL_TIMELINE: return new Timeline_cls(owner, wxID_ANY, at, size, 0);
    case _PANEL_OUTLINER: return new Outliner_cls(owner, wxID_ANY, at, size, 0);
    // The property panel is the only type created with scroll styles; the text editor and the
    // console get tab traversal.
    case _PANEL_PROPERTY: return new Property_cls(owner, wxID_ANY, at, size, wxHSCROLL | wxVSCROLL);
    case _PANEL_VIEW3D: return new View3D_cls(owner, wxID_ANY, at, size, 0);
    case _PANEL_GRAPH: return new GraphEditor_cls(owner, wxID_ANY, at, size, 0);
    case _PANEL_COLOR_CURVE: return new ColorCurveEditor_cls(owner, wxID_ANY, at, size, 0);
    case _PANEL_TEXT_EDITOR: {
        TextEntryCtrl_cls* editor = new TextEntryCtrl_cls(owner, wxID_ANY, at, size, wxTAB_TRAVERSAL);
        // The text editor is the only type set up further after construction.
        editor->TakeLeftEdits(owner);
        return editor;
    }
    case _PANEL_CONSOLE: return new ConsoleCtrl_cls(owner, wxID_ANY, at, size, wxTAB_TRAVERSAL);
    // Callers must check for null, since unknown codes create nothing.
    default: return nullptr;
    }
}

// Only the timeline receives flag; the graph and colour-curve editors are always given false, and
// the other types take only the tags.
void PanelFactory_cls::UpdatePanels(wxPanelEX* panel, const wxString& tags, bool flag)
{
    switch (panel->mPanelType) {
    case _PANEL_TIMELINE: static_cast<Timeline_cls*>(panel)->UpdatePanels(tags, flag); break;
    case _PANEL_OUTLINER: static_cast<Outliner_cls*>(panel)->UpdatePanels(tags); break;
    case _PANEL_PROPERTY: static_cast<Property_cls*>(panel)->UpdatePanels(tags); break;
    case _PANEL_VIEW3D: static_cast<View3D_cls*>(panel)->UpdatePanels(tags); break;
    case _PANEL_GRAPH: static_cast<GraphEditor_cls*>(panel)->UpdatePanels(tags, false); break;
    case _PANEL_COLOR_CURVE: static_cast<ColorCurveEditor_cls*>(panel)->UpdatePanels(tags, false); break;
    case _PANEL_TEXT_EDITOR: static_cast<TextEntryCtrl_cls*>(panel)->UpdatePanels(tags); break;
    case _PANEL_CONSOLE: static_cast<ConsoleCtrl_cls*>(panel)->UpdatePanels(tags); break;
    default: break;
    }
}

// Console panels and unknown codes are skipped.
void PanelFactory_cls::ProcAfterMath(wxPanelEX* panel, const wxString& word, const wxString& argument)
{
    switch (panel->mPanelType) {
    case _PANEL_VIEW3D: static_cast<View3D_cls*>(panel)->ProcAfterMath(word, argument); break;
    case _PANEL_TIMELINE: static_cast<Timeline_cls*>(panel)->ProcAfterMath(word, argument); break;
    case _PANEL_OUTLINER: static_cast<Outliner_cls*>(panel)->ProcAfterMath(word, argument); break;
    case _PANEL_PROPERTY: static_cast<Property_cls*>(panel)->ProcAfterMath(word, argument); break;
    case _PANEL_GRAPH: static_cast<GraphEditor_cls*>(panel)->ProcAfterMath(word, argument); break;
    case _PANEL_COLOR_CURVE: static_cast<ColorCurveEditor_cls*>(panel)->ProcAfterMath(word, argument); break;
    case _PANEL_TEXT_EDITOR: static_cast<TextEntryCtrl_cls*>(panel)->ProcAfterMath(word, argument); break;
    default: break;
    }
}

// The conditions exclude each other, so at most one panel writes; outliners and consoles write
// nothing.
void PanelFactory_cls::Serialize(wxPanelEX* panel, wxString& out)
{
    // The panel classes write their own settings lines here once they have settings.
    if (panel->mPanelType == _PANEL_VIEW3D) static_cast<View3D_cls*>(panel)->SerializeView(out);
    if (panel->mPanelType == _PANEL_TIMELINE) static_cast<Timeline_cls*>(panel)->Serialize(out);
    if (panel->mPanelType == _PANEL_PROPERTY) static_cast<Property_cls*>(panel)->Serialize(out);
    if (panel->mPanelType == _PANEL_GRAPH) static_cast<GraphEditor_cls*>(panel)->Serialize(out);
    if (panel->mPanelType == _PANEL_COLOR_CURVE) static_cast<ColorCurveEditor_cls*>(panel)->Serialize(out);
    if (panel->mPanelType == _PANEL_TEXT_EDITOR) static_cast<TextEntryCtrl_cls*>(panel)->Serialize(out);
}

// Outliners and consoles consume no lines here.
void PanelFactory_cls::ReadStrLine(wxPanelEX* panel, std::wistream& stream, const wxString& firstItem,
                                   const wxString& rest)
{
    // The panel classes read their own settings lines here once they have settings; until
    // then the given line stays with the caller.
    if (panel->mPanelType == _PANEL_VIEW3D) static_cast<View3D_cls*>(panel)->ReadStrLine(stream, firstItem, rest);
    if (panel->mPanelType == _PANEL_TIMELINE) static_cast<Timeline_cls*>(panel)->ReadStrLine(stream, firstItem, rest);
    if (panel->mPanelType == _PANEL_PROPERTY) static_cast<Property_cls*>(panel)->ReadStrLine(stream, firstItem, rest);
    if (panel->mPanelType == _PANEL_GRAPH) static_cast<GraphEditor_cls*>(panel)->ReadStrLine(stream, firstItem, rest);
    if (panel->mPanelType == _PANEL_COLOR_CURVE)
        static_cast<ColorCurveEditor_cls*>(panel)->ReadStrLine(stream, firstItem, rest);
    if (panel->mPanelType == _PANEL_TEXT_EDITOR)
        static_cast<TextEntryCtrl_cls*>(panel)->ReadStrLine(stream, firstItem, rest);
}

bool PanelFactory_cls::IsInnertiaExist(wxPanelEX* panel)
{
    // Only 3D views can report inertia; every other type gives false.
    if (panel->mPanelType != _PANEL_VIEW3D) return false;
    return static_cast<View3D_cls*>(panel)->IsInnertiaExist();
}

void PanelFactory_cls::Zoom(wxPanelEX* panel, int step)
{
    // Only the timeline and the outliner zoom; other types ignore the step.
    if (panel->mPanelType == _PANEL_TIMELINE) static_cast<Timeline_cls*>(panel)->Zoom(step);
    if (panel->mPanelType == _PANEL_OUTLINER) static_cast<Outliner_cls*>(panel)->Zoom(step);
}

void PanelFactory_cls::CheckChange(wxPanelEX* panel)
{
    if (panel->mPanelType == _PANEL_TEXT_EDITOR) static_cast<TextEntryCtrl_cls*>(panel)->LeavePanel();
}

// A depth-first search in child order: a split node returns the first active view found below it,
// and a leaf counts only if its panel is an active 3D view.
View3D_cls* PanelFactory_cls::GetPCActiveView3D(SplittableWindow_cls* node)
{
    if (!node) return nullptr;
    if (node->IsSplit()) {
        for (SplittableWindow_cls* c : node->mpCChildSWindow)
            if (View3D_cls* v = GetPCActiveView3D(c)) return v;
        return nullptr;
    }
    wxPanelEX* panel = node->GetPCPanel();
    if (panel && panel->mPanelType == _PANEL_VIEW3D) {
        View3D_cls* view = static_cast<View3D_cls*>(panel);
        if (view->IsActive()) return view;
    }
    return nullptr;
}
