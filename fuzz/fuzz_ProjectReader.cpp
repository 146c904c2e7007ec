// Project text and undo entries from arbitrary bytes: read through the dispatcher into the
// main controller's list and the preferences, then run as an undo step and undone again.
#include <wx/string.h>

#include <cstring>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItem.h"
#include "FILEIO/clsProjectReader.h"
#include "FuzzSupport.h"
#include "TIME/clsUndoManager.h"
#include "clsMain.h"

namespace {

struct Services {
    Services()
    {
        ClassProvider_cls::CreateSingleton();
        main.mCConfList.Add(&name, "Name=", "x", "CONSOLE");
        main.mCConfList.Add(&count, "Count=", "0", "");
    }
    Main_cls main;
    ConfItemSTR_cls name;
    ConfItemINT_cls count;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    static Services* services = new Services;
    ProjectReader_cls* reader = ClassProvider_cls::GetPCProjectReader();
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();

    unsigned char* text = new unsigned char[size + 1];
    if (size) std::memcpy(text, data, size);
    text[size] = 0;
    reader->ReadProject(text, false);

    const wxString entry = hvfuzz::ToWxString(data, size);
    undo->Clear();
    undo->PushCommandPairAndDo(entry, entry);
    undo->Skip();
    undo->Undo();
    undo->Undo();
    undo->Redo();
    (void)undo->GetStrUndoAll(3);
    undo->Clear();
    services->main.mastrPendingUpdate.clear();
    return 0;
}
