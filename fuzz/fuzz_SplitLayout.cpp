// Window layout text as a project carries it: any input is read without harm into a layout
// tree whose every leaf names a panel, and what the tree writes reads back into the same text.
#include <wx/string.h>

#include <cstdlib>
#include <sstream>

#include "WIDGETCTRL/WX/clsSplitLayoutNode.h"
#include "FuzzSupport.h"

namespace {

// Reads the first node of a text as the frame does: its first line names the node.
std::unique_ptr<SplitLayoutNode_cls> ReadLayout(const wxString& text)
{
    std::wistringstream in(text.ToStdWstring());
    std::wstring first;
    std::getline(in, first);
    wxString line(first);
    wxString head = line.BeforeFirst(':');
    line = line.Find("::") == wxNOT_FOUND ? wxString() : line.AfterFirst(':').AfterFirst(':');
    wxString item = line.Find("::") == wxNOT_FOUND ? line : line.BeforeFirst(':');
    line = line.Find("::") == wxNOT_FOUND ? wxString() : line.AfterFirst(':').AfterFirst(':');
    return SplitLayoutNode_cls::Read(in, item, line);
}

void CheckLeaves(const SplitLayoutNode_cls& node)
{
    if (node.mbSplit) {
        if (!node.mpCChild[0] || !node.mpCChild[1]) std::abort();
        CheckLeaves(*node.mpCChild[0]);
        CheckLeaves(*node.mpCChild[1]);
    } else if (!SplitLayoutNode_cls::IsPanelKey(node.mstrKey)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    wxString text = hvfuzz::ToWxString(data, size);
    std::unique_ptr<SplitLayoutNode_cls> a = ReadLayout(text);
    CheckLeaves(*a);
    wxString once;
    a->Serialize(once);
    std::unique_ptr<SplitLayoutNode_cls> b = ReadLayout(once);
    wxString twice;
    b->Serialize(twice);
    if (once != twice) {
        fprintf(stderr, "layout text changed on a second reading:\n%s\n---\n%s\n", (const char*)once.utf8_str(),
                (const char*)twice.utf8_str());
        std::abort();
    }
    return 0;
}
