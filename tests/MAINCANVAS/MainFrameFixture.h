// The main controller, every service and one main frame showing the given panel layout, so
// that refreshes and notifications reach the panels as in the program.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"
#include "WIDGETCTRL/WidgetTestUtil.h"
#include "clsFrameMain.h"
#include "clsMain.h"

class MainFrameFixture : public testing::Test {
protected:
    // The services and an empty scene.
    void StartServices()
    {
        wtest::InstallArtProvider();
        FontProvider_cls::InitializeStatic();
        mpMain = std::make_unique<Main_cls>();
        ClassProvider_cls::CreateSingleton();
        ClassProvider_cls::CreateSingletonSerial();
        mpScene = ClassProvider_cls::GetPCSceneObjCtrl();
        mpScene->Clear();
    }
    // A frame of the size at the bottom right of the screen, laid out by the layout lines.
    void OpenFrame(const wchar_t* layout, int width, int height)
    {
        mpScene->Select("", false, true, false);
        ClassProvider_cls::GetPCUndo()->Clear();
        mpFrame = new FrameMain_cls("test", mpMain.get(), std::max(0, 1270 - width), 1014 - height, width, height);
        mpFrame->mbInitIdle = false;
        std::wistringstream in(std::wstring(layout) + L"FrameMain::Close\n");
        mpFrame->ProceedParse(in, wxString::Format("0::%d::%d", width, height));
        mpFrame->Show();
        wtest::Pump(150);
    }
    // The layout the program opens with (its panel lines; the frame's own lines left out), in
    // a frame of the size: the program's own is 1280 by 960.
    void OpenDefaultLayout(int width = 1280, int height = 960)
    {
        std::wifstream in("Resource/InitLayout.hvp");
        std::wstring text, line;
        while (std::getline(in, line)) {
            if (line.rfind(L"--", 0) == 0 || line.rfind(L"FrameMain::", 0) == 0) continue;
            text += line + L"\n";
        }
        ASSERT_NE(text.find(L"wxPanelEX::PROPERTY"), std::wstring::npos);
        OpenFrame(text.c_str(), width, height);
    }
    void TearDown() override
    {
        if (mpFrame) {
            mpFrame->mpCMain = nullptr;
            mpMain->mVpCFrameMain.clear();
            mpFrame->Destroy();
        }
        wtest::Pump(50);
        ClassProvider_cls::DeleteSingleton();
        mpMain.reset();
    }

    std::unique_ptr<Main_cls> mpMain;
    SceneObjCtrl_cls* mpScene = nullptr;
    FrameMain_cls* mpFrame = nullptr;
    wtest::Mouse mMouse;
};
