// The layout of a main frame: a tree of splitter windows in which every split node has two
// child nodes and every leaf shows one typed panel. It splits, turns, swaps, retypes and
// destroys panels, forwards refreshes and notifications to every panel, and writes itself as
// layout lines and rebuilds itself from them.
#pragma once
#include <wx/splitter.h>

#include <istream>

#include "CORE/clsIdRanges.h"
#include "CORE/clsParser.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"

class SplitLayoutNode_cls;
class wxPanelEX;

enum {
    ID_MENU_SPLITTER_SIZE = ID_MENU_SPLITTER_FIRST,
};

class SplittableWindow_cls : public wxSplitterWindow, public Parser_cls, public WidgetCommon_cls {
public:
    // The frame's top node.
    explicit SplittableWindow_cls(wxWindow* frame);
    // An inner node below a parent node.
    explicit SplittableWindow_cls(SplittableWindow_cls* parent);
    ~SplittableWindow_cls() override;

    // Creates the panel of a key in this leaf: placed as its only window (initialize true,
    // returns this node) or unplaced (returns the panel); null on a split node or for a key
    // that makes no panel. The main panel types come from the panel factory (widget hooks).
    wxWindow* GeneratePanel(const wxString& key, bool initialize);

    void SeparatePanel(bool vertical);
    void SeparationDirection();
    void SeparationSwap();
    void ChangePanelType(int code);
    void DestroyPanel(wxPanelEX* panel);
    void DestroyChildSWindows(SplittableWindow_cls* child);

    int SetMinimumSize();
    // The least room the subtree needs to show every pane at the minimum pane size, or at the
    // least size its panel asks for (a timeline the height of its play controls): side by side
    // the widths add up, one above the other the heights.
    wxSize GetMinimumExtent() const;
    // An inner node's least size is that room, so the divider above it keeps it on every
    // resize and drag; the top node asks the frame for none (a window smaller than its layout
    // shows what fits).
    wxSize GetMinSize() const override;
    void UpdatePanels(const wxString& tags, bool flag);
    void ProcAfterMath(const wxString& word, const wxString& argument);
    bool IsInnertiaExist();

    void Serialize(wxString& out);
    // Rebuilds this node from layout lines: the caller has read the node's first line and cut
    // off "SplittableWindow" and the next item.
    void ReadStrLine(std::wistream& stream, wxString item, wxString rest);
    void Build(const SplitLayoutNode_cls& node);

    // The panel of a leaf; null on a split node.
    wxPanelEX* GetPCPanel();
    // The first leaf of the subtree, depth first, whose panel is of the type; null when none.
    SplittableWindow_cls* GetPCLeafOfType(int type);
    bool IsTop() const { return mbTop; }

    wxWindow* mpCParent;
    bool mbTop;
    SplittableWindow_cls* mpCChildSWindow[2] = {nullptr, nullptr};
    // The divider's place as read or as the user left it; -1 for the middle of a new split. A
    // node too small for it shows the divider nearer the edge and takes this place again when
    // it has the room.
    int mSashWanted = -1;

    // Hides the window at once and destroys it after the current event: the command that took
    // it out of the layout may be running in a handler of one of its panels.
    static void DestroyLater(wxWindow* window);

    static constexpr int MIN_SPLIT = 160;
    static constexpr int MIN_PANE = 80;

private:
    // The top node reached through the parents.
    SplittableWindow_cls* GetTopNode();
    // This node when split, else the nearest split node among its parents up to the top node;
    // null when none is split.
    SplittableWindow_cls* GetSplitNode();
    // Makes sure a leaf shows a panel: a leaf whose key made none gets the placeholder.
    void EnsurePanel();
    void Split(wxWindow* first, wxWindow* second, bool vertical, int sash);
    void Bindings();
    void OnSizeNode(wxSizeEvent& event);
    void OnSashChanging(wxSplitterEvent& event);
    void OnSashChanged(wxSplitterEvent& event);

    bool mbSashDragged = false;
};
