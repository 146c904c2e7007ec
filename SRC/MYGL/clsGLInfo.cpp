/*
 * Reads the context's version strings and eight integer limits into plain fields once, then
 * formats them as labelled text lines for display. Initialize must run with a context current
 * before any getter is used; until then every number reads 0 and the strings are empty.
 */
#include "MYGL/clsGLInfo.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>

namespace {
std::string GLText(GLenum name)
{
    const GLubyte* s = glGetString(name);
    // glGetString returns null without a usable context or for a rejected name, and that becomes
    // an empty string.
    return s ? std::string((const char*)s) : std::string();
}

wxString Labelled(const char* label, int value)
{
    return wxString(label) + wxString::Format("%d", value);
}
}  // namespace

GLInfo_cls::GLInfo_cls() {}

void GLInfo_cls::Initialize()
{
    mStrVersion = GLText(GL_VERSION);
    mStrExtensions = GLText(GL_EXTENSIONS);
    // A version text that does not start with two numbers leaves the major and minor as they were,
    // 0 on a fresh object.
    std::sscanf(mStrVersion.c_str(), "%d.%d", &mGLMajor, &mGLMinor);
    // Below GL 2 the shading-language version is not queried; "0.0" makes GetGLSLVersionStr report
    // it as not implemented.
    mStrGLSLVersion = (mGLMajor < 2) ? std::string("0.0") : GLText(GL_SHADING_LANGUAGE_VERSION);
    std::sscanf(mStrGLSLVersion.c_str(), "%d.%d", &mGLSLMajor, &mGLSLMinor);

    // names and fields are parallel arrays: entry i of one is stored through entry i of the other,
    // so both must keep the same order, and the loop count of 8 must match their length.
    const GLenum names[] = {GL_MAX_ELEMENTS_VERTICES, GL_MAX_ELEMENTS_INDICES, GL_MAX_TEXTURE_UNITS,
                            GL_MAX_TEXTURE_SIZE, GL_MAX_LIGHTS, GL_MAX_GEOMETRY_OUTPUT_VERTICES,
                            GL_STENCIL_BITS, GL_DEPTH_BITS};
    int* fields[] = {&mMaxElementsVertices, &mMaxElementsIndices, &mMaxTextureUnit, &mMaxTextureSize,
                     &mMaxLightNum, &mMaxGeometryOutputVertices, &mStencilBit, &mDepthBit};
    for (int i = 0; i < 8; ++i) {
        GLint v = 0;  // a rejected query leaves 0 and its error pending
        glGetIntegerv(names[i], &v);
        *fields[i] = v;
    }
}

bool GLInfo_cls::IsGeometryShaderAvailable()
{
    return mGLSLMajor > 1 || mGLSLMinor > 4;
}

wxString GLInfo_cls::GetGLVersionStr()
{
    return wxString::Format("OpenGL ver. %d.%d", mGLMajor, mGLMinor);
}

wxString GLInfo_cls::GetGLSLVersionStr()
{
    // A major of 0 covers both a pre-2.0 context and a version text that did not parse.
    if (mGLSLMajor == 0) return "GLSL Not Implemented";
    return wxString::Format("GLSL ver. %d.%d", mGLSLMajor, mGLSLMinor);
}

wxString GLInfo_cls::GetGLMaxElementsVertices() { return Labelled("Max Elements Vertices: ", mMaxElementsVertices); }
wxString GLInfo_cls::GetGLMaxElementsIndices() { return Labelled("Max Elements Indices: ", mMaxElementsIndices); }
wxString GLInfo_cls::GetGLMaxTextureUnit() { return Labelled("Max Texture Unit: ", mMaxTextureUnit); }
wxString GLInfo_cls::GetGLMaxTextureSize() { return Labelled("Max Texture Size: ", mMaxTextureSize); }
wxString GLInfo_cls::GetGLMaxLightNum() { return Labelled("Max Light Num: ", mMaxLightNum); }
wxString GLInfo_cls::GetGLStencilBit() { return Labelled("Stencil Bit: ", mStencilBit); }
wxString GLInfo_cls::GetGLDepthBit() { return Labelled("Depth Bit: ", mDepthBit); }
wxString GLInfo_cls::GetGLMaxGeometryOutputVerticex()
{
    return Labelled("Max Geometry Output Vertices: ", mMaxGeometryOutputVertices);
}

void GLInfo_cls::GetAllGLInfo(wxString& text)
{
    // Appends ten lines in a fixed order, each ending in a newline; whatever text already held is
    // kept in front.
    text += GetGLVersionStr() + "\n";
    text += GetGLSLVersionStr() + "\n";
    text += GetGLMaxElementsVertices() + "\n";
    text += GetGLMaxElementsIndices() + "\n";
    text += GetGLMaxTextureUnit() + "\n";
    text += GetGLMaxTextureSize() + "\n";
    text += GetGLMaxLightNum() + "\n";
    text += GetGLStencilBit() + "\n";
    text += GetGLDepthBit() + "\n";
    text += GetGLMaxGeometryOutputVerticex() + "\n";
}
