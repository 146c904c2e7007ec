#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MODIFIER/clsModifierBase.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsStreamlineForRender.h"
#include "SIMDATA/clsStreamlineFormat.h"
#include "SIMDATA/clsStreamlineSequence.h"
#include "support/ModelRegistryFixture.h"

namespace {

// A streamline process as the object stores it: the class name, its items and groups.
class Process : public ModifierBase_cls {
public:
    Process(const wxString& className, const wxString& name) : ModifierBase_cls(className, name) {}
    ConfItem_cls* Add(const wxString& key, const wxString& value)
    {
        auto* item = new ConfItemSTR_cls();
        mItems.emplace_back(item);
        mCConfList.Add(item, key, value, "");
        return item;
    }
    std::vector<std::unique_ptr<ConfItemSTR_cls>> mItems;
};

class StreamlineForRenderTest : public ModelRegistryFixture {
protected:
    // Reads a version 1 file of the given lines into a snapshot.
    StreamlineSnap_cls* Read(const std::string& name, const std::string& text)
    {
        auto* s = new StreamlineSnap_cls(&mSeq, 0);
        mSnaps.emplace_back(s);
        s->SetStrFile(mDir.Write(name, text));
        s->ReadHeader(nullptr);
        StreamlineFormat_cls format(nullptr, "S");
        format.mCVersion.SetBodyFromData(1);
        auto* c = new StreamlineFormatClone_cls();
        c->CloneFromFormat(format);
        if (!s->ReadData(c, false)) delete c;
        return s;
    }
    ViewerClone_cls* Clone() { return simtest::CloneOf(mProcesses); }
    Process* AddProcess(const wxString& className)
    {
        mProcesses.emplace_back(new Process(className, className + std::to_string(mProcesses.size())));
        return mProcesses.back().get();
    }
    std::vector<float> Alpha() { return std::vector<float>(mRender.mpAlpha, mRender.mpAlpha + mRender.mNumVertex); }

    hvtest::TempDir mDir;
    StreamlineSequence_cls mSeq;
    std::vector<std::unique_ptr<StreamlineSnap_cls>> mSnaps;
    std::vector<std::unique_ptr<Process>> mProcesses;
    StreamlineForRender_cls mRender;
};

TEST_F(StreamlineForRenderTest, BlendsMatchingCountsOnly)
{
    StreamlineSnap_cls* a = Read("a.txt", "0 0 0 0 1 0\n2 0 0 1 3 0\n");
    StreamlineSnap_cls* b = Read("b.txt", "4 0 0 1 5 0\n6 0 0 1 7 0\n");
    StreamlineSnap_cls* c = Read("c.txt", "9 9 9 0 0 0\n9 9 9 0 0 0\n9 9 9 0 0 0\n");
    mRender.PrepareData(a, b, 3, 0, 0, 0.25, Clone(), 0);
    ASSERT_EQ(mRender.mNumVertex, 4);
    EXPECT_FLOAT_EQ(mRender.mpXYZ[1][0], 1.0f);  // 0 and 4 blended by 0.25
    EXPECT_FLOAT_EQ(mRender.mpValue[1], 2.0f);
    EXPECT_FLOAT_EQ(mRender.mpU[2], 1.0f);
    EXPECT_EQ(Alpha(), std::vector<float>(4, 1.0f));
    EXPECT_EQ(mRender.mChangeCounter, 1);

    // Same frame, factor and processes: nothing is done.
    mRender.PrepareData(a, b, 3, 0, 0, 0.25, Clone(), 0);
    EXPECT_EQ(mRender.mChangeCounter, 1);
    // Factor 0, or a partner of another vertex count: a unchanged.
    mRender.PrepareData(a, b, 3, 0, 0, 0.0, Clone(), 0);
    EXPECT_FLOAT_EQ(mRender.mpXYZ[1][0], 0.0f);
    mRender.PrepareData(a, c, 4, 0, 0, 0.5, Clone(), 0);
    EXPECT_FLOAT_EQ(mRender.mpXYZ[2][0], 2.0f);
    EXPECT_EQ(mRender.mChangeCounter, 3);
    EXPECT_EQ(a->mDrawStamp, 1);  // stamped by each rebuild: -1, 0, 1
}

TEST_F(StreamlineForRenderTest, ProcessesRunFilteringThenAlphaThenTransform)
{
    // Two strands: indices 0 (values 1, 2) and 1 (values 3, 4).
    StreamlineSnap_cls* a = Read("a.txt", "0 0 0 0 1 0\n0 0 0 0 2 0\n1 0 0 0 3 -1\n1 0 0 0 4 0\n");
    Process* transform = AddProcess("StreamTransform_cls");
    wxArrayString xyz;
    for (const char* m : {"x", "y", "z"}) xyz.Add(m);
    auto* offset = new ParamGroup_cls("Offset", xyz);
    offset->SetInitValue(1, 0, 0, 0);
    transform->mVpCParamGroup.push_back(offset);
    Process* filter = AddProcess("StreamFiltering_cls");  // listed after the transform, runs first
    ConfItem_cls* type = filter->Add("FilteringType=", "1");
    ConfItem_cls* list = filter->Add("FilteringString=", "1");
    Process* alpha = AddProcess("StreamSetAlpha_cls");
    alpha->Add("SetAlphaType=", "0");
    alpha->Add("Crit=", "1.5");

    mRender.PrepareData(a, nullptr, 0, 0, 0, 0, Clone(), 0);
    ASSERT_EQ(mRender.mNumVertex, 6);
    // End vertices carry their neighbours' strands; strand 1 hidden, value above 1.5 hidden.
    EXPECT_EQ(Alpha(), (std::vector<float>{1, 1, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(mRender.mpXYZ[1][0], 1.0f);  // offset along x

    // An edit of the filtering process rebuilds the same frame: force strand 1 visible.
    type->SetBodyFromData("2");
    list->SetBodyFromData("1");
    mRender.PrepareData(a, nullptr, 0, 0, 0, 0, Clone(), 0);
    EXPECT_EQ(mRender.mChangeCounter, 2);
    EXPECT_EQ(Alpha(), (std::vector<float>{1, 1, 0, 0, 0, 0}));  // the alpha process still fades
    alpha->mCValidity.SetBodyFromDataBOOL(false);
    mRender.PrepareData(a, nullptr, 0, 0, 0, 0, Clone(), 0);
    EXPECT_EQ(Alpha(), (std::vector<float>{1, 1, 1, 1, 1, 1}));
}

TEST_F(StreamlineForRenderTest, EmptySnapshotLeavesNoVertices)
{
    StreamlineSnap_cls empty(&mSeq, 0);
    mRender.PrepareData(&empty, nullptr, 1, 0, 0, 0, Clone(), 0);
    EXPECT_EQ(mRender.mNumVertex, 0);
    EXPECT_EQ(mRender.mChangeCounter, 0);
}

}  // namespace
