// The property window in a main frame as a person meets it: the outliner above one property
// window, a scene with an object of every class, picks in the outliner, the icon strip and the
// pages' buttons pressed with synthetic input.
#pragma once
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/eventfilter.h>
#include <wx/timer.h>

#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MAINCANVAS/PROPERTY/clsPropertyFormat.h"
#include "MAINCANVAS/PROPERTY/clsPropertyInfo.h"
#include "MAINCANVAS/PROPERTY/clsPropertyMaterial.h"
#include "MAINCANVAS/PROPERTY/clsPropertyModifier.h"
#include "MAINCANVAS/PROPERTY/clsPropertyObject.h"
#include "MAINCANVAS/PROPERTY/clsPropertyRender.h"
#include "MAINCANVAS/PROPERTY/clsPropertyScene.h"
#include "MAINCANVAS/clsOutliner.h"
#include "MAINCANVAS/clsOutlinerMain.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "WIDGETCTRL/EX/clsIconSelector.h"
#include "WIDGETCTRL/EX/clswxFileDialogEX.h"
#include "WIDGETCTRL/FileDialogAnswer.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "MainFrameFixture.h"
#include "PropertyClicks.h"
#include "MenuKeys.h"
#include "support/TestUtil.h"

namespace {

// A tetrahedron: 4 vertices, 4 faces.
const char* const kTetra =
    "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\n"
    "f 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n";

using wtest::FileDialogAnswer;

class PropertyTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        StartServices();
        mpScene->AppendPrimitiveCommand(1, "Box");
        mpScene->AppendSceneObjCommand("Camera", "Cam");
        mpScene->AppendLightCommand(1, "Lamp");
        mpScene->AppendSceneObjCommand("CustomGrid", "Grid");
        mpScene->AppendSceneObjCommand("TextObj", "Label");
        mpScene->AppendSceneObjCommand("MeshObj", "Mesh");
        mpMesh = static_cast<MeshObj_cls*>(mpScene->GetPCFromName("Mesh"));
        mpMesh->mCPath.SetBodyFromData(wxString(mDir.Write("tetra.obj", kTetra)));
        mpMesh->CheckLoad();
        mpScene->AppendSceneObjCommand("Particle", "Dots");
        mpDots = static_cast<Particle_cls*>(mpScene->GetPCFromName("Dots"));

        // The outliner above one property window, as in the program's own layout.
        OpenFrame(L"SplittableWindow::SeparatePanel::H::200\nPanelA\nSplittableWindow::Panel\nwxPanelEX::OUTLINER\n"
                  L"SplittableWindow::Close\nPanelB\nSplittableWindow::Panel\nwxPanelEX::PROPERTY\n"
                  L"SplittableWindow::Close\nSplittableWindow::Close\n",
                  560, 960);
        SplittableWindow_cls* top = mpFrame->mpCSplittableWindow;
        mpOutliner = static_cast<Outliner_cls*>(top->mpCChildSWindow[0]->GetPCPanel());
        mpProperty = static_cast<Property_cls*>(top->mpCChildSWindow[1]->GetPCPanel());
        ASSERT_EQ(mpProperty->GetName(), "PROPERTY");
        mpFormat = mpProperty->mpCFormat;
        mpInfo = mpProperty->mpCInfo;
        mpMaterial = mpProperty->mpCMaterial;
        wtest::Pump(100);
    }
    // The queued refreshes, as the idle loop hands them out.
    void Flush()
    {
        mpMain->UpdatePanelsFlush();
        wtest::Pump(60);
    }
    // A press on the object's row in the outliner.
    void Pick(const wxString& name)
    {
        ASSERT_TRUE(PickInOutliner(mMouse, mpOutliner, name)) << name;
        Flush();
    }
    void ShowPage(int page) { ShowPropertyPage(mMouse, mpProperty, page); }
    void ClickCentre(wxWindow* w)
    {
        ASSERT_NE(w, nullptr);
        Reveal(w);
        wtest::Pump(450);  // not a double-click with the press before
        // The pointer comes to rest first: a press that arrives with the move can go to the
        // window the pointer left (after a pop-up menu closed, for one).
        // Left of centre: the window's overlay scroll bar takes presses near its right edge.
        const wxPoint centre(std::min(4, w->GetClientSize().x / 2), w->GetClientSize().y / 2);
        mMouse.MoveTo(w, centre, 150);
        mMouse.Click(w, centre);
        wtest::Pump(80);
    }
    // Opens the button's menu and takes its n-th entry (0 the first).
    void FromMenu(wxWindow* button, int n)
    {
        MenuKeys menu(mMouse, MenuKeys::ToEntry(n));
        ClickCentre(button);
        menu.Wait();
        Flush();
    }
    // Scrolls the property window until the control is in sight, as a person would.
    void Reveal(wxWindow* w) { wtest::Reveal(mpProperty, w); }
    // The enabled control of the id in the page.
    static wxWindow* Find(wxWindow* in, int id) { return FindEnabledControl(in, id); }
    static wxString Panels(PropertyBase_cls* page)
    {
        if (!page->mpCMNumPain) return "-";
        wxArrayString names;
        for (MultiInputPanel_cls* p : page->mpCMNumPain->mVpCMNumPanelLink) names.Add(p->GetName());
        return wxJoin(names, ',');
    }
    wxString Text() { return mpInfo->mpCStaticInfo->GetLabelText(); }
    static wxString Link(PropertyBase_cls* page) { return page->mCLinkedObject.GetBodySTR(); }
    static wxString Label(PropertyBase_cls* page) { return page->mpCObjName->GetLabel(); }

    hvtest::TempDir mDir;
    MeshObj_cls* mpMesh = nullptr;
    Particle_cls* mpDots = nullptr;
    Outliner_cls* mpOutliner = nullptr;
    Property_cls* mpProperty = nullptr;
    PropertyFormat_cls* mpFormat = nullptr;
    PropertyInfo_cls* mpInfo = nullptr;
    PropertyMaterial_cls* mpMaterial = nullptr;
};

}  // namespace

