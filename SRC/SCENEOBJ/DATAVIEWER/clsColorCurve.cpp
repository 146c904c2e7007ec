#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"

ColorCurve_cls::ColorCurve_cls(wxString name, wxArrayString channels)
    : Attribute_cls("ColorCurve_cls", name), ParamGroup_cls(name, channels)
{
    mbColorCurve = true;
}

ColorCurve_cls::~ColorCurve_cls() = default;
