// A main frame whose layout is one curve editor over a small scene: a box whose "Position" has
// keys on x, and the helpers that reach the editor's windows.
#pragma once
#include <gtest/gtest.h>

#include <wx/app.h>

#include <functional>

#include "GRAPH/clsColorCurveEditor.h"
#include "GRAPH/clsGraphEditor.h"
#include "GRAPH/clsGraphEditorTics.h"
#include "GRAPH/clsGraphNaviCurrent.h"
#include "GRAPH/clsGraphPanel.h"
#include "MAINCANVAS/MainFrameFixture.h"
#include "MAINCANVAS/MenuKeys.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "support/UndoSteps.h"

class EditorFixture : public MainFrameFixture {
protected:
    // A press on the editor's drop-down, then the keys of each menu it opens in turn; true when
    // every key reached its menu.
    bool ChooseFromDropDown(EditorBase_cls* editor, std::vector<std::vector<int>> menus)
    {
        MenuPath path(mMouse, std::move(menus));
        wxWindow* drop = editor->FindWindow(ID_BTN_GE_DROPDOWN);
        if (!drop) return false;
        mMouse.Click(drop, wxPoint(drop->GetSize().x / 2, drop->GetSize().y / 2));
        path.Wait();
        Paint(editor);
        return path.Done();
    }
    void StartScene()
    {
        StartServices();
        time = ClassProvider_cls::GetPCTimeCtrl();
        time->mCFrameMax.SetBodyFromData((long long)100);
        mpScene->AppendPrimitiveCommand(1, "Box");
        undo = ClassProvider_cls::GetPCUndo();
    }
    // The queued refreshes run, then the editor refreshes and paints.
    void Paint(EditorBase_cls* e)
    {
        mpMain->UpdatePanelsFlush();
        e->miLastUpdateMs = -100000;  // well past the refresh throttle
        static_cast<wxPanelEX*>(e)->UpdatePanels("ALL", false);
        e->Update();
        e->mpCGraph->Update();
        wtest::Pump(40);
    }
    bool Until(const std::function<bool()>& done)
    {
        for (int i = 0; i < 1500 && !done(); ++i) wtest::Pump(20);
        return done();
    }
    wxString SceneText()
    {
        wxString text;
        mpScene->Serialize(text);
        return text;
    }
    // Every step undone, in order, while the history has one.
    void UndoAll()
    {
        for (int i = 0; i < 100 && undo->mCurrent > 0; ++i) undo->Undo();
    }
    // The undo steps recorded: a block counts once.
    int Steps() { return hvtest::UndoSteps(*undo); }
    ParamGroup_cls* Group(const wxString& path) { return mpMain->GetPCParamGroup(path); }

    TimeCtrl_cls* time = nullptr;
    UndoManager_cls* undo = nullptr;
    wtest::Mouse mMouse;
};

class GraphEditorFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        StartScene();
        ParamGroup_cls* g = Group("Box::Position");
        ASSERT_NE(g, nullptr);
        x = &g->mVCParameter[0];
        mpMain->SetParamGroupConfCommand("Box::Position", "Linked=", false);
        mpMain->SetParameterConfCommand("Box::Position::x", "TimeDepend=", true, false);
        for (double t : {0.0, 0.5}) x->SetValueAtCommand(t, t * 20, "SceneObjCtrl::Obj::Box::Position::x", 1, 1.0);
        mpMain->DeselectKeyFrame("");
        OpenFrame(L"SplittableWindow::Panel\nwxPanelEX::GRAPH\nSplittableWindow::Close\n", 900, 700);
        ge = static_cast<GraphEditor_cls*>(mpFrame->mpCSplittableWindow->GetPCPanel());
        ASSERT_EQ(ge->GetName(), "GRAPH");
        undo->Clear();
    }
    void Link(const wxString& path = "SceneObjCtrl::Obj::Box::Position")
    {
        ge->ProcAfterMath("SelectParamGroup", path, true);
        Paint(ge);
    }
    Parameter_cls* x = nullptr;
    GraphEditor_cls* ge = nullptr;
};
