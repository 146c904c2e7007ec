// A format edit on the format page applies at once: the particle files are read again with the
// new layout, as the object page's Reload does, and the information page says what the new
// read found. The edit is one undo step and undoing it reads the files again too. Screenshots
// go under the temporary folder (hv_app_shots/).
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include "APP/ProgramWindowFixture.h"
#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MAINCANVAS/PROPERTY/clsPropertyFormat.h"
#include "MAINCANVAS/PROPERTY/clsPropertyInfo.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/clsParticleFormat.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clsAtoiComboCtrl.h"
#include "WIDGETCTRL/FORMAT/clsParticleFormatPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "support/TestUtil.h"

namespace {

class FormatEdits : public ProgramWindowFixture {
protected:
    void SetUp() override
    {
        ProgramWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        mpProperty = PanelOfType<Property_cls>(_PANEL_PROPERTY);
        ASSERT_NE(mpProperty, nullptr);
        ASSERT_NE(PanelOfType<wxPanelEX>(_PANEL_VIEW3D), nullptr);

        // Four particles in a text file, IDs out of order, a value column the layout does not
        // name yet.
        SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
        scene->AppendSceneObjCommand("Particle", "Dots");
        mpDots = static_cast<Particle_cls*>(scene->GetPCFromName("Dots"));
        ASSERT_NE(mpDots, nullptr);
        ParticleFormat_cls& f = *mpDots->mpCFormat;
        f.mCDataType.SetBodyFromData(0);
        f.mAstrBodyAscii.Clear();
        for (const char* t : {"XYZ", "Type", "Size", "ID"}) f.mAstrBodyAscii.Add(t);
        const std::string file = mDir.Write("dots.txt", "4\n0\n"
                                                        "0.1 0 0 0 1 3 10.5\n"
                                                        "0.2 0 0 0 1 1 11.5\n"
                                                        "0.3 0 0 0 1 2 12.5\n"
                                                        "0.4 0 0 0 1 0 13.5\n");
        mpDots->mCPath.SetBodyFromData(wxString(file));
        ClassProvider_cls::GetPCUndo()->Clear();
        mpProperty->SelectObject("Dots");
        Show(PROPERTY_PAGE_INFO);
        ASSERT_TRUE(InfoSays("Data is not sorted by ID.")) << Info();
    }
    void Show(int page)
    {
        mpMain->UpdatePanelsFlush();
        mpProperty->SelectPage(page);
        mpProperty->HideAndShow();
        mpProperty->Scroll(0, 0);
        wtest::Pump(150);
    }
    wxString Info() { return mpProperty->mpCInfo->mpCStaticInfo->GetLabelText(); }
    // The idle loop runs until the information page holds the text: the views draw, which
    // reads the files.
    bool InfoSays(const wxString& text, bool present = true)
    {
        return hvtest::WaitUntil([&] {
            wtest::Pump(30);
            return Info().Contains(text) == present;
        }, 20000);
    }
    int Steps() { return (int)ClassProvider_cls::GetPCUndo()->mCurrent; }

    hvtest::TempDir mDir;
    Property_cls* mpProperty = nullptr;
    Particle_cls* mpDots = nullptr;
};

TEST_F(FormatEdits, TickingSortByIDAndAddingAValueColumnReadTheFilesAgain)
{
    // "Do Sort by ID" ticked with the mouse: one undo step, and the data are read sorted.
    Show(PROPERTY_PAGE_FORMAT);
    wxCheckBox* sort = wtest::FindCheckBox(mpProperty->mpCFormat, "Do Sort by ID");
    ASSERT_NE(sort, nullptr);
    wtest::Reveal(mpProperty, sort);
    mMouse.Click(sort, wxPoint(8, sort->GetSize().y / 2));
    wtest::Pump(100);
    ASSERT_TRUE(mpDots->mpCFormat->mCPreSortByID.GetBodyBOOL());
    EXPECT_EQ(Steps(), 1);
    Show(PROPERTY_PAGE_INFO);
    EXPECT_TRUE(InfoSays("Data is not sorted by ID.", false)) << Info();
    EXPECT_TRUE(InfoSays("ID:0\n")) << Info();
    EXPECT_EQ(Steps(), 1);  // the read is no step of its own

    // A column added at the end of the body and named Value0: the values show without Reload.
    Show(PROPERTY_PAGE_FORMAT);
    wxWindow* add = mpProperty->mpCFormat->FindWindow(ID_PARTICLE_BODY_ADD + 3);
    ASSERT_NE(add, nullptr);
    wtest::Reveal(mpProperty, add);
    mMouse.Click(add, wxPoint(add->GetSize().x / 2, add->GetSize().y / 2));
    wtest::Pump(100);
    ParticleFormat_cls& f = *mpDots->mpCFormat;
    ASSERT_EQ(f.mAstrBodyAscii.size(), 5u);
    MultiInputPanel_cls* body = mpProperty->mpCFormat->mpCMNumPain->GetPCMNum("Body");
    ASSERT_NE(body, nullptr);
    auto* choice = dynamic_cast<AtoiComboCtrl_cls*>(body->GetPCInputItem(f.mVCItemBody[4].get())->mpCWindow);
    ASSERT_NE(choice, nullptr);
    choice->SetValueInt(ParticleFormatTable_cls::GetTypeIndexBody("Value0", 0));
    wxCommandEvent changed(wxEVT_COMBOBOX, choice->GetId());
    changed.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(changed);
    wtest::Pump(100);
    ASSERT_EQ(f.mAstrBodyAscii[4], "Value0");
    EXPECT_EQ(Steps(), 3);
    apptest::SaveAppShot(mpProperty, "format_value_column");
    Show(PROPERTY_PAGE_INFO);
    // Sorted by ID, particle 0 is the file's last line.
    EXPECT_TRUE(InfoSays("Value[0]:13.500000")) << Info();
    apptest::SaveAppShot(mpProperty, "format_value_column_info");

    // Undoing the name reads the files again under the layout before.
    ClassProvider_cls::GetPCUndo()->Undo();
    EXPECT_TRUE(InfoSays("Value[0]:", false)) << Info();
    EXPECT_EQ(Steps(), 2);
}

}  // namespace
