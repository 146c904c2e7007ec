// The main controller and every service of the registry for one test; torn down afterwards.
// Links the application library: tests of the model use ModelRegistryFixture.h instead.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "CORE/clsClassProvider.h"
#include "clsMain.h"

class RegistryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        mpMain = std::make_unique<Main_cls>();
        ClassProvider_cls::CreateSingleton();
    }
    void TearDown() override
    {
        ClassProvider_cls::DeleteSingleton();
        mpMain.reset();
    }
    std::unique_ptr<Main_cls> mpMain;
};
