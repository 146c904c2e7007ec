/*
 * Owns one heap wxFileDialog, which MakeDialog replaces and DestroyDialog or the destructor
 * destroys. The usual sequence is MakeDialog, then the setters, then ShowModal, then the getters.
 * With no dialog made, every setter does nothing, ShowModal returns 0 and every getter returns an
 * empty string. mbBusy keeps a second ShowModal on the same object from running while one is open.
 * The static lock flag is set each time a dialog closes.
 */
#include "WIDGETCTRL/EX/clswxFileDialogEX.h"

#include <wx/filename.h>


bool wxFileDialogEX::msbLockDragging = false;

wxFileDialogEX::~wxFileDialogEX()
{
    DestroyDialog();
}

void wxFileDialogEX::MakeDialog(wxWindow* parent, int style)
{
    // Any earlier dialog is destroyed first, so each use starts with none of the old settings.
    // "FileDialogEX" is the title until SetMessage replaces it.
    DestroyDialog();
    mpCDialog = new wxFileDialog(parent, "FileDialogEX", "", "", "", style);
}

void wxFileDialogEX::SetMessage(wxString text)
{
    if (mpCDialog) mpCDialog->SetMessage(text);
}

wxString wxFileDialogEX::GetStrWildcard(const wxString& wildcard)
{
    // Only the exact texts "IMAGE" and "IMAGE|EXR" are expanded; any other case or spelling passes
    // through as a literal filter.
    if (wildcard != "IMAGE" && wildcard != "IMAGE|EXR") return wildcard;
    const bool exr = wildcard == "IMAGE|EXR";
    wxString list = "*.png, *.jpg, *.tiff, *.tga, *.bmp";
    wxString patterns = ")|*.png;*.PNG;*.jpg;*.JPG;*.jpeg;*.JPEG;*.tif;*.TIF;*.tga;*.TGA;*.bmp;*.BMP;";
    if (exr) {
        list += ", *.exr";
        patterns += "*.exr;*.EXR;";
    }
    // "IMAGE" gives "image (*.png, *.jpg, *.tiff, *.tga, *.bmp)|*.png;*.PNG;…;*.BMP;", then one
    // pair per format, then "all|*". Each pair is a description and its patterns, separated by
    // "|".
    wxString out = "image (" + list + patterns;
    out += "|png (*.png)|*.png;*.PNG";
    out += "|jpg (*.jpg)|*.jpg;*.JPG;*.jpeg;*.JPEG";
    out += "|tiff (*.tiff)|*.tif;*.TIF;*.tiff;*.TIFF";
    out += "|tga (*.tga)|*.tga;*.TGA";
    out += "|bmp (*.bmp)|*.bmp;*.BMP";
    if (exr) out += "|exr (*.exr)|*.exr;*.EXR";
    out += "|all|*";
    return out;
}

void wxFileDialogEX::SetWildcard(wxString wildcard)
{
    if (mpCDialog) mpCDialog->SetWildcard(GetStrWildcard(wildcard));
}

void wxFileDialogEX::SetInitPath(wxString dir, wxString file)
{
    if (!mpCDialog) return;
    if (!dir.empty()) mpCDialog->SetDirectory(dir);
    if (!file.empty()) mpCDialog->SetFilename(file);
}

void wxFileDialogEX::SetInitPathFull(wxString path)
{
    // "None" stands for no path, and the dialog's start location is left as it is.
    if (path == "None") return;
    wxFileName name(path);
    // Splits the path into its directory, volume included, and its file name. An empty part leaves
    // that setting unchanged.
    SetInitPath(name.GetPath(wxPATH_GET_VOLUME), name.GetFullName());
}

int wxFileDialogEX::ShowModal()
{
    // 0 matches neither wxID_OK nor wxID_CANCEL, so a caller testing for OK treats it as nothing
    // chosen.
    if (mbBusy || !mpCDialog) return 0;
    mbBusy = true;
    int result = mpCDialog->ShowModal();
    mbBusy = false;
    // Set after every close, whatever button closed the dialog.
    msbLockDragging = true;
    return result;
}

wxString wxFileDialogEX::GetPath() { return mpCDialog ? mpCDialog->GetPath() : wxString(); }
wxString wxFileDialogEX::GetDirectory() { return mpCDialog ? mpCDialog->GetDirectory() : wxString(); }
wxString wxFileDialogEX::GetFileName() { return mpCDialog ? mpCDialog->GetFilename() : wxString(); }

void wxFileDialogEX::DestroyDialog()
{
    if (!mpCDialog) return;
    // The toolkit window is released with Destroy rather than delete.
    mpCDialog->Destroy();
    mpCDialog = nullptr;
}
