/*
 * Keeps one wx frame, canvas and compatibility-profile GL context for the whole test program, and
 * turns GL read-backs into pictures a person can open. Construction shows the frame, then polls
 * while yielding to the toolkit until the canvas is on screen and the context has been made
 * current; mOk records whether that happened. ReadPixelsRGBA returns rows bottom first, and
 * SaveRGBAPng flips them so the PNG's top row is the frame's top row.
 */
#include "support/GLTestContext.h"

#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <GL/gl.h>

#include <cstdlib>

#include "support/TestUtil.h"

namespace hvtest {

GLTestContext& GLTestContext::Get()
{
    // Made on the first call and never deleted, so every later call returns the same context, made
    // current again.
    static GLTestContext* instance = new GLTestContext();
    instance->MakeCurrent();
    return *instance;
}

GLTestContext::GLTestContext()
{
    mFrame = new wxFrame(nullptr, wxID_ANY, "GL test", wxPoint(0, 0), wxSize(320, 240));
    wxGLAttributes attrs;
    attrs.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).Stencil(8).EndList();
    mCanvas = new wxGLCanvas(mFrame, attrs, wxID_ANY, wxDefaultPosition, wxSize(320, 240));
    mFrame->Show();
    wxGLContextAttrs ctxAttrs;
    ctxAttrs.PlatformDefaults().CompatibilityProfile().OGLVersion(3, 3).EndList();
    mContext = new wxGLContext(mCanvas, nullptr, &ctxAttrs);
    // The context can be made current once the toolkit has made the canvas's window.
    mOk = mContext->IsOK() && hvtest::WaitUntil([this] {
              wxYield();
              return mCanvas->IsShownOnScreen() && mCanvas->SetCurrent(*mContext);
          });
}

void GLTestContext::MakeCurrent()
{
    if (mCanvas && mContext) mCanvas->SetCurrent(*mContext);
}

std::vector<unsigned char> ReadPixelsRGBA(int x, int y, int w, int h)
{
    std::vector<unsigned char> px((size_t)w * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

bool SaveRGBAPng(const std::string& path, const std::vector<unsigned char>& rgba, int w, int h)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxImage img(w, h);
    img.InitAlpha();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Picture row y comes from GL row h-1-y: with h = 240, picture row 0 reads GL row 239,
            // the top one.
            const unsigned char* p = &rgba[((size_t)(h - 1 - y) * w + x) * 4];
            img.SetRGB(x, y, p[0], p[1], p[2]);
            img.SetAlpha(x, y, p[3]);
        }
    return img.SaveFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG);
}

bool SaveTestPicture(const std::string& name, const std::vector<unsigned char>& rgba, int w, int h)
{
    TempDir dir;
    bool ok = SaveRGBAPng(dir.File(name), rgba, w, h);
    // The kept copy is written too, and ok stays false if either save failed.
    if (const char* keep = std::getenv("HV_KEEP_PNG_DIR")) ok = SaveRGBAPng(std::string(keep) + "/" + name, rgba, w, h) && ok;
    return ok;
}

}  // namespace hvtest
