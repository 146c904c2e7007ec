// The settings of rendered output images (list "ImageOutput"): format, alpha, stereo mode,
// path pattern, size with its template, and whether renders start from the first frame.
#pragma once
#include <wx/filename.h>
#include <wx/gdicmn.h>

#include "CORE/clsConfListContainer.h"
#include "CORE/clsFileSequence.h"

class ImageOutput_cls : public ConfListContainer_cls {
public:
    ImageOutput_cls();

    void SetToDefaultParam();
    // Width= and Height=, each kept within 1 to msMaxSide pixels.
    wxSize GetSize();
    static const int msMaxSide = 32768;
    // Width over height; 1 while either is not a positive number.
    double GetAspectRatioWonH();
    // File name of frame step for the eye (0 none, 1 left, 2 right); CheckFileSequence sets
    // the sequence up first.
    wxString GetModifiedStr(int step, int eye);
    // True when the directory of FileFormat= exists; then the output sequence follows it.
    bool CheckFileSequence();
    // FileFormat= taken from the working directory when relative; whether its directory exists.
    wxFileName GetAbsolutePath();
    bool DoesOutputDirExist();

    ConfItemUINT_cls mCImageType;
    ConfItemUINT_cls mCImageAlpha;
    ConfItemUINT_cls mCStereoOutput;
    ConfItemSTR_cls mCFileFormat;
    ConfItemINT_cls mCWidth;
    ConfItemINT_cls mCHeight;
    ConfItemUINT_cls mCSizeType;
    ConfItemUINT_cls mCSizeIndex;
    ConfItemBOOL_cls mCRenderFromIn;

    FileSequence_cls mCFileSequence;  // not stored in the project
};
