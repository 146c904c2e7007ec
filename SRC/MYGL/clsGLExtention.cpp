#include "MYGL/clsGLExtention.h"

#include <wx/log.h>
#include <wx/string.h>

#include <GL/gl.h>
#include <GL/glext.h>

namespace {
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
