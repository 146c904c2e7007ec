#include "FuzzSupport.h"

#include <wx/init.h>
#include <wx/log.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>
#include <zlib.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsLuaRestricted.h"
#include "FILEIO/clsProjectReader.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "CORE/clsMisc.h"

namespace hvfuzz {

static void AbortingAssertHandler(const wxString& file, int line, const wxString& func,
                                  const wxString& cond, const wxString& msg)
{
    std::fprintf(stderr, "wx assertion failed: %s:%d in %s: %s %s\n",
                 (const char*)file.utf8_str(), line, (const char*)func.utf8_str(),
                 (const char*)cond.utf8_str(), (const char*)msg.utf8_str());
    std::abort();
}

void Init()
{
    static bool done = false;
    if (done) return;
    done = true;
    static wxInitializer* init = new wxInitializer;
    (void)init;
    // The desktop runs in a UTF-8 locale; the fuzz programs start in the C locale, whose
    // converter (the C library's, through iconv) would turn every narrow literal the readers
    // compare with into most of their time.
    wxConvLibcPtr = &wxConvUTF8;
    // A loop that runs until the budget stops it is as good a test with a fiftieth of it.
    LuaRestricted_cls::SetStepBudget(LuaRestricted_cls::msStepBudget / 50);
    wxSetAssertHandler(AbortingAssertHandler);
    // Inputs are expected to be bad: their log lines would only slow the fuzzer down.
    wxLog::EnableLogging(false);
}

wxString ToWxString(const uint8_t* data, size_t size)
{
    wxString s = Misc_cls::FromUTF8Text((const char*)data, size);
    if (s.empty() && size > 0) s = wxString((const char*)data, wxConvISO8859_1, size);
    return s;
}

std::string ScratchPath(const char* extension)
{
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(dir) + "/hvfuzz-" + std::to_string((long)getpid()) + extension;
}

bool WritePlainAndGZ(const std::string& plain, const std::string& gz, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(plain.c_str(), "wb");
    if (!f) return false;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    gzFile g = gzopen(gz.c_str(), "wb");
    if (!g) return false;
    if (size > 0) gzwrite(g, data, (unsigned)size);
    return gzclose(g) == Z_OK;
}

void AppendTree(ParentObj_cls* node, wxString& out)
{
    for (SceneObj_cls* c : node->mLpCChild) {
        out << c->mStrClassTag << ' ' << c->GetStrName() << " {\n";
        AppendTree(c, out);
        out << "}\n";
    }
}

void ReadProjectText(const char* bytes, size_t size)
{
    unsigned char* text = new unsigned char[size + 1];  // the reader frees it
    if (size) std::memcpy(text, bytes, size);
    text[size] = 0;
    ClassProvider_cls::GetPCProjectReader()->ReadProject(text, false);
}

void ReadProjectText(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    ReadProjectText(bytes.data(), bytes.length());
}

void ExpectSame(const wxString& want, const wxString& got, const char* what, const std::string& context)
{
    if (want == got) return;
    std::fprintf(stderr, "%s:\n--- want\n%s--- got\n%s", what, (const char*)want.utf8_str(), (const char*)got.utf8_str());
    if (!context.empty()) std::fprintf(stderr, "--- input\n%s\n", context.c_str());
    std::abort();
}

}  // namespace hvfuzz
