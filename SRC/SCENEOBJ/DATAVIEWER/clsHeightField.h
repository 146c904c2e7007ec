// The height field: a data viewer whose data is one image, or one image per frame of a
// numbered image sequence. Its drawing (DRAW/clsHeightFieldDraw) binds the image as a height
// texture and draws a flat grid of one vertex per pixel corner through the "HF" program, which
// displaces it by one channel of the image; optional walls (the rim) and a bottom square (the
// floor) close the block. The colour comes from the material or from the colour curve. It holds
// no pixels: the texture cache keeps the images, its snapshots only their sizes.
#pragma once
#include <wx/string.h>

#include <istream>
#include <memory>

#include "CORE/clsConfItem.h"
#include "CORE/clsDrawPart.h"
#include "SCENEOBJ/DATAVIEWER/clsDataViewerBase.h"

class ImageSequence_cls;
class Material_cls;

class HeightField_cls : public DataViewerBase_cls {
public:
    HeightField_cls(ParentObj_cls* parent, wxString name);
    ~HeightField_cls() override;

    // Counts the files of "Path=" again and remembers the path (and, when valid, the main
    // controller's "LastFileHF=").
    void CheckFileSequence();
    // Forgets the images; the next first draw of a frame counts the files again.
    void Reload();
    bool IsDataValid();
    wxString GetStrPathCandid();
    wxString GetStrInfo();
    // The image shown at time nt: its frame (into the count, wrapped by a repeating remap,
    // else clamped), the blend factor for the image composer, and its path; false when a
    // sequence frame lies outside the files (nothing is drawn then).
    bool GetFrameAndPath(double nt, int& frame, int& next, double& factor, wxString& path);

    bool ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest);
    void SerializeMaterial(wxString& text);

    ImageSequence_cls* mpCImageSequence;  // owned
    ConfItemUINT_cls mCChannel;           // 0 R, 1 G, 2 B, 3 luminosity, 4 norm
    ConfItemBOOL_cls mCUseColorCurve;
    ConfItemBOOL_cls mCCastShadow;
    ConfItemBOOL_cls mCXRay;
    ConfItemBOOL_cls mCUseRim;
    Material_cls* mpCMaterial = nullptr;  // owned by the attribute list
    int mRimWidth = 0;                    // the image size the rim was last built for
    int mRimHeight = 0;
    std::unique_ptr<DrawPart_cls> mpCDraw;  // the rim and floor meshes, made by the drawing
};
