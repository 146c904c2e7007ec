// The main controller's open and save around the project reader, and the order of the
// sections of every service in a project text.
#include <gtest/gtest.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItem.h"
#include "FILEIO/clsProjectReader.h"
#include "TIME/clsUndoManager.h"
#include "clsMain.h"
#include "support/RegistryFixture.h"
#include "support/TestUtil.h"

namespace {

class ProjectReaderTest : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        ConfItemList_cls& list = mpMain->mCConfList;
        // Alpha= joins the main configuration list with the body a0. A project text written after
        // SetUp carries it in the MainConfList section, and opening such a file sets mAlpha again.
        list.Add(&mAlpha, "Alpha=", "a0", "");
    }
    ConfItemSTR_cls mAlpha;
};

TEST_F(ProjectReaderTest, SectionsComeInTheFixedOrderOfTheirOwners)
{
    // The whole project text is built in memory, so the order can be checked without writing a
    // file.
    const wxString saved = ClassProvider_cls::GetPCProjectReader()->GetStrProject();
    const char* order[] = {"MainConfList", "ColorProvider", "ImageOutput", "Preference", "TimeCtrl",
                           "MotionBlurCtrl", "EnsembleCtrl", "ShadowMapCtrl_cls", "ShadowVolumeCtrl"};
    // Each tag must be found after the one before it; starting at -1 lets the first tag sit at
    // position 0.
    int last = -1;
    for (const char* tag : order) {
        // The trailing line end stops a tag from matching the start of a longer tag.
        const int at = saved.Find(wxString("ConfItemList::Begin::") + tag + "\n");
        ASSERT_NE(at, wxNOT_FOUND) << tag;
        EXPECT_GT(at, last) << tag;
        last = at;
    }
}

TEST_F(ProjectReaderTest, OpeningAProjectClearsTheUndoHistory)
{
    hvtest::TempDir dir;
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    // Each pushed pair is one undo step. The save sees "edited" and a second step follows it, so
    // mCurrent is 2.
    mAlpha.PushCommandPair("edited");
    ASSERT_EQ(mpMain->SaveProjectMain(wxString(dir.File("a.hvp")), 0), 1);
    mAlpha.PushCommandPair("later");

    // A file that cannot be read changes nothing, the history included.
    EXPECT_EQ(mpMain->OpenProjectMain(wxString(dir.File("missing.hvp")), false), 0);
    EXPECT_EQ(undo->mCurrent, 2);
    // The bytes after Alpha= are not valid text, so the open fails before any item is set and
    // mAlpha stays "later".
    dir.Write("bad.hvp", "ConfItemList::Begin::MainConfList\nAlpha=\xff\xfe\n");
    EXPECT_EQ(mpMain->OpenProjectMain(wxString(dir.File("bad.hvp")), false), 0);
    EXPECT_EQ(mAlpha.GetBodySTR(), "later");
    EXPECT_EQ(undo->mCurrent, 2);

    // A good open restores the saved "edited" and empties the history, taking mCurrent back to 0.
    EXPECT_EQ(mpMain->OpenProjectMain(wxString(dir.File("a.hvp")), false), 1);
    EXPECT_EQ(mAlpha.GetBodySTR(), "edited");
    EXPECT_TRUE(undo->mVstrDo.empty());
    EXPECT_EQ(undo->mCurrent, 0);
}

}  // namespace
