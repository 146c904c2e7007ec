// The dividers of the main window as a person uses them: each dragged from where it is drawn,
// twice, in the program's initial layout and with a console holding output in place of the
// property window; and the window shrunk to its ribbon and made large again. Screenshots under
// the temporary folder (hv_app_shots/).
#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/gauge.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/statusbr.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "APP/ProgramWindowFixture.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/TEXT/clsConsoleCtrl.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "WIDGETCTRL/WidgetTestUtil.h"
#include "clsFrameMain.h"

namespace {

using apptest::AlongSplit;
using apptest::LeafOfType;
using apptest::SaveAppShot;
using apptest::SplitNodes;

void Leaves(SplittableWindow_cls* node, std::vector<wxPanelEX*>& out)
{
    if (!node) return;
    if (node->IsSplit()) {
        Leaves(node->mpCChildSWindow[0], out);
        Leaves(node->mpCChildSWindow[1], out);
    } else if (wxPanelEX* panel = node->GetPCPanel()) {
        out.push_back(panel);
    }
}

// Where a node draws its divider: between the end of its first pane and the start of its
// second, along the split.
struct Divider {
    int start = 0, end = 0;  // along the split, in the node's client coordinates
};
Divider DrawnDivider(SplittableWindow_cls* node)
{
    const bool vertical = node->GetSplitMode() == wxSPLIT_VERTICAL;
    const wxRect a = node->GetWindow1()->GetRect(), b = node->GetWindow2()->GetRect();
    return vertical ? Divider{a.GetRight() + 1, b.GetLeft()} : Divider{a.GetBottom() + 1, b.GetTop()};
}

// Size events that reach the given windows, and paints of windows of a class.
class EventCount : public wxEventFilter {
public:
    explicit EventCount(std::vector<wxWindow*> watched) : mWatched(watched.begin(), watched.end())
    {
        wxEvtHandler::AddFilter(this);
    }
    ~EventCount() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        wxWindow* w = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (w && event.GetEventType() == wxEVT_SIZE && mWatched.count(w)) ++mSizes[w];
        if (w && event.GetEventType() == wxEVT_PAINT && w->GetName() == "GLCanvas") ++mRenders;
        return Event_Skip;
    }
    std::set<wxWindow*> mWatched;
    std::map<wxWindow*, int> mSizes;
    int mRenders = 0;
};

class Dividers : public ProgramWindowFixture {
protected:
    // The property window becomes a console whose pane holds lines of output, as the user's
    // layout had it.
    ConsoleCtrl_cls* ConsoleInsteadOfProperty(int lines)
    {
        SplittableWindow_cls* leaf = LeafOfType(mpFrame->mpCSplittableWindow, _PANEL_PROPERTY);
        if (!leaf) return nullptr;
        leaf->ChangePanelType(_PANEL_CONSOLE);
        wtest::Pump(200);
        auto* console = dynamic_cast<ConsoleCtrl_cls*>(leaf->GetPCPanel());
        if (!console) return nullptr;
        wxString text;
        for (int i = 0; i < lines; ++i) text << "output line " << i << " of a script\n";
        console->mPRichTextCtrl->AppendText(text);
        wtest::Pump(200);
        return console;
    }

    // Drags every divider twice from where it is drawn: it follows the pointer while the
    // button is held, stays where it was let go, and the panes on both sides border it.
    void DragEachDividerTwice(const char* shot)
    {
        std::vector<SplittableWindow_cls*> nodes;
        SplitNodes(mpFrame->mpCSplittableWindow, nodes);
        ASSERT_EQ(nodes.size(), 3u);
        for (SplittableWindow_cls* node : nodes) {
            auto along = [node](int at) { return AlongSplit(node, at); };
            for (int step : {-160, 110}) {
                const Divider drawn = DrawnDivider(node);
                ASSERT_GT(drawn.end, drawn.start);
                EXPECT_EQ(drawn.start, node->GetSashPosition());
                const int grip = (drawn.start + drawn.end) / 2, half = grip - drawn.start;
                const int target = grip + step;
                mMouse.MoveTo(node, along(grip));
                mMouse.Down();
                mMouse.MoveTo(node, along(grip + step / 2), 80);
                // Held halfway: the divider is drawn under the pointer, the panes border it.
                EXPECT_NEAR(DrawnDivider(node).start, grip + step / 2 - half, 1) << "while dragging";
                mMouse.MoveTo(node, along(target));
                mMouse.Up(80);
                const Divider now = DrawnDivider(node);
                EXPECT_NEAR(now.start, target - half, 1) << "step " << step;
                EXPECT_EQ(now.start, node->GetSashPosition());
            }
        }
        // Dragged beyond the node's edge, a divider stops where its pane keeps its least size.
        for (SplittableWindow_cls* node : nodes) {
            const bool vertical = node->GetSplitMode() == wxSPLIT_VERTICAL;
            const int length = vertical ? node->GetClientSize().x : node->GetClientSize().y;
            for (int edge : {-40, length + 40}) {
                const int at = node->GetSashPosition();
                const Divider drawn = DrawnDivider(node);
                const int grip = (drawn.start + drawn.end) / 2;
                mMouse.MoveTo(node, AlongSplit(node, grip));
                mMouse.Down();
                mMouse.MoveTo(node, AlongSplit(node, (grip + edge) / 2), 60);
                mMouse.MoveTo(node, AlongSplit(node, edge), 60);
                mMouse.Up(80);
                EXPECT_TRUE(node->IsSplit());
                const wxSize one = node->GetWindow1()->GetSize(), two = node->GetWindow2()->GetSize();
                EXPECT_GE(vertical ? one.x : one.y, node->GetMinimumPaneSize()) << "towards " << edge;
                EXPECT_GE(vertical ? two.x : two.y, node->GetMinimumPaneSize()) << "towards " << edge;
                EXPECT_TRUE(node->GetWindow1()->IsShown() && node->GetWindow2()->IsShown());
                node->SetSashPosition(at);
                wtest::Pump(60);
            }
        }
        // A double click on a divider leaves both of its panes.
        for (SplittableWindow_cls* node : nodes) {
            const Divider drawn = DrawnDivider(node);
            const int at = node->GetSashPosition();
            mMouse.DoubleClick(node, AlongSplit(node, (drawn.start + drawn.end) / 2));
            EXPECT_TRUE(node->IsSplit());
            EXPECT_EQ(node->GetSashPosition(), at);
        }
        SaveAppShot(mpFrame, shot);
    }
};

TEST_F(Dividers, EachDividerFollowsThePointerTwiceFromWhereItIsDrawn)
{
    ASSERT_EQ(mpFrame->GetSize(), wxSize(1280, 960));
    DragEachDividerTwice("dividers_default");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ConsoleInsteadOfProperty(300));
    DragEachDividerTwice("dividers_console");
}

// The console's output is wrapped again when its pane gets another width, not when only its
// height changes (the divider above it dragged): with long output that took seconds a step.
TEST_F(Dividers, TheConsoleWrapsItsOutputAgainOnlyForAnotherWidth)
{
    ConsoleCtrl_cls* console = ConsoleInsteadOfProperty(300);
    ASSERT_TRUE(console);
    wxRichTextBuffer& text = console->mPRichTextCtrl->GetBuffer();
    ASSERT_FALSE(text.IsDirty());
    SplittableWindow_cls* column = LeafOfType(mpFrame->mpCSplittableWindow, _PANEL_OUTLINER);
    ASSERT_TRUE(column);
    auto* right = static_cast<SplittableWindow_cls*>(column->GetParent());
    right->SetSashPosition(right->GetSashPosition() + 60);
    EXPECT_FALSE(text.IsDirty()) << "laid out again for a new height";
    wtest::Pump(150);
    auto* top = mpFrame->mpCSplittableWindow;
    top->SetSashPosition(top->GetSashPosition() - 120);
    EXPECT_TRUE(text.IsDirty()) << "not wrapped again for a new width";
    wtest::Pump(150);
    EXPECT_FALSE(text.IsDirty());
}

// Shrunk through smaller and smaller sizes to 200 by 100 and made large again, the window
// shows its layout as it was: every divider in its place and every panel at its size, the
// panels laid out again at most once, however many sizes the window went through.
TEST_F(Dividers, AWindowShrunkToItsRibbonAndMadeLargeAgainShowsItsLayoutAsBefore)
{
    ConsoleCtrl_cls* console = ConsoleInsteadOfProperty(300);
    ASSERT_TRUE(console);
    std::vector<SplittableWindow_cls*> nodes;
    SplitNodes(mpFrame->mpCSplittableWindow, nodes);
    std::vector<wxPanelEX*> leaves;
    Leaves(mpFrame->mpCSplittableWindow, leaves);
    ASSERT_EQ(leaves.size(), 4u);
    std::vector<int> sashes;
    for (SplittableWindow_cls* node : nodes) sashes.push_back(node->GetSashPosition());
    std::vector<wxRect> rects;
    for (wxPanelEX* leaf : leaves) rects.push_back(leaf->GetScreenRect());

    // Once the window has less room than the panes need at their smallest, they keep the sizes
    // they had: no panel is laid out again for sizes it cannot show.
    SplittableWindow_cls* top = mpFrame->mpCSplittableWindow;
    std::unique_ptr<EventCount> squeezed;
    std::vector<wxSize> squeezedSizes;
    for (const wxSize& size : {wxSize(1100, 800), wxSize(900, 700), wxSize(700, 500), wxSize(500, 400),
                               wxSize(400, 300), wxSize(300, 200), wxSize(200, 100)}) {
        mpFrame->SetSize(size);
        wtest::Pump(80);
        const wxSize has = top->GetSize(), least = top->GetMinimumExtent();
        if (!squeezed && (has.x < least.x || has.y < least.y)) {
            squeezed = std::make_unique<EventCount>(std::vector<wxWindow*>(leaves.begin(), leaves.end()));
            for (wxPanelEX* leaf : leaves) squeezedSizes.push_back(leaf->GetSize());
        }
    }
    ASSERT_TRUE(squeezed) << "the window never had less room than its panes need";
    for (size_t i = 0; i < leaves.size(); ++i) {
        EXPECT_EQ(squeezed->mSizes[leaves[i]], 0) << leaves[i]->GetName();
        EXPECT_EQ(leaves[i]->GetSize(), squeezedSizes[i]) << leaves[i]->GetName();
    }
    squeezed.reset();
    EventCount count(std::vector<wxWindow*>(leaves.begin(), leaves.end()));
    mpFrame->SetSize(1280, 960);
    wtest::Pump(300);

    for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(nodes[i]->GetSashPosition(), sashes[i]) << "divider " << i;
    for (size_t i = 0; i < leaves.size(); ++i) {
        EXPECT_EQ(leaves[i]->GetScreenRect(), rects[i]) << leaves[i]->GetName();
        EXPECT_LE(count.mSizes[leaves[i]], 1) << leaves[i]->GetName();
    }
    EXPECT_LE(count.mRenders, 2);
    // The status bar's gauges stand in their fields of its new width.
    wxRect progress, record;
    mpFrame->GetStatusBar()->GetFieldRect(1, progress);
    mpFrame->GetStatusBar()->GetFieldRect(3, record);
    EXPECT_EQ(mpFrame->mpGaugeProgress->GetPosition().x, progress.x);
    EXPECT_EQ(mpFrame->mpGaugeRecord->GetPosition().x, record.x);

    // What the window shows: every panel has drawn something (more than one colour).
    const wxImage shot = wtest::Grab(mpFrame);
    SaveAppShot(mpFrame, "dividers_restored");
    const wxPoint origin = mpFrame->ClientToScreen(wxPoint(0, 0));
    for (wxPanelEX* leaf : leaves) {
        const wxRect r = leaf->GetScreenRect();
        std::set<unsigned long> colours;
        for (int y = r.y + 2; y < r.GetBottom() - 2; y += 7)
            for (int x = r.x + 2; x < r.GetRight() - 2; x += 7) {
                const int px = x - origin.x, py = y - origin.y;
                if (px < 0 || py < 0 || px >= shot.GetWidth() || py >= shot.GetHeight()) continue;
                colours.insert(((unsigned long)shot.GetRed(px, py) << 16) | (shot.GetGreen(px, py) << 8) |
                               shot.GetBlue(px, py));
            }
        EXPECT_GT(colours.size(), 2u) << leaf->GetName() << " shows nothing";
    }
}

}  // namespace
