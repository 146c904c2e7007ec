// The common part of modifiers and data processes: an attribute with a validity switch that
// every application point tests, and a guard against re-entrant evaluation.
#pragma once
#include <wx/string.h>

#include "SCENEOBJ/clsAttribute.h"

class ModifierBase_cls : public Attribute_cls {
public:
    ModifierBase_cls(wxString className, wxString instanceName);

    bool IsValid() const { return mCValidity.GetBodyBOOL(); }

    ConfItemBOOL_cls mCValidity;  // "Validity=": "1" applies the modifier
    int mBusy = 0;                // 1 while the modifier evaluates
};
