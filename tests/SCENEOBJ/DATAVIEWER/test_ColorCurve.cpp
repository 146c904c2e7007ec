/*
 * Checks a four-channel colour curve through its keys, its range group, the table of texels it
 * fills and the text block it writes and reads, and then copy and paste run as commands. The
 * helpers load keys as rows of x, r, g, b, a, set the range group's min and max, and fill a buffer
 * of four shorts per texel. The plain tests build a lone curve on the model registry fixture. The
 * command tests first insert a scene object that holds the target curve among its attributes, so
 * that the commands can reach it by the object's tag and the undo manager can undo and redo them.
 */
#include <gtest/gtest.h>

#include <wx/tokenzr.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "CORE/clsUseGZ.h"
#include "FILEIO/clsProjectReader.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsUndoManager.h"
#include "support/LogCapture.h"
#include "support/ModelRegistryFixture.h"

namespace {

// Keys (x, r, g, b, a) on the four channels.
void SetKeys(ColorCurve_cls& c, std::vector<std::vector<double>> rows)
{
    // A vector of double[5] keeps the rows contiguous, so table.data() is the row-by-row table
    // that SetInitKeyframes takes along with the row count; each row passed in needs five values.
    std::vector<double[5]> table(rows.size());
    for (size_t i = 0; i < rows.size(); i++)
        for (int k = 0; k < 5; k++) table[i][k] = rows[i][k];
    c.SetInitKeyframes((int)rows.size(), table.data());
}

void SetRange(ColorCurve_cls& c, double mn, double mx)
{
    c.GetPCRangeGroup()->SetInitValue(mn, mx, 0, 0);
}

std::vector<unsigned short> Texels(ColorCurve_cls& c, bool repeat, float alpha, bool remap)
{
    // Four shorts per texel, in the order the tests index them as t[4 * i + channel]: red, green,
    // blue, alpha.
    std::vector<unsigned short> t(4 * ColorCurve_cls::msTexelNum);
    c.FillTexels(t.data(), repeat, alpha, remap);
    return t;
}

// Counts only whole lines equal to the given one, so a line that merely contains the text does not
// count.
int Count(const wxString& text, const wxString& line)
{
    int n = 0;
    wxStringTokenizer tk(text, "\n");
    while (tk.HasMoreTokens())
        if (tk.GetNextToken() == line) n++;
    return n;
}

using ColorCurveTest = ModelRegistryFixture;

TEST_F(ColorCurveTest, ListHoldsShyOnceAndRangeStartsAtZeroToOne)
{
    ColorCurve_cls c("C", ColorCurve_cls::GetArrayStringRGBA());
    EXPECT_EQ(c.GetStrAttributeName(), "ColorCurve_cls");
    EXPECT_EQ(c.mCConfList.mstrTag, "SceneObj::C::ColorCurve");
    wxString list;
    c.ConfListContainer_cls::Serialize(list);
    EXPECT_EQ(list, "ConfItemList::Begin::SceneObj::C::ColorCurve\nShy=0\nName=C\nLinked=1\nUseExpr=0\n"
                    "Expression=return R,G,B,A\nConfItemList::End\n");
    ASSERT_NE(c.GetPCRangeGroup(), nullptr);
    EXPECT_EQ(c.GetPCRangeGroup()->GetStrValues(0.3, true), "0 1");
    EXPECT_EQ(c.GetPCParamGroup("C"), static_cast<ParamGroup_cls*>(&c));
    EXPECT_TRUE(c.mbColorCurve);
}

TEST_F(ColorCurveTest, ColourAndAlphaClamping)
{
    ColorCurve_cls c("C", ColorCurve_cls::GetArrayStringRGBA());
    SetKeys(c, {{0, 0.5, -0.2, 1.7, 1.5}, {1, 0.5, -0.2, 1.7, -0.5}});
    double alpha = 0;
    // With clamping, red 0.5 becomes 127 because 0.5 x 255 = 127.5 is truncated, green -0.2
    // becomes 0, blue 1.7 becomes 255, and alpha 1.5 comes back as 1.0.
    ColorRGBA_cls col = c.GetColor(0, &alpha, true);
    EXPECT_EQ(col, ColorRGBA_cls(127, 0, 255, 255));
    EXPECT_DOUBLE_EQ(alpha, 1.0);
    // With clamping off, alpha 1.5 passes through unchanged, yet the key of -0.5 at x = 1 still
    // reads 0.
    c.GetColor(0, &alpha, false);
    EXPECT_DOUBLE_EQ(alpha, 1.5);
    c.GetColor(1, &alpha, false);
    EXPECT_DOUBLE_EQ(alpha, 0.0);
    c.GetColor(0.5, nullptr, true);  // no alpha wanted

    // GetRemapX gives (x - min) / (max - min), so 0.5 maps to 0.5 and 0.25 maps to 0 in [0.25,
    // 0.75]; a range of zero width gives 1.
    SetRange(c, 0.25, 0.75);
    EXPECT_DOUBLE_EQ(c.GetRemapX(0.5), 0.5);
    EXPECT_DOUBLE_EQ(c.GetRemapX(0.25), 0.0);
    SetRange(c, 0.4, 0.4);
    EXPECT_DOUBLE_EQ(c.GetRemapX(0.9), 1.0);
}

TEST_F(ColorCurveTest, TexelsSampleTheCurveAtIOver1025)
{
    ColorCurve_cls c("C", ColorCurve_cls::GetArrayStringRGBA());
    SetKeys(c, {{0, 0, 1.2, -0.1, 0.6}, {1, 1, 1.2, -0.1, 0.6}});  // red ramps over x
    std::vector<unsigned short> t = Texels(c, false, 2.0f, false);
    for (int i : {0, 1, 512, 1024}) {
        // Texel i samples x = i / 1025, so i = 512 gives 512 / 1025 x 65535, about 32735.5, which
        // is stored as 32735; even the last texel checked, i = 1024, stays below 1.
        EXPECT_EQ(t[4 * i], (unsigned short)(i / 1025.0 * 65535.0)) << i;
        EXPECT_EQ(t[4 * i + 1], 65535);  // 1.2 clamps
        EXPECT_EQ(t[4 * i + 2], 0);      // -0.1 clamps
        EXPECT_EQ(t[4 * i + 3], 65535);  // 2.0 x 0.6 above 1
    }
    SetKeys(c, {{0, 0, 0, 0, 1.0}, {1, 1, 0, 0, 1.0}});
    // The alpha factor scales the key: 0.5 x 1.0 x 65535 = 32767.5 is stored as 32767.
    EXPECT_EQ(Texels(c, false, 0.5f, false)[3], 32767);

    // A range of zero width samples x = 1 everywhere, folded to 0 with repeat.
    SetRange(c, 0.3, 0.3);
    // Without repeat, the remapped x = 1 gives full red on every texel; with repeat, 1 folds to 0,
    // so red is 0.
    t = Texels(c, false, 1.0f, true);
    for (int i : {0, 700, 1024}) EXPECT_EQ(t[4 * i], 65535) << i;
    t = Texels(c, true, 1.0f, true);
    for (int i : {0, 700, 1024}) EXPECT_EQ(t[4 * i], 0) << i;

    // min above max reverses the map; below min the curve's extrapolation clamps.
    SetRange(c, 0.8, 0.2);
    t = Texels(c, false, 1.0f, true);
    for (int i : {0, 300, 900}) {
        // Example for i = 300: x = (0.2927 - 0.8) / -0.6, about 0.845, so red is about 55400; i =
        // 0 gives 1.33, which clamps to 1, and i = 900 gives -0.13, which clamps to 0. The 1.0
        // tolerance allows for truncation.
        double x = (i / 1025.0 - 0.8) / -0.6;
        double v = x < 0 ? 0 : (x > 1 ? 1 : x);
        EXPECT_NEAR(t[4 * i], v * 65535.0, 1.0) << i;
    }
}

TEST_F(ColorCurveTest, TextureSignatureFollowsKeysRangeAndArguments)
{
    ColorCurve_cls c("C", ColorCurve_cls::GetArrayStringRGBA());
    const wxString a = c.GetStrTextureSignature(true, 1.0f, true);
    EXPECT_EQ(a, c.GetStrTextureSignature(true, 1.0f, true));
    // The tail joins min "0", max "1", repeat "1", factor "1.000000" and remap "1".
    EXPECT_TRUE(a.EndsWith("0111.0000001")) << a;  // min, max, repeat, factor, remap
    EXPECT_NE(a, c.GetStrTextureSignature(false, 1.0f, true));
    SetRange(c, 0.1, 1);
    EXPECT_NE(a, c.GetStrTextureSignature(true, 1.0f, true));
    const wxString b = c.GetStrTextureSignature(true, 1.0f, true);
    // Raising the process counter of a single channel is enough to change the signature, so a
    // texture cached under the old signature is no longer matched.
    c.mVCParameter[2].mProcCounter++;  // a key edit of a channel
    EXPECT_NE(b, c.GetStrTextureSignature(true, 1.0f, true));
}

TEST_F(ColorCurveTest, BlockRoundTripsAndNameMatching)
{
    ColorCurve_cls x("X", ColorCurve_cls::GetArrayStringRGBA());
    SetKeys(x, {{0, 0.1, 0.2, 0.3, 0.4}, {0.5, 0.9, 0.8, 0.7, 0.6}});
    SetRange(x, 0.2, 0.6);
    x.mCUseExpr.SetBodyFromData("1");
    wxString block;
    x.Serialize(block);
    EXPECT_TRUE(block.StartsWith("ReadColorCurve::X::Begin\nReadAttribute::ColorCurve_cls::X::Begin\n"));
    EXPECT_TRUE(block.EndsWith("ReadParamGroup::End\nReadColorCurve::End\n"));
    // The one list, with "Shy=" once, written by the attribute part and again by the group part.
    wxString list;
    // The list holds "Shy=" once, but the whole block contains the list twice, so a reader must
    // accept the same items twice.
    x.ConfListContainer_cls::Serialize(list);
    EXPECT_EQ(Count(list, "Shy=0"), 1);
    int copies = 0;
    for (size_t pos = block.find(list); pos != wxString::npos; pos = block.find(list, pos + list.length())) copies++;
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(Count(block, "ReadParamGroup::Range"), 1);
    EXPECT_EQ(Count(block, "ReadParamGroup::X"), 1);

    // The same name with matching on: everything, list items included.
    ColorCurve_cls y("X", ColorCurve_cls::GetArrayStringRGBA());
    // Same name with matching on: a second serialization equals the first, so every part of the
    // block was taken in.
    y.CopyColorCurveFromString(block, true);
    wxString again;
    y.Serialize(again);
    EXPECT_EQ(again, block);

    // Another name with matching on: declined, nothing consumed.
    ColorCurve_cls z("Z", ColorCurve_cls::GetArrayStringRGBA());
    std::wistringstream in(block.ToStdWstring());
    std::wstring first;
    std::getline(in, first);
    // The caller has already consumed the Begin line. A curve with another name declines with
    // matching on, and the stream is left where it was: the next line read is the one that follows
    // Begin.
    EXPECT_FALSE(z.ReadStrLine(in, "ReadColorCurve", "X::Begin", true));
    std::wstring next;
    std::getline(in, next);
    EXPECT_EQ(wxString(next), "ReadAttribute::ColorCurve_cls::X::Begin");

    // Matching off: the name, keys and Range travel; the list items stay (another tag).
    z.CopyColorCurveFromString(block, false);
    EXPECT_EQ(z.GetStrName(), "X");
    EXPECT_EQ(z.GetStrValues(0.5, false), x.GetStrValues(0.5, false));
    EXPECT_EQ(z.GetPCRangeGroup()->GetStrValues(0, false), "0.2 0.6");
    EXPECT_FALSE(z.mCUseExpr.GetBodyBOOL());
    EXPECT_EQ(z.mCConfList.mstrTag, "SceneObj::Z::ColorCurve");

    // A text that ends inside the channel block: what was read stays, the result is true.
    ColorCurve_cls w("X", ColorCurve_cls::GetArrayStringRGBA());
    // The text is cut just after the channel's header line. The range group before that point has
    // already been read, and ReadStrLine still returns true.
    wxString cut = block.Left(block.Find("ReadParamGroup::X\n") + wxString("ReadParamGroup::X\n").length());
    std::wistringstream cutIn(cut.ToStdWstring());
    std::getline(cutIn, first);
    EXPECT_TRUE(w.ReadStrLine(cutIn, "ReadColorCurve", "X::Begin", true));
    EXPECT_EQ(w.GetPCRangeGroup()->GetStrValues(0, false), "0.2 0.6");
}

TEST_F(ColorCurveTest, ListBlockRaisesTheFirstChannelsCounter)
{
    ColorCurve_cls c("C", ColorCurve_cls::GetArrayStringRGBA());
    const int before = c.mVCParameter[0].mProcCounter;
    std::wistringstream in(L"UseExpr=1\nConfItemList::End\n");
    // Reading a list block raises the first channel's counter by one, which also changes the
    // texture signature.
    EXPECT_TRUE(c.ReadStrLine(in, "ConfItemList", "Begin::SceneObj::C::ColorCurve", true));
    EXPECT_TRUE(c.mCUseExpr.GetBodyBOOL());
    EXPECT_EQ(c.mVCParameter[0].mProcCounter, before + 1);
}

// Copy and paste go through the owner's address: the undo manager runs the texts through the
// dispatcher, which hands the block to the object's curve.
class ColorCurveCommandTest : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        SceneObjCtrl_cls* ctrl = ClassProvider_cls::GetPCSceneObjCtrl();
        ASSERT_NE(ctrl, nullptr);
        mpObj = new SceneObj_cls(ctrl);
        mpObj->Initialize("Obj");
        ctrl->InsertSceneObjNative(mpObj, 0);
        mpTarget = new ColorCurve_cls("T", ColorCurve_cls::GetArrayStringRGBA());
        mpObj->mLpCAttribute.push_back(mpTarget);
        // The target starts all white and opaque with range 0.2 to 0.8, so any copied value or
        // range stands out.
        SetKeys(*mpTarget, {{0, 1, 1, 1, 1}, {1, 1, 1, 1, 1}});
        SetRange(*mpTarget, 0.2, 0.8);
    }
    SceneObj_cls* mpObj = nullptr;
    ColorCurve_cls* mpTarget = nullptr;
};

TEST_F(ColorCurveCommandTest, CopyWithoutAlphaKeepsTargetRangeAndRestoresTheSource)
{
    ColorCurve_cls source("S", ColorCurve_cls::GetArrayStringRGBA());
    SetKeys(source, {{0, 0.1, 0.2, 0.3, 0.2}, {1, 0.4, 0.5, 0.6, 0.7}});
    SetRange(source, 0, 10);
    const wxString before = mpTarget->GetStrValues(0, false);
    // Without alpha, the target takes the source's red, green and blue but keeps its own alpha of
    // 1, its name and its range.
    mpTarget->CopyColorCurveCommand(&source, mpObj->GetStrTag(), false);

    EXPECT_EQ(mpTarget->GetStrName(), "T");
    EXPECT_EQ(mpTarget->GetStrValues(0, false), "0.1 0.2 0.3 1");
    EXPECT_EQ(mpTarget->GetStrValues(1, false), "0.4 0.5 0.6 1");
    EXPECT_EQ(mpTarget->GetPCRangeGroup()->GetStrValues(0, false), "0.2 0.8");
    // The source keeps its name and all four channels.
    EXPECT_EQ(source.GetStrName(), "S");
    EXPECT_EQ(source.GetStrValues(0, false), "0.1 0.2 0.3 0.2");
    EXPECT_EQ(source.GetStrValues(1, false), "0.4 0.5 0.6 0.7");
    EXPECT_EQ(source.GetPCRangeGroup()->GetStrValues(0, false), "0.2 0.8");

    // The copy is one undo step: undo brings back the white keys and redo applies the copy again.
    ClassProvider_cls::GetPCUndo()->Undo();
    EXPECT_EQ(mpTarget->GetStrValues(0, false), before);
    ClassProvider_cls::GetPCUndo()->Redo();
    EXPECT_EQ(mpTarget->GetStrValues(0, false), "0.1 0.2 0.3 1");
}

TEST_F(ColorCurveCommandTest, PasteIsOneUndoStep)
{
    ColorCurve_cls clip("Other", ColorCurve_cls::GetArrayStringRGBA());
    SetKeys(clip, {{0, 0, 0.5, 0, 0.25}, {1, 0, 0.5, 0, 0.25}});
    wxString text;
    clip.Serialize(text);
    // A pasted block from a curve with another name brings alpha too, but the target's name and
    // range stay; a single undo takes all of it back.
    mpTarget->Paste(text, mpObj->GetStrTag());
    EXPECT_EQ(mpTarget->GetStrValues(0.5, false), "0 0.5 0 0.25");  // alpha copied too
    EXPECT_EQ(mpTarget->GetStrName(), "T");
    EXPECT_EQ(mpTarget->GetPCRangeGroup()->GetStrValues(0, false), "0.2 0.8");
    ClassProvider_cls::GetPCUndo()->Undo();
    EXPECT_EQ(mpTarget->GetStrValues(0.5, false), "1 1 1 1");

    // A text without a curve gives the channels of a new curve.
    mpTarget->Paste("nothing here", mpObj->GetStrTag());
    EXPECT_EQ(mpTarget->GetStrValues(0.5, false), "0 0 0 0");

    // A text past the text cap is refused before it is parsed; the curve stays as it was.
    wxString huge = text;
    while ((long long)huge.length() <= UseGZ_cls::mscTextMaxBytes) huge += huge;
    hvtest::LogCapture log;
    mpTarget->Paste(huge, mpObj->GetStrTag());
    EXPECT_EQ(mpTarget->GetStrValues(0.5, false), "0 0 0 0");
    EXPECT_TRUE(log.All().Contains("The pasted colour curve is longer than 4 MiB")) << log.All();

    // Within the text cap, keys of 2 bytes each: refused by their number before they are
    // parsed; a curve of many keys that a colour map could still use is pasted.
    auto keysOf = [](ColorCurve_cls& c) {
        size_t n = 0;
        for (Parameter_cls& p : c.mVCParameter) n += p.mVCKey.size();
        return n;
    };
    // The first channel's "keyNum=2" line and its two key lines are replaced with N keys of "0\n",
    // 2 bytes each. At 2,000,000 keys this is about 4 MB, still within the text cap, so only the
    // key limit can refuse it.
    const size_t at = text.find("keyNum=2\n");
    ASSERT_NE(at, wxString::npos);
    size_t after = at;
    for (int line = 0; line < 3; line++) after = text.find('\n', after) + 1;  // the count and two keys
    for (long long keys : {ColorCurve_cls::msMaxPasteKeys + 1, 2000000LL, 1000LL}) {
        wxString many = text.Left(at) + wxString::Format("keyNum=%lld\n", keys);
        for (long long k = 0; k < keys; k++) many += "0\n";
        many += text.Mid(after);
        ASSERT_LE((long long)many.length(), UseGZ_cls::mscTextMaxBytes);
        hvtest::LogCapture manyLog;
        const size_t before = keysOf(*mpTarget);
        mpTarget->Paste(many, mpObj->GetStrTag());
        // Only the first two counts are above msMaxPasteKeys. The 1000-key curve is pasted, and
        // the other channels' keys make the total at least 1000.
        const bool refused = keys > ColorCurve_cls::msMaxPasteKeys;
        EXPECT_EQ(manyLog.All().Contains("The pasted colour curve has more than 65536 keys: nothing was pasted."), refused)
            << manyLog.All();
        if (refused) {
            EXPECT_EQ(keysOf(*mpTarget), before);
        } else {
            EXPECT_GE(keysOf(*mpTarget), (size_t)keys);
        }
    }
}

}  // namespace
