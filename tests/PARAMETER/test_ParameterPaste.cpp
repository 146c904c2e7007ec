/*
 * Tests how keys are copied as text and pasted back into Parameter_cls under undo. The fixture
 * routes the names "x" and "y" to two parameters, builds keys from key lines, and pastes a copy
 * text line by line inside one undo block. Tests check that keys shift by the distance between the
 * paste time and the copy start. They also check that keys landing outside 0 to 1 are dropped,
 * that a key on an occupied time replaces the old one, and that malformed lines change nothing.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "support/ModelRegistryFixture.h"
#include "PARAMETER/ParamTestKeys.h"
#include "PARAMETER/ParamTestReceiver.h"
#include "PARAMETER/clsParameter.h"
#include "TIME/clsUndoManager.h"

namespace {

class ParameterPaste : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        mpUndo = ClassProvider_cls::GetPCUndo();
        hvtest::Routes().Clear();
        hvtest::Routes().parameters["x"] = &mP;
        hvtest::Routes().parameters["y"] = &mQ;
    }
    void TearDown() override
    {
        hvtest::Routes().Clear();
        ModelRegistryFixture::TearDown();
    }
    // Keys (time, value, type, ease, selected), made through their key lines.
    static void SetKeys(Parameter_cls& p, const std::vector<std::vector<double>>& keys)
    {
        p.mVCKey.clear();
        for (const auto& k : keys) {
            // A key line reads time::selected::value::type::ease, which is why the row fields are
            // reordered.
            wxString line = wxString::Format("%g::%g::%g::%g::%g", k[0], k[4], k[1], k[2], k[3]);
            p.mVCKey.push_back(KeyFrame_cls(line));
        }
        p.mCTimeDepend.SetBodyFromDataBOOL(true);
    }
    // Pastes every key line of a copy text into p as one undo step, as the group does.
    void Paste(Parameter_cls& p, const wxString& copy, double at, double start, wxString A)
    {
        mpUndo->OpenBlock("Paste");
        p.DeselectKey();
        std::wistringstream in;
        wxString text = copy;
        while (!text.empty()) {
            wxString line = text.BeforeFirst('\n');
            text = text.AfterFirst('\n');
            // The time goes in as item and the remaining fields as rest, with the "::" after the
            // time cut off; the stream stays empty.
            wxString item = line.BeforeFirst(':');
            wxString rest = line.AfterFirst(':').AfterFirst(':');
            p.ReadStrLinePasteKey(in, item, rest, at, start, A);
        }
        // Pasted keys are appended, so sorting restores time order before the block closes.
        p.SortKey();
        mpUndo->CloseBlock("Paste");
    }
    static std::vector<std::vector<double>> Keys(Parameter_cls& p) { return hvtest::Keys(p); }
    Parameter_cls mP{nullptr, "x", 0};
    Parameter_cls mQ{nullptr, "y", 1};
    UndoManager_cls* mpUndo = nullptr;
};

TEST_F(ParameterPaste, CopyTextAndStart)
{
    SetKeys(mP, {{0, 1, 1, 1, 0}, {0.3, 2, 0, 1, 1}, {0.5, 3, 2, 0, 1}, {1, 4, 1, 1, 0}});
    wxString copy;
    // Returns the earliest selected time; the copy text has one line per selected key in key-line
    // form.
    EXPECT_EQ(mP.CopySelectedTLKey(copy), 0.3);
    EXPECT_EQ(copy, "0.3::1::2::0::1\n0.5::1::3::2::0\n");
    mP.DeselectKey();
    wxString none = "kept\n";
    // With nothing selected the text is left as it was and 1.0 is returned.
    EXPECT_EQ(mP.CopySelectedTLKey(none), 1.0);
    EXPECT_EQ(none, "kept\n");
}

TEST_F(ParameterPaste, PasteKeepsDistancesAndDropsKeysOutsideTheScene)
{
    const wxString copy = "0.3::1::2::0::1\n0.5::1::3::2::0\n";
    struct Case {
        double at;
        std::vector<std::vector<double>> expect;
    } cases[] = {
        {0.6, {{0, 1, 1, 1, 0}, {0.6, 2, 0, 1, 1}, {0.8, 3, 2, 0, 1}, {1, 4, 1, 1, 0}}},
        {0.9, {{0, 1, 1, 1, 0}, {0.9, 2, 0, 1, 1}, {1, 4, 1, 1, 0}}},
        // The second key lands exactly on 1 and replaces the key there.
        {0.8, {{0, 1, 1, 1, 0}, {0.8, 2, 0, 1, 1}, {1, 3, 2, 0, 1}}},
    };
    for (const Case& c : cases) {
        mpUndo->Clear();
        SetKeys(mQ, {{0, 1, 1, 1, 0}, {1, 4, 1, 1, 0}});
        wxString before;
        mQ.Serialize(before);
        const int counter = mQ.mProcCounter;
        // Keys shift by at minus start: with at 0.6, 0.3 goes to 0.6 and 0.5 to 0.8; with at 0.9,
        // 0.5 would land at 1.1 and is dropped.
        Paste(mQ, copy, c.at, 0.3, "Test");
        EXPECT_EQ(Keys(mQ), c.expect) << c.at;
        // The parameter's processing counter rises by at least 2 during the paste.
        EXPECT_GE(mQ.mProcCounter, counter + 2) << c.at;
        mpUndo->Undo();
        wxString after;
        mQ.Serialize(after);
        EXPECT_EQ(after, before) << c.at;  // one undo step restores the old keys
    }

    // A key landing exactly on 0 is pasted.
    mpUndo->Clear();
    SetKeys(mQ, {{0.5, 7, 1, 1, 0}});
    // 0.3 and 0.5 shift by -0.3 to 0.0 and 0.2.
    Paste(mQ, copy, 0.0, 0.3, "Test::y");
    ASSERT_EQ(mQ.mVCKey.size(), 3u);
    EXPECT_EQ(mQ.mVCKey[0].mdX, 0.0);
    EXPECT_EQ(mQ.mVCKey[1].mdX, 0.2);
    EXPECT_EQ(mQ.mVCKey[1].mdValue, 3.0);
}

TEST_F(ParameterPaste, PasteOntoTheOnlyKeyReplacesIt)
{
    SetKeys(mQ, {{0.4, 7, 1, 1, 0}});
    Paste(mQ, "0.3::1::2::2::0.5\n", 0.4, 0.3, "Test");
    EXPECT_EQ(Keys(mQ), (std::vector<std::vector<double>>{{0.4, 2, 2, 0.5, 1}}));
    mpUndo->Undo();  // the selection is not part of the history
    // The old value comes back but the pasted key's selected flag stays.
    EXPECT_EQ(Keys(mQ), (std::vector<std::vector<double>>{{0.4, 7, 1, 1, 1}}));
}

TEST_F(ParameterPaste, ClipboardGarbageEntersNothing)
{
    SetKeys(mQ, {{0, 1, 1, 1, 0}, {1, 4, 1, 1, 0}});
    const auto before = Keys(mQ);
    Paste(mQ,
          "0.5::0::1::7::1\n"       // unknown key type
          "0.5::0::1::-1::1\n"
          "0.5::0::nan::1::1\n"     // value not a number
          "0.5::0::1::1::inf\n"
          "nan::0::1::1::1\n"       // time not a number
          "5::0::1::1::1\n",        // far outside the scene
          0.0, 0.0, "Test");
    EXPECT_EQ(Keys(mQ), before);
    // Nothing entered, so no undo step was recorded.
    EXPECT_TRUE(mpUndo->mVstrDo.empty());
}

}  // namespace
