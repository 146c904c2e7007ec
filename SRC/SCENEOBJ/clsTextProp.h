// The settings of a text object: the text (typed, or read from a file), its font, the keyed
// "Scale" and whether each line turns to face the viewer.
#pragma once
#include <wx/string.h>

#include "SCENEOBJ/clsAttribute.h"

class TextProp_cls : public Attribute_cls {
public:
    TextProp_cls(wxString owner, wxString unused);

    void SyncronizeConf(double t);
    void SyncronizeParam(wxString owner);

    ConfItemFLOAT_cls mCTextScale;   // mirror of "Scale"
    ConfItemSTR_cls mCTextPath;      // the external text file
    ConfItemSTR_cls mCTextText;
    ConfItemSTR_cls mCTextFontDesc;  // a user font description: face and point size
    ConfItemBOOL_cls mCTextExternal;
    ConfItemBOOL_cls mCTextTracking;
};
