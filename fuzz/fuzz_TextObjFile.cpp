// The text object's external file from arbitrary bytes, plain and gzip: any bytes decode to a
// text (in the locale's encoding, else UTF-8, else Latin-1) without line breaks, and the gzip
// twin gives the same text.
#include <wx/string.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"
#include "FuzzSupport.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsTextObj.h"
#include "SCENEOBJ/clsTextProp.h"
#include "clsMain.h"

namespace {

struct Services {
    Services()
    {
        ClassProvider_cls::CreateSingleton();
        const char line[] = "SceneObjCtrl::New::TextObj_cls::ANY::Label\n";
        unsigned char* text = new unsigned char[sizeof(line)];  // the reader frees it
        std::memcpy(text, line, sizeof(line));
        ClassProvider_cls::GetPCProjectReader()->ReadProject(text, false);
        mpText = dynamic_cast<TextObj_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Label"));
        if (!mpText) std::abort();
        mpText->mpCTextProp->mCTextExternal.SetBodyFromDataBOOL(true);
    }
    Main_cls main;
    TextObj_cls* mpText = nullptr;
};

wxString TextOf(TextObj_cls* object, const std::string& path, bool& ok)
{
    object->mpCTextProp->mCTextPath.SetBodyFromData(wxString::FromUTF8(path.c_str()));
    wxString text;
    ok = object->GetStrText(text);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    static Services* services = new Services;
    static const std::string plain = hvfuzz::ScratchPath(".txt");
    static const std::string gz = plain + ".gz";
    if (!hvfuzz::WritePlainAndGZ(plain, gz, data, size)) return 0;

    // The object keeps the text of the path it read last: the two paths take turns.
    bool okPlain = false, okGZ = false;
    const wxString a = TextOf(services->mpText, plain, okPlain);
    const wxString b = TextOf(services->mpText, gz, okGZ);
    if (!okPlain || !okGZ) std::abort();
    if (a.find('\n') != wxString::npos || a.find('\r') != wxString::npos) std::abort();
    if (a != b) std::abort();
    if (size > 0 && a.empty() && std::memchr(data, '\n', size) == nullptr && std::memchr(data, '\r', size) == nullptr &&
        std::memchr(data, 0, size) == nullptr)
        std::abort();  // bytes without line breaks never decode to nothing
    return 0;
}
