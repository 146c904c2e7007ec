// Group blocks of project text, then key clipboard text pasted into the group, on arbitrary
// input: the block is read as an owner reads it, the rest is pasted as the editors paste it
// (through the undo manager), then the group is evaluated (with its expression), written out,
// read back into a fresh group and copied to the clipboard again.
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "CORE/clsClassProvider.h"
#include "CORE/clsParser.h"
#include "FuzzSupport.h"
#include "PARAMETER/clsParamGroup.h"
#include "TIME/clsUndoManager.h"

// Command lines of the undo manager reach the group as in the parameter tests: "Test::Pos::...".
#define HV_PARAM_TEST_RECEIVER_IMPL
#include "../tests/PARAMETER/ParamTestReceiver.h"

namespace {

wxArrayString Members()
{
    wxArrayString names;
    names.Add("x");
    names.Add("y");
    names.Add("z");
    return names;
}

// Offers every line to the group up to its end line; the rest of the stream stays unread.
void ReadBlock(ParamGroup_cls& g, std::wistream& in)
{
    Parser_cls parser;
    std::wstring raw;
    int guard = 0;
    while (std::getline(in, raw) && guard++ < 5000) {
        wxString rest(raw);
        wxString tag = parser.PopStrItemFromStrLine(rest, "::");
        if (tag == "ReadParamGroup") break;
        g.ReadStrLine(in, tag, rest);
    }
    in.clear();
}

void Paste(ParamGroup_cls& g, std::wistream& in, double at, double reference)
{
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    Parser_cls parser;
    std::wstring raw;
    undo->OpenBlock("PasteKey");
    int guard = 0;
    while (std::getline(in, raw) && guard++ < 5000) {
        wxString rest(raw);
        wxString tag = parser.PopStrItemFromStrLine(rest, "::");
        if (tag == "CopyParamGroup") continue;
        if (tag == "EndCopyParamGroup") break;
        g.ReadStrLinePasteKey(in, tag, rest, at, reference, "Test::Pos");
    }
    undo->CloseBlock("PasteKey");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    static bool services = (ClassProvider_cls::CreateSingleton(), true);
    (void)services;
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    undo->Clear();

    ParamGroup_cls g("Pos", Members());
    hvtest::Routes().Clear();
    hvtest::Routes().groups["Pos"] = &g;

    std::wistringstream in(hvfuzz::ToWxString(data, size).ToStdWstring());
    ReadBlock(g, in);
    Paste(g, in, 0.25, 0.0);
    undo->Undo();
    undo->Redo();

    for (Parameter_cls& p : g.mVCParameter)
        if (p.mVCKey.empty()) std::abort();
    for (double t : {-0.5, 0.0, 0.5, 1.0}) {
        (void)g.GetVInterpolatedValue(t, true, nullptr, false);
        (void)g.GetVInterpolatedValue((float)t, true, nullptr, false);
        (void)g.GetStrValues(t, false);
    }
    (void)g.IsTimeDepend();

    // What the group writes reads back into a fresh group as the same text.
    wxString first;
    g.Serialize(first);
    ParamGroup_cls back("Pos", Members());
    {
        std::wistringstream again(first.ToStdWstring());
        std::wstring raw;
        std::getline(again, raw);  // the line naming the group
        ReadBlock(back, again);
    }
    wxString second;
    back.Serialize(second);
    if (first != second) {
        std::fprintf(stderr, "written:\n%s\nread back and written:\n%s\n", (const char*)first.utf8_str(),
                     (const char*)second.utf8_str());
        std::abort();
    }

    g.SelectKeyAll();
    wxString copy;
    (void)g.CopySelectedTLKey(copy, "Test");
    hvtest::Routes().groups["Pos"] = &back;
    std::wistringstream clip(copy.ToStdWstring());
    Paste(back, clip, 0.0, 0.0);
    undo->Clear();
    hvtest::Routes().Clear();
    return 0;
}
