// Group blocks that fuzzing found to come back different after a write and a read.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "CORE/clsParser.h"
#include "PARAMETER/clsParamGroup.h"

namespace {

wxArrayString XYZ()
{
    wxArrayString names;
    names.Add("x");
    names.Add("y");
    names.Add("z");
    return names;
}

// Reads a written block as an owner does: the header line names the group, the rest up to the
// end line is offered to it.
void ReadWritten(ParamGroup_cls& g, const wxString& text)
{
    std::wistringstream in(text.ToStdWstring());
    std::wstring raw;
    std::getline(in, raw);
    Parser_cls parser;
    while (std::getline(in, raw)) {
        wxString rest(raw);
        wxString tag = parser.PopStrItemFromStrLine(rest, "::");
        if (tag == "ReadParamGroup") break;
        g.ReadStrLine(in, tag, rest);
    }
}

}  // namespace

// A "Name=" item whose text holds an escaped line break gave the group a name with a real line
// break, which the header wrote as it stood: the written block was cut in two there.
TEST(ParamGroupText, NameWithLineBreakKeepsTheHeaderOneLine)
{
    ParamGroup_cls g("Pos", XYZ());
    ReadWritten(g, "ReadParamGroup::Pos\nConfItemList::Begin::Pos\nName=Pos\\nName=y\nConfItemList::End\n"
                   "ReadParamGroup::End\n");
    ASSERT_EQ(g.GetStrName(), "Pos\nName=y");
    wxString first;
    g.Serialize(first);
    EXPECT_TRUE(first.StartsWith("ReadParamGroup::Pos\\nName=y\nConfItemList::Begin::")) << first;

    ParamGroup_cls back("Pos", XYZ());
    ReadWritten(back, first);
    wxString second;
    back.Serialize(second);
    EXPECT_EQ(second, first);
}
