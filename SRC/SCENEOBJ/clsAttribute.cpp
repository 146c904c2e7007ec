#include "SCENEOBJ/clsAttribute.h"

#include "PARAMETER/clsParamGroup.h"

Attribute_cls::Attribute_cls(wxString className, wxString name)
{
    mCAttributeName.SetItem("AttributeName=", className);
    mCItemName.SetItem("Name=", name);
    mCConfList.Add(&mCShy, "Shy=", "0", "TIMELINE");
}

Attribute_cls::~Attribute_cls()
{
    for (ParamGroup_cls* group : mVpCParamGroup) delete group;
    mVpCParamGroup.clear();
}
