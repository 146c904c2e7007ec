// The main controller and every service of the registry for one test; torn down afterwards.
// Links the application library: tests of the model use ModelRegistryFixture.h instead.
#pragma once
#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <memory>

#include "CORE/clsClassProvider.h"
#include "clsMain.h"

class RegistryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Opening a project moves into its folder; the next test starts where this one did.
        mStrStartDir = wxGetCwd();
        mpMain = std::make_unique<Main_cls>();
        ClassProvider_cls::CreateSingleton();
    }
    void TearDown() override
    {
        ClassProvider_cls::DeleteSingleton();
        mpMain.reset();
        wxSetWorkingDirectory(mStrStartDir);
    }
    std::unique_ptr<Main_cls> mpMain;
    wxString mStrStartDir;
};
