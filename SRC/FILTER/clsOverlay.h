// The overlay filter: a picture laid over the frame, one file for every frame or, from a
// numbered sequence, the file of the current frame, with the keyed opacity "Alpha". The picture
// is fitted to the camera's passepartout or to the view.
#pragma once
#include <memory>
#include <vector>

#include "FILTER/clsFilterBase.h"

class ImageSequence_cls;

class Overlay_cls : public FilterBase_cls {
public:
    explicit Overlay_cls(wxString name);
    ~Overlay_cls();

    // Rebuilds the image sequence from the path, first number and sequence switch.
    void CheckFileSequence();

    // The picture's scale in the frame for a picture of w x h pixels (see OverlayDraw_cls::Begin).
    static void GetScale(const std::vector<float>& passepartout, bool fit, int w, int h, float& x, float& y);
    // "NONE" (any case) or an empty path names no picture.
    static bool IsNoPicture(const wxString& path);

    std::unique_ptr<ImageSequence_cls> mpCImageSequence;
    // What the sequence was last built from; empty before the first build.
    wxString mstrPathRemembered;
    long long mRememberedOffset = 0;
    bool mbRememberedSequence = false;

    ConfItemSTR_cls mCPath;            // "strPath="
    ConfItemINT_cls mCSequenceOffset;  // "sequenceOffset="
    ConfItemBOOL_cls mCSequence;       // "Sequence=": one file per frame
    ConfItemBOOL_cls mCFit;            // "Fit="
};

