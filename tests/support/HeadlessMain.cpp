// Entry point of the headless test programs: wx base without a display.
#include <gtest/gtest.h>
#include <wx/init.h>

#include "CORE/clsThreadCommon.h"
#include "support/TestUtil.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxInitializer init;
    if (!init.IsOk()) {
        fprintf(stderr, "wx could not be initialised\n");
        return 1;
    }
    hvtest::InstallWxTestHandlers();
    hvtest::SwitchOffWallClockLimits();
    const int rc = RUN_ALL_TESTS();
    // Job threads finish with wx after they signal; wx must still be there.
    ThreadInstanceBase_cls::WaitUntilAllEnded(10000);
    return rc;
}
