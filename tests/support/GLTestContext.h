// A real OpenGL context for tests: a small hidden-behind frame holding a wxGLCanvas whose
// compatibility-profile context is made current. One per test program is enough.
#pragma once
#include <string>
#include <vector>

class wxFrame;
class wxGLCanvas;
class wxGLContext;

namespace hvtest {

class GLTestContext {
public:
    // Returns the shared context of this test program, made current; created on first use.
    static GLTestContext& Get();
    void MakeCurrent();
    wxGLCanvas* Canvas() { return mCanvas; }
    wxGLContext* Context() { return mContext; }
    bool IsOk() const { return mOk; }

private:
    GLTestContext();
    wxFrame* mFrame = nullptr;
    wxGLCanvas* mCanvas = nullptr;
    wxGLContext* mContext = nullptr;
    bool mOk = false;
};

// Reads back RGBA bytes of the current read buffer (bottom row first).
std::vector<unsigned char> ReadPixelsRGBA(int x, int y, int w, int h);

// Saves RGBA bytes (bottom row first, as GL gives them) as an 8-bit PNG, for a person to look at.
bool SaveRGBAPng(const std::string& path, const std::vector<unsigned char>& rgba, int w, int h);

// Saves a rendered picture into a scratch folder of the test and, when HV_KEEP_PNG_DIR is set,
// also there, for a person to look at. False when a save failed.
bool SaveTestPicture(const std::string& name, const std::vector<unsigned char>& rgba, int w, int h);

}  // namespace hvtest
