// Scene text and object blocks from arbitrary bytes, read through the dispatcher into an empty
// scene (inputs make the objects they use). Whatever the input did, the scene text it leaves
// must read back into the same tree: the same classes, names, parents, order and active object
// (checked when the names are unique, since lines find objects by name). Only the tree lines
// are read back: making and writing objects is what costs, and the property blocks the input
// itself holds are read by the same code.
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

struct Services {
    Services() { ClassProvider_cls::CreateSingleton(); }
    Main_cls main;
};

// The scene text without its properties blocks: the lines that make the tree.
wxString TreeLines(const wxString& text)
{
    static const wxString begin = wxS("SceneObjCtrl::ReadProperties::");
    static const wxString end = wxS("ReadProperties::End");
    wxString out;
    bool inBlock = false;
    size_t start = 0;
    const size_t n = text.length();
    while (start < n) {
        size_t stop = text.find('\n', start);
        if (stop == wxString::npos) stop = n;
        const size_t len = stop - start;
        if (len > 0) {
            if (text.compare(start, begin.length(), begin) == 0) {
                inBlock = true;
            } else if (len == end.length() && text.compare(start, len, end) == 0) {
                inBlock = false;
            } else if (!inBlock) {
                out.append(text, start, len + 1);
            }
        }
        start = stop + 1;
    }
    return out;
}

// Class, name and children of every object, in order, and the active object.
wxString Tree(SceneObjCtrl_cls* scene)
{
    wxString out;
    hvfuzz::AppendTree(scene, out);
    out << "active " << scene->GetActiveObjectName() << "\n";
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

    hvfuzz::ReadProjectText((const char*)data, size);

    if (scene->GetChildNum() > 0 && NamesUnique(scene)) {
        const wxString first = Tree(scene);
        wxString text;
        scene->Serialize(text);
        scene->Clear();
        hvfuzz::ReadProjectText(TreeLines(text));
        const wxString second = Tree(scene);
        if (first != second) {
            std::fprintf(stderr, "scene text did not read back:\n--- tree\n%s--- read back\n%s--- text\n%s",
                         (const char*)first.utf8_str(), (const char*)second.utf8_str(),
                         (const char*)TreeLines(text).utf8_str());
            std::abort();
        }
    }
    scene->Clear();
    ClassProvider_cls::GetPCUndo()->Clear();
    services->main.mastrPendingUpdate.clear();
    return 0;
}
