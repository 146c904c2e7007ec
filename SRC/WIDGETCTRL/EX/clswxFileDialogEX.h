// A file dialog made afresh for every use (open or save): title, start directory and name,
// filters with two image presets, a modal show with its own re-entry guard, the chosen path.
#pragma once
#include <wx/filedlg.h>

class wxFileDialogEX {
public:
    wxFileDialogEX() = default;
    ~wxFileDialogEX();
    wxFileDialogEX(const wxFileDialogEX&) = delete;
    wxFileDialogEX& operator=(const wxFileDialogEX&) = delete;

    void MakeDialog(wxWindow* parent, int style);
    void SetMessage(wxString text);
    void SetWildcard(wxString wildcard);
    void SetInitPath(wxString dir, wxString file);
    void SetInitPathFull(wxString path);
    int ShowModal();
    wxString GetPath();
    wxString GetDirectory();
    wxString GetFileName();
    void DestroyDialog();
    void UnLock() { mbBusy = false; }

    // The filter text of a wildcard: the two image presets expanded, any other text as given.
    static wxString GetStrWildcard(const wxString& wildcard);

    wxFileDialog* mpCDialog = nullptr;
    bool mbBusy = false;

    // Set when a dialog closes: the press that closed it may still be down over a 3D view,
    // whose next mouse event must not become a drag step. The view clears it on that event.
    static bool msbLockDragging;
};
