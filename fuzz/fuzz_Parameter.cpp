// Parameter text from arbitrary bytes: the first lines are read as a parameter block, every
// later line as a one-line command addressed to the parameter; then the parameter is
// evaluated, selected in, written and read back. A parameter must keep at least one key and
// write a block that reads back to the same text.
#include <wx/string.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "CORE/clsParser.h"
#include "FuzzSupport.h"
#include "PARAMETER/clsParameter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    const wxString text = hvfuzz::ToWxString(data, size);
    std::wistringstream in(text.ToStdWstring());
    Parser_cls parser;
    Parameter_cls p(nullptr, "x", 0);

    std::wstring raw;
    if (std::getline(in, raw)) {
        wxString rest(raw);
        wxString item = parser.PopStrItemFromStrLine(rest, "::");
        p.ReadStrLine(in, item, rest);
    }
    while (std::getline(in, raw)) {
        wxString rest(raw);
        wxString item = parser.PopStrItemFromStrLine(rest, "::");
        p.ReadStrOneLiner(item, rest);
    }
    if (p.mVCKey.empty()) std::abort();

    p.SortKey();
    for (double t : {-0.5, 0.0, 0.25, 0.5, 0.999999, 1.0, 2.0}) {
        (void)p.GetValue(t);
        (void)p.GetAdjuscentKeyIndex(1, t);
        (void)p.GetAdjuscentKeyIndex(-1, t);
    }
    p.PrecalcBegin();
    (void)p.GetValue(0.3);
    p.PrecalcEnd();
    p.SelectKey(0.5, true, false, 0.01);
    p.SelectKeyByIndex((int)(size % 7) - 1, true, true, 0.01);
    p.Flip();

    wxString block;
    p.Serialize(block);
    std::wistringstream again(block.AfterFirst('\n').ToStdWstring());
    Parameter_cls q(nullptr, "x", 0);
    if (std::getline(again, raw)) {
        wxString rest(raw);
        wxString item = parser.PopStrItemFromStrLine(rest, "::");
        q.ReadStrLine(again, item, rest);
    }
    // The keys read back to the same lines (the item lines are the configuration items'
    // business); NaN and infinite values print as "nan" and "inf" and read back as such.
    wxString block2;
    q.Serialize(block2);
    const size_t at = block.find("\nkeyNum="), at2 = block2.find("\nkeyNum=");
    if (at == wxString::npos || at2 == wxString::npos || block2.Mid(at2) != block.Mid(at)) std::abort();
    return 0;
}
