#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "support/PngFixture.h"
#include "GRAPHIC/clsImageIO.h"
#include "GRAPHIC/clsReadPNG.h"
#include "support/TestUtil.h"

namespace {

void EnsurePngHandler()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
}

// The picture formats the program registers at its start (BMP is the toolkit's own).
void EnsureProgramHandlers()
{
    EnsurePngHandler();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_TIFF)) wxImage::AddHandler(new wxTIFFHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_TGA)) wxImage::AddHandler(new wxTGAHandler);
}

// A w x h RGB buffer, bottom row first, whose pixel (x, row) is (x, row, 9).
std::vector<unsigned char> Gradient(int w, int h)
{
    std::vector<unsigned char> v((size_t)w * h * 3);
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &v[((size_t)r * w + x) * 3];
            p[0] = (unsigned char)x;
            p[1] = (unsigned char)r;
            p[2] = 9;
        }
    return v;
}
}  // namespace

TEST(ImageIO, SaveFromDataWritesMirroredPictureThatPassesTheChecker)
{
    EnsurePngHandler();
    hvtest::TempDir dir;
    ImageIO_cls io;
    auto data = Gradient(5, 3);  // 15-byte rows: not a multiple of 4
    std::string path = dir.File("frame.png");
    EXPECT_TRUE(io.SaveFromData(data.data(), wxSize(5, 3), path, false));
    io.WaitAll();
    std::string out;
    EXPECT_TRUE(pngfix::PngCheckOk(path, &out)) << out;
    wxImage image(path, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(image.IsOk());
    ASSERT_EQ(image.GetSize(), wxSize(5, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(image.GetRed(x, y), x);
            EXPECT_EQ(image.GetGreen(x, y), 2 - y);  // the first buffer row is the last file row
        }

    // Root passes every permission check, yet another user's read-only file stays as it is.
    if (::geteuid() != 0) return;
    const std::string theirs = dir.Write("theirs.png", "theirs\n");
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(theirs.c_str(), 0444), 0);
    io.SaveFromData(data.data(), wxSize(5, 3), theirs, false);
    io.WaitAll();
    EXPECT_EQ(hvtest::ReadFileBytes(theirs), "theirs\n");
}

TEST(ImageIO, SaveFromData16bitKeepsEveryValue)
{
    hvtest::TempDir dir;
    ImageIO_cls io;
    unsigned short data[6] = {0x0102, 0x0304, 0x0506, 0xFFFF, 0x8000, 0x0001};
    std::string path = dir.File("slice.png");
    EXPECT_TRUE(io.SaveFromData16bit(data, wxSize(2, 1), path, false));
    io.WaitAll();
    EXPECT_TRUE(pngfix::PngCheckOk(path));
    FILE* f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    wxImage hi, lo;
    ASSERT_TRUE(ReadPNG_cls().ReadPNG(f, path, hi, lo));
    fclose(f);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(hi.GetData()[i] * 256 + lo.GetData()[i], data[i]) << i;
    EXPECT_FALSE(io.SaveFromData16bit(nullptr, wxSize(2, 1), path, false));
    EXPECT_FALSE(io.SaveFromData(nullptr, wxSize(2, 1), path, false));
    EXPECT_FALSE(io.SaveFromData16bit(data, wxSize(0, 1), path, false));
}

TEST(ImageIO, ResizeTakesTheCentredBandByAreaAverage)
{
    std::atomic<bool> done{false};
    ThreadImageSave_cls* t = new ThreadImageSave_cls(&done);
    const int n = 16;
    auto src = Gradient(n, n);
    t->mpSRC = src.data();
    struct Case {
        wxSize dst;
        int scale;  // source pixels per destination pixel along each axis
    } cases[] = {{wxSize(16, 8), 1}, {wxSize(8, 4), 2}};
    for (auto& c : cases) {
        t->mSizeSRC = wxSize(n, n);
        t->mSizeDST = c.dst;
        std::vector<unsigned char> dst((size_t)c.dst.x * c.dst.y * 3);
        t->mpDST = dst.data();
        t->ResizeImageRGB();
        for (int y = 0; y < c.dst.y; ++y)
            for (int x = 0; x < c.dst.x; ++x) {
                const unsigned char* p = &dst[((size_t)y * c.dst.x + x) * 3];
                // The mean of the covered block, truncated: rows 4 to 11 of the source.
                int r0 = 4 + y * c.scale, x0 = x * c.scale;
                EXPECT_EQ(p[0], (2 * x0 + c.scale - 1) / 2) << x << "," << y;
                EXPECT_EQ(p[1], (2 * r0 + c.scale - 1) / 2) << x << "," << y;
                EXPECT_EQ(p[2], 9);
            }
    }
    // Portrait output takes the centred columns.
    t->mSizeDST = wxSize(4, 8);
    std::vector<unsigned char> dst(4 * 8 * 3);
    t->mpDST = dst.data();
    t->ResizeImageRGB();
    EXPECT_EQ(dst[0], 4);  // (x0 = 4, x1 = 6): mean of columns 4 and 5, truncated
    t->mpSRC = nullptr;
    t->mpDST = nullptr;
    delete t;

    unsigned char out[3];
    unsigned char one[3] = {7, 8, 9};
    ThreadImageSave_cls::GetAverageRGB(1, 1, 0, 0, 1, 1, one, out);
    EXPECT_EQ(0, memcmp(out, one, 3));
    unsigned char alpha[4] = {0, 100, 200, 255}, a = 0;
    ThreadImageSave_cls::GetAverageAlpha(2, 2, 0.5, 0.5, 1.5, 1.5, alpha, &a);
    EXPECT_EQ(a, (0 + 100 + 200 + 255) / 4);
}

TEST(ImageIO, WorkersKeyTransparentPixelsAndInterleaveEyes)
{
    EnsurePngHandler();
    hvtest::TempDir dir;
    // Alpha: alpha 0 becomes blue, alpha 1 keeps its colour.
    std::atomic<bool> done{false};
    ThreadImageSave_cls* t = new ThreadImageSave_cls(&done);
    t->mSizeSRC = t->mSizeDST = wxSize(2, 1);
    t->mstrPath = dir.File("alpha.png");
    ASSERT_TRUE(t->Allocate(true));
    const unsigned char rgb[6] = {10, 20, 30, 10, 20, 30};
    memcpy(t->mpSRC, rgb, 6);
    t->mpAlphaSRC[0] = 0;
    t->mpAlphaSRC[1] = 1;
    t->Entry();
    EXPECT_TRUE(done.load());
    delete t;
    wxImage image(dir.File("alpha.png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(image.IsOk());
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_EQ(image.GetRed(0, 0), 0);
    EXPECT_EQ(image.GetBlue(0, 0), 255);
    EXPECT_EQ(image.GetAlpha(0, 0), 0);
    EXPECT_EQ(image.GetRed(1, 0), 10);
    EXPECT_EQ(image.GetAlpha(1, 0), 1);

    // Stereo: file rows from the top come from the second, first, second and first eye.
    done = false;
    ThreadImageSaveScanline_cls* s = new ThreadImageSaveScanline_cls(&done);
    s->mSizeSRC = s->mSizeDST = wxSize(2, 4);
    s->mstrPath = dir.File("stereo.png");
    ASSERT_TRUE(s->Allocate(false));
    ASSERT_TRUE(s->AllocateBufferSRC1());
    memset(s->mpSRC, 11, 2 * 4 * 3);
    memset(s->mpSRC1, 22, 2 * 4 * 3);
    s->Entry();
    delete s;
    wxImage stereo(dir.File("stereo.png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(stereo.IsOk());
    const int eye[4] = {22, 11, 22, 11};
    for (int y = 0; y < 4; ++y) EXPECT_EQ(stereo.GetRed(1, y), eye[y]) << y;
}

TEST(ImageIO, SlotsCycleAndExitWaitsForEveryWorker)
{
    EnsurePngHandler();
    hvtest::TempDir dir;
    ImageIO_cls* io = new ImageIO_cls;
    auto data = Gradient(256, 256);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(io->SaveFromData(data.data(), wxSize(256, 256), dir.File("f" + std::to_string(i) + ".png"), false));
        EXPECT_EQ(io->mSlotIndex, (i + 1) % 4);
    }
    delete io;  // must not return before the last file is complete
    for (int i = 0; i < 6; ++i) {
        wxImage image(dir.File("f" + std::to_string(i) + ".png"), wxBITMAP_TYPE_PNG);
        EXPECT_TRUE(image.IsOk()) << i;
    }
}

TEST(ImageIO, MissingDirectoryQueuesNothing)
{
    hvtest::TempDir dir;
    ImageIO_cls io;
    io.mSlotIndex = 2;
    EXPECT_FALSE(io.SaveImageFromTexture(1, wxSize(4, 4), dir.File("none/x.png"), false));
    EXPECT_FALSE(io.SaveImageFromTextureScanLine(1, 2, wxSize(4, 4), dir.File("none/x.png")));
    EXPECT_EQ(io.mSlotIndex, 2);
    for (int s = 0; s < 4; ++s) EXPECT_FALSE(io.mabBusy[s]);
}

TEST(ImageIO, RegistryDeletesTheServiceOnlyAfterItsSaves)
{
    ClassProvider_cls::CreateSingleton();
    ASSERT_NE(ClassProvider_cls::GetPCImageIO(), nullptr);
    ASSERT_NE(ClassProvider_cls::GetPCWritePNG(), nullptr);
    EXPECT_NE(ClassProvider_cls::GetPCReadPNG(), nullptr);
    EXPECT_NE(ClassProvider_cls::GetPCImageOutput(), nullptr);
    EXPECT_NE(ClassProvider_cls::GetPCTextureProvider(), nullptr);
    EXPECT_NE(ClassProvider_cls::GetPCTextureProvider1D(), nullptr);
    hvtest::TempDir dir;
    std::vector<unsigned short> data((size_t)512 * 512 * 3, 0x1234);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(ClassProvider_cls::GetPCImageIO()->SaveFromData16bit(
            data.data(), wxSize(512, 512), dir.File("s" + std::to_string(i) + ".png"), false));
    ClassProvider_cls::DeleteSingleton();
    EXPECT_EQ(ClassProvider_cls::GetPCImageIO(), nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(pngfix::PngCheckOk(dir.File("s" + std::to_string(i) + ".png"))) << i;
}

namespace {
std::atomic<int> gTooLarge{0};
void CountTooLarge(int) { gTooLarge++; }
}  // namespace

// A picture whose file cannot be written in full (here: past the file size limit, which the
// kernel tells each write that tries by a signal) stops at its first failed write, leaves
// nothing, and its owner hears of it with the reason; a later save and its success are not
// confused with it.
TEST(ImageIO, AFailedWriteStopsAtOnceAndIsHeardOf)
{
    EnsurePngHandler();
    hvtest::TempDir dir;
    const int status = [&] {
        pid_t pid = ::fork();
        if (pid == 0) {
            // Noise does not compress: some 3 MB of file against a limit of 64 KiB.
            std::vector<unsigned char> noise((size_t)1024 * 1024 * 3);
            unsigned x = 86;
            for (unsigned char& c : noise) c = (unsigned char)((x = x * 1103515245u + 12345u) >> 23);
            struct sigaction sa {};
            sa.sa_handler = CountTooLarge;
            ::sigaction(SIGXFSZ, &sa, nullptr);
            struct rlimit limit = {64 * 1024, 64 * 1024};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(90);
            ImageIO_cls io;
            wxString path, why;
            if (io.TakeFailure(&path, &why)) ::_exit(91);
            io.SaveFromData(noise.data(), wxSize(1024, 1024), dir.File("big.png"), false);
            io.WaitAll();
            if (!io.TakeFailure(&path, &why)) ::_exit(92);
            if (path != dir.File("big.png") || why != "the file could not be written: " + wxSysErrorMsgStr(EFBIG)) ::_exit(93);
            if (io.TakeFailure(&path, &why)) ::_exit(94);  // taken once
            // A small picture after it is written, and no failure is told for it.
            io.SaveFromData(noise.data(), wxSize(16, 16), dir.File("small.png"), false);
            io.WaitAll();
            if (io.TakeFailure(&path, &why)) ::_exit(95);
            ::_exit(gTooLarge.load() > 100 ? 100 : gTooLarge.load());
        }
        int st = 0;
        ::waitpid(pid, &st, 0);
        return WIFEXITED(st) ? WEXITSTATUS(st) : 1000 + WTERMSIG(st);
    }();
    // One write went past the limit, not one for each later block of the picture.
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(wxFileExists(dir.File("big.png")));
    EXPECT_TRUE(wxImage(dir.File("small.png"), wxBITMAP_TYPE_PNG).IsOk());
}

// Every format the render page offers: the picture formats are written and read back at their
// size (TIFF too, whose encoder goes back in its file and could not write to a stream that does
// not seek); "exr", which is offered, is refused for want of a format, and nothing is left. On
// a full disk each format's failure gives the system's reason.
TEST(ImageIO, EveryOfferedFormatIsWrittenOrRefusedWithTheReason)
{
    EnsureProgramHandlers();
    hvtest::TempDir dir;
    ImageIO_cls io;
    const std::vector<std::string> pictures{"png", "jpg", "tiff", "tga", "bmp"};
    auto data = Gradient(32, 16);
    wxString path, why;
    for (const std::string& ext : pictures) {
        const std::string file = dir.File("f." + ext);
        ASSERT_TRUE(io.SaveFromData(data.data(), wxSize(32, 16), file, false)) << ext;
        io.WaitAll();
        EXPECT_FALSE(io.TakeFailure(&path, &why)) << ext << ": " << why;
        wxLogNull quiet;
        wxImage image(file);
        EXPECT_TRUE(image.IsOk()) << ext;
        EXPECT_EQ(image.GetSize(), wxSize(32, 16)) << ext;
    }
    ASSERT_TRUE(io.SaveFromData(data.data(), wxSize(32, 16), dir.File("f.exr"), false));
    io.WaitAll();
    ASSERT_TRUE(io.TakeFailure(&path, &why));
    EXPECT_EQ(path, dir.File("f.exr"));
    EXPECT_EQ(why, "no picture format for the name's extension");
    EXPECT_FALSE(wxFileExists(dir.File("f.exr")));

    const std::string small = dir.File("small");
    hvtest::SmallDisk disk(small, "64k");
    if (!disk.IsMounted()) {
        std::printf("Cannot mount a small file system here (needs root): the full disk is not tried.\n");
        return;
    }
    // Noise does not compress: some hundreds of KB of picture in each format, JPEG too.
    std::vector<unsigned char> noise((size_t)512 * 512 * 3);
    unsigned x = 86;
    for (unsigned char& c : noise) c = (unsigned char)((x = x * 1103515245u + 12345u) >> 23);
    for (const std::string& ext : pictures) {
        const std::string file = small + "/f." + ext;
        ASSERT_TRUE(io.SaveFromData(noise.data(), wxSize(512, 512), file, false)) << ext;
        io.WaitAll();
        ASSERT_TRUE(io.TakeFailure(&path, &why)) << ext;
        EXPECT_EQ(why, "the file could not be written: " + wxSysErrorMsgStr(ENOSPC)) << ext;
        EXPECT_TRUE(std::filesystem::is_empty(small)) << ext;
    }
}
