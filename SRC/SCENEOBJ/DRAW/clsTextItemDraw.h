// The GL part of the text items: one texture per item, white text on a transparent ground,
// rebuilt only when the text or the font description changes, and the items drawn on the
// shared unit plane, in place or facing the viewer.
#pragma once
#include <wx/string.h>

#include <memory>
#include <vector>

#include "CORE/clsDrawPart.h"

class GLTexture_cls;
class TextItemCtrl_cls;
class wxFont;

class TextItemCtrlDraw_cls : public DrawPart_cls {
public:
    static TextItemCtrlDraw_cls& Of(TextItemCtrl_cls& ctrl);
    explicit TextItemCtrlDraw_cls(TextItemCtrl_cls& ctrl);
    ~TextItemCtrlDraw_cls() override;

    // Builds anew only when the text or the description differs from the last good build.
    void CheckAndPrepare(const wxString& fontDesc, const wxString& text);
    void MakeTextTexture(const wxString& fontDesc, const wxString& text);
    // Reads the items of the text and renders one texture each; false when two textures came
    // out with the same GL name (no context was current), so that the build is tried again.
    bool MakeTextTextureBase(const wxFont& font, const wxString& text, bool everyLine);
    // Index -1 draws every item (all at the origin); another index that item alone.
    void GLDrawBase(float scale, int index, bool facing, bool fixedSize);
    void GLDrawBaseLine(float scale, int index, bool facing, bool fixedSize);

    // Largest side of a rendered line: longer texts are cut off rather than made into
    // bitmaps beyond what GL accepts.
    static int GetMaxTextureSide();

    TextItemCtrl_cls& mrCCtrl;
    std::vector<std::unique_ptr<GLTexture_cls>> mVpCTexture;
};
