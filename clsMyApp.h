// The application object: translations, image handlers and the main controller, which starts
// everything else.
#pragma once
#include <wx/app.h>
#include <wx/intl.h>

class Main_cls;

class MyApp : public wxApp {
public:
    MyApp();
    bool OnInit() override;
    int OnExit() override;

    Main_cls* mpMain = nullptr;
    wxLocale mLocale;
};
