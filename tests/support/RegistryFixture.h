// The main controller and every service of the registry, with an empty scene, for one test;
// torn down afterwards.
// Links the application library: tests of the model use ModelRegistryFixture.h instead.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "CORE/clsClassProvider.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "clsMain.h"

class RegistryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        mpMain = std::make_unique<Main_cls>();
        ClassProvider_cls::CreateSingleton();
        // Tests build their own scenes: the program's default scene is taken away again.
        ClassProvider_cls::GetPCSceneObjCtrl()->Clear();
        mpMain->mastrPendingUpdate.clear();
    }
    void TearDown() override
    {
        ClassProvider_cls::DeleteSingleton();
        mpMain.reset();
    }
    std::unique_ptr<Main_cls> mpMain;
};
