#include "WIDGETCTRL/WX/clsSplitLayoutNode.h"

namespace {
// One line without its line end. Every carriage return before the line feed goes, not just
// one: a line read once must read the same when it is written and read again.
bool ReadLine(std::wistream& stream, wxString& line)
{
    std::wstring text;
    if (!std::getline(stream, text)) return false;
    while (!text.empty() && text.back() == L'\r') text.pop_back();
    line = wxString(text);
    return true;
}

// The text before the first "::" and, in `line`, the text after it.
wxString Pop(wxString& line)
{
    size_t pos = line.find("::");
    if (pos == wxString::npos) {
        wxString all;
        all.swap(line);
        return all;
    }
    wxString head = line.substr(0, pos);
    line = line.substr(pos + 2);
    return head;
}

bool IsClose(const wxString& head, const wxString& rest)
{
    return head == "SplittableWindow" && rest == "Close";
}

// Reads past a node without building it, counting the nodes that open and close inside it;
// iterative, so no nesting depth can exhaust the stack.
void SkipNode(std::wistream& stream)
{
    int open = 1;
    wxString line;
    while (open > 0 && ReadLine(stream, line)) {
        if (line == "SplittableWindow::Close")
            --open;
        else if (line == "SplittableWindow::Panel" || line.StartsWith("SplittableWindow::SeparatePanel"))
            ++open;
    }
}
}  // namespace

bool SplitLayoutNode_cls::IsPanelKey(const wxString& key)
{
    static const char* const keys[] = {"TIMELINE", "OUTLINER", "PROPERTY", "VIEW3D", "GRAPH",
                                       "COLOR_CURVE", "TEXT_EDITOR", "CONSOLE", "DUMMY"};
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

std::unique_ptr<SplitLayoutNode_cls> SplitLayoutNode_cls::Leaf(const wxString& key)
{
    std::unique_ptr<SplitLayoutNode_cls> node(new SplitLayoutNode_cls);
    node->mstrKey = IsPanelKey(key) ? key : wxString("DUMMY");
    return node;
}

std::unique_ptr<SplitLayoutNode_cls> SplitLayoutNode_cls::Read(std::wistream& stream, wxString item, wxString rest)
{
    return Read(stream, item, rest, 0);
}

void SplitLayoutNode_cls::ReadPanel(std::wistream& stream)
{
    wxString line;
    bool havePanel = false;
    while (ReadLine(stream, line)) {
        const wxString raw = line;
        wxString head = Pop(line);
        if (IsClose(head, line)) break;
        if (havePanel) {
            mVstrPanelLines.push_back(raw);  // the panel class's own lines, up to the closing line
            continue;
        }
        if (head == "wxPanelEX") {
            mstrKey = line;
            havePanel = true;
        }
    }
    if (!IsPanelKey(mstrKey)) {
        mstrKey = "DUMMY";  // a key that makes no panel leaves the placeholder
        mVstrPanelLines.clear();
    }
}

std::unique_ptr<SplitLayoutNode_cls> SplitLayoutNode_cls::Read(std::wistream& stream, wxString item, wxString rest,
                                                               int depth)
{
    std::unique_ptr<SplitLayoutNode_cls> node(new SplitLayoutNode_cls);
    if (item == "Panel") {
        node->ReadPanel(stream);
        return node;
    }
    if (item != "SeparatePanel") return Leaf("DUMMY");  // reads nothing

    wxString direction = Pop(rest);
    wxString sashText = Pop(rest);
    long sash = 0;
    if (!sashText.ToLong(&sash) || sash < 0 || sash > 100000) sash = 0;  // 0: the middle

    std::unique_ptr<SplitLayoutNode_cls> child[2];
    wxString line;
    while (ReadLine(stream, line)) {
        wxString head = Pop(line);
        if (IsClose(head, line)) break;
        if (head != "PanelA" && head != "PanelB") continue;
        wxString sub;
        if (!ReadLine(stream, sub)) break;
        if (Pop(sub) != "SplittableWindow") continue;  // not a node: skipped
        wxString subItem = Pop(sub);
        std::unique_ptr<SplitLayoutNode_cls> read;
        if (depth + 1 >= MAX_DEPTH) {
            // Too deep to build as windows: the subtree's lines are read and dropped.
            if (subItem == "Panel" || subItem == "SeparatePanel") SkipNode(stream);
            read = Leaf("DUMMY");
        } else {
            read = Read(stream, subItem, sub, depth + 1);
        }
        child[head == "PanelA" ? 0 : 1] = std::move(read);
    }
    // A split without both children or with an unknown direction stays a placeholder leaf.
    if (!child[0] || !child[1] || (direction != "H" && direction != "V")) return Leaf("DUMMY");
    node->mbSplit = true;
    node->mbVertical = direction == "V";
    node->mSash = (int)sash;
    node->mpCChild[0] = std::move(child[0]);
    node->mpCChild[1] = std::move(child[1]);
    return node;
}

void SplitLayoutNode_cls::Serialize(wxString& out) const
{
    if (!mbSplit) {
        out += "SplittableWindow::Panel\n";
        out += "wxPanelEX::" + mstrKey + "\n";
        for (const wxString& l : mVstrPanelLines) out += l + "\n";
        out += "SplittableWindow::Close\n";
        return;
    }
    out += wxString::Format("SplittableWindow::SeparatePanel::%s::%d\n", mbVertical ? "V" : "H", mSash);
    out += "PanelA\n";
    mpCChild[0]->Serialize(out);
    out += "PanelB\n";
    mpCChild[1]->Serialize(out);
    out += "SplittableWindow::Close\n";
}
