// Saving from the running GUI: the busy cursor is shown while writing and ended afterwards.
#include <gtest/gtest.h>
#include <wx/utils.h>

#include "CORE/RegistryFixture.h"
#include "FILEIO/clsProjectReader.h"
#include "support/TestUtil.h"

namespace {

class ProjectSaveGui : public RegistryFixture {};

TEST_F(ProjectSaveGui, BusyCursorEndsAfterSavingAndAfterAFailedSave)
{
    hvtest::TempDir dir;
    ProjectReader_cls* reader = ClassProvider_cls::GetPCProjectReader();
    EXPECT_EQ(reader->SaveProject(wxString(dir.File("a.hvp")), 0), 1);
    EXPECT_FALSE(wxIsBusy());
    EXPECT_NE(hvtest::ReadFileBytes(dir.File("a.hvp")).find("ConfItemList::Begin::MainConfList\n"),
              std::string::npos);
    EXPECT_EQ(reader->SaveProject(wxString(dir.File("missing/a.hvp")), 0), 0);
    EXPECT_FALSE(wxIsBusy());
}

}  // namespace
