/*
 * Keeps 2-D textures loaded from image files in a list ordered by loading, so a path is read from
 * disk only while it is not cached. BindTexture looks a path up as given, then under its
 * substituted form. When both fail it loads the file, appends it, adds its byte estimate to
 * mUsedByte and stamps it with mLoadCount. ReleaseOldImages then deletes the lowest stamps until
 * the estimate drops under the limit. A release erases from the middle of the list, so indices of
 * older entries shift and hold only until the next load.
 */
#include "MYGL/clsTextureProvider.h"

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItem.h"
#include "MYGL/clsGLTexture.h"
#include "PREFERENCE/clsPreference.h"

namespace {

int FindByPath(const std::vector<GLTexture_cls*>& list, const wxString& path)
{
    for (size_t i = 0; i < list.size(); ++i) {
        const wxString& p = list[i]->mstrPath;
        // Comparing lengths first turns most non-matching paths away without a
        // character-by-character comparison.
        if (p.length() == path.length() && p == path) return (int)i;
    }
    return -1;
}

}  // namespace

TextureProvider_cls::~TextureProvider_cls()
{
    for (GLTexture_cls* t : mVpCTexture) delete t;
}

int TextureProvider_cls::BindTexture(wxString path)
{
    int index = FindByPath(mVpCTexture, path);
    if (index < 0) index = FindByPath(mVpCTexture, GLTexture_cls::GetStrReplacedPath(path));
    if (index >= 0) {
        mVpCTexture[(size_t)index]->BindTexture();
        return index;
    }
    GLTexture_cls* texture = new GLTexture_cls;
    texture->LoadImage(path, true, GLTexture_cls::msCImgWorkSpace, GLTexture_cls::msCImgWorkSpaceDW);
    mVpCTexture.push_back(texture);
    mUsedByte += texture->GetByte();
    texture->BindTexture();
    // The stamp must be set before mLoadCount grows and ReleaseOldImages runs: with mLoadCount 5
    // the texture gets stamp 5, the count becomes 6, and the release loop skips stamps of 5 or
    // more, so the new texture survives.
    texture->mLoadStamp = mLoadCount;
    ++mLoadCount;
    ReleaseOldImages();
    // Computed after the release, which never removes the new texture, so it is still the last
    // entry.
    return (int)mVpCTexture.size() - 1;
}

int TextureProvider_cls::GetLoadStatus(wxString path)
{
    if (path == "None") return 1;
    wxString replaced = GLTexture_cls::GetStrReplacedPath(path);
    for (GLTexture_cls* t : mVpCTexture) {
        // Entries are tested in load order, so the first entry that matches either form decides
        // between 1 and 2.
        if (t->mstrPath == path) return 1;
        if (t->mstrPath == replaced) return 2;
    }
    return 0;
}

void TextureProvider_cls::BindBlankTexture(bool white, int unit)
{
    // A unit outside 0 to 3 leaves the active unit as it is, and the blank texture is bound there.
    if (unit >= 0 && unit <= 3) glActiveTexture(GL_TEXTURE0 + unit);
    BindTexture(white ? "Resource/TEXTURE/White.png" : "Resource/TEXTURE/Black.png");
    // The wrap mode is stored in the cached texture object, so it stays for every later bind of
    // the same file.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Unit 0 is made active again in every case, whatever unit was active before the call.
    glActiveTexture(GL_TEXTURE0);
}

wxSize TextureProvider_cls::GetTextureSize(int index)
{
    // An index outside the list yields 1 x 1, so a caller never receives a zero size.
    if (index < 0 || index >= (int)mVpCTexture.size()) return wxSize(1, 1);
    return wxSize(mVpCTexture[(size_t)index]->mWidth, mVpCTexture[(size_t)index]->mHeight);
}

void TextureProvider_cls::ReleaseOldImages()
{
    // 512 MB applies when there is no preference object or no such item.
    long long limit = 512;
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    if (ConfItem_cls* item = pref ? pref->GetPCItem("MemoryLimitTexMB=") : nullptr)
        limit = item->GetBodyINT();
    // The texture loaded last is the one being bound: it stays even when it alone is over
    // the limit, or every bind of it would read the file again.
    while (GetUsedMemoryMB() >= limit) {
        int oldest = -1;
        for (size_t i = 0; i < mVpCTexture.size(); ++i) {
            int stamp = mVpCTexture[i]->mLoadStamp;
            if (stamp >= mLoadCount - 1) continue;
            if (oldest < 0 || stamp < mVpCTexture[(size_t)oldest]->mLoadStamp) oldest = (int)i;
        }
        // Only the newest texture is left, so nothing more can be released even if the limit is
        // still reached.
        if (oldest < 0) break;
        // GetByte is subtracted before the delete, while the object still exists.
        mUsedByte -= mVpCTexture[(size_t)oldest]->GetByte();
        delete mVpCTexture[(size_t)oldest];
        mVpCTexture.erase(mVpCTexture.begin() + oldest);
    }
}

void TextureProvider_cls::ClearAll()
{
    // mLoadCount is not reset, so the stamps of later loads keep rising.
    for (GLTexture_cls* t : mVpCTexture) delete t;
    mVpCTexture.clear();
    mUsedByte = 0;
}
