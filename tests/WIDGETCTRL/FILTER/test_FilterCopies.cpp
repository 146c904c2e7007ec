// The panel copies of the filters without windows: what a copy loads from its filter, and what
// writing an edited copy back records, step by step, as the panels' edits would.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "FILEIO/clsProjectReader.h"
#include "FILTER/clsFilterCtrl.h"
#include "FILTER/clsFilterDepth.h"
#include "WIDGETCTRL/FILTER/clsBlurBuffer.h"
#include "WIDGETCTRL/FILTER/clsExposureBuffer.h"
#include "WIDGETCTRL/FILTER/clsFilterDepthBuffer.h"
#include "WIDGETCTRL/FILTER/clsFocalBlurBuffer.h"
#include "WIDGETCTRL/FILTER/clsGlareBuffer.h"
#include "WIDGETCTRL/FILTER/clsLegendBuffer.h"
#include "WIDGETCTRL/FILTER/clsOverlayBuffer.h"
#include "WIDGETCTRL/FILTER/clsRemoveAlphaBuffer.h"
#include "WIDGETCTRL/FILTER/clsSSAOBuffer.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "support/RegistryFixture.h"
#include "support/UndoSteps.h"

namespace {

class FilterCopies : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        mpStack = ClassProvider_cls::GetPCFilterCtrl();
        mpUndo = ClassProvider_cls::GetPCUndo();
    }
    template <class T>
    T* Add(const char* cls, const char* name)
    {
        mpStack->AddFilterCommand(cls, name);
        mpUndo->Clear();
        return dynamic_cast<T*>(mpStack->GetPCFromName(name));
    }
    Parameter_cls* Member(const wxString& path) { return mpStack->GetPCParameter(path); }
    // The member's constant value as a project would load it, with all its decimals (a
    // command's text keeps six significant digits).
    void Set(const wxString& path, double value) { Member(path)->mVCKey[0].mdValue = value; }
    // Undo steps applied: a block counts once.
    int Steps() { return hvtest::UndoSteps(*mpUndo); }
    // The recorded do texts, one per line, for failure messages.
    wxString Recorded()
    {
        wxString out;
        for (const wxString& d : mpUndo->mVstrDo) out << d << "----\n";
        return out;
    }

    FilterCtrl_cls* mpStack = nullptr;
    UndoManager_cls* mpUndo = nullptr;
};

}  // namespace

TEST_F(FilterCopies, CopiesLoadTheKeyedValuesAsSixDecimalText)
{
    Glare_cls* glare = Add<Glare_cls>("Glare_cls", "Glare");
    GlareBuffer_cls copy(glare);
    EXPECT_EQ(copy.mCConfList.mstrTag, "FilterCtrl::Glare");
    EXPECT_EQ(copy.mCWidth.GetBodySTR(), "0.010000");
    EXPECT_EQ(copy.mCOffset.GetBodySTR(), "0.000000");
    EXPECT_EQ(copy.mCCrit.GetBodySTR(), "0.700000");
    EXPECT_EQ(copy.mCEnhance.GetBodySTR(), "1.000000");
    EXPECT_EQ(copy.mCFade.GetBodySTR(), "0.900000");
    // Only the items are in the copy's list; the group values are not.
    ASSERT_EQ(copy.mCConfList.mVpCItem.size(), 3u);
    EXPECT_EQ(copy.mCConfList.mVpCItem[2]->mstrKey, "Number=");

    Exposure_cls* exposure = Add<Exposure_cls>("Exposure_cls", "Exposure");
    ExposureBuffer_cls ecopy(exposure);
    EXPECT_EQ(ecopy.mCLevel.GetBodySTR(), "0.000000 1.000000");
    EXPECT_TRUE(ecopy.mCConfList.mVpCItem.empty());

    SSAO_cls* ssao = Add<SSAO_cls>("SSAO_cls", "SSAO");
    Set("SSAO::BaseColor::G", 0.25);
    SSAOBuffer_cls scopy(ssao);
    EXPECT_EQ(scopy.mCColor.GetBodySTR(), "0.000000 0.250000 0.000000");
    EXPECT_EQ(scopy.mCConfList.mVpCItem.size(), 4u);

    // A copy made while its filter is disabled carries validity 0 as a value.
    mpStack->SetFilterValidityCommand("Glare", false);
    GlareBuffer_cls off(glare);
    EXPECT_FALSE(off.IsValid());
}

TEST_F(FilterCopies, AnItemEditIsOneCommandAndLeavesTheGroupsAlone)
{
    Blur_cls* blur = Add<Blur_cls>("Blur_cls", "Blur");
    // A width with more decimals than the panel's text shows.
    Set("Blur::Width::W", 0.0123456789);
    BlurBuffer_cls copy(blur);
    EXPECT_EQ(copy.mCWidth.GetBodySTR(), "0.012346");

    copy.ForceSrcToSyncBuffer();
    EXPECT_EQ(Steps(), 0) << "nothing changed, nothing recorded\n" << Recorded();

    copy.mCType.SetBodyFromData("2");
    copy.mCQuality.SetBodyFromData("7");
    copy.ForceSrcToSyncBuffer();
    EXPECT_EQ(Steps(), 2) << "one step per changed item, no block\n" << Recorded();
    EXPECT_EQ(blur->mCType.GetBodyINT(), 2);
    EXPECT_EQ(blur->mCQuality.GetBodyINT(), 7);
    EXPECT_DOUBLE_EQ(Member("Blur::Width::W")->GetValue(0), 0.0123456789) << "the width was not keyed again";
    mpUndo->Undo();
    EXPECT_EQ(blur->mCQuality.GetBodyINT(), 3);
    EXPECT_EQ(blur->mCType.GetBodyINT(), 2);

    // The same for a filter of items only.
    FocalBlur_cls* focal = Add<FocalBlur_cls>("FocalBlur_cls", "FocalBlur");
    FocalBlurBuffer_cls fcopy(focal);
    fcopy.mCType.SetBodyFromData("0");
    fcopy.ForceSrcToSyncBuffer();
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(focal->mCType.GetBodyINT(), 0);
    RemoveAlpha_cls* alpha = Add<RemoveAlpha_cls>("RemoveAlpha_cls", "Remove Alpha");
    RemoveAlphaBuffer_cls acopy(alpha);
    acopy.mCConvert.SetBodyFromData("1");
    mpMain->mastrPendingUpdate.Clear();
    acopy.ForceSrcToSyncBuffer();
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(alpha->mCConvert.GetBodyBOOL());
    EXPECT_NE(mpMain->mastrPendingUpdate.Index("VIEW3D"), wxNOT_FOUND);
    mpUndo->Undo();
    EXPECT_FALSE(alpha->mCConvert.GetBodyBOOL());
}

TEST_F(FilterCopies, AValueEditKeysOnlyTheMembersTheUserChanged)
{
    Glare_cls* glare = Add<Glare_cls>("Glare_cls", "Glare");
    Set("Glare::Enh./Fade::En", 1.23456789);
    GlareBuffer_cls copy(glare);

    // A value within 5e-7 of the member keys nothing.
    copy.mCFade.SetBodyFromData("0.9000001");
    copy.ForceSrcToSyncBuffer();
    EXPECT_EQ(Steps(), 0) << Recorded();

    copy.mCFade.SetBodyFromData("1000");
    copy.ForceSrcToSyncBuffer();
    ASSERT_EQ(Steps(), 1) << Recorded();
    EXPECT_TRUE(mpUndo->mVstrDo.back().Contains("FilterCtrl::Glare::Enh./Fade::Fa")) << Recorded();
    EXPECT_DOUBLE_EQ(Member("Glare::Enh./Fade::Fa")->GetValue(0), 1000.0) << "fade is not limited";
    EXPECT_DOUBLE_EQ(Member("Glare::Enh./Fade::En")->GetValue(0), 1.23456789) << "the neighbour kept its decimals";

    // Several values in one write-back: one command each, after the item commands.
    copy.SyncFromSrc();
    mpUndo->Clear();
    copy.mCNumber.SetBodyFromData("-5");
    copy.mCWidth.SetBodyFromData("0.05");
    copy.mCCrit.SetBodyFromData("2");
    copy.ForceSrcToSyncBuffer();
    EXPECT_EQ(Steps(), 3) << Recorded();
    EXPECT_EQ(glare->mCNumber.GetBodyINT(), -5);
    EXPECT_FLOAT_EQ((float)Member("Glare::Width::W")->GetValue(0), 0.05f);

    // Time-dependent: the value is keyed at the current time.
    Exposure_cls* exposure = Add<Exposure_cls>("Exposure_cls", "Exposure");
    ClassProvider_cls::GetPCTimeCtrl()->SetCurrentNTCommand(0.5);
    const double now = ClassProvider_cls::GetPCTimeCtrl()->GetCurrentNT(false);
    Member("Exposure::Level::Max")->mCTimeDepend.SetBodyFromData("1");
    Member("Exposure::Level::Min")->mCTimeDepend.SetBodyFromData("1");
    ExposureBuffer_cls ecopy(exposure);
    mpUndo->Clear();
    ecopy.mCLevel.SetBodyFromData("0.000000 0.800000");
    ecopy.ForceSrcToSyncBuffer();
    // One step: a new key on Max, which keys the group there, Min at its own value.
    EXPECT_EQ(Steps(), 1) << Recorded();
    EXPECT_GE(Member("Exposure::Level::Max")->GetKeyIndex(now), 1);
    EXPECT_NEAR(Member("Exposure::Level::Max")->GetValue(now), 0.8, 1e-6);
    EXPECT_DOUBLE_EQ(Member("Exposure::Level::Min")->GetValue(now), 0.0);
    // Editing Max again changes its key alone.
    ecopy.SyncFromSrc();
    mpUndo->Clear();
    ecopy.mCLevel.SetBodyFromData("0.000000 0.600000");
    ecopy.ForceSrcToSyncBuffer();
    ASSERT_EQ(mpUndo->mVstrDo.size(), 1u) << Recorded();
    EXPECT_TRUE(mpUndo->mVstrDo[0].Contains("Level::Max::Key::")) << Recorded();
}

TEST_F(FilterCopies, TheColourDialogKeysOnlyTheChannelsItsBytesChanged)
{
    SSAO_cls* ssao = Add<SSAO_cls>("SSAO_cls", "SSAO");
    Set("SSAO::BaseColor::R", 0.5);
    Set("SSAO::BaseColor::G", 0.25);
    Set("SSAO::BaseColor::B", 1.0);
    const ColorRGBA_cls shown = ssao->GetColor();
    EXPECT_EQ(shown, ColorRGBA_cls(127, 63, 255, 255)) << "truncated, not rounded";

    // Confirming the dialog as it was preset gives 127/255 back for a keyed 0.5: nothing is keyed.
    ssao->SetBaseColor({127 / 255.0f, 63 / 255.0f, 1.0f});
    EXPECT_EQ(Steps(), 0) << Recorded();
    EXPECT_DOUBLE_EQ(Member("SSAO::BaseColor::R")->GetValue(0), 0.5);

    // A new red alone: one step, keying R only.
    ssao->SetBaseColor({200 / 255.0f, 63 / 255.0f, 1.0f});
    EXPECT_EQ(Steps(), 1);
    EXPECT_FLOAT_EQ((float)Member("SSAO::BaseColor::R")->GetValue(0), 200 / 255.0f);
    EXPECT_DOUBLE_EQ(Member("SSAO::BaseColor::G")->GetValue(0), 0.25);
    // Two channels undo and redo as one step.
    ssao->SetBaseColor({0.0f, 0.0f, 1.0f});
    EXPECT_EQ(Steps(), 2);
    mpUndo->Undo();
    EXPECT_FLOAT_EQ((float)Member("SSAO::BaseColor::R")->GetValue(0), 200 / 255.0f);
    EXPECT_DOUBLE_EQ(Member("SSAO::BaseColor::G")->GetValue(0), 0.25);
    ssao->SetBaseColor({0.0f});  // too few values: nothing
    EXPECT_EQ(Steps(), 1);

    // The panel's colour fields: only the edited channel, and the item commands first.
    SSAOBuffer_cls copy(ssao);
    mpUndo->Clear();
    copy.mCQuality.SetBodyFromData("9");
    copy.mCColor.SetBodyFromData("0.784314 0.250000 0.5");
    copy.ForceSrcToSyncBuffer();
    EXPECT_EQ(Steps(), 2) << Recorded();
    EXPECT_EQ(ssao->mCQuality.GetBodyINT(), 9);
    EXPECT_FLOAT_EQ((float)Member("SSAO::BaseColor::R")->GetValue(0), 200 / 255.0f) << "R kept its exact value";
    EXPECT_DOUBLE_EQ(Member("SSAO::BaseColor::B")->GetValue(0), 0.5);
}

TEST(LegendText, OnlyOneFloatingConversionReachesTheFormatter)
{
    struct Case {
        const char* format;
        const char* text;
    } cases[] = {
        {"Time=%f", "Time=0.500000"},
        {"t = %.2f s", "t = 0.50 s"},
        {"%+08.3e", "+5.000e-01"},
        {"100%% at %g", "100% at 0.5"},
        {"%lf", "0.500000"},
        // Anything else gives the default text: no string, count, pointer or second argument.
        {"%s", "Time=0.500000"},
        {"%n", "Time=0.500000"},
        {"%f %f", "Time=0.500000"},
        {"%d", "Time=0.500000"},
        {"%*f", "Time=0.500000"},
        {"%999f", "Time=0.500000"},
        {"no conversion", "Time=0.500000"},
        {"", "Time=0.500000"},
        {"%", "Time=0.500000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Legend_cls::FormatTime(c.format, 0.5), wxString::FromUTF8(c.text)) << c.format;
    EXPECT_EQ(Legend_cls::FormatTime(wxString::FromUTF8("Zeit %.1f \xc2\xb0"), 2.25), wxString::FromUTF8("Zeit 2.2 \xc2\xb0"));
}

TEST_F(FilterCopies, TheLegendAndOverlayCopiesGoBackItemByItem)
{
    Legend_cls* legend = Add<Legend_cls>("Legend_cls", "Legend");
    LegendBuffer_cls copy(legend);
    ASSERT_EQ(copy.mCConfList.mVpCItem.size(), 14u);
    EXPECT_EQ(copy.mCConfList.mVpCItem[13]->mstrKey, "ClrCurveTicScale=");
    copy.ForceSrcToSyncBuffer();
    EXPECT_EQ(Steps(), 0);
    copy.mCUseTime.SetBodyFromData("0");
    copy.mCFormatTime.SetBodyFromData("%.1f");
    copy.ForceSrcToSyncBuffer();
    EXPECT_EQ(Steps(), 2) << Recorded();
    EXPECT_EQ(legend->mCFormatTime.GetBodySTR(), "%.1f");
    legend->SelectObject("Box");
    EXPECT_EQ(legend->mCTarget.GetBodySTR(), "Box");
    mpUndo->Undo();
    EXPECT_EQ(legend->mCTarget.GetBodySTR(), "None");

    // The overlay: the items as commands, the opacity as the group's value.
    Overlay_cls* overlay = Add<Overlay_cls>("Overlay_cls", "Overlay");
    OverlayBuffer_cls ocopy(overlay);
    EXPECT_EQ(ocopy.mCAlpha.GetBodySTR(), "0.500000");
    ASSERT_EQ(ocopy.mCConfList.mVpCItem.size(), 4u);
    ocopy.mCFit.SetBodyFromData("1");
    ocopy.mCAlpha.SetBodyFromData("0.25");
    ocopy.ForceSrcToSyncBuffer();
    EXPECT_EQ(Steps(), 2) << Recorded();
    EXPECT_TRUE(overlay->mCFit.GetBodyBOOL());
    EXPECT_DOUBLE_EQ(Member("Overlay::Alpha::A")->GetValue(0), 0.25);
}

TEST_F(FilterCopies, TheDepthCopyCarriesTheKeyedValueAndWritesBackOneCommandAtMost)
{
    FilterDepth_cls* d = Add<FilterDepth_cls>("FilterDepth_cls", "D");
    ASSERT_NE(d, nullptr);
    // Validity as it was, the keyed value without the expression.
    mpStack->SetFilterValidityCommand("D", false);
    std::wistringstream none;
    mpStack->ReadStrLine(none, "FilterCtrl", "D::DepthMax::UseExpr=1");
    mpStack->ReadStrLine(none, "FilterCtrl", "D::DepthMax::Expression=return M*3");
    FilterDepthBuffer_cls copy(d);
    EXPECT_EQ(copy.mCDepthMax.GetBodySTR(), "1.000000");
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(copy.GetStrName(), "D");
    mpUndo->Clear();
    copy.mCDepthMax.SetBodyFromData("1.0000004");
    copy.ForceSrcToSyncBuffer();
    EXPECT_TRUE(mpUndo->mVstrDo.empty());
    copy.mCDepthMax.SetBodyFromData("0");
    copy.ForceSrcToSyncBuffer();
    EXPECT_EQ(mpUndo->mVstrDo.size(), 1u);
    EXPECT_EQ(d->GetVParam("DepthMax", 0.5, false), std::vector<float>{0.0f});
    EXPECT_FALSE(d->GetPCItem("Validity=")->GetBodyBOOL());
}
