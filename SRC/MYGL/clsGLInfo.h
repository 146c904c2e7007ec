// Versions and implementation limits of the first GL context the program initialises.
#pragma once
#include <wx/string.h>

#include <string>

class GLInfo_cls {
public:
    GLInfo_cls();

    // Fills every field from the current context; called once by the first canvas.
    void Initialize();

    bool IsGeometryShaderAvailable();
    wxString GetGLVersionStr();
    wxString GetGLSLVersionStr();
    wxString GetGLMaxElementsVertices();
    wxString GetGLMaxElementsIndices();
    wxString GetGLMaxTextureUnit();
    wxString GetGLMaxTextureSize();
    wxString GetGLMaxLightNum();
    wxString GetGLStencilBit();
    wxString GetGLDepthBit();
    wxString GetGLMaxGeometryOutputVerticex();
    // Appends the ten information lines to text.
    void GetAllGLInfo(wxString& text);

    std::string mStrVersion;
    std::string mStrExtensions;
    std::string mStrGLSLVersion;
    int mGLMajor = 0;
    int mGLMinor = 0;
    int mGLSLMajor = 0;
    int mGLSLMinor = 0;
    int mMaxElementsVertices = 0;
    int mMaxElementsIndices = 0;
    int mMaxTextureUnit = 0;
    int mMaxTextureSize = 0;
    int mMaxLightNum = 0;
    int mMaxGeometryOutputVertices = 0;
    int mStencilBit = 0;
    int mDepthBit = 0;
};
