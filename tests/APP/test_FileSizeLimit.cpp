// Under a file-size limit (ulimit -f) a write past it fails with "File too large" like any other
// failed write, and every writer says so: the program's start sets the kernel's signal for it
// aside, which would otherwise end the program with its unsaved work.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/log.h>

#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <mutex>
#include <vector>

#include "CORE/clsModelHooks.h"
#include "CORE/clsUseGZ.h"
#include "FILEIO/clsProjectReader.h"
#include "GRAPHIC/clsImageIO.h"
#include "GRAPHIC/clsWritePNG.h"
#include "SCENEOBJ/DATAVIEWER/clsMarchingCube.h"
#include "SIMDATA/clsParticleForRender.h"
#include "SIMDATA/clsVolumeContainer.h"
#include "clsMain.h"
#include "clsMyApp.h"
#include "support/HookSwap.h"
#include "support/RegistryFixture.h"
#include "support/TestUtil.h"

namespace {

// Told from the GUI thread and from the picture writers' threads alike.
std::mutex gToldLock;
std::vector<wxString> gTold;
void Tell(const wxString& text)
{
    std::lock_guard<std::mutex> hold(gToldLock);
    gTold.push_back(text);
}

class FileSizeLimit : public RegistryFixture {};

// Bytes that do not compress.
std::vector<unsigned char> Noise(size_t n)
{
    std::vector<unsigned char> v(n);
    unsigned x = 86;
    for (unsigned char& c : v) c = (unsigned char)((x = x * 1103515245u + 12345u) >> 23);
    return v;
}

}  // namespace

// Every writer in turn, in a process started as the program starts (its application object
// made) and limited to files of 2 KB: each output is larger, and each save or export fails
// naming "File too large", the process going on to the next. Without the start's setting the
// first write past the limit ends the process.
TEST_F(FileSizeLimit, EveryWriterFailsWithTheReasonAndTheProgramGoesOn)
{
    hvtest::TempDir dir;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const wxString tooLarge = wxSysErrorMsgStr(EFBIG);
    const std::string report = hvtest::ChildReport([&]() -> std::string {
        std::signal(SIGXFSZ, SIG_DFL);  // as a new process has it
        MyApp app;
        hvtest::HookSwap<ModelHooks_cls> hooks;
        hooks.mHooks.mpPostLog = Tell;
        auto oldWarn = Main_cls::msfnWarn;
        Main_cls::msfnWarn = Tell;
        // The project as it would be saved is larger than the limit.
        const rlim_t kLimit = 2048;
        if (mpMain->SaveProjectMain(wxString(dir.File("free.hvp"))) != 1 || hvtest::ReadFileBytes(dir.File("free.hvp")).size() <= kLimit)
            return "the project is no larger than the limit";
        struct rlimit limit = {kLimit, kLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "no limit could be set";
        std::string bad;
        // Each writer's message, of those told since the last check, names the reason.
        auto expectTold = [&](const std::string& writer, bool failed, const wxString& why) {
            wxString all = why;
            std::lock_guard<std::mutex> hold(gToldLock);
            for (const wxString& text : gTold) all += text;
            gTold.clear();
            if (!failed) bad += writer + ": reported as written\n";
            if (!all.Contains(tooLarge)) bad += writer + ": " + all.utf8_string() + "\n";
        };
        wxString why;
        bool failed;

        failed = mpMain->SaveProjectMain(wxString(dir.File("p.hvp"))) == 0;
        expectTold("project", failed, wxString());

        std::vector<unsigned char> noise = Noise(64 * 1024);
        failed = UseGZ_cls::SaveMemoryToGZ(wxString(dir.File("n.gz")), (char*)noise.data(), (long long)noise.size()) == 0;
        expectTold("gzip", failed, UseGZ_cls::GetStrLastError());

        ImageIO_cls io;
        for (const char* name : {"snap.bmp", "snap.png"}) {
            wxString path;
            why.clear();
            io.SaveFromData(noise.data(), wxSize(128, 128), dir.File(name), false);
            io.WaitAll();
            failed = io.TakeFailure(&path, &why);
            expectTold(name, failed, why);
        }

        std::vector<unsigned short> deep(64 * 64 * 3);
        for (size_t i = 0; i < deep.size(); i++) deep[i] = (unsigned short)(noise[i] * 257 + noise[i + 1]);
        why.clear();
        failed = !WritePNG_cls().WritePNG(wxString(dir.File("deep.png")), deep.data(), wxSize(64, 64), 2, false, &why);
        expectTold("16-bit PNG", failed, why);

        VolumeContainer_cls volume;
        volume.mNumX = volume.mNumY = 64;
        volume.mNumZ = 4;
        volume.mpData_uchar = noise.data();
        failed = !volume.ExportSnap(wxString(dir.File("v.df3")), 0);
        expectTold("DF3", failed, wxString());
        failed = !volume.ExportSnap(wxString(dir.File("v.png")), 1);
        expectTold("slices", failed, wxString());
        volume.mpData_uchar = nullptr;

        MarchingCube_cls mesh;
        const int triangles = 1000;
        mesh.mNumVertexFloat[0] = 9 * triangles;
        mesh.mNumTriangle[0] = triangles;
        mesh.mpVertex[0] = new float[9 * triangles];
        mesh.mpNormal[0] = new float[9 * triangles]{};
        mesh.mpIndex[0] = new int[3 * triangles];
        for (int i = 0; i < 9 * triangles; i++) mesh.mpVertex[0][i] = (float)noise[(size_t)i] / 7.0f;
        for (int i = 0; i < 3 * triangles; i++) mesh.mpIndex[0][i] = i;
        why.clear();
        failed = !mesh.ExportSnap(wxString(dir.File("iso.obj")), &why);
        expectTold("OBJ", failed, why);

        ParticleForRender_cls particles;
        const bool values[3] = {true, false, false};
        if (!particles.Allocate(2000, false, true, false, true, false, values)) return bad + "no particles";
        for (int i = 0; i < 2000; i++) particles.mpXYZ[i][0] = (float)i;
        failed = !particles.ExportSnap(wxString(dir.File("p.bin")), 0);
        expectTold("particles", failed, wxString());

        // Still here, and saving what fits.
        if (ProjectReader_cls::WriteStrToFile(wxString(dir.File("small.hvp")), "small\n") != 1) bad += "a small save after them failed\n";
        Main_cls::msfnWarn = oldWarn;
        return bad;
    });
    EXPECT_EQ(report, "");
}
