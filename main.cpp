// Helvoran4 entry point: the application object does the rest.
#include "clsMyApp.h"

wxIMPLEMENT_APP(MyApp);
