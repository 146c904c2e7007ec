// The source of every icon bitmap: sits on top of the toolkit's art-provider stack and answers
// an art id by cutting its cell out of a PNG icon sheet under "Resource/ICONS/" and scaling it
// to the size asked for by area averaging.
#pragma once
#include <wx/artprov.h>
#include <wx/image.h>

#include <vector>

class MyArtProvider : public wxArtProvider {
public:
    explicit MyArtProvider(wxString dir);
    ~MyArtProvider() override;

    void SetListItem(wxString id, wxString file, wxPoint position, wxSize size);
    void SetFrameIconSize();

    static void ConvertMaskToAlpha(wxImage& image);
    // Changes the argument too: its mask becomes alpha first.
    static wxImage GetSmallImageLinear(wxImage& image, wxSize size);
    static float GetAverageRed(wxImage& image, float x0, float y0, float x1, float y1);
    static float GetAverageGreen(wxImage& image, float x0, float y0, float x1, float y1);
    static float GetAverageBlue(wxImage& image, float x0, float y0, float x1, float y1);
    static float GetAverageAlpha(wxImage& image, float x0, float y0, float x1, float y1);
    static int floor(float v);

    std::vector<wxString> mVstrID;
    std::vector<wxString> mVstrFile;
    std::vector<wxPoint> mVPos;
    std::vector<wxSize> mVSize;
    wxString mStrDir;
    int mFrameIconSize;

protected:
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& size) override;
};
