#include "SCENEOBJ/DATAVIEWER/clsExporterBase.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsFileSequence.h"
#include "TIME/clsTimeCtrl.h"

ExporterBase_cls::ExporterBase_cls() : mpFSExporter(new FileSequence_cls()) {}

ExporterBase_cls::~ExporterBase_cls()
{
    delete mpFSExporter;
}

bool ExporterBase_cls::IsExportValid() const
{
    wxString folder = wxFileName(mCPathExporter.GetBodySTR()).GetPath(wxPATH_GET_VOLUME);
    return !folder.empty() && wxDirExists(folder);
}

void ExporterBase_cls::StopPlay()
{
    if (TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl()) time->StopPlayCommand();
}

bool ExporterBase_cls::Export()
{
    if (mbExporting) {
        StopPlay();
        return false;
    }
    mbExporting = true;
    mpFSExporter->Set(mCPathExporter.GetBodySTR(), 0, 1);
    return true;
}

bool ExporterBase_cls::CheckExport()
{
    if (IsExportValid()) return true;
    ShowMessageOfFrameMain(_("Filepath is invalid"), _("Warning"));
    mbExporting = false;
    StopPlay();
    return false;
}

bool ExporterBase_cls::CheckOverwrite(wxString file)
{
    if (!FileSequence_cls::FileExists(file) && !wxFileName::Exists(file)) return true;
    mbExporting = false;
    ShowMessageOfFrameMain(_("A file with same name exists.\nOverwrite is forbidden for safety."), _("Warning"));
    StopPlay();
    return false;
}

wxString ExporterBase_cls::GetStrExportFile()
{
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    return mpFSExporter->GetModifiedStr(time ? time->GetCurrentStep() : 0, 0, wxString());
}

void ExporterBase_cls::StopExport(const wxString& message)
{
    if (!message.empty()) ShowMessageOfFrameMain(message, _("Warning"));
    mbExporting = false;
    StopPlay();
}
