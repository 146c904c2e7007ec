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

struct Services {
    Services()
    {
        ClassProvider_cls::CreateSingleton();
        hvfuzz::ReadProjectText(wxString("SceneObjCtrl::New::Particle_cls::ANY::Dust\nSceneObjCtrl::Obj::Dust::New::ColorCurve::Heat\n"));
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
    hvfuzz::ExpectSame(before, Text(curve), "undo did not give the curve back");
    undo->Redo();
    hvfuzz::ExpectSame(pasted, Text(curve), "redo did not give the curve back");
    undo->Undo();
    hvfuzz::ExpectSame(before, Text(curve), "undo after redo did not give the curve back");
    undo->Clear();
    services->main.mastrPendingUpdate.clear();
    return 0;
}
