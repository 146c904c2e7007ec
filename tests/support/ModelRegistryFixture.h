// The model's services and a stand-in for the main controller for one test; torn down
// afterwards. For tests that link the model library alone.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "CORE/clsClassProvider.h"
#include "support/ModelServices.h"

class ModelRegistryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        mpMain = std::make_unique<hvtest::MainStandIn>();
        hvtest::CreateModelServices();
    }
    void TearDown() override
    {
        hvtest::DeleteModelServices();
        mpMain.reset();
    }
    std::unique_ptr<hvtest::MainStandIn> mpMain;
};
