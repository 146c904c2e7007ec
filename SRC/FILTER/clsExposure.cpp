/*
 * Builds the exposure filter, with the group "Level" holding members Min and Max, then one-member
 * groups for gamma, hue and saturation, plus the factory call that makes it by kind.
 */
#include "FILTER/clsExposure.h"

#include "FILTER/clsFilterTable.h"

Exposure_cls::Exposure_cls(wxString name) : FilterBase_cls("Exposure_cls", name)
{
    InitializeAndPushParam(GetPCNewParamGroup("Level", "Min", "Max", ""), 0.0, 1.0, 0.0);
    AddOneDimParam("Gamma", "G", 1.0);
    AddOneDimParam("Hue", "H", 0.0);
    AddOneDimParam("Saturation", "S", 0.0);
}

FilterBase_cls* NewFilterOfKind(Exposure_cls*, const wxString& name)
{
    return new Exposure_cls(name);
}

