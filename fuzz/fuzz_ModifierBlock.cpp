// Modifier and data-processor blocks from arbitrary bytes, read as the properties block of a
// fresh object of the kind that takes them (byte 0 picks a particle object, a volume box, a
// streamline object or a mesh). The object's properties text must then read back into a fresh
// object of the same kind with the same attributes in the same order, and be written again as
// the same text. Reading is deterministic, so a text that was read back once is not read back
// again: most inputs leave one of a few texts, the untouched object's among them.
#include <wx/string.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"
#include "FuzzSupport.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsUndoManager.h"
#include "clsMain.h"

namespace {

struct Services {
    Services() { ClassProvider_cls::CreateSingleton(); }
    Main_cls main;
};

const char* const GHosts[] = {"Particle_cls", "VolumeBox_cls", "Streamline_cls", "MeshObj_cls"};

// Class and name of every attribute of the host, in order.
wxString Attributes()
{
    SceneObj_cls* host = ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Host");
    wxString out;
    if (host)
        for (Attribute_cls* a : host->mLpCAttribute) out << a->GetStrAttributeName() << ' ' << a->GetStrName() << '\n';
    return out;
}

// The host's properties text after reading the block into a fresh host.
wxString ReadIntoHost(const wxString& className, const wxString& block)
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    scene->Clear();
    hvfuzz::ReadProjectText("SceneObjCtrl::New::" + className + "::ANY::Host\n");
    hvfuzz::ReadProjectText(block);
    SceneObj_cls* host = scene->GetPCFromName("Host");
    wxString text;
    if (host) host->SerializePropertiesOnly(text);
    return text;
}

// True when this kind's text was read back before. Hashes, not texts, are kept: a long run
// meets tens of thousands of texts. The table is made once and never grows: an input that
// leaves more blocks allocated than it freed makes libFuzzer scan the whole heap for leaks.
bool ReadBackBefore(const uint8_t kind, const wxString& text)
{
    static std::vector<size_t> table(size_t(1) << 21);  // open addressing, 0 = empty
    static size_t used = 0;
    if (used > table.size() / 2) {
        std::fill(table.begin(), table.end(), 0);
        used = 0;
    }
    size_t key = std::hash<std::wstring_view>()(std::wstring_view(text.wc_str(), text.length())) * 4 + kind;
    if (key == 0) key = 4;
    const size_t mask = table.size() - 1;
    for (size_t i = key & mask;; i = (i + 1) & mask) {
        if (table[i] == key) return true;
        if (table[i] == 0) {
            table[i] = key;
            used++;
            return false;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    static Services* services = new Services;
    if (size < 1) return 0;
    const wxString className = GHosts[data[0] % 4];
    const wxString body = hvfuzz::ToWxString(data + 1, size - 1);

    const wxString first =
        ReadIntoHost(className, "SceneObjCtrl::ReadProperties::Host\n" + body + "\nReadProperties::End\n");
    if (!first.empty() && !ReadBackBefore(data[0] % 4, first)) {
        const wxString attributes = Attributes();
        const wxString second = ReadIntoHost(className, first);
        hvfuzz::ExpectSame(attributes, Attributes(), "the attribute list did not read back");
        hvfuzz::ExpectSame(first, second, "the properties text did not read back");
    }
    ClassProvider_cls::GetPCSceneObjCtrl()->Clear();
    ClassProvider_cls::GetPCUndo()->Clear();
    services->main.mastrPendingUpdate.clear();
    return 0;
}
