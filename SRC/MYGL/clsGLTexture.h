// The 2-D texture filled from images, raw arrays, image files or a memory-DC drawing, and
// the 1-D texture filled from RGBA bytes.
#pragma once
#include <wx/image.h>
#include <wx/string.h>

#include "MYGL/clsTextureBase.h"

class wxBitmap;
class wxMemoryDC;

class GLTexture_cls : public TextureBase_cls {
public:
    GLTexture_cls();
    ~GLTexture_cls();

    wxMemoryDC* BeginDC(int w, int h);
    void EndDC(bool asAlpha, bool flip);
    void glTexImage2D_RGBSafe(const wxImage& image);
    void CopyFromImage(const wxImage& image);
    void CopyFromImage16bit(const wxImage& high, const wxImage& low);
    void CopyFromDataRGBA(unsigned char* data, int w, int h);
    void CopyFromDataRGBA16(unsigned short* data, int w, int h);
    void CopyFromDataRGBA16HF(unsigned short* data, int w, int h);
    void CopyFromDataFloat(float* data, int w, int h);
    // Loads a file (PNG at 8 or 16 bits, else the toolkit's loader); false when nothing new
    // was loaded or the file could not be decoded.
    bool LoadImage(wxString path, bool flip, wxImage& image, wxImage& imageLow);

    // The path with the preferences' substitution applied (every "ReplacePathFrom=" text
    // replaced by the "ReplacePathTo=" text).
    static wxString GetStrReplacedPath(const wxString& path);

    wxBitmap* mpCBitmap = nullptr;
    wxMemoryDC* mpCMemoryDC = nullptr;
    wxString mstrPath;
    bool mbPathReplaced = false;

    static wxImage msCImgWorkSpace;
    static wxImage msCImgWorkSpaceDW;

private:
    void BeginUpload();
    void EndUpload(int w, int h, int depth);
    void UploadRGBA16(const unsigned short* data, int w, int h, GLenum type);
};

class GLTexture1D_cls : public TextureBase1D_cls {
public:
    void CopyFromDataRGBA(unsigned char* data, int n);

    wxString mstrKey;
};
