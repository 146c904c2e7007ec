// Opening and saving from the running GUI: the main controller shows the busy cursor while the
// project reader works and ends it afterwards, failures included.
#include <gtest/gtest.h>
#include <wx/utils.h>

#include "FILEIO/clsProjectReader.h"
#include "clsMain.h"
#include "support/RegistryFixture.h"
#include "support/TestUtil.h"

namespace {

class ProjectSaveGui : public RegistryFixture {};

TEST_F(ProjectSaveGui, BusyCursorEndsAfterSavingAndAfterAFailedSave)
{
    hvtest::TempDir dir;
    EXPECT_EQ(mpMain->SaveProjectMain(wxString(dir.File("a.hvp")), 0), 1);
    EXPECT_FALSE(wxIsBusy());
    EXPECT_NE(hvtest::ReadFileBytes(dir.File("a.hvp")).find("ConfItemList::Begin::MainConfList\n"),
              std::string::npos);
    EXPECT_EQ(mpMain->SaveProjectMain(wxString(dir.File("missing/a.hvp")), 0), 0);
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(mpMain->OpenProjectMain(wxString(dir.File("a.hvp")), false), 1);
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(mpMain->OpenProjectMain(wxString(dir.File("missing/a.hvp")), false), 0);
    EXPECT_FALSE(wxIsBusy());
}

}  // namespace
