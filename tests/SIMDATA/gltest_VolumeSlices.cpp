// Volumes made of image slices: reading PNG stacks (8 and 16 bit) and exporting volumes as
// slice images, through the image services of the GL library.
#include <gtest/gtest.h>

#include <png.h>
#include <wx/filefn.h>
#include <wx/image.h>

#include <string>
#include <vector>

#include "support/RegistryFixture.h"
#include "support/PngFixture.h"
#include "GRAPHIC/clsImageIO.h"
#include "SIMDATA/clsVolumeFormat.h"
#include "SIMDATA/clsVolumeSequence.h"
#include "TIME/clsTimeCtrl.h"
#include "support/TestUtil.h"

namespace {

// Each test writes grey PNG slices into a scratch folder and reads them back through `mSeq`. The
// file pattern `vol_%03d_%04d.png` takes the frame first and the slice second.
class VolumeSlices : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        // The handler is added only when it is missing, so running `SetUp` for every test does not
        // register it twice.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    }
    // Slice z of frame t as a grey PNG of w x h whose pixel (c, r), r from the top, holds f(c, r, z).
    template <class F>
    void WriteSlice(int t, int z, int w, int h, int depth, F f)
    {
        std::vector<unsigned short> px((size_t)w * h);
        for (int r = 0; r < h; r++)
            for (int c = 0; c < w; c++) px[(size_t)r * w + c] = (unsigned short)f(c, r, z);
        char name[64];
        // For example, t = 1 and z = 2 give `vol_001_0002.png`.
        std::snprintf(name, sizeof name, "vol_%03d_%04d.png", t, z);
        ASSERT_TRUE(pngfix::Write(mDir.File(name), w, h, depth, PNG_COLOR_TYPE_GRAY, px));
    }
    // Frame t of the stack, its header and an inline read.
    VolumeSnap_cls* ReadFrame(int t)
    {
        mSeq.SetDual(mDir.File("vol_%03d_%04d.png"), 0, 0, 1, 1);
        mSeq.CalcMaxOffsetDual();
        // The sequence flag is set only when the pattern finds more than one frame.
        mSeq.mbSequence = mSeq.GetCount() != 1;
        VolumeSnap_cls* s = mSeq.GenerateIfNot(t);
        if (!s) return nullptr;
        mSeq.NameSnap(s, t, true);
        auto* c = new VolumeFormatClone_cls();
        c->CloneFromFormat(mFormat);
        s->ReadHeader(c, true);
        // Prefilling with 0xEE makes any voxel the read skips show as a wrong value instead of a
        // plausible 0.
        if (s->mpData_uchar) std::fill(s->mpData_uchar, s->mpData_uchar + s->GetNumVoxel(), 0xEE);
        // The format clone is deleted here only when the read returns false.
        if (!s->ReadData(c, false)) delete c;
        return s;
    }
    static int At(VolumeSnap_cls* s, int x, int y, int z)
    {
        // x varies fastest, then y, then z. In a 4 x 3 x 3 volume, (1, 2, 1) gives 1 + 4 * (2 + 3
        // * 1) = 21.
        size_t i = (size_t)x + (size_t)s->mNumX * ((size_t)y + (size_t)s->mNumY * z);
        // The 16-bit buffer is used when it exists, otherwise the 8-bit one.
        return s->mpData_ushort ? s->mpData_ushort[i] : s->mpData_uchar[i];
    }

    hvtest::TempDir mDir;
    VolumeFormat_cls mFormat{nullptr, "Volume"};
    VolumeSequence_cls mSeq;
};

TEST_F(VolumeSlices, EightBitStackTopRowBecomesTheLastY)
{
    // The largest value is 10 * 2 + 3 * 2 + 3 = 29, which fits in an 8-bit sample.
    auto value = [](int c, int r, int z) { return 10 * z + 3 * r + c; };
    for (int t = 0; t < 2; t++)
        for (int z = 0; z < 3; z++) WriteSlice(t, z, 4, 3, 8, value);
    VolumeSnap_cls* s = ReadFrame(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(mSeq.GetCount(), 2);
    // 433 packs the sizes 4, 3 and 3 into one number.
    EXPECT_EQ(s->mNumX * 100 + s->mNumY * 10 + s->mNumZ, 433);
    EXPECT_FALSE(s->mbUShort);
    EXPECT_TRUE(s->mbReadDone);
    for (int z = 0; z < 3; z++)
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 4; c++) EXPECT_EQ(At(s, c, 2 - r, z), value(c, r, z)) << c << r << z;
}

TEST_F(VolumeSlices, SixteenBitSliceKeepsFullPrecision)
{
    // 0x1234 is 4660. The top-left pixel is checked at y = 1 because the top row of a 2-row slice
    // becomes the last y.
    WriteSlice(0, 0, 2, 2, 16, [](int c, int r, int) { return c == 0 && r == 0 ? 0x1234 : 0xfedc; });
    VolumeSnap_cls* s = ReadFrame(0);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->mbUShort);
    EXPECT_EQ(At(s, 0, 1, 0), 4660);
    EXPECT_EQ(At(s, 1, 0, 0), 0xfedc);
}

TEST_F(VolumeSlices, ASmallerSliceRefusesTheStack)
{
    // Slice 5 is 3 pixels wide while the others are 4, which matches the size text the error must
    // name.
    for (int z = 0; z < 10; z++) WriteSlice(0, z, z == 5 ? 3 : 4, 4, 8, [](int, int, int z) { return z + 1; });
    VolumeSnap_cls* s = ReadFrame(0);
    ASSERT_NE(s, nullptr);
    // A stack cut short is no volume to show: its slices' headers tell, and say where, before
    // any slice is read.
    EXPECT_EQ(s->GetNumVoxel(), 0);
    EXPECT_TRUE(s->IsReadFailed());
    EXPECT_TRUE(s->mStrReadError.Contains("slice 5 is 3 x 4, not 4 x 4 as slice 0")) << s->mStrReadError;
}

TEST_F(VolumeSlices, ExportedSlicesReadBackAsTheSameVolume)
{
    auto value = [](int c, int r, int z) { return 40 * z + 7 * r + c; };
    for (int z = 0; z < 3; z++) WriteSlice(0, z, 5, 4, 8, value);
    VolumeSnap_cls* s = ReadFrame(0);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->ExportSnap(wxString(mDir.File("exp")), 1));
    // The export goes through the image service, so the test waits for it before checking that the
    // files exist.
    ClassProvider_cls::GetPCImageIO()->WaitAll();
    // The stem `exp` becomes numbered files `exp_0000.png`, `exp_0001.png` and so on, one per
    // slice.
    for (int z = 0; z < 3; z++) EXPECT_TRUE(wxFileExists(mDir.File("exp_000" + std::to_string(z) + ".png"))) << z;
    // An exported volume is a stack again: read it as frame 0 of its own pattern.
    VolumeSequence_cls again;
    again.SetDual(mDir.File("exp_%04d.png"), 0, 0, 1, 1);
    again.CalcMaxOffsetDual();
    VolumeSnap_cls* t = again.GenerateIfNot(0);
    ASSERT_NE(t, nullptr);
    again.NameSnap(t, 0, true);
    t->ReadHeader(nullptr, true);
    ASSERT_TRUE(t->ReadData(nullptr, false));
    ASSERT_EQ(t->mNumZ, 3);
    for (int z = 0; z < 3; z++)
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 5; x++) EXPECT_EQ(At(t, x, y, z), At(s, x, y, z));

    // 16-bit samples export as 16-bit PNG slices.
    WriteSlice(0, 0, 2, 2, 16, [](int c, int r, int) { return 1000 * (c + 2 * r) + 1; });
    for (int z = 1; z < 3; z++) wxRemoveFile(mDir.File("vol_000_000" + std::to_string(z) + ".png"));
    VolumeSequence_cls deep;
    deep.SetDual(mDir.File("vol_%03d_%04d.png"), 0, 0, 1, 1);
    deep.CalcMaxOffsetDual();
    VolumeSnap_cls* d = deep.GenerateIfNot(0);
    deep.NameSnap(d, 0, true);
    d->ReadHeader(nullptr, true);
    ASSERT_TRUE(d->ReadData(nullptr, false));
    ASSERT_TRUE(d->mbUShort);
    // The `deep.png` target comes back as `deep_0000.png`, which the pattern below reads.
    ASSERT_TRUE(d->ExportSnap(wxString(mDir.File("deep.png")), 1));
    ClassProvider_cls::GetPCImageIO()->WaitAll();
    VolumeSequence_cls back;
    back.SetDual(mDir.File("deep_%04d.png"), 0, 0, 1, 1);
    back.CalcMaxOffsetDual();
    VolumeSnap_cls* b = back.GenerateIfNot(0);
    back.NameSnap(b, 0, true);
    b->ReadHeader(nullptr, true);
    ASSERT_TRUE(b->ReadData(nullptr, false));
    ASSERT_TRUE(b->mbUShort);
    for (int i = 0; i < 4; i++) EXPECT_EQ(b->mpData_ushort[i], d->mpData_ushort[i]) << i;
}

TEST_F(VolumeSlices, TwoIndexReadAheadStaysWithinTheFrames)
{
    // Three frames of two 3 x 2 slices each. Every voxel of frame t holds 10t + 1.
    for (int t = 0; t < 3; t++)
        for (int z = 0; z < 2; z++) WriteSlice(t, z, 3, 2, 8, [t](int, int, int) { return 10 * t + 1; });
    mSeq.SetDual(mDir.File("vol_%03d_%04d.png"), 0, 0, 1, 1);
    mSeq.CalcMaxOffsetDual();
    mSeq.mbSequence = true;
    ASSERT_EQ(mSeq.GetCount(), 3);
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    // The current frame is 2, so a read-ahead starting there reaches only the last of the three
    // frames.
    time->mCFrameMax.SetBodyFromData(100);
    time->mCFrameCurrent.SetBodyFromData(2);
    auto prefetch = [this]() {
        auto* c = new VolumeFormatClone_cls();
        c->CloneFromFormat(mFormat);
        // The format clone is deleted only when no read started.
        bool started = mSeq.PrefetchData(c, nullptr, true);
        if (!started) delete c;
        for (int i = 0; i < 3; i++)
            if (VolumeSnap_cls* s = mSeq.GetPCSnap(i)) s->WaitReadingThread(3);
        return started;
    };
    EXPECT_TRUE(prefetch());
    EXPECT_FALSE(prefetch());  // frames 3 and later lie past the frames
    // Frames before the current one are never made.
    EXPECT_EQ(mSeq.mppSnap[0], nullptr);
    EXPECT_EQ(mSeq.mppSnap[1], nullptr);
    VolumeSnap_cls* s = mSeq.GetPCSnap(2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mNumZ, 2);
    // 21 = 10 * 2 + 1, so the slot holds frame 2's data.
    EXPECT_EQ(s->mpData_uchar[0], 21);
}

}  // namespace
