#include "clsMyApp.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <clocale>
#include <csignal>

#include "CORE/clsThreadCommon.h"
#include "clsMain.h"

MyApp::MyApp()
{
    // A write past the file-size limit (ulimit -f) fails with "File too large" and the save
    // says so, like a full disk; by default the kernel's signal would end the program instead,
    // unsaved work with it.
    std::signal(SIGXFSZ, SIG_IGN);
    // A system language without installed locale data is not worth a dialog at start-up.
    wxLogNull quiet;
    mLocale.Init(wxLANGUAGE_DEFAULT, wxLOCALE_LOAD_DEFAULT);
    // Numbers in project and data files are written and read with a dot whatever the language.
    std::setlocale(LC_NUMERIC, "C");
}

bool MyApp::OnInit()
{
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(".");
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix("./locale");
    {
        wxLogNull quiet;
        mLocale.AddCatalog("Helvoran4");
    }
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxTIFFHandler);
    wxImage::AddHandler(new wxTGAHandler);
    mpMain = new Main_cls;
    return mpMain->StartUp();
}

int MyApp::OnExit()
{
    // Reader and job threads finish with wx after they signal; wx and the services must still
    // be there.
    ThreadInstanceBase_cls::WaitUntilAllEnded(10000);
    delete mpMain;
    mpMain = nullptr;
    return 0;
}
