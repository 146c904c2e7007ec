/*
 * Keeps a main frame's layout as a tree of splitter nodes whose leaves each hold one wxPanelEX and
 * whose split nodes hold two child nodes in mpCChildSWindow, kept in the same order as the
 * splitter's first and second window. The split, turn, swap, retype and destroy commands change
 * the tree in place and hand removed windows to DestroyLater, because the command may be running
 * inside one of those windows' handlers. Layout text is read into a SplitLayoutNode_cls tree, and
 * Build makes the windows from it. Serialize writes the same line format back out. Size and sash
 * handlers keep each divider at the place the user or the layout gave it, and stop panes from
 * being squeezed below their minimum extent.
 */
#include "WIDGETCTRL/WX/clsSplittableWindow.h"

#include <wx/app.h>
#include <wx/weakref.h>

#include <algorithm>
#include <sstream>

#include "WIDGETCTRL/EX/clsWidgetHooks.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/WX/clsSplitLayoutNode.h"

void SplittableWindow_cls::DestroyLater(wxWindow* window)
{
    if (!window) return;
    window->Hide();
    // The weak reference becomes null if something else destroys the window before the deferred
    // call runs, so the lambda never touches a dead window.
    wxWeakRef<wxWindow> ref(window);
    wxTheApp->CallAfter([ref] {
        if (ref) ref->Destroy();
    });
}

// Live: the divider itself follows the pointer. Without it the toolkit draws the dragged
// divider as an inverted line on the screen, which the panels it crosses paint over or leave
// behind, so that a divider showed where none was while the real one stayed in its old place.
static constexpr long kSplitterStyle = wxSP_3D | wxSP_LIVE_UPDATE;

SplittableWindow_cls::SplittableWindow_cls(wxWindow* frame)
    : wxSplitterWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, kSplitterStyle, "SplittableWindow"),
      mpCParent(frame),
      mbTop(true)
{
    // Gravity 0 gives all of a resize to the second pane, so the first pane keeps its size and the
    // divider keeps its place.
    SetSashGravity(0);
    Bindings();
}

SplittableWindow_cls::SplittableWindow_cls(SplittableWindow_cls* parent)
    : wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, kSplitterStyle, "splitter"),
      mpCParent(parent),
      mbTop(false)
{
    SetSashGravity(0);
    Bindings();
}

void SplittableWindow_cls::Bindings()
{
    Bind(wxEVT_SIZE, &SplittableWindow_cls::OnSizeNode, this);
    Bind(wxEVT_SPLITTER_SASH_POS_CHANGING, &SplittableWindow_cls::OnSashChanging, this);
    Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, &SplittableWindow_cls::OnSashChanged, this);
}

// A sash of 0 makes the splitter put the divider in the middle; any sash at or below 0 is stored
// as -1, so OnSizeNode never pulls the divider back to it.
void SplittableWindow_cls::Split(wxWindow* first, wxWindow* second, bool vertical, int sash)
{
    if (vertical)
        SplitVertically(first, second, sash);
    else
        SplitHorizontally(first, second, sash);
    mSashWanted = sash > 0 ? sash : -1;
}

wxSize SplittableWindow_cls::GetMinimumExtent() const
{
    if (!IsSplit()) {
        wxSize least(MIN_PANE, MIN_PANE);
        // A leaf needs MIN_PANE in each direction, or more if its panel asks for a larger minimum
        // size.
        if (const wxWindow* panel = GetWindow1()) least.IncTo(panel->GetMinSize());
        return least;
    }
    if (!mpCChildSWindow[0] || !mpCChildSWindow[1]) return wxSize(MIN_PANE, MIN_PANE);
    const wxSize a = mpCChildSWindow[0]->GetMinimumExtent();
    const wxSize b = mpCChildSWindow[1]->GetMinimumExtent();
    const int border = 2 * GetBorderSize();
    const int gap = GetSashSize() + border;
    // Worked example with a sash of 5 and no border: a vertical split of two 80x80 leaves needs
    // 80+80+5 = 165 wide and max(80,80) = 80 high.
    if (GetSplitMode() == wxSPLIT_VERTICAL) return wxSize(a.x + b.x + gap, std::max(a.y, b.y) + border);
    return wxSize(std::max(a.x, b.x) + border, a.y + b.y + gap);
}

wxSize SplittableWindow_cls::GetMinSize() const
{
    if (mbTop) return wxSplitterWindow::GetMinSize();
    return GetMinimumExtent();
}

void SplittableWindow_cls::OnSizeNode(wxSizeEvent& event)
{
    if (IsSplit()) {
        // Less room than the panes need at their smallest (a window shrunk to its ribbon): the
        // panes keep their sizes and the window shows what fits of them. Squeezed for a moment,
        // every panel would lay itself out for nothing, a console with long output for seconds,
        // and the dividers would lose their places.
        const wxSize size = event.GetSize();
        const wxSize least = GetMinimumExtent();
        // Returning without Skip keeps the splitter's own size handling from running, so the panes
        // are not laid out again at a size they cannot fit.
        if (size.x < least.x || size.y < least.y) return;
        // The divider goes back to its place as far as the room allows, and all the way once
        // there is room again.
        if (mSashWanted > 0 && GetSashPosition() != mSashWanted) SetSashPosition(mSashWanted, false);
    }
    event.Skip();
}

void SplittableWindow_cls::OnSashChanging(wxSplitterEvent& event)
{
    // Skip comes first so the event still travels on when it belongs to a child node, because
    // splitter events from inner nodes pass up through this one.
    event.Skip();
    if (event.GetEventObject() != this) return;  // a divider of a node further down
    mbSashDragged = true;
}

void SplittableWindow_cls::OnSashChanged(wxSplitterEvent& event)
{
    event.Skip();
    // Only a CHANGED that follows a CHANGING from this same node records the new place as the
    // wanted one.
    if (event.GetEventObject() != this || !mbSashDragged) return;
    mbSashDragged = false;
    mSashWanted = event.GetSashPosition();
}

SplittableWindow_cls::~SplittableWindow_cls() = default;

wxPanelEX* SplittableWindow_cls::GetPCPanel()
{
    if (IsSplit()) return nullptr;
    return dynamic_cast<wxPanelEX*>(GetWindow1());
}

SplittableWindow_cls* SplittableWindow_cls::GetPCLeafOfType(int type)
{
    if (IsSplit()) {
        for (SplittableWindow_cls* child : mpCChildSWindow)
            if (SplittableWindow_cls* leaf = child ? child->GetPCLeafOfType(type) : nullptr) return leaf;
        return nullptr;
    }
    wxPanelEX* panel = GetPCPanel();
    return panel && panel->mPanelType == type ? this : nullptr;
}

SplittableWindow_cls* SplittableWindow_cls::GetTopNode()
{
    SplittableWindow_cls* node = this;
    while (!node->mbTop) {
        // The walk also stops at a parent that is not a node, so it cannot run past the frame.
        SplittableWindow_cls* up = dynamic_cast<SplittableWindow_cls*>(node->mpCParent);
        if (!up) break;
        node = up;
    }
    return node;
}

wxWindow* SplittableWindow_cls::GeneratePanel(const wxString& key, bool initialize)
{
    if (IsSplit()) return nullptr;
    wxPanelEX* panel = nullptr;
    const int code = wxPanelEX::GetPanelTypeFromStr(key);
    // The placeholder is built here without the factory; other codes below _PANEL_SELECTABLE_NUM
    // go to the hook, and any other code makes no panel.
    if (code == _PANEL_DUMMY) {
        panel = new wxPanelEX(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL);
        panel->mPanelType = _PANEL_DUMMY;  // the placeholder keeps the default window name
    } else if (code >= 0 && code < _PANEL_SELECTABLE_NUM) {
        const WidgetHooks_cls* hooks = WidgetHooks_cls::Get();
        if (hooks && hooks->mpNewPanel) panel = hooks->mpNewPanel(this, code);
    }
    // The owner link lets the panel reach the leaf that shows it.
    if (panel) panel->mpCOwner = this;
    if (!initialize) return panel;
    if (panel) Initialize(panel);
    return this;
}

void SplittableWindow_cls::EnsurePanel()
{
    if (IsSplit() || GetPCPanel()) return;
    // Window1 is present here but is not a wxPanelEX, so it is swapped out for a placeholder and
    // destroyed after the current event.
    wxWindow* stray = GetWindow1();
    wxWindow* dummy = GeneratePanel("DUMMY", false);
    if (stray) {
        ReplaceWindow(stray, dummy);
        DestroyLater(stray);
    } else {
        Initialize(dummy);
    }
}

void SplittableWindow_cls::SeparatePanel(bool vertical)
{
    wxASSERT_MSG(!IsSplit(), "IsSplit() == FALSE");
    if (IsSplit()) return;
    wxPanelEX* panel = GetPCPanel();
    if (!panel) return;
    const wxSize size = GetClientSize();
    // Worked example: a vertical split of a node 150 pixels wide stops here, because 150 <
    // MIN_SPLIT (160).
    if (vertical ? size.x < MIN_SPLIT : size.y < MIN_SPLIT) return;

    SplittableWindow_cls* first = new SplittableWindow_cls(this);
    SplittableWindow_cls* second = new SplittableWindow_cls(this);
    mpCChildSWindow[0] = first;
    mpCChildSWindow[1] = second;
    // This node shows the first child in place of the panel, which moves down into it.
    ReplaceWindow(panel, first);
    // Reparenting happens after the splitter has let go of the panel, and the panel's owner moves
    // with it.
    panel->Reparent(first);
    panel->mpCOwner = first;
    first->Initialize(panel);
    const int code = panel->mPanelType;
    // The new second leaf gets a panel of the same type; EnsurePanel then fills in the placeholder
    // if the factory made none.
    second->GeneratePanel(code >= 0 && code < _PANEL_NUM ? wxPanelEX::msVstrPanelName[code] : wxString("DUMMY"), true);
    second->EnsurePanel();
    Split(first, second, vertical, 0);
    SetMinimumPaneSize(MIN_PANE);
    // Notifies the top-level window with ID_MENU_SPLITTER_SIZE after the tree has changed.
    SendMenuEvent(wxGetTopLevelParent(this), ID_MENU_SPLITTER_SIZE);
}

SplittableWindow_cls* SplittableWindow_cls::GetSplitNode()
{
    SplittableWindow_cls* node = this;
    while (node && !node->IsSplit()) {
        if (node->mbTop) return nullptr;
        node = dynamic_cast<SplittableWindow_cls*>(node->mpCParent);
    }
    return node;
}

void SplittableWindow_cls::SeparationDirection()
{
    SplittableWindow_cls* node = GetSplitNode();
    if (!node) return;
    wxWindow* one = node->GetWindow1();
    wxWindow* two = node->GetWindow2();
    const bool wasVertical = node->GetSplitMode() == wxSPLIT_VERTICAL;
    // Unsplit(two) followed by Split with the other mode and sash 0 turns the split and puts the
    // divider back in the middle; the child order stays the same.
    node->Unsplit(two);
    node->Split(one, two, !wasVertical, 0);
}

void SplittableWindow_cls::SeparationSwap()
{
    SplittableWindow_cls* node = GetSplitNode();
    if (!node) return;
    wxWindow* one = node->GetWindow1();
    wxWindow* two = node->GetWindow2();
    const bool vertical = node->GetSplitMode() == wxSPLIT_VERTICAL;
    node->Unsplit(two);
    // The two windows change places in the splitter, so the child slots are swapped as well to
    // keep slot 0 equal to window1.
    node->Split(two, one, vertical, 0);
    wxASSERT_MSG(node->mpCChildSWindow[0] == one, "mpCChildSWindow[0] == pCFirstWindow");
    wxASSERT_MSG(node->mpCChildSWindow[1] == two, "mpCChildSWindow[1] == pCSecondWindow");
    std::swap(node->mpCChildSWindow[0], node->mpCChildSWindow[1]);
}

void SplittableWindow_cls::ChangePanelType(int code)
{
    wxPanelEX* old = GetPCPanel();
    if (!old || old->mPanelType == code) return;
    if (code < 0 || code >= _PANEL_SELECTABLE_NUM) return;
    const WidgetHooks_cls* hooks = WidgetHooks_cls::Get();
    // The hook sees the old panel before it is replaced.
    if (hooks && hooks->mpPanelCheckChange) hooks->mpPanelCheckChange(old);
    wxWindow* made = GeneratePanel(wxPanelEX::msVstrPanelName[code], false);
    wxPanelEX* fresh = dynamic_cast<wxPanelEX*>(made);
    if (!fresh) return;
    fresh->mpCOwner = this;
    if (ReplaceWindow(old, fresh)) {
        old->mpCOwner = nullptr;
        // The old panel is deferred because this call may come from its own handler. The fresh
        // panel, if it could not be placed, was never shown and is destroyed at once.
        DestroyLater(old);
        fresh->SetFocus();
    } else {
        fresh->Destroy();
    }
}

void SplittableWindow_cls::DestroyPanel(wxPanelEX* panel)
{
    (void)panel;
    if (mbTop) return;  // the frame's last panel stays
    SplittableWindow_cls* parent = dynamic_cast<SplittableWindow_cls*>(mpCParent);
    if (!parent) return;
    // The top-level window is looked up while this node still sits in the tree, before the parent
    // removes it.
    wxWindow* top = wxGetTopLevelParent(this);
    parent->DestroyChildSWindows(this);
    SendMenuEvent(top, ID_MENU_SPLITTER_SIZE);
}

void SplittableWindow_cls::DestroyChildSWindows(SplittableWindow_cls* child)
{
    wxASSERT_MSG(IsSplit(), "IsSplit() == TRUE");
    if (!IsSplit()) return;
    SplittableWindow_cls* survivor = mpCChildSWindow[0] == child ? mpCChildSWindow[1] : mpCChildSWindow[0];
    Unsplit(child);
    if (wxPanelEX* gone = child->GetPCPanel()) gone->mpCOwner = nullptr;
    DestroyLater(child);
    // Both slots are cleared; they are filled again below only when a split subtree moves up.
    mpCChildSWindow[0] = mpCChildSWindow[1] = nullptr;
    if (!survivor) return;

    if (!survivor->IsSplit()) {
        // A leaf survives: its panel moves up into this node.
        wxPanelEX* panel = survivor->GetPCPanel();
        if (!panel) {
            DestroyLater(survivor);
            // A surviving leaf without a panel is dropped, and this node shows a placeholder in
            // its place.
            GeneratePanel("DUMMY", true);
            return;
        }
        panel->Reparent(this);
        panel->mpCOwner = this;
        // The survivor is destroyed only when the swap succeeded; otherwise it stays in the
        // splitter.
        if (ReplaceWindow(survivor, panel)) DestroyLater(survivor);
        return;
    }
    // A split subtree survives. Below the top node of a main frame it becomes the frame's top
    // node; elsewhere this node takes over its two children and its split, so the subtree
    // moves up one level with its shape and sash.
    const WidgetHooks_cls* hooks = WidgetHooks_cls::Get();
    // The frame's hook gets the first chance to make the surviving subtree the new top node; when
    // it does, nothing more happens here.
    if (mbTop && hooks && hooks->mpReplaceTop && hooks->mpReplaceTop(this, survivor)) return;
    SplittableWindow_cls* a = survivor->mpCChildSWindow[0];
    SplittableWindow_cls* b = survivor->mpCChildSWindow[1];
    const bool vertical = survivor->GetSplitMode() == wxSPLIT_VERTICAL;
    // The wanted place is used before the current one, which may have been pulled nearer the edge
    // when room was short.
    const int sash = survivor->mSashWanted > 0 ? survivor->mSashWanted : survivor->GetSashPosition();
    const int minPane = survivor->GetMinimumPaneSize();
    survivor->Unsplit(b);
    a->Reparent(this);
    // The grandchildren are reparented away from the survivor so that destroying it does not take
    // them along.
    b->Reparent(this);
    a->mpCParent = this;
    b->mpCParent = this;
    survivor->mpCChildSWindow[0] = survivor->mpCChildSWindow[1] = nullptr;
    DestroyLater(survivor);
    mpCChildSWindow[0] = a;
    mpCChildSWindow[1] = b;
    Split(a, b, vertical, sash);
    SetMinimumPaneSize(minPane);
}

int SplittableWindow_cls::SetMinimumSize()
{
    if (!IsSplit() || !mpCChildSWindow[0] || !mpCChildSWindow[1]) return MIN_PANE;
    const int a = mpCChildSWindow[0]->SetMinimumSize();
    const int b = mpCChildSWindow[1]->SetMinimumSize();
    SetMinimumPaneSize(std::max(a, b));
    // Worked example: two leaves give max(80,80) = 80 as this node's pane minimum and return
    // 80+80+6 = 166; a split of that node and a leaf gets max(166,80) = 166 and returns 166+80+6 =
    // 252.
    return a + b + 6;
}

void SplittableWindow_cls::UpdatePanels(const wxString& tags, bool flag)
{
    if (IsSplit()) {
        for (SplittableWindow_cls* c : mpCChildSWindow)
            if (c) c->UpdatePanels(tags, flag);
        return;
    }
    if (wxPanelEX* panel = GetPCPanel()) panel->UpdatePanels(tags, flag);
}

void SplittableWindow_cls::ProcAfterMath(const wxString& word, const wxString& argument)
{
    if (IsSplit()) {
        for (SplittableWindow_cls* c : mpCChildSWindow)
            if (c) c->ProcAfterMath(word, argument);
        return;
    }
    if (wxPanelEX* panel = GetPCPanel()) panel->ProcAfterMath(word, argument);
}

bool SplittableWindow_cls::IsInnertiaExist()
{
    if (IsSplit()) {
        bool moved = false;
        // Each child is asked without stopping at the first true, so every panel gets its call.
        for (SplittableWindow_cls* c : mpCChildSWindow)
            if (c && c->IsInnertiaExist()) moved = true;  // every view takes its step
        return moved;
    }
    wxPanelEX* panel = GetPCPanel();
    return panel && panel->IsInnertiaExist();
}

void SplittableWindow_cls::Serialize(wxString& out)
{
    if (!IsSplit()) {
        // A leaf always shows a panel: the reader and the operations see to it.
        out += "SplittableWindow::Panel\n";
        if (wxPanelEX* panel = GetPCPanel()) panel->Serialize(out);
        out += "SplittableWindow::Close\n";
        return;
    }
    // Writes the current divider position in the format SplitLayoutNode_cls::Read expects:
    // direction H or V, then an integer sash.
    out += wxString::Format("SplittableWindow::SeparatePanel::%s::%d\n",
                            GetSplitMode() == wxSPLIT_HORIZONTAL ? "H" : "V", GetSashPosition());
    out += "PanelA\n";
    if (mpCChildSWindow[0]) mpCChildSWindow[0]->Serialize(out);
    out += "PanelB\n";
    if (mpCChildSWindow[1]) mpCChildSWindow[1]->Serialize(out);
    out += "SplittableWindow::Close\n";
}

void SplittableWindow_cls::ReadStrLine(std::wistream& stream, wxString item, wxString rest)
{
    // The text is read into a plain tree first, then the windows are built from it.
    std::unique_ptr<SplitLayoutNode_cls> node = SplitLayoutNode_cls::Read(stream, item, rest);
    // The whole node is parsed before any window changes, so reading never leaves a half-built
    // tree behind.
    Build(*node);
}

void SplittableWindow_cls::Build(const SplitLayoutNode_cls& node)
{
    // Build only fills a node that is not split yet.
    if (IsSplit()) return;
    if (!node.mbSplit) {
        if (wxWindow* old = GetWindow1()) {
            wxWindow* made = GeneratePanel(node.mstrKey, false);
            if (made && ReplaceWindow(old, made)) DestroyLater(old);
        } else {
            GeneratePanel(node.mstrKey, true);
        }
        wxPanelEX* panel = GetPCPanel();
        if (panel && !node.mVstrPanelLines.empty()) {
            wxString text;
            // The first panel line is passed in the same way as a node's first line:
            // PopStrItemFromStrLine splits it into a first item and the rest, and the remaining
            // lines become the stream. Lines "A::x", "b" give first "A", rest "x" and a stream
            // holding "b\n".
            for (size_t i = 1; i < node.mVstrPanelLines.size(); ++i) text += node.mVstrPanelLines[i] + "\n";
            std::wistringstream in(text.ToStdWstring());
            wxString rest = node.mVstrPanelLines[0];
            wxString first = PopStrItemFromStrLine(rest, "::");
            panel->ReadStrLine(in, first, rest);
        }
        // Covers a key for which the factory made no panel.
        EnsurePanel();
        return;
    }
    SplittableWindow_cls* child[2];
    for (int i = 0; i < 2; ++i) {
        // Built while hidden, so the frame never lays out or paints a half-built layout.
        child[i] = new SplittableWindow_cls(this);
        child[i]->Hide();
        child[i]->Build(*node.mpCChild[i]);
        child[i]->Show();
    }
    // The leaf's old window is replaced by the split, so it is handed to DestroyLater.
    if (wxWindow* old = GetWindow1()) DestroyLater(old);
    mpCChildSWindow[0] = child[0];
    mpCChildSWindow[1] = child[1];
    // A stored sash of 0 puts the divider in the middle.
    Split(child[0], child[1], node.mbVertical, node.mSash);
    SetMinimumPaneSize(MIN_PANE);
}
