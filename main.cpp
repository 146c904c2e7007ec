// Helvoran4 entry point. The main window arrives with the application shell; until then the
// program starts its services on wx base and reports what it can do.
#include <wx/init.h>

#include <cstdio>

#include "CORE/clsClassProvider.h"
#include "CORE/clsThreadCommon.h"
#include "clsMain.h"

int main(int argc, char** argv)
{
    wxInitializer init(argc, argv);
    if (!init.IsOk()) {
        std::fprintf(stderr, "Helvoran4: wxWidgets could not be initialised.\n");
        return 1;
    }
    Main_cls main;
    ClassProvider_cls::InitializeStaticMembers();
    ClassProvider_cls::CreateSingleton();
    std::printf("Helvoran4: the foundation services are built; the main window is not built yet.\n");
    ClassProvider_cls::DeleteSingleton();
    // Job threads finish with wx after they signal; wx must still be there.
    ThreadInstanceBase_cls::WaitUntilAllEnded(10000);
    return 0;
}
