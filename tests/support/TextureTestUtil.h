// Shared pieces of the texture tests: PNG fixtures, a log that keeps its lines, and a
// preference service for the test's lifetime.
#pragma once
#include <GL/gl.h>
#include <wx/image.h>
#include <wx/log.h>

#include <string>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItem.h"
#include "PREFERENCE/clsPreference.h"

namespace textest {

inline void EnsurePngHandler()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
}

// An 8-bit RGB PNG whose pixel (x, y) is (x, y, 77), y counted from the top.
inline bool WriteRGB8(const std::string& path, int w, int h)
{
    EnsurePngHandler();
    wxImage image(w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.SetRGB(x, y, (unsigned char)x, (unsigned char)y, 77);
    return image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

class CapturingLog : public wxLog {
public:
    std::vector<wxString> mLines;
    bool Has(const wxString& text) const
    {
        for (const wxString& l : mLines)
            if (l.Contains(text)) return true;
        return false;
    }

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { mLines.push_back(msg); }
};

// Captures the log while alive; restores the previous target afterwards.
class LogScope {
public:
    LogScope() : mOld(wxLog::SetActiveTarget(&mLog)) {}
    ~LogScope() { wxLog::SetActiveTarget(mOld); }
    CapturingLog mLog;

private:
    wxLog* mOld;
};

// A preference service installed in the registry for one test.
class PreferenceScope {
public:
    PreferenceScope() : mOld(GpCPreference) { GpCPreference = &mPref; }
    ~PreferenceScope() { GpCPreference = mOld; }
    void Set(const char* key, const wxString& value) { mPref.GetPCItem(key)->SetBodyFromData(value); }

private:
    Preference_cls mPref;
    Preference_cls* mOld;
};

// Level-0 texels of the 2-D texture bound now.
inline std::vector<unsigned char> GetTexels(GLenum format, int bytesPerTexel, int w, int h)
{
    std::vector<unsigned char> out((size_t)w * h * bytesPerTexel);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, out.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return out;
}

inline GLint BoundInternalFormat()
{
    GLint f = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &f);
    return f;
}

}  // namespace textest
