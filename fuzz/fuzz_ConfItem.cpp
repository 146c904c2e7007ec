// Item lines and list blocks from project text: any input is read without harm, and what a
// list then writes reads back into a fresh list as the same text.
#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/string.h>

#include <cstdlib>
#include <sstream>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"
#include "PREFERENCE/clsPreference.h"
#include "FuzzSupport.h"

namespace {

struct Holder : public ConfListContainer_cls {
    Holder()
    {
        mCConfList.SetTag("Fuzz");
        mCConfList.Add(&mStr, "Name=", "Box", "OUTLINER");
        mCConfList.Add(&mInt, "Count=", "3", "");
        mCConfList.Add(&mIntArr, "Size=", "1 2", "");
        mCConfList.Add(&mUint, "Index=", "7", "");
        mCConfList.Add(&mFloat, "Alpha=", "0.5", "");
        mCConfList.Add(&mFloatArr, "Color=", "1 0 0", "");
        mCConfList.Add(&mBool, "Valid=", "1", "");
        mCConfList.Add(&mBoolArr, "Flags=", "0 1", "");
        mStrArr.SetLink(&mArr);
        mCConfList.Add(&mStrArr, "Names=", "", "");
    }
    ConfItemSTR_cls mStr;
    ConfItemINT_cls mInt;
    ConfItemINTARRAY_cls mIntArr;
    ConfItemUINT_cls mUint;
    ConfItemFLOAT_cls mFloat;
    ConfItemFLOATARRAY_cls mFloatArr;
    ConfItemBOOL_cls mBool;
    ConfItemBOOLARRAY_cls mBoolArr;
    ConfItemSTRINGARRAY_cls mStrArr;
    wxArrayString mArr;
};

void ReadText(Holder& h, const wxString& text)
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
    Holder a;
    ReadText(a, text);
    wxString first;
    a.Serialize(first);
    for (ConfItem_cls* item : a.mCConfList.mVpCItem) {
        (void)item->GetBodyINTARRAY();
        (void)item->GetBodyFLOATARRAY();
        (void)item->GetBodyWXColor();
        (void)item->GetBodySTRShortString();
    }
    Holder b;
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
