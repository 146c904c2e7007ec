// The program's window as start-up makes it, driven to render: the 3D view and the property
// window of the initial layout, their pages shown with clicks on the page strip, menus answered
// with keys, objects picked in the outliner, and "Render Snap" and "Render Anim" clicked with
// the images they save read back. The render page's messages are answered by the test and kept.
#pragma once
#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "APP/ProgramWindowFixture.h"
#include "GLCANVAS/CanvasGrab.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsView3D.h"
#include "GRAPHIC/clsImageIO.h"
#include "GRAPHIC/clsImageOutput.h"
#include "MAINCANVAS/MenuKeys.h"
#include "MAINCANVAS/PropertyClicks.h"
#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MAINCANVAS/PROPERTY/clsPropertyObject.h"
#include "MAINCANVAS/PROPERTY/clsPropertyRender.h"
#include "MAINCANVAS/clsOutliner.h"
#include "MAINCANVAS/clsOutlinerMain.h"
#include "SCENEOBJ/DATAVIEWER/clsDataViewerBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/EX/clsIconSelector.h"
#include "support/TestUtil.h"

class RenderWindowFixture : public ProgramWindowFixture {
protected:
    void SetUp() override
    {
        ProgramWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        mpProperty = PanelOfType<Property_cls>(_PANEL_PROPERTY);
        ASSERT_NE(mpProperty, nullptr);
        mpView = PanelOfType<View3D_cls>(_PANEL_VIEW3D);
        ASSERT_NE(mpView, nullptr);
        mpOutliner = PanelOfType<Outliner_cls>(_PANEL_OUTLINER);
        ASSERT_NE(mpOutliner, nullptr);
        msAsked.clear();
        msAnswer = wxYES;
        mSavedMessage = PropertyRender_cls::msfnMessage;
        PropertyRender_cls::msfnMessage = [](const wxString& text, const wxString&, long style) {
            msAsked.push_back(text);
            return (style & wxYES_NO) ? msAnswer : (int)wxOK;
        };
        ImageOutput_cls* output = ClassProvider_cls::GetPCImageOutput();
        output->mCFileFormat.SetBodyFromData(OutputDir() + "/frame%04d.png");
        output->CheckFileSequence();
        Flush();
    }
    void TearDown() override
    {
        PropertyRender_cls::msfnMessage = mSavedMessage;
        ProgramWindowFixture::TearDown();
    }
    wxString OutputDir() { return wxString::FromUTF8(mOutput.Path().c_str()); }
    // The queued refreshes, as the idle loop hands them out.
    void Flush()
    {
        mpMain->UpdatePanelsFlush();
        wtest::Pump(60);
    }
    void ShowPage(int page) { ShowPropertyPage(mMouse, mpProperty, page); }
    // A click near the left of the control, scrolled into sight when it lies in the property
    // window.
    void Click(wxWindow* w)
    {
        for (wxWindow* p = w; p; p = p->GetParent())
            if (p == mpProperty) wtest::Reveal(mpProperty, w);
        wtest::Pump(450);  // not a double-click with the press before
        const wxPoint at(std::min(8, w->GetClientSize().x / 2), w->GetClientSize().y / 2);
        mMouse.MoveTo(w, at, 150);
        mMouse.Click(w, at);
        Flush();
    }
    // Opens the button's menu and takes its n-th entry (0 the first).
    void FromMenu(wxWindow* button, int n)
    {
        MenuKeys menu(mMouse, MenuKeys::ToEntry(n));
        Click(button);
        menu.Wait();
        Flush();
    }
    // Moves a drop-down choice of the property window by that many entries.
    void Choose(wxWindow* choice, int steps)
    {
        wtest::Reveal(mpProperty, choice);
        wtest::Pump(450);
        mMouse.Choose(choice, steps);
        Flush();
    }
    // A press on the object's row in the outliner.
    void Pick(const wxString& name)
    {
        ASSERT_TRUE(PickInOutliner(mMouse, mpOutliner, name)) << name;
        Flush();
    }
    // The object page's "File Path" field of the viewer the property window shows.
    wxTextCtrl* PathField(DataViewerBase_cls& viewer)
    {
        ShowPage(PROPERTY_PAGE_OBJECT);
        MultiInputPanel_cls* panel = mpProperty->mpCObject->mpCMNumPain->GetPCMNum(viewer.GetStrName());
        if (!panel || viewer.mRowPath + 1 >= (int)panel->mVCInputItem.size()) return nullptr;
        return dynamic_cast<wxTextCtrl*>(panel->mVCInputItem[(size_t)viewer.mRowPath + 1].mpCWindow);
    }
    // Types the text into the field as a person does and presses Return; the events that
    // follow are left to the caller.
    void TypeAndReturn(wxTextCtrl* field, const std::string& text)
    {
        wtest::Reveal(mpProperty, field);
        mMouse.Click(field, wxPoint(field->GetClientSize().x / 2, field->GetClientSize().y / 2));
        field->SetFocus();
        field->SelectAll();
        wtest::Pump(30);
        mMouse.mSim.Text(text.c_str());
        mMouse.mSim.Char(WXK_RETURN);
    }
    // Paints the view and grabs what the screen shows of its canvas.
    wxImage Paint() { return wtest::PaintAndGrab(mpView->mpCGLCanvas); }
    // A click on a render button (a row of the render page's button panel); waits for the
    // recording to end and its images to be written, and reads them in the order of their names.
    std::vector<wxImage> Render(int row, wxArrayString* names = nullptr)
    {
        ShowPage(PROPERTY_PAGE_RENDER);
        PropertyRender_cls* page = mpProperty->mpCRender;
        wxArrayString before;
        wxDir::GetAllFiles(OutputDir(), &before, "*.png");
        for (const wxString& f : before) wxRemoveFile(f);
        Click(page->mpCButtonPanel->mVCInputItem[(size_t)row].mpCWindow);
        TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
        hvtest::WaitUntil([&] {
            wtest::Pump(20);
            return !time->mbRecording;
        });
        ClassProvider_cls::GetPCImageIO()->WaitAll();
        wxArrayString saved;
        wxDir::GetAllFiles(OutputDir(), &saved, "*.png");
        saved.Sort();
        if (names) *names = saved;
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        std::vector<wxImage> images;
        for (const wxString& f : saved) images.emplace_back(f, wxBITMAP_TYPE_PNG);
        return images;
    }
    // Keeps a picture under the temporary folder to look at.
    static void Keep(const wxImage& img, const wxString& name)
    {
        const wxString dir = wxFileName::GetTempDir() + "/hv_app_shots";
        wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        img.SaveFile(dir + "/" + name + ".png", wxBITMAP_TYPE_PNG);
    }

    // The render page's messages so far, and the answer its questions get.
    static inline std::vector<wxString> msAsked;
    static inline int msAnswer = wxYES;
    hvtest::TempDir mOutput;
    Property_cls* mpProperty = nullptr;
    View3D_cls* mpView = nullptr;
    Outliner_cls* mpOutliner = nullptr;
    int (*mSavedMessage)(const wxString&, const wxString&, long) = nullptr;
};
