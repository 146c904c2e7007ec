// Helvoran4 entry point. The main window arrives with the application shell; until then the
// program starts its foundation services and reports what it can do.
#include <cstdio>

#include "CORE/clsClassProvider.h"
#include "clsMain.h"

int main()
{
    Main_cls main;
    ClassProvider_cls::InitializeStaticMembers();
    ClassProvider_cls::CreateSingleton();
    std::printf("Helvoran4: the foundation services are built; the main window is not built yet.\n");
    ClassProvider_cls::DeleteSingleton();
    return 0;
}
