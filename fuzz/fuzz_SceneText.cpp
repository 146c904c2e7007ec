// Scene text and object blocks from arbitrary bytes, read through the dispatcher into a small
// scene. Whatever the input did, the scene it leaves must write a text that reads back into
// the same tree: the same objects, parents, order and active object (checked when the names
// are unique, since lines find objects by name).
#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/tokenzr.h>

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

struct Services {
    Services() { ClassProvider_cls::CreateSingleton(); }
    Main_cls main;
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
    for (const wxString& line : wxStringTokenize(text, "\n")) {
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
    scene->Clear();
    Read("SceneObjCtrl::New::Camera_cls::ANY::Camera\n"
         "SceneObjCtrl::New::Primitive_cls::Box::Box\n"
         "SceneObjCtrl::New::LightSource_cls::PointLight::Lamp\n"
         "SceneObjCtrl::SetToChild::Lamp::To::Box\n"
         "SceneObjCtrl::New::World_cls::ANY::World\n");

    Read((const char*)data, size);

    wxString first;
    scene->Serialize(first);
    if (NamesUnique(scene)) {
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
