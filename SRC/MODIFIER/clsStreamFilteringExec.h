// Applies one streamline filtering process (from its attribute snapshot) to the per-vertex
// alpha of render-ready streamlines: keeps only the listed streamlines, hides them, or makes
// them opaque again. The list is "1,3,5-7,20-2-30": indices, ranges and stepped ranges.
#pragma once
#include <wx/string.h>

class AttributeClone_cls;

class StreamFilteringExec_cls {
public:
    explicit StreamFilteringExec_cls(AttributeClone_cls* clone);

    // One byte per index up to one past the largest listed end (at most limit bytes), 1 for a
    // listed index; the caller frees it. The length goes to mListNum.
    unsigned char* GetNewPbFilterList(long long limit);
    void CheckFiltering(float* alpha, int* index, long long n);

    long long mListNum = 0;
    bool mbValid = false;
    int mType = 0;
    wxString mStrList;
};
