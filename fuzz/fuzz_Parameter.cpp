// Key lines, parameter blocks and the one-line key commands of project text on arbitrary
// input: every parameter keeps at least one key, evaluation and key search stay inside the key
// list, and a key line written out reads back to the same text.
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "CORE/clsClassProvider.h"
#include "CORE/clsParser.h"
#include "FuzzSupport.h"
#include "PARAMETER/clsKeyFrame.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"

namespace {

void CheckKeyLine(const wxString& line)
{
    KeyFrame_cls a;
    a.ReadStrLine(line);
    wxString first;
    a.Serialize(first);
    KeyFrame_cls b;
    b.ReadStrLine(first.BeforeLast('\n'));
    wxString second;
    b.Serialize(second);
    if (first != second) std::abort();
}

void Exercise(Parameter_cls& p)
{
    const int n = (int)p.mVCKey.size();
    if (n < 1) std::abort();
    const double times[] = {-1.0, 0.0, 0.25, 0.5, 1.0, 2.0, p.mVCKey.front().mdX, p.mVCKey.back().mdX};
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) p.PrecalcBegin();
        for (double t : times) {
            (void)p.GetValue(t);
            int c = p.GetControllingKey(t);
            if (c < -1 || c >= n) std::abort();
            int a = p.GetAdjuscentKeyIndex(1, t);
            int b = p.GetAdjuscentKeyIndex(-1, t);
            if (a < -1 || a > n || b < -1 || b > n) std::abort();
            int k = p.GetKeyIndex(t);
            if (k < -1 || k >= n) std::abort();
        }
        p.PrecalcEnd();
    }
    (void)p.GetSelectedKeyNum();
    (void)p.GetActiveKeyIndex();
    wxString out;
    p.Serialize(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    static bool services = (ClassProvider_cls::CreateSingleton(), true);
    (void)services;
    wxArrayString members;
    members.Add("x");
    members.Add("y");
    ParamGroup_cls group("G", members);
    Parser_cls parser;

    // "Block::<member>" starts a parameter block read from the following lines, "Key::<line>"
    // is a lone key line; any other line is a one-liner for the group ("x::Key::0::SetX::2").
    std::wistringstream in(hvfuzz::ToWxString(data, size).ToStdWstring());
    std::wstring raw;
    int guard = 0;
    while (std::getline(in, raw) && guard++ < 2000) {
        wxString line(raw), rest;
        if (line.StartsWith("Block::", &rest)) {
            Parameter_cls* p = group.GetPCParameter(rest);
            if (!p || !std::getline(in, raw)) continue;
            wxString first(raw);
            wxString tail = first;
            wxString item = parser.PopStrItemFromStrLine(tail, "::");
            p->ReadStrLine(in, item, tail);
            in.clear();
        } else if (line.StartsWith("Key::", &rest)) {
            CheckKeyLine(rest);
        } else {
            wxString item = parser.PopStrItemFromStrLine(line, "::");
            (void)group.ReadStrOneLiner(item, line);
        }
    }
    for (Parameter_cls& p : group.mVCParameter) Exercise(p);
    (void)group.IsKeyExistAll(0.5);
    group.SelectKey(0.5, true, true, 0.1);
    return 0;
}
