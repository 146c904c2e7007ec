// Entry point of the test programs that open windows or GL contexts; they need an X display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CORE/clsThreadCommon.h"
#include "support/TestUtil.h"

int main(int argc, char** argv)
{
    // Test discovery must never touch GTK (InitGoogleTest takes its flags out of argv).
    bool listOnly = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) listOnly = true;
    testing::InitGoogleTest(&argc, argv);
    if (listOnly) return RUN_ALL_TESTS();

    // However the program is started (ctest, by hand): no accessibility bus, two llvmpipe
    // threads, and shaders compiled every run as on a fresh machine.
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);

    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        // An X server that resets when its last client leaves drops the clients that are just
        // connecting: run the tests on a server started with -noreset, as the test script does.
        const char* display = getenv("DISPLAY");
        fprintf(stderr, "wx could not start (DISPLAY=%s)\n", display ? display : "(unset)");
        return 1;
    }
    hvtest::InstallWxTestHandlers();
    hvtest::SwitchOffWallClockLimits();
    wxTheApp->CallOnInit();
    int rc = RUN_ALL_TESTS();
    // Job threads finish with wx after they signal; wx must still be there.
    ThreadInstanceBase_cls::WaitUntilAllEnded(10000);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
