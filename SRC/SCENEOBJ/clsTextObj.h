// A text in the scene: typed into its text settings or read from a text file (plain or gzip),
// rendered line by line into textures and drawn at the object's origin, optionally facing the
// viewer. The drawing is SCENEOBJ/DRAW/clsTextObjDraw.h.
#pragma once
#include <wx/string.h>

#include <istream>

#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsTextItem.h"

class Material_cls;
class TextProp_cls;

class TextObj_cls : public SceneObj_cls, public TextItemCtrl_cls {
public:
    TextObj_cls(ParentObj_cls* parent, wxString name);
    ~TextObj_cls() override;

    // The text to show: "TextText=", or with "TextExternal=" on the text of "TextPath=" (read
    // again only when the path changed; every "\r" and "\n" left out). False while the file
    // cannot be read: nothing is shown and the next call tries again.
    bool GetStrText(wxString& text);

    void SerializeMaterial(wxString& text);
    bool ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest);

    ConfItemBOOL_cls mCXRay;
    ConfItemBOOL_cls mCDepthTest;
    int miRowPath = -1;  // rows of the panel last built
    int miRowText = -1;
    wxString mstrPathKey;   // the file last read
    wxString mstrFileText;  // and its text
    wxString mstrUnreadablePath;  // a file that failed, said once
    TextProp_cls* mpCTextProp = nullptr;  // both owned by the attribute list
    Material_cls* mpCMaterial = nullptr;
};
