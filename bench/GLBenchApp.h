// The start-up the window and GL benchmarks share: the toolkit around a benchmark's body, a
// frame holding a GL canvas with a current compatibility context, the main controller and the
// services, an off-screen target, a scratch folder and project text read as from a file.
// Every step ends in the reverse order of its start.
#pragma once
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"
#include "clsMain.h"

namespace hvbench {

// Reads project text as the project reader reads a file.
inline void ReadProjectText(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    unsigned char* buf = new unsigned char[bytes.length() + 1];  // the reader frees it
    std::memcpy(buf, bytes.data(), bytes.length() + 1);
    ClassProvider_cls::GetPCProjectReader()->ReadProject(buf, false);
}

// Lets the toolkit handle its events `rounds` times, `ms` apart (windows shown or closed).
inline void Settle(int rounds, int ms)
{
    for (int i = 0; i < rounds; ++i) {
        wxYield();
        if (ms > 0) wxMilliSleep((unsigned long)ms);
    }
}

// A new empty folder under the temporary folder, removed with what it holds at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* prefix)
    {
        mDir = wxFileName::CreateTempFileName(prefix);
        wxRemoveFile(mDir);
        wxFileName::Mkdir(mDir);
    }
    ~ScratchFolder() { wxFileName::Rmdir(mDir, wxPATH_RMDIR_RECURSIVE); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const wxString& Path() const { return mDir; }
    std::string File(const std::string& name) const { return std::string(mDir.utf8_str()) + "/" + name; }

private:
    wxString mDir;
};

// Binds a new w x h colour, depth and stencil target and sets the viewport to it.
inline void MakeOffscreenTarget(int w, int h)
{
    GLuint target = 0, rb[2];
    glGenFramebuffers(1, &target);
    glGenRenderbuffers(2, rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
    glViewport(0, 0, w, h);
}

// Runs body() (returning the exit status) between the toolkit's start and its end; 1 when
// the toolkit cannot start.
template <class Body>
int RunWithToolkit(int argc, char** argv, Body body)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "wx could not start (is DISPLAY set?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    const int status = body();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return status;
}

// The main controller and the services for the scope of body() (returning the exit status).
template <class Body>
int RunWithServices(Body body)
{
    auto main = std::make_unique<Main_cls>();
    ClassProvider_cls::CreateSingleton();
    const int status = body();
    ClassProvider_cls::DeleteSingleton();
    return status;
}

// A shown 320 x 240 frame whose GL canvas holds a current compatibility context, with the main
// controller and the services: runs body(canvas) (returning the exit status); 1 when there is
// no display or no such context.
template <class Body>
int RunWithGLWindow(int argc, char** argv, Body body)
{
    return RunWithToolkit(argc, argv, [&]() {
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(320, 240));
        wxGLAttributes attrs;
        attrs.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).Stencil(8).EndList();
        auto* canvas = new wxGLCanvas(frame, attrs, wxID_ANY, wxDefaultPosition, wxSize(320, 240));
        frame->Show();
        Settle(20, 5);
        wxGLContextAttrs ctxAttrs;
        ctxAttrs.PlatformDefaults().CompatibilityProfile().OGLVersion(3, 3).EndList();
        wxGLContext context(canvas, nullptr, &ctxAttrs);
        int status = 1;
        if (!context.IsOK() || !canvas->SetCurrent(context))
            std::fprintf(stderr, "no GL context\n");
        else
            status = RunWithServices([&]() { return body(canvas); });
        frame->Destroy();
        Settle(10, 0);
        return status;
    });
}

}  // namespace hvbench
