// A colour map: an attribute of the class name "ColorCurve_cls" that is at once the parameter
// group of its channels (red, green, blue and alpha keyed over x in [0, 1]). Its keys lie on
// the colour axis, so key moves round to steps of 1/1024 instead of frames.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsAttribute.h"

class ColorCurve_cls : public Attribute_cls, public ParamGroup_cls {
public:
    // One keyframed member per channel name, in the given order; the caller sets the keys.
    ColorCurve_cls(wxString name, wxArrayString channels);
    ColorCurve_cls(const ColorCurve_cls&) = delete;
    ColorCurve_cls& operator=(const ColorCurve_cls&) = delete;
    ~ColorCurve_cls();
};
