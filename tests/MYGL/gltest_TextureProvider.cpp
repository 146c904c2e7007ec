/*
 * Tests TextureProvider_cls, the cache that maps picture paths to loaded GLTexture_cls entries,
 * and TextureProvider1D_cls, which keys one-dimensional colour textures by a text. BindTexture
 * loads a path at most once, binds the entry and returns its index; the tests use mLoadCount to
 * confirm that files are read once. They also check that missing or failing files become cached
 * white pixels, that MemoryLimitTexMB= releases the oldest loads, and that substituted paths
 * resolve to the real file. Each test first makes the shared GL context current and scopes its
 * preference changes.
 */
#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <string>
#include <vector>

#include <GL/gl.h>

#include "support/TextureTestUtil.h"
#include "MYGL/clsGLTexture.h"
#include "MYGL/clsTextureProvider.h"
#include "MYGL/clsTextureProvider1D.h"
#include "support/FailingFiles.h"
#include "support/GLTestContext.h"
#include "support/TestUtil.h"

namespace {

void MakeProviderContextCurrent()
{
    auto& gl = hvtest::GLTestContext::Get();
    ASSERT_TRUE(gl.IsOk());
    gl.MakeCurrent();
}

// Reads the name bound to GL_TEXTURE_2D on the active texture unit, which is how the tests confirm
// what BindTexture bound.
GLint BoundTexture2D()
{
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

}  // namespace

TEST(TextureProvider, LoadsEachPathOnce)
{
    MakeProviderContextCurrent();
    hvtest::TempDir dir;
    textest::PreferenceScope pref;
    std::string a = dir.File("a.png"), b = dir.File("b.png");
    ASSERT_TRUE(textest::WriteRGB8(a, 8, 4));
    ASSERT_TRUE(textest::WriteRGB8(b, 3, 5));
    TextureProvider_cls cache;
    // The status values seen here are: "None" and loaded paths report 1, a path not yet loaded
    // reports 0, and a substituted path reports 2 in the next test.
    EXPECT_EQ(cache.GetLoadStatus("None"), 1);
    EXPECT_EQ(cache.GetLoadStatus(a), 0);
    EXPECT_EQ(cache.BindTexture(a), 0);
    EXPECT_EQ(cache.BindTexture(b), 1);
    EXPECT_EQ((GLuint)BoundTexture2D(), cache.mVpCTexture[1]->mTexName);
    // Removing the file shows that the cached entry is used: a reread would now fail.
    wxRemoveFile(a);  // a second bind must not read the file again
    EXPECT_EQ(cache.BindTexture(a), 0);
    EXPECT_EQ((GLuint)BoundTexture2D(), cache.mVpCTexture[0]->mTexName);
    // Three binds but only two reads, one per distinct path.
    EXPECT_EQ(cache.mLoadCount, 2);
    EXPECT_EQ(cache.mVpCTexture.size(), 2u);
    EXPECT_EQ(cache.GetTextureSize(0), wxSize(8, 4));
    EXPECT_EQ(cache.GetTextureSize(1), wxSize(3, 5));
    // An index outside the cache reports a 1 x 1 size.
    EXPECT_EQ(cache.GetTextureSize(-1), wxSize(1, 1));
    // The used bytes are the sum of the entries' estimates: 8 x 4 x 3 + 3 x 5 x 3 = 96 + 45 = 141.
    EXPECT_EQ(cache.mUsedByte, 8 * 4 * 3 + 3 * 5 * 3);
    EXPECT_EQ(cache.GetLoadStatus(a), 1);

    // A missing file still becomes an entry, so that it is not retried every frame.
    std::string missing = dir.File("missing.png");
    EXPECT_EQ(cache.BindTexture(missing), 2);
    EXPECT_EQ(cache.BindTexture(missing), 2);
    EXPECT_EQ(cache.mLoadCount, 3);

    // So does a picture whose read fails part way (a height field's on a failing share): a
    // white pixel, read once.
    hvtest::FailingFiles failing;
    if (failing.IsMounted()) {
        ASSERT_TRUE(textest::WriteRGB8(dir.File("c.png"), 200, 100));
        const std::string bytes = hvtest::ReadFileBytes(dir.File("c.png"));
        const std::string broken = failing.Add("c.png", bytes, bytes.size() / 2);
        // The broken file gets the next index, 3, and its second bind reuses that entry without
        // reading again.
        EXPECT_EQ(cache.BindTexture(broken), 3);
        EXPECT_EQ(cache.BindTexture(broken), 3);
        EXPECT_EQ(cache.mLoadCount, 4);
        EXPECT_EQ(cache.GetTextureSize(3), wxSize(1, 1));
    }

    cache.ClearAll();
    EXPECT_TRUE(cache.mVpCTexture.empty());
    EXPECT_EQ(cache.mUsedByte, 0);
    // ClearAll empties the entries and the byte total but leaves the load count as it was.
    EXPECT_GE(cache.mLoadCount, 3);
}

TEST(TextureProvider, ReleasesOldestLoadsOverTheLimit)
{
    MakeProviderContextCurrent();
    hvtest::TempDir dir;
    textest::PreferenceScope pref;
    pref.Set("MemoryLimitTexMB=", "2");
    // 256 x 256 RGB: an estimate of 196608 bytes each, so that eleven reach the 2 MB; a load
    // weighs 1.7 MB at its peak (the picture, its copies and the GL's), within the budget.
    std::vector<std::string> p;
    for (int i = 0; i < 12; i++) {
        p.push_back(dir.File(std::to_string(i) + ".png"));
        ASSERT_TRUE(textest::WriteRGB8(p.back(), 256, 256));
    }
    std::string small = dir.File("small.png");
    ASSERT_TRUE(textest::WriteRGB8(small, 4, 4));

    TextureProvider_cls cache;
    // With 2 MB = 2097152 bytes, ten 196608-byte entries plus the 48-byte small one come to
    // 1966128, under the limit; an eleventh large entry passes it.
    EXPECT_EQ(cache.BindTexture(p[0]), 0);
    EXPECT_EQ(cache.BindTexture(small), 1);
    EXPECT_EQ(cache.BindTexture(p[0]), 0);  // use does not renew a load
    for (int i = 1; i < 10; i++) EXPECT_EQ(cache.BindTexture(p[i]), i + 1);
    ASSERT_EQ(cache.mVpCTexture.size(), 11u);
    // Adding p[10] exceeds the limit, so the oldest load, p[0], is released even though it was
    // just used; the entries shift down and p[10] lands at index 10.
    EXPECT_EQ(cache.BindTexture(p[10]), 10);  // p[0] released, the others move up
    ASSERT_EQ(cache.mVpCTexture.size(), 11u);
    EXPECT_EQ(cache.mVpCTexture[0]->mstrPath, small);
    EXPECT_EQ(cache.mVpCTexture[10]->mstrPath, p[10]);
    // p[11] forces two releases, first small and then p[1], which leaves ten large entries with
    // p[11] at index 9.
    EXPECT_EQ(cache.BindTexture(p[11]), 9);  // small goes first, then p[1]
    ASSERT_EQ(cache.mVpCTexture.size(), 10u);
    EXPECT_EQ(cache.mVpCTexture[0]->mstrPath, p[2]);
    // Ten entries weigh 1966080 bytes, which is 1.875 MB and truncates to 1.
    EXPECT_EQ(cache.GetUsedMemoryMB(), 1);

    // A texture larger than the whole budget is refused from its header before it is decoded:
    // a white pixel in its place, asked for once.
    std::string big = dir.File("big.png");
    ASSERT_TRUE(textest::WriteRGB8(big, 1024, 512));
    int count = cache.mLoadCount;
    EXPECT_EQ(cache.BindTexture(big), 10);
    EXPECT_EQ(cache.BindTexture(big), 10);
    EXPECT_EQ(cache.mLoadCount, count + 1);
    EXPECT_EQ(cache.GetTextureSize(10), wxSize(1, 1));
    cache.ClearAll();

    // A limit of 0 still ends.
    EXPECT_EQ(cache.BindTexture(p[0]), 0);
    pref.Set("MemoryLimitTexMB=", "0");
    EXPECT_EQ(cache.BindTexture(small), 0);
    EXPECT_EQ(cache.mVpCTexture.size(), 1u);
}

TEST(TextureProvider, SubstitutedPathsAndBlankTextures)
{
    MakeProviderContextCurrent();
    hvtest::TempDir dir;
    textest::PreferenceScope pref;
    std::string real = dir.File("t.png");
    ASSERT_TRUE(textest::WriteRGB8(real, 4, 4));
    pref.Set("ReplacePathFrom=", "/no/such/place");
    pref.Set("ReplacePathTo=", dir.Path());
    TextureProvider_cls cache;
    EXPECT_EQ(cache.BindTexture("/no/such/place/t.png"), 0);
    // The text that was asked for reports status 2 while the real path it resolved to reports 1;
    // both map to entry 0 without a second read.
    EXPECT_EQ(cache.GetLoadStatus("/no/such/place/t.png"), 2);
    EXPECT_EQ(cache.GetLoadStatus(real), 1);
    EXPECT_EQ(cache.BindTexture("/no/such/place/t.png"), 0);
    EXPECT_EQ(cache.mLoadCount, 1);

    // The blank texture is bound on unit 3, and the active unit is put back to unit 0 afterwards,
    // as the next check confirms.
    cache.BindBlankTexture(false, 3);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
    glActiveTexture(GL_TEXTURE3);
    GLint wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
    // The blank texture clamps at its edges, and with false its texels read as black.
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    auto texels = textest::GetTexels(GL_RGB, 3, 4, 4);
    EXPECT_EQ(texels[0], 0);
    EXPECT_EQ((GLuint)BoundTexture2D(), cache.mVpCTexture[1]->mTexName);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    cache.BindBlankTexture(true, 0);
    texels = textest::GetTexels(GL_RGB, 3, 4, 4);
    EXPECT_EQ(texels[0], 255);
    // With true the white blank is loaded from this resource path as a new entry at index 2.
    EXPECT_EQ(cache.mVpCTexture[2]->mstrPath, "Resource/TEXTURE/White.png");
}

TEST(TextureProvider1D, ColourTexturesByKey)
{
    MakeProviderContextCurrent();
    TextureProvider1D_cls cache;
    // The key is the four channels scaled by 255 and truncated, so 0.5 becomes 127, giving
    // "***255:127:0:255".
    cache.BindColorTexture1D(1, 0.5f, 0, 1, 0);
    ASSERT_EQ(cache.mVpCTexture1D.size(), 1u);
    EXPECT_EQ(cache.mVpCTexture1D[0]->mstrKey, "***255:127:0:255");
    // The last argument is not part of the key, so the same colour reuses entry 0 instead of
    // adding one.
    cache.BindColorTexture1D(1, 0.5f, 0, 1, 2);
    EXPECT_EQ(cache.mVpCTexture1D.size(), 1u);
    // One 8-texel entry weighs 8 x 1 x 8 / 8 x 3 = 24 bytes.
    EXPECT_EQ(cache.mUsedByte, 24);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
    cache.mVpCTexture1D[0]->BindTexture();
    unsigned char texels[32];
    glGetTexImage(GL_TEXTURE_1D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // Bytes 28 to 30 are the RGB of texel 7, the last of the eight, which carries the same colour
    // as the rest.
    EXPECT_EQ(texels[28], 255);
    EXPECT_EQ(texels[29], 127);
    EXPECT_EQ(texels[30], 0);
    // A key not yet cached gets the next index, 1, while the existing key still maps to 0.
    EXPECT_EQ(cache.BindTexture1D("***0:0:0:0"), 1);
    EXPECT_EQ(cache.BindTexture1D("***255:127:0:255"), 0);

    struct { const char* text; unsigned char rgba[4]; } cases[] = {
        {"256:-1:3:4", {0, 255, 3, 4}}, {"10:20:30:40", {10, 20, 30, 40}}, {"7", {7, 0, 0, 0}}, {"", {0, 0, 0, 0}}};
    for (auto& c : cases) {
        // GetPNewColorData returns a new 8-texel RGBA buffer that the caller must free with
        // delete[].
        unsigned char* data = cache.GetPNewColorData(c.text);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(0, memcmp(data + 4 * i, c.rgba, 4)) << c.text;
        delete[] data;
    }
    cache.ClearAll();
    EXPECT_TRUE(cache.mVpCTexture1D.empty());
    EXPECT_EQ(cache.mUsedByte, 0);

    TextureProviderBase_cls base;
    base.mUsedByte = 1048575;
    // GetUsedMemoryMB truncates: one byte short of 1048576 still reports 0 MB.
    EXPECT_EQ(base.GetUsedMemoryMB(), 0);
    base.mUsedByte = 1048576;
    EXPECT_EQ(base.GetUsedMemoryMB(), 1);
}
