// The streamline vertices of one displayed time, ready to draw: blended between the frame's
// snapshot and the next one by the interpolation factor, then passed through the object's
// streamline processes (filtering, alpha by value, transform). Rebuilt only when the frame,
// the factor or the processes' change key differ from the last build.
#pragma once
#include <wx/string.h>

class StreamlineSnap_cls;
class ViewerClone_cls;

class StreamlineForRender_cls {
public:
    StreamlineForRender_cls() = default;
    StreamlineForRender_cls(const StreamlineForRender_cls&) = delete;
    StreamlineForRender_cls& operator=(const StreamlineForRender_cls&) = delete;
    ~StreamlineForRender_cls();

    // Frees the arrays; the count becomes 0 and the change key stays.
    void Clear();
    void Allocate(long long n, bool alpha);
    // Bytes of the arrays (counted in the memory budget beside the snapshots).
    long long GetUsedMemoryByte() const;
    // True unless frame, factor and key all equal the stored ones; stores them.
    bool CheckUpdate(int frame, float factor, wxString key);
    // Rebuilds from a (and b, when blending) when something changed; takes and deletes clone.
    void PrepareData(StreamlineSnap_cls* a, StreamlineSnap_cls* b, int frame, int subFrame, int step,
                     double factor, ViewerClone_cls* clone, double time);
    void ProcFiltering(double time, ViewerClone_cls* clone);
    void ProcSetAlpha(double time, ViewerClone_cls* clone);
    void ProcTransform(double time, ViewerClone_cls* clone);

    int mNumVertex = -1;
    float (*mpXYZ)[3] = nullptr;
    float* mpU = nullptr;
    float* mpValue = nullptr;
    int* mpIndex = nullptr;
    float* mpAlpha = nullptr;
    int mFrameLast = -1;
    float mInterpFactorLast = 0;
    wxString mStrProcCounterLast;
    int mChangeCounter = 0;
};
