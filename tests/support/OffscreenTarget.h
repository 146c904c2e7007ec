// An off-screen colour (RGBA8) and depth-stencil target made with plain GL calls, bound while
// it is drawn into; its pixels read back bottom row first.
#pragma once
#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "support/GLTestContext.h"

namespace hvtest {

// Owns one framebuffer and two renderbuffers; copying is deleted because the destructor deletes
// the GL names.
class OffscreenTarget {
public:
    // Needs a current GL context; leaves the target bound with its viewport set, so drawing right
    // after construction goes into it. mOk is false when the framebuffer is reported incomplete.
    OffscreenTarget(int w, int h) : mW(w), mH(h)
    {
        glGenFramebuffers(1, &mFbo);
        glGenRenderbuffers(2, mRb);
        glBindRenderbuffer(GL_RENDERBUFFER, mRb[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, mRb[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mRb[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mRb[1]);
        mOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glViewport(0, 0, w, h);
    }
    // The default framebuffer is bound again before deleting, so later drawing goes back to the
    // window.
    ~OffscreenTarget()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, mRb);
        glDeleteFramebuffers(1, &mFbo);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    void Bind()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
        glViewport(0, 0, mW, mH);
    }
    // Waits for drawing to finish and reads from this target even when another framebuffer is
    // bound for drawing.
    std::vector<unsigned char> Read()
    {
        glFinish();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mFbo);
        std::vector<unsigned char> px = ReadPixelsRGBA(0, 0, mW, mH);
        return px;
    }
    // Rows are bottom first: in a 4-wide target, pixel (2, 1) starts at byte (1*4+2)*4 = 24.
    const unsigned char* At(const std::vector<unsigned char>& px, int x, int y) const
    {
        return &px[((size_t)y * mW + x) * 4];
    }

    bool mOk = false;
    int mW, mH;

private:
    GLuint mFbo = 0, mRb[2] = {0, 0};
};

}  // namespace hvtest
