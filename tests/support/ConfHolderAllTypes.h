// A settings holder with one item of every type (two string-array elements), for the tests
// and the fuzz program of configuration lists.
#pragma once
#include <wx/arrstr.h>

#include "CORE/clsConfListContainer.h"

// The tag is handed to the list before any item is added; it defaults to "MainConfList".
struct ConfHolderAllTypes : public ConfListContainer_cls {
    explicit ConfHolderAllTypes(const wxString& tag = "MainConfList")
    {
        mCConfList.SetTag(tag);
        // Each Add passes the item's address, a key ending in "=", a default value written as
        // text, and a further string, which is empty for several items.
        mCConfList.Add(&mStr, "Name=", "Box", "OUTLINER");
        mCConfList.Add(&mInt, "Count=", "3", "TIMELINE");
        mCConfList.Add(&mIntArr, "Size=", "1 2", "");
        mCConfList.Add(&mUint, "Index=", "7", "TIMELINE");
        mCConfList.Add(&mFloat, "Alpha=", "0.5", "");
        mCConfList.Add(&mFloatArr, "Color=", "1.000000 0.000000 0.000000", "");
        mCConfList.Add(&mBool, "Valid=", "1", "");
        mCConfList.Add(&mBoolArr, "Flags=", "0 1", "");
        // mStrArr is linked to mArr before the elements are added and before the item joins the
        // list. Of its two elements, "y z" holds a space.
        mStrArr.SetLink(&mArr);
        mArr.Add("x");
        mArr.Add("y z");
        // This item's default text is empty.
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
    // Holds the elements linked into mStrArr. It is declared last, but as a member it is built
    // before the constructor body runs.
    wxArrayString mArr;
};
