// Colour-curve clipboard text from arbitrary bytes, pasted onto a particle object's curve as
// the curve editor pastes it: one undo step, which must give back the curve exactly as it was;
// redone and undone again, the same.
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"
#include "FuzzSupport.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsUndoManager.h"
#include "clsMain.h"

namespace {

void Read(const char* line)
{
    const size_t n = std::strlen(line);
    unsigned char* text = new unsigned char[n + 1];  // the reader frees it
    std::memcpy(text, line, n + 1);
    ClassProvider_cls::GetPCProjectReader()->ReadProject(text, false);
}

struct Services {
    Services()
    {
        ClassProvider_cls::CreateSingleton();
        Read("SceneObjCtrl::New::Particle_cls::ANY::Dust\nSceneObjCtrl::Obj::Dust::New::ColorCurve::Heat\n");
        mpObj = ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Dust");
        mpCurve = mpObj ? dynamic_cast<ColorCurve_cls*>(mpObj->GetPCAttribute("Heat", 0)) : nullptr;
        if (!mpCurve) std::abort();
        ClassProvider_cls::GetPCUndo()->Clear();
    }
    Main_cls main;
    SceneObj_cls* mpObj = nullptr;
    ColorCurve_cls* mpCurve = nullptr;
};

wxString Text(ColorCurve_cls* curve)
{
    wxString text;
    curve->Serialize(text);
    return text;
}

void Expect(const wxString& want, const wxString& got, const char* step)
{
    if (want == got) return;
    std::fprintf(stderr, "%s did not give the curve back:\n--- before\n%s--- after\n%s", step,
                 (const char*)want.utf8_str(), (const char*)got.utf8_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    static Services* services = new Services;
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    ColorCurve_cls* curve = services->mpCurve;

    const wxString before = Text(curve);
    curve->Paste(hvfuzz::ToWxString(data, size), services->mpObj->GetStrTag());
    const wxString pasted = Text(curve);
    undo->Undo();
    Expect(before, Text(curve), "undo");
    undo->Redo();
    Expect(pasted, Text(curve), "redo");
    undo->Undo();
    Expect(before, Text(curve), "undo after redo");
    undo->Clear();
    services->main.mastrPendingUpdate.clear();
    return 0;
}
