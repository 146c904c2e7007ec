// The layout text of a split layout read into a plain tree, before any window is made: split
// nodes with their direction and sash, leaves with their panel key and the panel's own lines.
// Reading never fails: what it cannot use becomes a placeholder leaf, so the windows built
// from the tree always show a panel in every leaf.
#pragma once
#include <wx/string.h>

#include <istream>
#include <memory>
#include <vector>

class SplitLayoutNode_cls {
public:
    // Reads a node whose first line, "SplittableWindow::" item "::" rest, the caller has read
    // and cut; reads the node's further lines, through its closing line, from the stream.
    static std::unique_ptr<SplitLayoutNode_cls> Read(std::wistream& stream, wxString item, wxString rest);
    // A leaf of a key: the keys the layout makes panels for, else the placeholder.
    static std::unique_ptr<SplitLayoutNode_cls> Leaf(const wxString& key);
    static bool IsPanelKey(const wxString& key);

    // The node's layout lines, as the layout writes them.
    void Serialize(wxString& out) const;

    bool mbSplit = false;
    bool mbVertical = false;  // side by side ("V"); one above the other ("H") otherwise
    int mSash = 0;
    wxString mstrKey;                       // leaf: the panel key
    std::vector<wxString> mVstrPanelLines;  // leaf: the panel class's own lines
    std::unique_ptr<SplitLayoutNode_cls> mpCChild[2];

    static constexpr int MAX_DEPTH = 64;  // nesting deeper than this reads as a placeholder

private:
    static std::unique_ptr<SplitLayoutNode_cls> Read(std::wistream& stream, wxString item, wxString rest, int depth);
    void ReadPanel(std::wistream& stream);
};
