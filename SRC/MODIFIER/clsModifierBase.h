// The base of every modifier and data processor: an attribute with the on/off switch
// "Validity=" that every application point tests, and a re-entry guard for modifiers whose
// evaluation can recurse through other objects.
#pragma once
#include <wx/string.h>

#include "SCENEOBJ/clsAttribute.h"

class ModifierBase_cls : public Attribute_cls {
public:
    // Declares "Validity=" after "Shy=" and tags the list for the owning object.
    ModifierBase_cls(wxString className, wxString name, wxString owner);

    ConfItemBOOL_cls mCValidity;
    int mBusy = 0;  // 1 while the modifier evaluates
};
