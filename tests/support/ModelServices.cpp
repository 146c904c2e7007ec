#include "support/ModelServices.h"

#include <wx/filefn.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsModelHooks.h"
#include "CORE/clsHalton.h"
#include "CORE/clsLuaMiniCalc.h"
#include "CORE/clsQueue.h"
#include "FILEIO/clsProjectReader.h"
#include "FILTER/clsFilterCtrl.h"
#include "PREFERENCE/clsMousePreference.h"
#include "PREFERENCE/clsPreference.h"
#include "PREFERENCE/clsShortcut.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCRIPT/clsLuaInterpreter.h"
#include "SCRIPT/clsTextDataCtrl.h"
#include "TIME/clsEnsembleCtrl.h"
#include "TIME/clsMotionBlurCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"

namespace hvtest {

static MainStandIn* gsStandIn = nullptr;

static void StandInUpdatePanels(const wxString& tags)
{
    if (gsStandIn) gsStandIn->UpdatePanels(tags);
}

static wxString StandInStartDir()
{
    return gsStandIn ? gsStandIn->mstrStartDir : wxGetCwd();
}

static void StandInProcAfterMath(const wxString& word, const wxString& argument)
{
    if (gsStandIn) gsStandIn->mVstrNotice.push_back(word + "|" + argument);
}

static ConfListContainer_cls* StandInReceiver()
{
    return gsStandIn;
}

const ModelHooks_cls& StandInHooks()
{
    static const ModelHooks_cls hooks = [] {
        ModelHooks_cls h;
        h.mpUpdatePanels = StandInUpdatePanels;
        h.mpGetStartDir = StandInStartDir;
        h.mpProcAfterMath = StandInProcAfterMath;
        h.mpMainReceiver = StandInReceiver;
        return h;
    }();
    return hooks;
}

MainStandIn::MainStandIn()
{
    gsStandIn = this;
    mstrStartDir = wxGetCwd();
    mCConfList.SetTag("MainConfList");
    ModelHooks_cls::Set(&StandInHooks());
}

MainStandIn::~MainStandIn()
{
    if (gsStandIn == this) {
        gsStandIn = nullptr;
        ModelHooks_cls::Set(nullptr);
    }
}

void MainStandIn::UpdatePanels(const wxString& tags)
{
    // Each distinct tags text is queued once: asking twice for the same text leaves one entry.
    if (mastrPendingUpdate.Index(tags) == wxNOT_FOUND) mastrPendingUpdate.Add(tags);
}

void CreateModelServices()
{
    GpCBlurCtrl = new MotionBlurCtrl_cls;
    GpCEnsembleCtrl = new EnsembleCtrl_cls;
    GpCFilterCtrl = new FilterCtrl_cls;
    GpCHalton = new Halton_cls;
    GpCPreference = new Preference_cls;
    GpCMousePreference = new MousePreference_cls;
    GpCProjectReader = new ProjectReader_cls;
    GpCQueue = new Queue_cls;
    GpCSceneObjCtrl = new SceneObjCtrl_cls;
    GpCTextDataCtrl = new TextDataCtrl_cls;
    GpCTimeCtrl = new TimeCtrl_cls;
    GpCShortcut = new Shortcut_cls(0);
    GpCTextShortcut = new Shortcut_cls(1);
    GpCUndo = new UndoManager_cls;
    GpCLuaInterpreter = new LuaInterpreter_cls;
    GpCLuaMinicalc = new LuaMiniCalc_cls;
}

template <class T>
static void Delete(T*& p)
{
    delete p;
    p = nullptr;
}

void DeleteModelServices()
{
    Delete(GpCBlurCtrl);
    Delete(GpCEnsembleCtrl);
    Delete(GpCFilterCtrl);
    Delete(GpCHalton);
    Delete(GpCPreference);
    Delete(GpCMousePreference);
    Delete(GpCQueue);
    Delete(GpCSceneObjCtrl);
    Delete(GpCShortcut);
    Delete(GpCProjectReader);
    Delete(GpCTextDataCtrl);
    Delete(GpCTextShortcut);
    Delete(GpCTimeCtrl);
    Delete(GpCUndo);
    Delete(GpCLuaInterpreter);
    Delete(GpCLuaMinicalc);
}

}  // namespace hvtest
