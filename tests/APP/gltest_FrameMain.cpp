/*
 * Three checks of the program's shared parts: a text posted to the main frame is logged once
 * pending events run and queues a console refresh; the shared GL test context clears to red and
 * reads it back; and the registry creates and deletes every global service pointer its header
 * declares, each found by name with dlsym.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/log.h>

#include <GL/gl.h>
#include <dlfcn.h>

#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "clsFrameMain.h"
#include "clsMain.h"
#include "support/GLTestContext.h"

namespace {
// Keeps only the latest message, so the check sees the last line logged.
class CapturingLog : public wxLog {
public:
    wxString mLast;
protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { mLast = msg; }
};
}  // namespace

TEST(FrameMain, PostedLogEventIsLoggedAndRefreshesConsole)
{
    Main_cls main;
    FrameMain_cls* frame = new FrameMain_cls("t", &main, 0, 0, 200, 100);
    frame->mbInitIdle = false;
    EXPECT_EQ(ClassProvider_cls::GetPCFrameMain(0), frame);
    CapturingLog* log = new CapturingLog;
    wxLog* old = wxLog::SetActiveTarget(log);
    PostLogToFrameMain("bad chunk::FileSequence");
    // The post is queued, so nothing is logged until pending events are processed and the log is
    // flushed.
    wxTheApp->ProcessPendingEvents();
    wxLog::FlushActive();
    EXPECT_TRUE(log->mLast.Contains("bad chunk::FileSequence"));
    EXPECT_NE(main.mastrPendingUpdate.Index("CONSOLE"), wxNOT_FOUND);
    // The old target is restored before the log is deleted, so the active target never points at
    // freed memory.
    wxLog::SetActiveTarget(old);
    delete log;
    frame->Destroy();
    delete frame;
}

TEST(GLTestContext, ClearsAndReadsBack)
{
    auto& gl = hvtest::GLTestContext::Get();
    ASSERT_TRUE(gl.IsOk());
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    auto px = hvtest::ReadPixelsRGBA(0, 0, 1, 1);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
}

// Every service pointer the registry declares, read by name from the program's own symbols.
static std::vector<std::pair<std::string, void**>> DeclaredServices()
{
    // The path is relative: run from the folder holding SRC, or the list comes back empty.
    std::ifstream header("SRC/CORE/clsClassProvider.h");
    std::vector<std::pair<std::string, void**>> out;
    const std::regex decl(R"(^extern\s+\w+\*\s+(GpC\w+);)");
    std::string line;
    std::smatch m;
    while (std::getline(header, line)) {
        if (!std::regex_search(line, m, decl)) continue;
        // A null result means the name has no exported definition.
        out.emplace_back(m[1], (void**)dlsym(RTLD_DEFAULT, m[1].str().c_str()));
    }
    return out;
}

TEST(ClassProvider, CreatesAndDeletesEveryDeclaredService)
{
    const auto services = DeclaredServices();
    // Fails when the header could not be read or parsed.
    ASSERT_GT(services.size(), 30u);
    for (const auto& s : services) {
        ASSERT_NE(s.second, nullptr) << s.first << " is declared but not defined";
        EXPECT_EQ(*s.second, nullptr) << s.first;
    }
    Main_cls main;
    ClassProvider_cls::CreateSingleton();
    ClassProvider_cls::CreateSingletonSerial();
    for (const auto& s : services) EXPECT_NE(*s.second, nullptr) << s.first << " is not created";
    ClassProvider_cls::DeleteSingleton();
    for (const auto& s : services) EXPECT_EQ(*s.second, nullptr) << s.first << " is not deleted";
}
