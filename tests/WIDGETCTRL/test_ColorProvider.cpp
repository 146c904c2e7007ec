/*
 * These tests cover ColorProvider_cls: how named colours are looked up from its configuration
 * items, how they are converted to GL floats, the AlphaBlend arithmetic, and the strict parsing of
 * pasted "R G B" text. The fixture-based tests reach the provider, the undo manager and the
 * project reader through ClassProvider_cls. They check that SetColourCommand records undo and redo
 * text only when a colour really changes. They also check that the provider's block is written
 * into the project text and read back from it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/RegistryFixture.h"
#include "FILEIO/clsProjectReader.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

TEST(ColorProvider, NamesGiveTheirColours)
{
    ColorProvider_cls cp;
    // The provider has 20 configuration items, each keyed by its name followed by "=".
    ASSERT_EQ(cp.mCConfList.mVpCItem.size(), 20u);
    EXPECT_EQ(cp.mCConfList.mVpCItem.front()->mstrKey, "GuideObject=");
    EXPECT_EQ(cp.mCConfList.mVpCItem.back()->mstrKey, "GLBGAlphaType=");
    // A key spelled with "=", a name in the wrong case and an unknown name all give mid grey,
    // while "Null" alone gives an invalid colour.
    struct {
        const char* name;
        wxColour colour;
    } cases[] = {
        {"GuideObject", wxColour(51, 179, 51)}, {"Active", wxColour(242, 196, 9)},
        {"GLBG", wxColour(0, 0, 51)},           {"MaskBG", wxColour(0, 0, 0)},
        {"ClrZ", wxColour(244, 244, 255)},      {"Black", wxColour(0, 0, 0)},
        {"Active=", wxColour(128, 128, 128)},   {"active", wxColour(128, 128, 128)},
        {"Nothing", wxColour(128, 128, 128)},
    };
    for (const auto& c : cases) EXPECT_EQ(cp.GetColor(c.name), c.colour) << c.name;
    EXPECT_FALSE(cp.GetColor("Null").IsOk());

    // Channels keep their low eight bits; missing or unreadable channels read as 0.
    cp.mCGLGrid.SetBodyFromData("300 0 0");
    EXPECT_EQ(cp.GetColor("GLGrid"), wxColour(44, 0, 0));
    cp.mCGLGrid.SetBodyFromData("10 20");
    EXPECT_EQ(cp.GetColor("GLGrid"), wxColour(10, 20, 0));
    cp.mCGLGrid.SetBodyFromData("");
    EXPECT_EQ(cp.GetColor("GLGrid"), wxColour(0, 0, 0));

    // With true, four floats come back with alpha 1.0, and each channel is divided by 255, so the
    // 51 of GLBG becomes 0.2; with false, three floats come back, all zero for "Null".
    std::vector<float> gl = cp.GetVGLColor("GLBG", true);
    ASSERT_EQ(gl.size(), 4u);
    EXPECT_FLOAT_EQ(gl[2], 51.0f / 255.0f);
    EXPECT_FLOAT_EQ(gl[3], 1.0f);
    EXPECT_EQ(cp.GetVGLColor("Null", false), std::vector<float>({0.0f, 0.0f, 0.0f}));
}

TEST(ColorProvider, AlphaBlendMixesAndSaturates)
{
    // The results match base + (other - base) * t, cut to an integer: (216 + 255) / 2 = 235.5
    // gives 235.
    EXPECT_EQ(ColorProvider_cls::AlphaBlend(wxColour(216, 216, 216), wxColour(0, 128, 255), 0.5),
              wxColour(108, 172, 235));
    // At t = 2, red gives 10 + 190 * 2 = 390, clamped to 255, and green gives 10 - 20 = -10,
    // clamped to 0.
    wxColour strong = ColorProvider_cls::AlphaBlend(wxColour(10, 10, 10), wxColour(200, 0, 0), 2.0);
    EXPECT_EQ(strong.Red(), 255);
    EXPECT_EQ(strong.Green(), 0);
    EXPECT_EQ(ColorProvider_cls::AlphaBlend(wxColour(100, 100, 100), wxColour(0, 0, 0), 0.0),
              wxColour(100, 100, 100));
    // A negative t pushes away from the other colour: 100 + (0 - 100) * -1 = 200.
    EXPECT_EQ(ColorProvider_cls::AlphaBlend(wxColour(100, 100, 100), wxColour(0, 0, 0), -1.0),
              wxColour(200, 200, 200));
}

TEST(ColorProvider, PastedTextIsTakenOnlyAsThreeIntegers)
{
    // Only three plain decimal integers from 0 to 255, separated by whitespace, are accepted, and
    // they are rewritten with single spaces; leading zeros, signs, decimals, commas, extra lines
    // and trailing characters are refused.
    struct {
        const char* text;
        const char* out;  // null: refused
    } cases[] = {
        {"10 20 30", "10 20 30"},
        {"  0\t128  255 \n", "0 128 255"},
        {"255 255 255", "255 255 255"},
        {"10 20", nullptr},
        {"10 20 30 40", nullptr},
        {"256 0 0", nullptr},
        {"-1 0 0", nullptr},
        {"1.5 2 3", nullptr},
        {"10,20,30", nullptr},
        {"0010 0 0", nullptr},
        {"10 20 30\nConfItemList::End\nOther::Line", nullptr},
        {"10 20 30x", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        // The sentinel proves that a refused text leaves the output untouched.
        wxString out = "untouched";
        bool ok = ColorProvider_cls::ParseColourText(c.text, out);
        EXPECT_EQ(ok, c.out != nullptr) << c.text;
        EXPECT_EQ(out, c.out ? c.out : "untouched") << c.text;
    }
}

class ColorProviderRegistry : public RegistryFixture {};

TEST_F(ColorProviderRegistry, SetColourCommandIsUndoable)
{
    ColorProvider_cls* cp = ClassProvider_cls::GetPCColorProvider();
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    ASSERT_NE(cp, nullptr);
    ASSERT_NE(undo, nullptr);

    // The same value records nothing, though it is written again.
    int counter = cp->mCGLBG.mProcCounter;
    EXPECT_FALSE(cp->SetColourCommand("GLBG", "0 0 51"));
    EXPECT_TRUE(undo->mVstrDo.empty());
    EXPECT_EQ(cp->mCGLBG.mProcCounter, counter + 1);

    // A real change returns true and records one step, whose undo and redo texts are whole
    // ColorProvider blocks holding the old and the new GLBG line.
    EXPECT_TRUE(cp->SetColourCommand("GLBG", "10 20 30"));
    ASSERT_EQ(undo->mVstrDo.size(), 1u);
    EXPECT_EQ(undo->mCurrent, 1);
    EXPECT_EQ(undo->mVstrUndo[0], "ConfItemList::Begin::ColorProvider\nGLBG=0 0 51\nConfItemList::End\n");
    EXPECT_EQ(undo->mVstrDo[0], "ConfItemList::Begin::ColorProvider\nGLBG=10 20 30\nConfItemList::End\n");
    EXPECT_EQ(cp->GetColor("GLBG"), wxColour(10, 20, 30));

    // Undo re-applies the old block and Redo the new one.
    undo->Undo();
    EXPECT_EQ(cp->GetColor("GLBG"), wxColour(0, 0, 51));
    undo->Redo();
    EXPECT_EQ(cp->GetColor("GLBG"), wxColour(10, 20, 30));

    // Unknown names, the alpha switch and malformed text change nothing and record nothing.
    EXPECT_FALSE(cp->SetColourCommand("Nothing", "1 2 3"));
    EXPECT_FALSE(cp->SetColourCommand("GLBGAlphaType", "1 2 3"));
    EXPECT_FALSE(cp->SetColourCommand("MaskBG", "1 2 3\nConfItemList::Begin::Preference"));
    EXPECT_EQ(cp->mCMaskBG.GetBodySTR(), "0 0 0");
    EXPECT_EQ(undo->mVstrDo.size(), 1u);
}

TEST_F(ColorProviderRegistry, ProjectTextCarriesTheColours)
{
    ColorProvider_cls* cp = ClassProvider_cls::GetPCColorProvider();
    wxString text;
    // Serialize writes every item between the Begin::ColorProvider header and the End line, ending
    // with GLBGAlphaType.
    cp->Serialize(text);
    EXPECT_TRUE(text.StartsWith("ConfItemList::Begin::ColorProvider\nGuideObject=51 179 51\n"));
    EXPECT_NE(text.Find("\nGLBG=0 0 51\n"), wxNOT_FOUND);
    EXPECT_TRUE(text.EndsWith("GLBGAlphaType=0\nConfItemList::End\n"));
    EXPECT_NE(ClassProvider_cls::GetPCProjectReader()->GetStrProject().Find("ConfItemList::Begin::ColorProvider"),
              wxNOT_FOUND);

    // The stream starts after the header, which ReadStrCommand receives as its two arguments; only
    // the keys listed in the stream change.
    std::wistringstream in(L"GLBGAlphaType=1\nActive=1 2 3\nConfItemList::End\n");
    ClassProvider_cls::GetPCProjectReader()->ReadStrCommand(in, "ConfItemList", "Begin::ColorProvider");
    EXPECT_EQ(cp->mCGLBGAlphaType.GetBodyINT(), 1);
    EXPECT_EQ(cp->GetColor("Active"), wxColour(1, 2, 3));
}
