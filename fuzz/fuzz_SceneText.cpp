// Scene text and object blocks from arbitrary bytes, read through the dispatcher into a small
// scene. Whatever the input did, the scene it leaves must write a text that reads back into
// the same tree: the same objects, parents, order and active object (checked when the names
// are unique, since lines find objects by name).
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"
#include "FuzzSupport.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsUndoManager.h"
#include "clsMain.h"

namespace {

const char* const GBaseScene =
    "SceneObjCtrl::New::Camera_cls::ANY::Camera\n"
    "SceneObjCtrl::New::Primitive_cls::Box::Box\n"
    "SceneObjCtrl::New::LightSource_cls::PointLight::Lamp\n"
    "SceneObjCtrl::SetToChild::Lamp::To::Box\n"
    "SceneObjCtrl::New::World_cls::ANY::World\n";

struct Services {
    Services() { ClassProvider_cls::CreateSingleton(); }
    Main_cls main;
    wxString mBaseText;  // the base scene's text, once made
    bool mbBase = false; // the scene is the base scene as it was made
};

void Read(const char* bytes, size_t size)
{
    unsigned char* text = new unsigned char[size + 1];  // the reader frees it
    if (size) std::memcpy(text, bytes, size);
    text[size] = 0;
    ClassProvider_cls::GetPCProjectReader()->ReadProject(text, false);
}

void Read(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    Read(bytes.data(), bytes.length());
}

// The lines of the scene text outside the properties blocks: the tree and the active object.
wxString TreeLines(const wxString& text)
{
    wxString out;
    bool inBlock = false;
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.find('\n', start);
        if (end == wxString::npos) end = text.length();
        const wxString line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        if (line.StartsWith("SceneObjCtrl::ReadProperties::")) {
            inBlock = true;
            out << line << "\n";
        } else if (line == "ReadProperties::End") {
            inBlock = false;
        } else if (!inBlock) {
            out << line << "\n";
        }
    }
    return out;
}

bool NamesUnique(SceneObjCtrl_cls* scene)
{
    wxArrayString names;
    scene->GetAllObjectsName(names);
    std::set<wxString> seen(names.begin(), names.end());
    return seen.size() == names.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    static Services* services = new Services;
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    // The base scene is made again only after an input changed it.
    if (!services->mbBase) {
        scene->Clear();
        Read(GBaseScene);
        if (services->mBaseText.empty()) scene->Serialize(services->mBaseText);
    }

    Read((const char*)data, size);

    wxString first;
    scene->Serialize(first);
    // An input that left the base scene as it was is not read back: that text was read back
    // already, and the scene stays for the next input.
    services->mbBase = first == services->mBaseText;
    if (!services->mbBase && NamesUnique(scene)) {
        scene->Clear();
        Read(first);
        wxString second;
        scene->Serialize(second);
        if (TreeLines(first) != TreeLines(second)) {
            std::fprintf(stderr, "scene text did not read back:\n--- written\n%s--- read back\n%s",
                         (const char*)TreeLines(first).utf8_str(), (const char*)TreeLines(second).utf8_str());
            std::abort();
        }
    }
    ClassProvider_cls::GetPCUndo()->Clear();
    services->main.mastrPendingUpdate.clear();
    return 0;
}
