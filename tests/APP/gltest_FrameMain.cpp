#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/log.h>

#include <GL/gl.h>

#include "CORE/clsClassProvider.h"
#include "clsFrameMain.h"
#include "clsMain.h"
#include "support/GLTestContext.h"

namespace {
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
    FrameMain_cls* frame = new FrameMain_cls(nullptr, "t", wxPoint(0, 0), wxSize(200, 100));
    EXPECT_EQ(ClassProvider_cls::GetPCFrameMain(0), frame);
    CapturingLog* log = new CapturingLog;
    wxLog* old = wxLog::SetActiveTarget(log);
    PostLogToFrameMain("bad chunk::FileSequence");
    wxTheApp->ProcessPendingEvents();
    wxLog::FlushActive();
    EXPECT_TRUE(log->mLast.Contains("bad chunk::FileSequence"));
    EXPECT_NE(main.mastrPendingUpdate.Index("CONSOLE"), wxNOT_FOUND);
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
