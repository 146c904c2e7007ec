// The texture half of a surface material: one image file, or a numbered image sequence that
// follows the animation frame, with its on/off switch, mapping, filter and wrap settings. A
// mix-in: the owning material registers the seven items in its own list. The sequence names
// files only; the pixels live in the texture cache. Binding is DRAW/clsMaterialTextureDraw.
#pragma once
#include <wx/string.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItem.h"

class ConfItemList_cls;
class ImageSequence_cls;

class MaterialTexture_cls : public virtual ClassProvider_cls {
public:
    MaterialTexture_cls();
    MaterialTexture_cls(const MaterialTexture_cls&) = delete;
    MaterialTexture_cls& operator=(const MaterialTexture_cls&) = delete;
    ~MaterialTexture_cls();

    // "TexturePath=", "TextureOffset=", "TextureUse=", "TextureSequence=", "Mapping=",
    // "TexFilter=", "TexWrap=" in this order, each with the owner's panel tag.
    void AddItemToConfList(ConfItemList_cls& list, wxString tag);
    // Examines the file sequence again when the path text changed since the last time.
    void CheckTextureSequence();
    void CheckFileSequence();
    // TextureUse on and a path that is not exactly "None".
    bool IsTextureEnabled();
    // The file to bind for a frame: with TextureSequence on and a frame other than -1 the
    // sequence's file of that frame (looping over the files), else the path itself. A path
    // changed since the last examination is examined first.
    wxString GetStrTextureFile(int frame);

    ImageSequence_cls* mpCImageSequence = nullptr;  // owned; names files, holds no images
    wxString mStrCheckedPath;                        // the path last examined
    ConfItemSTR_cls mCTexturePath;
    ConfItemINT_cls mCTextureOffset;
    ConfItemBOOL_cls mCTextureUse;
    ConfItemBOOL_cls mCTextureSequence;
    ConfItemUINT_cls mCMapping;    // 0 along x, 1 along y, 2 along z, 3 UV
    ConfItemUINT_cls mCTexFilter;  // 0 nearest, else linear
    ConfItemUINT_cls mCTexWrap;    // 0 clamp to edge, 1 repeat, 2 clamp
    // Rows of the last texture panel built: path line, offset line, mapping, interpolation.
    int mIndexPanelPath = 0;
    int mIndexPanelOffset = 0;
    int mIndexPanelMapping = 0;
    int mIndexPanelInterpolate = 0;
};
