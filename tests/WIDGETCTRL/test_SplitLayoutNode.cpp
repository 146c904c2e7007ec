// The layout text read into its window-free tree: what the tree writes reads back into the
// same text, whatever line ends and bytes the text carried.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "WIDGETCTRL/WX/clsSplitLayoutNode.h"

inline void PrintTo(const wxString& s, std::ostream* os)
{
    *os << '"' << s.utf8_str().data() << '"';
}

namespace {

// Reads a layout whose first line is "SplittableWindow::<item>::<rest>", as the frame does.
std::unique_ptr<SplitLayoutNode_cls> ReadLayout(const std::wstring& text)
{
    std::wistringstream in(text);
    std::wstring first;
    std::getline(in, first);
    while (!first.empty() && first.back() == L'\r') first.pop_back();
    wxString line(first);
    line = line.AfterFirst(':').AfterFirst(':');
    wxString item = line.BeforeFirst(':');
    wxString rest = line.Find("::") == wxNOT_FOUND ? wxString() : line.AfterFirst(':').AfterFirst(':');
    return SplitLayoutNode_cls::Read(in, item, rest);
}

wxString Written(const SplitLayoutNode_cls& node)
{
    wxString out;
    node.Serialize(out);
    return out;
}

}  // namespace

TEST(SplitLayoutNode, CarriageReturnsBeforeTheLineFeedAllGo)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* written;
    };
    const Case cases[] = {
        // A panel line with several carriage returns: none is kept, so a second reading
        // finds the same line.
        {L"SplittableWindow::Panel\r\nwxPanelEX::OUTLINER\r\nOutliner::Fold\r\r\r\nSplittableWindow::Close\r\n",
         L"SplittableWindow::Panel\nwxPanelEX::OUTLINER\nOutliner::Fold\nSplittableWindow::Close\n"},
        // A closing line with two carriage returns still closes the panel: the line after it
        // is no panel line.
        {L"SplittableWindow::Panel\nwxPanelEX::CONSOLE\nSplittableWindow::Close\r\r\nafter\n",
         L"SplittableWindow::Panel\nwxPanelEX::CONSOLE\nSplittableWindow::Close\n"},
        // Carriage returns inside a line and other control characters stay.
        {L"SplittableWindow::SeparatePanel::V::40\r\r\nPanelA\r\r\nSplittableWindow::Panel\nwxPanelEX::VIEW3D\n"
         L"a\rb\vc\nSplittableWindow::Close\nPanelB\nSplittableWindow::Panel\nwxPanelEX::GRAPH\r\r\n"
         L"SplittableWindow::Close\nSplittableWindow::Close\n",
         L"SplittableWindow::SeparatePanel::V::40\nPanelA\nSplittableWindow::Panel\nwxPanelEX::VIEW3D\na\rb\vc\n"
         L"SplittableWindow::Close\nPanelB\nSplittableWindow::Panel\nwxPanelEX::GRAPH\nSplittableWindow::Close\n"
         L"SplittableWindow::Close\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString(c.text).utf8_str().data());
        wxString once = Written(*ReadLayout(c.text));
        EXPECT_EQ(once, wxString(c.written));
        EXPECT_EQ(Written(*ReadLayout(once.ToStdWstring())), once);
    }
}

TEST(SplitLayoutNode, TextWithNulBytesAndStrayBytesReadsBackTheSame)
{
    // The shape of an input the fuzzer found: NUL bytes, a vertical tab, bytes outside UTF-8
    // (taken as Latin-1) and a panel line ending in a run of carriage returns.
    std::wstring text = L"Spw::Panel\nwxSpw::Panel\nwxPanelEX::OUTLINER\nSp\xc8littable&";
    text += L'\0';
    text += L"anel\nwxS=p";
    text += std::wstring(3, L'\0');
    text += L"\n\n\nE\nSPanelEX::OUTLINER\vSp\xc8littable&";
    text += L'\0';
    text += L"anel" + std::wstring(21, L'\r') + L"\nPanelA\x02\x33@0\nP\x9f\x8b" L"elAOLLINECONSOLLINER\n";
    std::unique_ptr<SplitLayoutNode_cls> a = ReadLayout(text);
    ASSERT_FALSE(a->mbSplit);
    EXPECT_EQ(a->mstrKey, "OUTLINER");
    wxString once = Written(*a);
    EXPECT_EQ(once.Find('\r'), wxNOT_FOUND);
    EXPECT_NE(once.Find(wxUniChar(0)), wxNOT_FOUND);  // the NUL bytes are kept
    EXPECT_EQ(Written(*ReadLayout(once.ToStdWstring())), once);
}
