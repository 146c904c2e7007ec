/*
 * Builds the depth filter with one keyed group, "DepthMax" starting at 1.0, and its factory.
 */
#include "FILTER/clsFilterDepth.h"

#include "FILTER/clsFilterTable.h"

FilterDepth_cls::FilterDepth_cls(wxString name) : FilterBase_cls("FilterDepth_cls", name)
{
    AddOneDimParam("DepthMax", "M", 1.0);
}

FilterBase_cls* NewFilterOfKind(FilterDepth_cls*, const wxString& name)
{
    return new FilterDepth_cls(name);
}

