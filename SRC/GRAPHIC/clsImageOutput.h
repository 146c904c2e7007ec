// The settings of rendered output images (list "ImageOutput"): format, alpha, stereo mode,
// path pattern, size with its template, and whether renders start from the first frame.
#pragma once
#include <wx/gdicmn.h>

#include "CORE/clsConfListContainer.h"

class ImageOutput_cls : public ConfListContainer_cls {
public:
    ImageOutput_cls();

    void SetToDefaultParam();
    wxSize GetSize();
    // Width over height; 1 while either is not a positive number.
    double GetAspectRatioWonH();

    ConfItemUINT_cls mCImageType;
    ConfItemUINT_cls mCImageAlpha;
    ConfItemUINT_cls mCStereoOutput;
    ConfItemSTR_cls mCFileFormat;
    ConfItemINT_cls mCWidth;
    ConfItemINT_cls mCHeight;
    ConfItemUINT_cls mCSizeType;
    ConfItemUINT_cls mCSizeIndex;
    ConfItemBOOL_cls mCRenderFromIn;
};
