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
    // A flag left from a run that has ended stops nothing: this press starts a new run.
    if (IsExportRunning()) {
        StopPlay();
        return false;
    }
    mbExporting = true;
    // The run the caller starts next.
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    mnExportRun = time ? time->mnExportCount + 1 : 0;
    mnWrittenStep = -1;
    mpFSExporter->Set(mCPathExporter.GetBodySTR(), 0, 1);
    return true;
}

bool ExporterBase_cls::IsExportRunning()
{
    if (!mbExporting) return false;
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    if (time && time->mbExporting && time->mnPlayDirection != 0 && time->mnExportCount == mnExportRun) return true;
    // Left from a run that has ended: writing on would add files to no run.
    mbExporting = false;
    return false;
}

bool ExporterBase_cls::CheckExport()
{
    if (IsExportValid()) return true;
    StopExport(_("Filepath is invalid"));
    return false;
}

bool ExporterBase_cls::CheckOverwrite(wxString file)
{
    if (!FileSequence_cls::FileExists(file) && !wxFileName::Exists(file)) return true;
    StopExport(_("A file with same name exists.\nOverwrite is forbidden for safety."), file);
    return false;
}

wxString ExporterBase_cls::GetStrExportFile()
{
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    return mpFSExporter->GetModifiedStr(time ? time->GetCurrentStep() : 0, 0, wxString());
}

void ExporterBase_cls::StopExport(const wxString& why, const wxString& file)
{
    mbExporting = false;
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    if (!time) return;
    const wxString name = !file.empty() ? file : GetStrExportFile();
    time->StopRunCommand(wxString::Format(_("The export stopped at step %d (frame %d, sub-frame %d), file \"%s\": %s"),
                                          time->GetCurrentStep(), time->GetFrameCurrent(),
                                          time->GetSubFrameCurrent(), name, why));
}

bool ExporterBase_cls::BeginExportStep(wxString& file, bool* done)
{
    if (done) *done = false;
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    mnStepBegun = time ? time->GetCurrentStep() : 0;
    file = GetStrExportFile();
    // Playback moves on only once the step is written, so only the present step can be drawn
    // again.
    if (mnStepBegun == mnWrittenStep) {
        // Drawn again (another view, a shadow or sample pass, a repaint): its file is this
        // run's own.
        if (time) time->mbExportStepDone = true;
        if (done) *done = true;
        return false;
    }
    return CheckExport();
}

bool ExporterBase_cls::FinishExportStep(bool written, const wxString& why)
{
    if (!written) {
        StopExport(why.empty() ? wxString(_("the file could not be written")) : why);
        return false;
    }
    mnWrittenStep = mnStepBegun;
    if (TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl()) time->mbExportStepDone = true;
    return true;
}
