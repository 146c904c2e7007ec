/*
 * Turns pictures into GL textures: files through the PNG reader or the toolkit loader, toolkit
 * images, raw 8-bit, 16-bit and float arrays, and drawings made in a memory device context. Most
 * upload paths run BeginUpload, which creates the texture name once and applies wrap and filters,
 * then one glTexImage call with an unpack alignment that divides the row size, then EndUpload,
 * which records size and depth and unbinds. LoadImage skips a request identical to the last one,
 * and whenever it loads, it leaves a texture behind, a white pixel when nothing decodes.
 */
#include "MYGL/clsGLTexture.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/wxcrt.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItem.h"
#include "CORE/clsUseGZ.h"
#include "GRAPHIC/clsReadPNG.h"
#include "PREFERENCE/clsPreference.h"

// Shared work images: LoadImage destroys them after the upload, so a large picture is not kept in
// memory.
wxImage GLTexture_cls::msCImgWorkSpace;
wxImage GLTexture_cls::msCImgWorkSpaceDW;

namespace {

wxString GetPreferenceText(const char* key, const char* fallback)
{
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    ConfItem_cls* item = pref ? pref->GetPCItem(key) : nullptr;
    // Without the preference object or the key, the fallback text is returned.
    return item ? item->GetBodySTR() : wxString(fallback);
}

void MakeWhitePixel(wxImage& image)
{
    image.Create(1, 1, false);
    image.SetRGB(0, 0, 255, 255, 255);
}

// Row alignment that divides a row of the given number of bytes.
int AlignmentForRowBytes(int64_t rowBytes)
{
    // Example: 12 bytes give 4, 8 give 8, 6 give 2 and 3 give 1.
    return rowBytes % 8 == 0 ? 8 : rowBytes % 4 == 0 ? 4 : rowBytes % 2 == 0 ? 2 : 1;
}

}  // namespace

GLTexture_cls::GLTexture_cls() {}

GLTexture_cls::~GLTexture_cls()
{
    delete mpCMemoryDC;
    delete mpCBitmap;
}

wxString GLTexture_cls::GetStrReplacedPath(const wxString& path)
{
    wxString from = GetPreferenceText("ReplacePathFrom=", "C:");
    wxString to = GetPreferenceText("ReplacePathTo=", "C:");
    wxString out = path;
    // An empty search text would match everywhere; it means no substitution.
    if (!from.empty()) out.Replace(from, to);
    return out;
}

void GLTexture_cls::BeginUpload()
{
    if (mTexName == 0) glGenTextures(1, &mTexName);
    glBindTexture(GL_TEXTURE_2D, mTexName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mWrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mWrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mMagFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mMinFilter);
}

void GLTexture_cls::EndUpload(int w, int h, int depth)
{
    mWidth = w;
    mHeight = h;
    mDepth = depth;
    glBindTexture(GL_TEXTURE_2D, 0);
}

wxMemoryDC* GLTexture_cls::BeginDC(int w, int h)
{
    // Each call discards the previous drawing; EndDC turns only the current one into a texture.
    delete mpCMemoryDC;
    delete mpCBitmap;
    // The toolkit refuses empty bitmaps; a drawing is at least one pixel.
    mWidth = w > 0 ? w : 1;
    mHeight = h > 0 ? h : 1;
    mpCBitmap = new wxBitmap(mWidth, mHeight);
    mpCMemoryDC = new wxMemoryDC(*mpCBitmap);
    return mpCMemoryDC;
}

void GLTexture_cls::EndDC(bool asAlpha, bool flip)
{
    if (!mpCBitmap || !mpCMemoryDC) return;
    if (mTexName == 0) glGenTextures(1, &mTexName);
    mpCMemoryDC->SelectObject(wxNullBitmap);
    wxImage image = mpCBitmap->ConvertToImage();
    if (flip) image = image.Mirror(false);
    const int w = image.GetWidth(), h = image.GetHeight();
    std::vector<unsigned char> texels((size_t)w * (size_t)h * 2);
    const unsigned char* rgb = image.GetData();
    // Only the red channel counts. With asAlpha, a red of 200 becomes white at alpha 200, a
    // stencil of the drawing; otherwise it becomes opaque grey 200.
    for (size_t i = 0; i < (size_t)w * (size_t)h; ++i) {
        unsigned char r = rgb[3 * i];
        texels[2 * i] = asAlpha ? 255 : r;
        texels[2 * i + 1] = asAlpha ? r : 255;
    }
    glBindTexture(GL_TEXTURE_2D, mTexName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mWrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mWrap);
    // Drawings always filter linearly, whatever mMinFilter and mMagFilter hold, and the texture
    // stays bound afterwards.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Alignment 1 is used because rows are 2w bytes, which need not divide by 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, w, h, 0, GL_LUMINANCE_ALPHA,
                 GL_UNSIGNED_BYTE, texels.data());
    mWidth = w;
    mHeight = h;
    delete mpCMemoryDC;
    mpCMemoryDC = nullptr;
    delete mpCBitmap;
    mpCBitmap = nullptr;
}

void GLTexture_cls::glTexImage2D_RGBSafe(const wxImage& image)
{
    const int w = image.GetWidth(), h = image.GetHeight();
    // The toolkit keeps its RGB rows packed already; one copy keeps the upload independent
    // of that.
    std::vector<unsigned char> packed(image.GetData(), image.GetData() + (size_t)w * (size_t)h * 3);
    // Rows of 3w bytes divide by 4 only when w does; alignment 1 reads them with no row padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, packed.data());
}

void GLTexture_cls::CopyFromImage(const wxImage& image)
{
    if (!image.IsOk()) return;
    const int w = image.GetWidth(), h = image.GetHeight();
    BeginUpload();
    // The toolkit keeps alpha in its own plane, so the channels are interleaved into one RGBA
    // array; rows of 4w bytes suit alignment 4.
    if (image.HasAlpha()) {
        const size_t n = (size_t)w * (size_t)h;
        std::vector<unsigned char> rgba(n * 4);
        const unsigned char* rgb = image.GetData();
        const unsigned char* a = image.GetAlpha();
        for (size_t i = 0; i < n; ++i) {
            rgba[4 * i] = rgb[3 * i];
            rgba[4 * i + 1] = rgb[3 * i + 1];
            rgba[4 * i + 2] = rgb[3 * i + 2];
            rgba[4 * i + 3] = a[i];
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else if (w % 4 == 0) {
        SetAlignment(w);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, image.GetData());
    } else {
        glTexImage2D_RGBSafe(image);
    }
    EndUpload(w, h, 8);
}

void GLTexture_cls::CopyFromImage16bit(const wxImage& high, const wxImage& low)
{
    if (!high.IsOk()) return;
    const int w = high.GetWidth(), h = high.GetHeight();
    BeginUpload();
    // 16-bit pictures carry no alpha; a low image of another size cannot be combined.
    if (!high.HasAlpha() && low.IsOk() && low.GetWidth() == w && low.GetHeight() == h) {
        const size_t n = (size_t)w * (size_t)h * 3;
        std::vector<unsigned short> rgb(n);
        const unsigned char* hi = high.GetData();
        const unsigned char* lo = low.GetData();
        // Each channel is the high byte times 256 plus the low byte: 18 and 52 give 4660.
        for (size_t i = 0; i < n; ++i) rgb[i] = (unsigned short)(hi[i] * 256 + lo[i]);
        SetAlignment(w);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB16F, w, h, 0, GL_RGB, GL_UNSIGNED_SHORT, rgb.data());
    }
    // When the pair cannot be combined, nothing is uploaded, but the size and depth are still
    // recorded.
    EndUpload(w, h, 16);
}

void GLTexture_cls::CopyFromDataRGBA(unsigned char* data, int w, int h)
{
    BeginUpload();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    EndUpload(w, h, 8);
}

void GLTexture_cls::CopyFromDataRGBA16(unsigned short* data, int w, int h)
{
    UploadRGBA16(data, w, h, GL_UNSIGNED_SHORT);
}

void GLTexture_cls::CopyFromDataRGBA16HF(unsigned short* data, int w, int h)
{
    UploadRGBA16(data, w, h, GL_HALF_FLOAT);
}

void GLTexture_cls::UploadRGBA16(const unsigned short* data, int w, int h, GLenum type)
{
    BeginUpload();
    // RGBA rows of 16-bit channels are 8w bytes, always a multiple of 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, w, h, 0, GL_RGBA, type, data);
    EndUpload(w, h, 16);
}

void GLTexture_cls::CopyFromDataFloat(float* data, int w, int h)
{
    BeginUpload();
    // One float per texel gives rows of 4w bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, AlignmentForRowBytes((int64_t)w * 4));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, w, h, 0, GL_DEPTH_COMPONENT, GL_FLOAT, data);
    EndUpload(w, h, 16);
}

bool GLTexture_cls::LoadImage(wxString path, bool flip, wxImage& image, wxImage& imageLow)
{
    if (mbPathReplaced) path = GetStrReplacedPath(path);
    // Repeating the last path with the same sampler settings keeps the texture as it is and
    // returns false.
    if (path == mstrPath && mMinFilter == mLoadedMinFilter && mMagFilter == mLoadedMagFilter &&
        mWrap == mLoadedWrap)
        return false;
    // No picture still binds as a 1x1 white texture: an empty texture object would sample black.
    auto uploadWhite = [&]() {
        MakeWhitePixel(image);
        CopyFromImage(image);
        if (&image == &msCImgWorkSpace) image.Destroy();
    };
    // "NONE" asks for the white pixel on purpose and logs nothing.
    if (path == "NONE") {
        uploadWhite();
        mstrPath = "NONE";
        return false;
    }
    // These are recorded before the file is opened, so a failed load is not retried for the same
    // request either.
    mLoadedMinFilter = mMinFilter;
    mLoadedMagFilter = mMagFilter;
    mLoadedWrap = mWrap;

    // Only regular files: a FIFO or device named as a texture must not block or flood a read.
    FILE* file = UseGZ_cls::OpenRegularFile(path);
    // A path that does not open is retried with the preference substitution, and mbPathReplaced is
    // set, so later calls substitute first and compare against the substituted mstrPath.
    if (!file) {
        path = GetStrReplacedPath(path);
        mbPathReplaced = true;
        file = UseGZ_cls::OpenRegularFile(path);
        if (!file) {
            uploadWhite();
            mstrPath = path;
            wxLogMessage("%s", path + "::Load Failed\n");
            return false;
        }
    } else {
        mbPathReplaced = false;
    }

    ReadPNG_cls* reader = ClassProvider_cls::GetPCReadPNG();
    ReadPNG_cls localReader;
    // Without a shared reader, a local one decodes this file.
    if (!reader) reader = &localReader;
    // Textures keep to the texture cache's budget, checked from the header before decoding.
    const ReadPNG_cls::Budget budget = PictureHeader_cls::BUDGET_TEXTURE;
    if (!reader->ReadPNG(file, path, image, imageLow, budget)) {
        // The general loader reads every other kind; a PNG declaring a picture larger than
        // we accept is not handed to it, which would try to allocate it.
        if (!ReadPNG_cls::HasOversizedHeader(path, budget)) ReadPNG_cls::LoadWithToolkit(image, path, budget);
    }
    if (file) fclose(file);

    bool result = image.IsOk();
    // Reported only now: a file that opens but does not decode is a failure.
    wxLogMessage("%s", path + (result ? "::Load Success\n" : "::Load Failed\n"));
    ClassProvider_cls::UpdatePanels("PROPERTY_MATERIAL");
    // A failed decode still uploads a white pixel, and destroying the low image sends it down the
    // 8-bit path.
    if (!result) {
        imageLow.Destroy();
        MakeWhitePixel(image);
    }

    if (!imageLow.IsOk()) {
        // A mask becomes an alpha plane, so CopyFromImage takes the RGBA path and masked pixels
        // turn transparent.
        if (image.HasMask() && !image.HasAlpha()) image.InitAlpha();
        CopyFromImage(flip ? image.Mirror(false) : image);
    } else if (flip) {
        CopyFromImage16bit(image.Mirror(false), imageLow.Mirror(false));
    } else {
        CopyFromImage16bit(image, imageLow);
    }

    if (&image == &msCImgWorkSpace) image.Destroy();
    if (&imageLow == &msCImgWorkSpaceDW) imageLow.Destroy();
    // Stores the path that was actually tried, which is the substituted one after a retry.
    mstrPath = path;
    // True only when a picture decoded; repeated requests, "NONE" and failures return false.
    return result;
}

void GLTexture1D_cls::CopyFromDataRGBA(unsigned char* data, int n)
{
    if (mTexName == 0) glGenTextures(1, &mTexName);
    glBindTexture(GL_TEXTURE_1D, mTexName);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, mWrap);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, mMagFilter);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, mMinFilter);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    // Uploads n RGBA texels as one row; the 1-D texture records a height of 1 and a depth of 8.
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    mWidth = n;
    mHeight = 1;
    mDepth = 8;
    glBindTexture(GL_TEXTURE_1D, 0);
}
