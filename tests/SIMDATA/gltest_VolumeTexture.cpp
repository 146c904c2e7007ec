// Render-ready voxels uploaded as a 3-D texture, read back and drawn as one slice.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "SIMDATA/DRAW/clsVolumeFoRenderDraw.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "support/AllocationCount.h"
#include "support/GLTestContext.h"

namespace {

class VolumeTexture : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& gl = hvtest::GLTestContext::Get();
        ASSERT_TRUE(gl.IsOk());
        gl.MakeCurrent();
        ClassProvider_cls::ConnectHooks();  // a volume deletes its texture through them
    }
    // A volume of x by 4 by 3 voxels whose value rises along x.
    void Fill(VolumeFoRender_cls& v, int x, bool wide)
    {
        v.mNumX = x;
        v.mNumY = 4;
        v.mNumZ = 3;
        const size_t n = (size_t)x * 4 * 3;
        if (wide) v.mpData_ushort = new unsigned short[n];
        else v.mpData_uchar = new unsigned char[n];
        for (size_t i = 0; i < n; i++) {
            int xi = (int)(i % x);
            if (wide) v.mpData_ushort[i] = (unsigned short)(xi * 65535 / (x - 1));
            else v.mpData_uchar[i] = (unsigned char)(xi * 255 / (x - 1));
        }
    }
};

TEST_F(VolumeTexture, UploadReadsBackBothWidths)
{
    for (bool wide : {true, false}) {
        VolumeFoRender_cls v;
        Fill(v, 5, wide);  // odd rows: the unpack alignment must follow the row length
        VolumeFoRenderDraw_cls::PrepareTexture(v, 0);
        ASSERT_NE(v.mTextureID, 0u);
        glBindTexture(GL_TEXTURE_3D, v.mTextureID);
        GLint w = 0, h = 0, d = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_HEIGHT, &h);
        glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_DEPTH, &d);
        EXPECT_EQ(w * 100 + h * 10 + d, 543);
        // The texture counts in the memory budget as the GL lays it out, a row on 64 bytes (the
        // voxels set by hand here do not count).
        EXPECT_EQ(v.GetUsedMemoryByte(), 64 * 4 * 3);
        std::vector<unsigned short> back(5 * 4 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_3D, 0, GL_LUMINANCE, GL_UNSIGNED_SHORT, back.data());
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        for (int i : {0, 7, 33, 59}) {
            int expected = wide ? v.mpData_ushort[i] : v.mpData_uchar[i] * 257;
            EXPECT_NEAR(back[i], expected, wide ? 2 : 257) << i << (wide ? " 16-bit" : " 8-bit");
        }
        const unsigned int first = v.mTextureID;
        VolumeFoRenderDraw_cls::PrepareTexture(v, 0);  // voxels unchanged: the texture stands
        EXPECT_EQ(v.mTextureID, first);
        EXPECT_TRUE(glIsTexture(first));
        // Rebuilt voxels of the same sizes and width go into the same texture (a new one beside
        // it would keep both until the next draw); of other sizes, into a new one.
        if (wide) v.mpData_ushort[7] = 65535 - v.mpData_ushort[7];
        else v.mpData_uchar[7] = (unsigned char)(255 - v.mpData_uchar[7]);
        v.mPrepareCounter++;  // as a rebuild of the voxels does
        VolumeFoRenderDraw_cls::PrepareTexture(v, 0);
        EXPECT_EQ(v.mTextureID, first);
        EXPECT_EQ(v.mTextureCounter, v.mPrepareCounter);
        glBindTexture(GL_TEXTURE_3D, first);
        glGetTexImage(GL_TEXTURE_3D, 0, GL_LUMINANCE, GL_UNSIGNED_SHORT, back.data());
        EXPECT_NEAR(back[7], wide ? v.mpData_ushort[7] : v.mpData_uchar[7] * 257, wide ? 2 : 257);
        v.mNumZ = 2;
        v.mPrepareCounter++;
        VolumeFoRenderDraw_cls::PrepareTexture(v, 0);
        EXPECT_FALSE(glIsTexture(first));
        EXPECT_NE(v.mTextureID, 0u);
        EXPECT_EQ(v.GetUsedMemoryByte(), 64 * 4 * 2);
        v.ClearTexture();
        EXPECT_EQ(v.mTextureID, 0u);
        EXPECT_EQ(v.GetUsedMemoryByte(), 0);
    }
}

TEST_F(VolumeTexture, MiddleSliceDrawsDarkToBright)
{
    VolumeFoRender_cls v;
    Fill(v, 8, true);
    VolumeFoRenderDraw_cls::PrepareTexture(v, 0);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const int W = 160, H = 80;
    glViewport(0, 0, W, H);
    glClearColor(0.2f, 0.0f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
    VolumeFoRenderDraw_cls::BindTexture(v, 0);
    glBegin(GL_QUADS);
    glTexCoord3f(0, 0, 0.5f);
    glVertex2f(-1, -1);
    glTexCoord3f(1, 0, 0.5f);
    glVertex2f(1, -1);
    glTexCoord3f(1, 1, 0.5f);
    glVertex2f(1, 1);
    glTexCoord3f(0, 1, 0.5f);
    glVertex2f(-1, 1);
    glEnd();
    glDisable(GL_TEXTURE_3D);
    glFinish();
    std::vector<unsigned char> px = hvtest::ReadPixelsRGBA(0, 0, W, H);
    EXPECT_TRUE(hvtest::SaveTestPicture("volume-slice.png", px, W, H));
    auto red = [&](int x, int y) { return (int)px[4 * ((size_t)y * W + x)]; };
    EXPECT_LT(red(5, 40), 20);    // first column of voxels: 0
    EXPECT_GT(red(155, 40), 235);  // last column: full
    for (int x = 10; x + 20 < W; x += 20) EXPECT_LE(red(x, 40), red(x + 20, 40)) << x;
    EXPECT_EQ(red(80, 10), red(80, 70));  // every row alike
}

// A volume wider than the GL's largest 3-D texture gets none: the memory budget counts nothing
// for it (the voxels set by hand do not count either).
TEST_F(VolumeTexture, ATextureTheGLRefusesCountsNothing)
{
    GLint most = 0;
    glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &most);
    ASSERT_GT(most, 0);
    VolumeFoRender_cls v;
    v.mNumX = most + 1;
    v.mNumY = v.mNumZ = 1;
    v.mpData_uchar = new unsigned char[(size_t)most + 1]();
    VolumeFoRenderDraw_cls::PrepareTexture(v, 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_INVALID_VALUE);
    EXPECT_EQ(v.GetUsedMemoryByte(), 0);
}

// The budget counts a volume texture as the GL keeps it: what the upload leaves allocated
// (software GL keeps it in main memory, its rows padded) is the count, give or take the
// texture's own records (a few pages), for odd and even sizes of both sample widths. The
// weighing of stacks is told the same shape: the largest 3-D texture, the bytes a voxel and
// the largest texture the GL accepts (a proxy just over it is refused).
TEST_F(VolumeTexture, TheBudgetCountsWhatTheGLKeeps)
{
    if (!hvtest::PeakHeap::IsCounting()) GTEST_SKIP() << "the sanitizer keeps its own allocator";
    VolumeFoRenderDraw_cls::ReadTextureShape();
    const VolumeTextureShape_cls told = VolumeTextureShape_cls::GetFromGL();
    GLint most = 0;
    glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &most);
    EXPECT_EQ(told.mMaxSize, most);
    EXPECT_EQ(told.mVoxelByte[0], 1);
    EXPECT_EQ(told.mVoxelByte[1], 2);
    EXPECT_EQ(told.GetTextureByte(most + 1, 1, 1, false), 0);
    for (bool wide : {false, true}) {
        const long long cap = told.mMaxByte[wide ? 1 : 0];
        if (cap == LLONG_MAX) continue;  // no cap below the largest sizes
        const int depth = (int)(cap / told.GetLaidOutByte(most, most, 1, wide));
        for (int z : {depth, depth + 1}) {
            glTexImage3D(GL_PROXY_TEXTURE_3D, 0, wide ? GL_LUMINANCE16 : GL_LUMINANCE, most, most, z, 0, GL_LUMINANCE,
                         wide ? GL_UNSIGNED_SHORT : GL_UNSIGNED_BYTE, nullptr);
            GLint made = 0;
            glGetTexLevelParameteriv(GL_PROXY_TEXTURE_3D, 0, GL_TEXTURE_WIDTH, &made);
            EXPECT_EQ(made > 0, told.GetTextureByte(most, most, z, wide) > 0) << z << (wide ? " 16-bit" : " 8-bit");
        }
    }

    const struct {
        int x, y, z;
    } sizes[] = {{1000, 800, 12}, {1000, 801, 3}, {5, 3, 2}, {1024, 64, 4}};
    for (bool wide : {false, true})
        for (const auto& s : sizes) {
            SCOPED_TRACE(testing::Message() << s.x << " x " << s.y << " x " << s.z << (wide ? " 16-bit" : " 8-bit"));
            VolumeFoRender_cls v;
            v.mNumX = s.x;
            v.mNumY = s.y;
            v.mNumZ = s.z;
            const size_t n = (size_t)s.x * s.y * s.z;
            if (wide) v.mpData_ushort = new unsigned short[n]();
            else v.mpData_uchar = new unsigned char[n]();
            long long held = 0;
            {
                hvtest::PeakHeap heap;
                VolumeFoRenderDraw_cls::PrepareTexture(v, 0);
                glFinish();
                held = hvtest::GetHeapCount().held.load();
            }
            EXPECT_EQ(v.mTextureByte, told.GetTextureByte(s.x, s.y, s.z, wide));
            const double counted = (double)v.GetUsedMemoryByte();
            EXPECT_NEAR(counted, (double)held, 16384 + counted / 1000);
        }
}

}  // namespace
