// The common base of the settings-and-parameters bundles hung on scene objects and on the
// filter stack: a class name (the type's name in project files), an instance name, the shy
// flag and an owned, ordered list of parameter groups. Derived classes add their items and
// groups in their constructors.
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"
#include "CORE/clsParser.h"
#include "CORE/clsStrName.h"

class ParamGroup_cls;

class Attribute_cls : public virtual ConfListContainer_cls,
                      public virtual Parser_cls,
                      public virtual ClassProvider_cls,
                      public virtual StrName_cls {
public:
    // Class name and instance name; an empty text leaves the item's "NONE".
    Attribute_cls(wxString className, wxString name);
    // The attribute owns its groups: copies are made by the deriving classes that need them.
    Attribute_cls(const Attribute_cls&) = delete;
    Attribute_cls& operator=(const Attribute_cls&) = delete;
    ~Attribute_cls();

    wxString GetStrAttributeName() const { return mCAttributeName.GetBodySTR(); }

    ConfItemSTR_cls mCAttributeName;             // "AttributeName=", written only in the block header
    ConfItemBOOL_cls mCShy;                      // "Shy=", toggled from the timeline
    std::vector<ParamGroup_cls*> mVpCParamGroup;  // owned, in the order added
};
