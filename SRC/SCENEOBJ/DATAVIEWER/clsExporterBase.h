// The part of a data viewer that writes data files during a data export: the export path, the
// output file pattern (always from number 0 in steps of 1) and the exporting flag. An export
// run writes each step's file once, from the first draw of that step: the later draws of the
// step (a second view, shadow and sample passes, a repaint) find it written and leave it. It
// refuses a missing folder and never overwrites a file it did not write in this run: the run
// stops at that step, and the reason, naming the step, goes to the clock for the main frame to
// tell once the drawing is over. Nothing here opens a window: it runs inside the views' paint.
#pragma once
#include <wx/string.h>

#include "CORE/clsConfItem.h"

class FileSequence_cls;

class ExporterBase_cls {
public:
    ExporterBase_cls();
    ExporterBase_cls(const ExporterBase_cls&) = delete;
    ExporterBase_cls& operator=(const ExporterBase_cls&) = delete;
    ~ExporterBase_cls();

    // The folder of "PathExporter=" exists.
    bool IsExportValid() const;
    // Starts exporting (true; the caller starts the export playback) or stops a running
    // export's playback (false).
    bool Export();
    // Whether this viewer writes in the present draw: it was started for the export run that
    // is playing. A flag left from a run that has ended is cleared here.
    bool IsExportRunning();
    // False (the export stopped with the reason) when the path is not valid.
    bool CheckExport();
    // False (the export stopped with the reason) when a file of that name exists.
    bool CheckOverwrite(wxString file);
    // The name of the export file for the current step of the time control.
    wxString GetStrExportFile();
    // Ends the export at the present step, which cannot be written: exporting off, the
    // playback stopped and the reason kept for the user with the step and the file named (the
    // step's file unless another is given).
    void StopExport(const wxString& why, const wxString& file = wxString());

    // One export step, in the order a viewer's export runs: BeginExportStep gives the step's
    // file and says whether to write it (false: written by this run already, or refused and
    // the run stopped; *done tells which). FinishExportStep takes the write's result: written,
    // the step is marked done for playback; failed, the run stops with the reason.
    bool BeginExportStep(wxString& file, bool* done);
    bool FinishExportStep(bool written, const wxString& why);

    int mRowPathExporter = 0;    // the export path's row group in the exporter panel
    int mRowButtonExporter = 0;  // the export button's row
    bool mbExporting = false;
    FileSequence_cls* mpFSExporter;  // owned
    ConfItemSTR_cls mCPathExporter;  // "PathExporter=", declared by each exporting viewer

private:
    void StopPlay();
    // The export run this viewer was started for, and the step of it written last.
    unsigned mnExportRun = 0;
    long long mnWrittenStep = -1;
    long long mnStepBegun = 0;
};
