// Texts drawn as textures, one per line: the lines with their optional colours, read from a
// text in which "//" starts a comment and "|" separates colour fields ("Hello | 1 0 0 | 0 1 0").
// The textures and their drawing are the drawing part's (SCENEOBJ/DRAW/clsTextItemDraw.h).
#pragma once
#include <wx/string.h>

#include <memory>
#include <vector>

#include "CORE/clsDrawPart.h"
#include "SCENEOBJ/clsFaceOn.h"

class TextItem_cls {
public:
    explicit TextItem_cls(wxString text) : mstrText(text) {}
    // Width over height; 0 when the height is 0.
    float GetAspectRatio() const { return mnHeight == 0 ? 0.0f : (float)mnWidth / (float)mnHeight; }

    wxString mstrText;
    float mfColor1[3] = {0, 0, 0};
    float mfColor2[3] = {1, 1, 1};
    int mnWidth = 0;   // pixels of the rendered line, set when its texture is made
    int mnHeight = 0;
};

class TextItemCtrl_cls : public FaceOn_cls {
public:
    TextItemCtrl_cls() = default;
    ~TextItemCtrl_cls() = default;
    TextItemCtrl_cls(const TextItemCtrl_cls&) = delete;
    TextItemCtrl_cls& operator=(const TextItemCtrl_cls&) = delete;

    // Appends the items of the text. With everyLine each line that is not a bare comment is
    // one item; otherwise lines gather until a line with a colour field closes the item.
    void ReadString(const wxString& text, bool everyLine);

    wxString mstrTextKey;  // text and font description of the last successful build
    wxString mstrFontKey;
    std::vector<TextItem_cls> mVItem;
    std::unique_ptr<DrawPart_cls> mpCDraw;  // one texture per item
};
