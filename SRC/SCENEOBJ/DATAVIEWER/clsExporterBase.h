// The part of a data viewer that writes data files during a data export: the export path, the
// output file pattern (always from number 0 in steps of 1) and the exporting flag. It refuses
// a missing folder and never overwrites a file; the export stops at the first name that
// exists.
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
    // False (with a warning, the export and playback stopped) when the path is not valid.
    bool CheckExport();
    // False (with a warning, the export and playback stopped) when the file exists.
    bool CheckOverwrite(wxString file);
    // The name of the export file for the current step of the time control.
    wxString GetStrExportFile();
    // Ends an export that could not write its frame: the message (when not empty) as a
    // warning, exporting off and playback stopped, so that it never steps past the frame.
    void StopExport(const wxString& message);

    int mRowPathExporter = 0;    // the export path's row group in the exporter panel
    int mRowButtonExporter = 0;  // the export button's row
    bool mbExporting = false;
    FileSequence_cls* mpFSExporter;  // owned
    ConfItemSTR_cls mCPathExporter;  // "PathExporter=", declared by each exporting viewer

private:
    void StopPlay();
};
