// The main controller and every service for one test of windows on the scene: project text run
// through the dispatcher, a frame that shows one content window, and the synthetic mouse.
#pragma once
#include <gtest/gtest.h>
#include <wx/sizer.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WidgetTestUtil.h"
#include "clsMain.h"

class SceneWindowFixture : public testing::Test {
protected:
    void SetUp() override
    {
        mpMain = std::make_unique<Main_cls>();
        ClassProvider_cls::CreateSingleton();
    }
    void TearDown() override
    {
        if (mpFrame) mpFrame->Destroy();
        wtest::Pump(20);
        ClassProvider_cls::DeleteSingleton();
        mpMain.reset();
    }
    static void Read(const wxString& text)
    {
        const wxScopedCharBuffer bytes = text.utf8_str();
        unsigned char* buf = new unsigned char[bytes.length() + 1];  // the reader frees it
        std::memcpy(buf, bytes.data(), bytes.length() + 1);
        ClassProvider_cls::GetPCProjectReader()->ReadProject(buf, false);
    }
    SceneObjCtrl_cls* Scene() { return ClassProvider_cls::GetPCSceneObjCtrl(); }
    UndoManager_cls* Undo() { return ClassProvider_cls::GetPCUndo(); }
    void Show(wxWindow* content)
    {
        mpFrame->SetSizer(new wxBoxSizer(wxVERTICAL));
        mpFrame->GetSizer()->Add(content, 1, wxEXPAND);
        mpFrame->Layout();
        wtest::Pump(100);
    }

    std::unique_ptr<Main_cls> mpMain;
    wxFrame* mpFrame = nullptr;
    wtest::Mouse mMouse;
};

// Generated panels of scene objects in a numeric pane of a shown frame, laid out as the
// property pages lay out their panels.
class PaneWindowFixture : public SceneWindowFixture {
protected:
    void SetUp() override
    {
        SceneWindowFixture::SetUp();
        wtest::InstallArtProvider();
    }
    MNumPainBase_cls* Pane(const char* title, wxSize size)
    {
        mpFrame = wtest::NewShownFrame(title, size + wxSize(20, 20));
        mpPane = new MNumPainBase_cls(mpFrame, size, false);
        return mpPane;
    }
    void Show(std::vector<std::pair<MultiInputPanel_cls*, wxString>> panels)
    {
        for (auto& p : panels) mpPane->SetMNum(p.first, mClosed, p.second, true, false);
        wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
        mpPane->InitLayoutNumPanels(column);
        mpPane->SetSizer(column);
        mpFrame->SetSizer(new wxBoxSizer(wxVERTICAL));
        mpFrame->GetSizer()->Add(mpPane, 1, wxEXPAND);
        mpFrame->Layout();
        mpPane->LayoutNumPanels(true);
        wtest::Pump(120);
    }
    // Whether a row (a line: its first field) shows on screen.
    static bool Shown(MultiInputPanel_cls* panel, int row)
    {
        const InputItem_cls& line = panel->mVCInputItem[(size_t)row];
        const InputItem_cls& item = panel->mVCInputItem[(size_t)row + (line.mType == INPUTITEM_LINE)];
        wxWindow* w = item.mpCWindow ? item.mpCWindow : (item.mVpCWindow.empty() ? nullptr : item.mVpCWindow[0]);
        return w && w->IsShown();
    }

    MNumPainBase_cls* mpPane = nullptr;
    wxArrayString mClosed;  // the pane keeps a reference to it
};
