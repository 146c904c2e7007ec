// File names with two numbers, for volumes made of image slices: the first index counts the
// time steps, the second the slices of one volume (/data/vol_t%03d_z0000.png). Naming, file
// tests and counting follow FileSequence_cls; as there, the pattern is never a printf format.
#pragma once
#include <wx/string.h>

#include "CORE/clsFSBase.h"

class FileSequenceDual_cls : public virtual FSBase_cls {
public:
    FileSequenceDual_cls();
    explicit FileSequenceDual_cls(wxString path);
    ~FileSequenceDual_cls();

    void SetDual(wxString path, int offset1, int offset2, int step1, int step2);
    int SequenceFormatPos(wxString text, int& digits, int& offset);
    void SplitFormat(int pos1, int pos2);
    void InitFormat(int offset1, int offset2, int tagPos, int tagDigits, int tagOffset);
    wxString GetFormatDual() const { return mstrFormat; }
    wxString GetModifiedStrDual(int index1, int index2, int eye, wxString script);
    bool CalcMaxOffsetDual(bool showMessage);
    // May run on slice reader threads: a missing file is posted, never shown in a box.
    bool CalcMaxOffsetZ(int index1, bool showMessage);

    wxString mstrPath;
    wxString mstrPrefix;
    wxString mstrFormat;  // one or two tags, literal "%" doubled
    wxString mstrSuffix;
    bool mbValid = true;
    bool mbOrder = true;  // the first tag of a two-tag pattern carries the first index
    int miOffset1 = -1;
    int miOffset2 = -1;
    int miStep1 = 1;
    int miStep2 = 1;
    int miDigit1 = -1;
    int miDigit2 = -1;
    int miFileNum1 = -1;
    int miFileNum2 = -1;
};
