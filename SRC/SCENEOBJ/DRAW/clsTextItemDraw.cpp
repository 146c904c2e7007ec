/*
 * Renders each text item of a text control into its own GL texture and draws the items as scaled
 * quads on the plane from the class provider. CheckAndPrepare compares the text and the font
 * description with the keys of the last good build and calls MakeTextTexture only when they
 * differ. MakeTextTexture clears the old textures and items and rebuilds them through
 * MakeTextTextureBase, which measures and paints one texture per item. GLDrawBase and
 * GLDrawBaseLine then bind a texture by item index and draw the plane stretched to that item's
 * aspect ratio.
 */
#include "SCENEOBJ/DRAW/clsTextItemDraw.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/font.h>

#include <GL/gl.h>

#include <algorithm>

#include "CORE/clsClassProvider.h"
#include "MYGL/clsGLTexture.h"
#include "MYGL/clsVBOPlane.h"
#include "SCENEOBJ/DRAW/clsFaceOnDraw.h"
#include "SCENEOBJ/clsTextItem.h"

namespace {

// No font draws a visible character narrower than a pixel, so an item longer than the widest
// texture is cut here before the toolkit measures it.
const size_t GMaxItemChars = 8192;

}  // namespace

// The draw part lives in the control's mpCDraw and is made on first use, so every call for the
// same control returns the same part.
TextItemCtrlDraw_cls& TextItemCtrlDraw_cls::Of(TextItemCtrl_cls& ctrl)
{
    if (!ctrl.mpCDraw) ctrl.mpCDraw.reset(new TextItemCtrlDraw_cls(ctrl));
    return static_cast<TextItemCtrlDraw_cls&>(*ctrl.mpCDraw);
}

TextItemCtrlDraw_cls::TextItemCtrlDraw_cls(TextItemCtrl_cls& ctrl) : mrCCtrl(ctrl) {}

TextItemCtrlDraw_cls::~TextItemCtrlDraw_cls() = default;

int TextItemCtrlDraw_cls::GetMaxTextureSide()
{
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    // A missing or zero answer, as with no current context, falls back to 4096; any answer is
    // capped at 8192.
    if (size <= 0) size = 4096;
    return std::min<int>(size, 8192);
}

void TextItemCtrlDraw_cls::CheckAndPrepare(const wxString& fontDesc, const wxString& text)
{
    // The keys are written only after a build succeeds, so a failed build is tried again on the
    // next call with the same text.
    if (text == mrCCtrl.mstrTextKey && fontDesc == mrCCtrl.mstrFontKey) return;
    MakeTextTexture(fontDesc, text);
}

void TextItemCtrlDraw_cls::MakeTextTexture(const wxString& fontDesc, const wxString& text)
{
    wxFont font;
    font.SetNativeFontInfoUserDesc(fontDesc);
    if (!font.IsOk()) font = *wxNORMAL_FONT;
    mVpCTexture.clear();
    mrCCtrl.mVItem.clear();
    // On failure the old keys are kept, so the next CheckAndPrepare rebuilds even though the text
    // has not changed.
    if (!MakeTextTextureBase(font, text, true)) return;
    mrCCtrl.mstrTextKey = text;
    mrCCtrl.mstrFontKey = fontDesc;
}

bool TextItemCtrlDraw_cls::MakeTextTextureBase(const wxFont& font, const wxString& text, bool everyLine)
{
    // An empty text leaves the item list as it is; after MakeTextTexture's clear this means no
    // items and a true result.
    if (!text.empty()) mrCCtrl.ReadString(text, everyLine);
    std::vector<TextItem_cls>& items = mrCCtrl.mVItem;
    // Resizing reuses existing textures, so each one is emptied here before it is painted again.
    mVpCTexture.resize(items.size());
    for (auto& texture : mVpCTexture) {
        if (!texture) texture.reset(new GLTexture_cls);
        texture->SetEmptyImage();
        texture->ClearImage();
    }
    if (items.empty()) return true;

    const int maxSide = GetMaxTextureSide();
    wxScreenDC screen;
    screen.SetFont(font);
    bool result = true;
    for (size_t i = 0; i < items.size(); ++i) {
        const wxString label = items[i].mstrText.Left(GMaxItemChars);
        wxCoord w = 0, h = 0;
        screen.GetMultiLineTextExtent(label, &w, &h);
        // Each side is clamped to 0..maxSide; with maxSide 8192, a line measured 10000 wide gets a
        // texture 8192 wide and its text is cut at the right edge.
        w = std::min<wxCoord>(std::max<wxCoord>(w, 0), maxSide);
        h = std::min<wxCoord>(std::max<wxCoord>(h, 0), maxSide);
        GLTexture_cls& texture = *mVpCTexture[i];
        // An empty line still gets its (one-pixel) texture, so that texture i stays item i's.
        wxMemoryDC* dc = texture.BeginDC(w, h);
        dc->SetBackground(*wxBLACK_BRUSH);
        dc->Clear();
        dc->SetTextForeground(*wxWHITE);
        dc->SetFont(font);
        dc->DrawLabel(label, wxRect(0, 0, w, h), wxALIGN_LEFT | wxALIGN_TOP);
        texture.EndDC(true, true);
        items[i].mnWidth = w;
        items[i].mnHeight = h;
        // Two neighbouring textures with one GL name mean no real texture was made, so the build
        // is reported as failed.
        if (i > 0 && texture.mTexName == mVpCTexture[i - 1]->mTexName) result = false;
    }
    return result;
}

void TextItemCtrlDraw_cls::GLDrawBase(float scale, int index, bool facing, bool fixedSize)
{
    if (index != -1) {
        GLDrawBaseLine(scale, index, facing, fixedSize);
        return;
    }
    for (int i = 0; i < (int)mVpCTexture.size(); ++i) GLDrawBaseLine(scale, i, facing, fixedSize);
}

void TextItemCtrlDraw_cls::GLDrawBaseLine(float scale, int index, bool facing, bool fixedSize)
{
    // The index must be valid for both the textures and the items, because the two lists can
    // differ in size.
    if (index < 0 || index >= (int)mVpCTexture.size() || index >= (int)mrCCtrl.mVItem.size()) return;
    mVpCTexture[(size_t)index]->BindTexture();
    const TextItem_cls& item = mrCCtrl.mVItem[(size_t)index];
    const float aspect = item.GetAspectRatio();
    VBOPlane_cls* plane = ClassProvider_cls::GetPCVBOPlane();
    // A scale of 0 would leave nothing to see.
    if (aspect == 0.0f || scale == 0.0f || !plane) return;
    glPushMatrix();
    if (facing) {
        FaceOnDraw_cls::GetScaleForFixSizedObject(mrCCtrl);
        FaceOnDraw_cls::SetFaceOn(mrCCtrl, fixedSize);
    }
    // Uniform scale first, then width times the aspect ratio: with scale 2 and aspect 4 the plane
    // is drawn 8 wide and 2 high.
    glScalef(scale, scale, scale);
    glScalef(aspect, 1, 1);
    plane->Draw(0, 2);
    glPopMatrix();
}
