// The name of a named object as its "Name=" text item; the deriving class declares the item
// in its settings list.
#pragma once
#include "CORE/clsConfItem.h"

class StrName_cls {
public:
    wxString GetStrName() const { return mCItemName.GetBodySTR(); }

    ConfItemSTR_cls mCItemName;
};
