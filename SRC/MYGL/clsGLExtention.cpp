/*
 * Logs GL errors and issues the post-1.1 calls that the drawing classes share: separate blend
 * factors, colour clamping and whole-texture copies. CopyTexture2D asks HasCopyImage, which caches
 * its answer in mnCopyImage. It then uses either one direct copy call or a blit between two
 * temporary frame buffers, which it creates, binds and deletes within the call before restoring
 * both frame-buffer bindings.
 */
#include "MYGL/clsGLExtention.h"

#include <wx/log.h>
#include <wx/string.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

namespace {
// Names the error codes checked here; any other code reads as "Unknown".
const char* GLErrorName(GLenum code)
{
    switch (code) {
    case GL_INVALID_ENUM: return "INVALID_ENUM";
    case GL_INVALID_VALUE: return "INVALID_VALUE";
    case GL_INVALID_OPERATION: return "INVALID_OPERATION";
    case GL_OUT_OF_MEMORY: return "OUT_OF_MEMORY";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "INVALID_FRAMEBUFFER_OPERATION";
    default: return "Unknown";
    }
}
}  // namespace

bool GLCheckError_cls::CheckGLError(const char* tag)
{
    GLenum code = glGetError();
    if (code == GL_NO_ERROR) return true;
    wxString text = wxString::Format("error = %u::", (unsigned)code);
    text += GLErrorName(code);
    text += "::";
    // A null tag logs as an empty label.
    text += wxString(tag ? tag : "", wxConvLibc);
    text += "\n";
    wxLogMessage("%s", text);
    return false;
}

GLExtentions_cls::GLExtentions_cls() {}

void GLExtentions_cls::InitializeFunctions() {}

void GLExtentions_cls::BlendFuncSeparate(int srcRGB, int dstRGB, int srcAlpha, int dstAlpha)
{
    glBlendFuncSeparate((GLenum)srcRGB, (GLenum)dstRGB, (GLenum)srcAlpha, (GLenum)dstAlpha);
}

void GLExtentions_cls::ClampColor(int value)
{
    glClampColor(GL_CLAMP_READ_COLOR, (GLenum)value);
    glClampColor(GL_CLAMP_VERTEX_COLOR, (GLenum)value);
    glClampColor(GL_CLAMP_FRAGMENT_COLOR, (GLenum)value);
}

bool GLExtentions_cls::HasCopyImage()
{
    if (mnCopyImage >= 0) return mnCopyImage == 1;
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major == 0) return false;  // no context: ask again later
    // Version 4.3 or later has the direct copy in core; only older contexts scan the extension
    // list, and the scan stops at the first match.
    bool has = major > 4 || (major == 4 && minor >= 3);
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; !has && i < count; ++i) {
        const char* name = (const char*)glGetStringi(GL_EXTENSIONS, (GLuint)i);
        has = name && std::strcmp(name, "GL_ARB_copy_image") == 0;
    }
    // The answer is cached only after a context has answered, so later calls skip the queries.
    mnCopyImage = has ? 1 : 0;
    return has;
}

void GLExtentions_cls::CopyTexture2D(unsigned int source, unsigned int destination, int w, int h, bool depth)
{
    // A texture name of 0 or an empty size copies nothing.
    if (source == 0 || destination == 0 || w <= 0 || h <= 0) return;
    if (HasCopyImage()) {
        glCopyImageSubData(source, GL_TEXTURE_2D, 0, 0, 0, 0, destination, GL_TEXTURE_2D, 0, 0, 0, 0, w, h, 1);
        return;
    }
    GLint readBound = 0, drawBound = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBound);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBound);
    GLuint fb[2] = {0, 0};
    glGenFramebuffers(2, fb);
    // Depth copies use the depth attachment and set no colour read or draw buffer, so the frame
    // buffers are complete without a colour attachment; those settings belong to the temporary
    // frame buffers and go away with them.
    const GLenum attachment = depth ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fb[0]);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, attachment, GL_TEXTURE_2D, source, 0);
    glReadBuffer(depth ? GL_NONE : GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fb[1]);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, attachment, GL_TEXTURE_2D, destination, 0);
    glDrawBuffer(depth ? GL_NONE : GL_COLOR_ATTACHMENT0);
    // Only the scissor test clips a blit.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    // The same rectangle on both sides with nearest filtering gives a texel-for-texel copy, and
    // depth blits accept only nearest filtering.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, depth ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)readBound);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (GLuint)drawBound);
    glDeleteFramebuffers(2, fb);
}
