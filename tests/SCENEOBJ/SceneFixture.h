// The registry's services around one scene for one test, with the announcements and panel
// refreshes of the scene recorded, and helpers that run scene text through the dispatcher.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsModelHooks.h"
#include "FILEIO/clsProjectReader.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsUndoManager.h"
#include "support/ModelServices.h"

namespace hvtest {

inline std::vector<wxString>& AfterMathLog()
{
    static std::vector<wxString> log;
    return log;
}

inline MainStandIn*& SceneStandIn()
{
    static MainStandIn* standIn = nullptr;
    return standIn;
}

// The stand-in's refreshes, and every notification recorded.
inline const ModelHooks_cls* SceneLink()
{
    static ModelHooks_cls link;
    link = StandInHooks();
    link.mpUpdatePanels = [](const wxString& tags) {
        if (SceneStandIn()) SceneStandIn()->UpdatePanels(tags);
    };
    link.mpProcAfterMath = [](const wxString& word, const wxString& argument) {
        AfterMathLog().push_back(word + " " + argument);
    };
    return &link;
}

}  // namespace hvtest

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        mpMain = std::make_unique<hvtest::MainStandIn>();
        hvtest::SceneStandIn() = mpMain.get();
        ModelHooks_cls::Set(hvtest::SceneLink());
        hvtest::CreateModelServices();
        hvtest::AfterMathLog().clear();
    }
    void TearDown() override
    {
        hvtest::DeleteModelServices();
        hvtest::SceneStandIn() = nullptr;
        mpMain.reset();
    }

    SceneObjCtrl_cls* Scene() { return ClassProvider_cls::GetPCSceneObjCtrl(); }
    UndoManager_cls* Undo() { return ClassProvider_cls::GetPCUndo(); }
    SceneObj_cls* Obj(const wxString& name) { return Scene()->GetPCFromName(name); }

    // Project text through the dispatcher, as a file or an undo step is read.
    void Read(const wxString& text)
    {
        const wxScopedCharBuffer bytes = text.utf8_str();
        unsigned char* buf = new unsigned char[bytes.length() + 1];  // the reader frees it
        std::memcpy(buf, bytes.data(), bytes.length() + 1);
        ClassProvider_cls::GetPCProjectReader()->ReadProject(buf, false);
    }
    wxString SceneText()
    {
        wxString text;
        Scene()->Serialize(text);
        return text;
    }
    // Adds an object through the scene text, as loading a project does.
    SceneObj_cls* Add(const wxString& className, const wxString& name, const wxString& parent = "")
    {
        Read("SceneObjCtrl::New::" + className + "::ANY::" + name + "\n");
        if (!parent.empty()) Read("SceneObjCtrl::SetToChild::" + name + "::To::" + parent + "\n");
        return Obj(name);
    }
    // Names of a node's children in list order, joined by ",".
    static wxString Children(ParentObj_cls* node)
    {
        wxArrayString names;
        node->GetDirectChildrensName(names);
        return wxJoin(names, ',');
    }
    static wxString Names(const std::vector<SceneObj_cls*>& objects)
    {
        wxArrayString names;
        for (SceneObj_cls* o : objects) names.Add(o->GetStrName());
        return wxJoin(names, ',');
    }
    std::vector<wxString>& AfterMath() { return hvtest::AfterMathLog(); }
    // The applied pairs from entry "from" on, each "undo | do" with the final line feeds cut.
    std::vector<wxString> Pairs(size_t from = 0)
    {
        std::vector<wxString> out;
        for (size_t i = from; i < (size_t)Undo()->mCurrent && i < Undo()->mVstrDo.size(); i++) {
            wxString u = Undo()->mVstrUndo[i], d = Undo()->mVstrDo[i];
            out.push_back(u.Trim() + " | " + d.Trim());
        }
        return out;
    }

    std::unique_ptr<hvtest::MainStandIn> mpMain;
};
