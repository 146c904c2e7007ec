// Entry point of the test programs that open windows or GL contexts; they need an X display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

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

    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "wx could not start (is DISPLAY set?)\n");
        return 1;
    }
    hvtest::InstallWxTestHandlers();
    wxTheApp->CallOnInit();
    int rc = RUN_ALL_TESTS();
    // Job threads finish with wx after they signal; wx must still be there.
    ThreadInstanceBase_cls::WaitUntilAllEnded(10000);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
