/*
 * Caches 1-D textures by key text, making each one once and binding it again on later requests. A
 * key starting with "***" is a colour. BindColorTexture1D builds such a key from float channels,
 * and GetPNewColorData turns the text after the prefix into 8 equal RGBA texels, which are
 * uploaded.
 */
#include "MYGL/clsTextureProvider1D.h"

#include "CORE/clsAsciiReader.h"
#include "MYGL/clsGLTexture.h"

TextureProvider1D_cls::~TextureProvider1D_cls()
{
    for (GLTexture1D_cls* t : mVpCTexture1D) delete t;
}

void TextureProvider1D_cls::BindColorTexture1D(float r, float g, float b, float a, int unit)
{
    if (unit >= 0 && unit <= 3) glActiveTexture(GL_TEXTURE0 + unit);
    // Channels are truncated, not rounded: r 1, g 0.5, b 0, a 1 gives "***255:127:0:255".
    wxString key = wxString::Format("***%d:%d:%d:%d", (int)(r * 255), (int)(g * 255),
                                    (int)(b * 255), (int)(a * 255));
    BindTexture1D(key);
    // This sets the wrap mode on the cached texture object, so it stays for later binds of the
    // same colour.
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glActiveTexture(GL_TEXTURE0);
}

int TextureProvider1D_cls::BindTexture1D(wxString key)
{
    // A linear search over the keys, comparing the whole text.
    for (size_t i = 0; i < mVpCTexture1D.size(); ++i) {
        if (mVpCTexture1D[i]->mstrKey == key) {
            mVpCTexture1D[i]->BindTexture();
            return (int)i;
        }
    }
    GLTexture1D_cls* texture = new GLTexture1D_cls;
    if (key.StartsWith("***")) {
        // Mid(3) drops the "***" prefix and leaves "R:G:B:A" for the parser.
        unsigned char* data = GetPNewColorData(key.Mid(3));
        texture->CopyFromDataRGBA(data, 8);
        texture->mstrKey = key;
        // The array is freed once CopyFromDataRGBA has returned.
        delete[] data;
    } else {
        // Not a colour: an empty texture under its key, so that it is made only once.
        texture->SetEmptyImage();
        texture->mstrKey = key;
    }
    mVpCTexture1D.push_back(texture);
    mUsedByte += texture->GetByte();
    texture->BindTexture();
    return (int)mVpCTexture1D.size() - 1;
}

unsigned char* TextureProvider1D_cls::GetPNewColorData(wxString text)
{
    wxCharBuffer buffer = text.ToAscii();
    const char* pos = buffer.data();
    AsciiReader_cls reader;
    int channel[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        channel[k] = reader.ReadInt(&pos, ':');
        // Step over the separator, never past the end of a short text.
        if (k < 3 && *pos != '\0') ++pos;
    }
    // 32 bytes hold 8 texels of 4 channels.
    unsigned char* data = new unsigned char[32];
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 4; ++k) data[4 * i + k] = (unsigned char)(channel[k] & 255);
    return data;
}

void TextureProvider1D_cls::ClearAll()
{
    for (GLTexture1D_cls* t : mVpCTexture1D) delete t;
    mVpCTexture1D.clear();
    // mLoadCount is left unchanged.
    mUsedByte = 0;
}
