// Item lines and list blocks from project text: any input is read without harm, and what a
// list then writes reads back into a fresh list as the same text.
#include <wx/colour.h>
#include <wx/string.h>

#include <cstdlib>
#include <sstream>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"
#include "PREFERENCE/clsPreference.h"
#include "FuzzSupport.h"
#include "../tests/support/ConfHolderAllTypes.h"

namespace {

void ReadText(ConfHolderAllTypes& h, const wxString& text)
{
    std::wistringstream in(text.ToStdWstring());
    std::wstring line;
    while (std::getline(in, line)) {
        wxString rest(line);
        if (!rest.StartsWith("ConfItemList::", &rest)) {
            h.mCConfList.ReadStrLineAll(wxString(line));
            continue;
        }
        h.ReadStrLine(in, "ConfItemList", rest);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    wxString text = hvfuzz::ToWxString(data, size);
    ConfHolderAllTypes a("Fuzz");
    ReadText(a, text);
    wxString first;
    a.Serialize(first);
    for (ConfItem_cls* item : a.mCConfList.mVpCItem) {
        (void)item->GetBodyINTARRAY();
        (void)item->GetBodyFLOATARRAY();
        (void)item->GetBodyWXColor();
        (void)item->GetBodySTRShortString();
    }
    ConfHolderAllTypes b("Fuzz");
    ReadText(b, first);
    wxString second;
    b.Serialize(second);
    if (first != second) std::abort();

    // Path items normalise whatever text they hold, absolute or relative.
    if (!GpCPreference) GpCPreference = new Preference_cls;
    GpCPreference->mCRelativePath.mstrBody = (size && (data[0] & 1)) ? "1" : "0";
    ConfItemSTR_cls path("P=", "");
    path.mbPath = true;
    std::wistringstream in(text.ToStdWstring());
    std::wstring line;
    while (std::getline(in, line)) {
        path.ReadStrLine("P=" + wxString(line));
        wxString out;
        path.Serialize(out);
        (void)path.DoesFileExist();
        (void)path.DoesDirExist();
    }
    return 0;
}
