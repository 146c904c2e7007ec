/*
 * Builds the vertex arrays that a streamline view draws for one frame. PrepareData blends snapshot
 * a toward b by factor on worker threads, sets every alpha to 1, then applies the viewer clone's
 * filtering, set-alpha and transform processes in that order. A key made from the header file and
 * the process counters, checked together with the frame and factor, lets a repeated call skip all
 * work. The arrays are made together by Allocate and freed together by Clear, and mNumVertex is 0
 * whenever they are absent. PrepareData takes ownership of the clone and deletes it on every path.
 */
#include "SIMDATA/clsStreamlineForRender.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "CORE/clsThreadCommon.h"
#include "MODIFIER/clsStreamFilteringExec.h"
#include "MODIFIER/clsStreamSetAlphaExec.h"
#include "MODIFIER/clsStreamTransformExec.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SIMDATA/INTERPTHREAD/clsStreamlineForRenderInterpThread.h"
#include "SIMDATA/clsStreamlineSnap.h"

StreamlineForRender_cls::~StreamlineForRender_cls()
{
    Clear();
}

void StreamlineForRender_cls::Clear()
{
    delete[] mpXYZ;
    delete[] mpU;
    delete[] mpValue;
    delete[] mpIndex;
    delete[] mpAlpha;
    mpXYZ = nullptr;
    mpU = mpValue = mpAlpha = nullptr;
    mpIndex = nullptr;
    mNumVertex = 0;
}

void StreamlineForRender_cls::Allocate(long long n, bool alpha)
{
    Clear();
    if (n <= 0) return;
    // With nothrow, a failed new yields null instead of throwing, so the single check below can
    // undo a partial allocation.
    mpXYZ = new (std::nothrow) float[n][3];
    mpU = new (std::nothrow) float[n];
    mpValue = new (std::nothrow) float[n];
    mpIndex = new (std::nothrow) int[n];
    if (alpha) mpAlpha = new (std::nothrow) float[n];
    // If any array is missing, all are freed and the count stays 0, so callers never see partial
    // arrays.
    if (!mpXYZ || !mpU || !mpValue || !mpIndex || (alpha && !mpAlpha)) {
        Clear();
        return;
    }
    mNumVertex = (int)n;
}

long long StreamlineForRender_cls::GetUsedMemoryByte() const
{
    if (mNumVertex <= 0 || !mpXYZ) return 0;
    // Each vertex takes 12 bytes of position plus 4 each for u, value and index, plus 4 for alpha
    // when present: 24 or 28 bytes, so 1000 vertices with alpha take 28000.
    const long long perVertex = sizeof(float[3]) + sizeof(float) + sizeof(float) + sizeof(int) + (mpAlpha ? sizeof(float) : 0);
    return mNumVertex * perVertex;
}

bool StreamlineForRender_cls::CheckUpdate(int frame, float factor, wxString key)
{
    // The new state is stored even when nothing changed, so the next call compares against this
    // one.
    bool changed = frame != mFrameLast || factor != mInterpFactorLast || key != mStrProcCounterLast;
    mFrameLast = frame;
    mInterpFactorLast = factor;
    mStrProcCounterLast = key;
    return changed;
}

void StreamlineForRender_cls::PrepareData(StreamlineSnap_cls* a, StreamlineSnap_cls* b, int frame, int, int,
                                          double factor, ViewerClone_cls* clone, double time)
{
    // Any change to the header file of a or to a process counter changes the key and forces a
    // rebuild.
    wxString key = a ? a->mStrFileHeader : wxString();
    key << "::";
    if (clone) {
        for (AttributeClone_cls* attr : clone->mvpAttribClone) {
            const wxString name = attr->GetStrAttributeName();
            if (name == "StreamFiltering_cls" || name == "StreamSetAlpha_cls" || name == "StreamTransform_cls")
                key << attr->GetStrProcCounter();
            // A keyed transform moves the vertices while the data frame stays: the time counts.
            if (name == "StreamTransform_cls" && attr->IsParamGroupTimeDepend()) key << wxString::Format("@%.17g", time);
        }
    }
    if (!CheckUpdate(frame, (float)factor, key)) {
        delete clone;
        return;
    }
    // The snapshots are read by now; a read still running is waited for, never blended.
    if (a) a->WaitReadingThread(3);
    if (b) b->WaitReadingThread(3);
    // A frame whose file could not be read shows nothing, and blends with nothing.
    if (b && b->IsReadFailed()) b = nullptr;
    // An absent or failed a allocates nothing, so the count-0 return below is taken, whereas a
    // failed b only drops the blend.
    Allocate(a && a->mpXYZ && !a->IsReadFailed() ? a->mNumVertex : 0, true);
    const int count = mNumVertex > 0 ? mNumVertex : 0;
    if (count == 0) {
        delete clone;
        return;
    }

    // Each vertex's blend depends on that vertex alone.
    RangeJob_cls::RunInBlocks(count, ThreadCommon_cls::GetThreadNum(count, false), [&](int) {
        auto* worker = new ThreadStreamlineInterp_cls();
        worker->SetParameters(a, b, factor, mpXYZ, mpU, mpValue, mpIndex);
        return worker;
    });

    // a is non-null here, because a count above 0 can only come from a.
    a->MarkDraw();
    mChangeCounter++;
    // Alpha starts fully opaque, so the processes that follow work from 1 for every vertex.
    std::fill(mpAlpha, mpAlpha + count, 1.0f);
    ProcFiltering(time, clone);
    ProcSetAlpha(time, clone);
    ProcTransform(time, clone);
    delete clone;
}

namespace {

// Builds an executor from each snapshot of the class, in list order, and applies it.
template <class Exec, class Apply>
void ForEachProcess(ViewerClone_cls* clone, const char* className, Apply apply)
{
    // Without a clone, no process applies.
    if (!clone) return;
    const int n = clone->GetNumAttribute(className);
    for (int i = 0; i < n; i++) {
        // An executor is built for each attribute of the class, in list order, so later ones act
        // on the results of earlier ones.
        Exec exec(clone->GetPCAttribCloneFromAttribName(className, i));
        apply(exec);
    }
}

}  // namespace

void StreamlineForRender_cls::ProcFiltering(double, ViewerClone_cls* clone)
{
    if (mNumVertex <= 0) return;
    ForEachProcess<StreamFilteringExec_cls>(clone, "StreamFiltering_cls", [this](StreamFilteringExec_cls& e) {
        e.CheckFiltering(mpAlpha, mpIndex, mNumVertex);
    });
}

void StreamlineForRender_cls::ProcSetAlpha(double, ViewerClone_cls* clone)
{
    if (mNumVertex <= 0) return;
    ForEachProcess<StreamSetAlphaExec_cls>(clone, "StreamSetAlpha_cls",
                                           [this](StreamSetAlphaExec_cls& e) { e.SetAlpha(mpAlpha, mpValue, mNumVertex); });
}

void StreamlineForRender_cls::ProcTransform(double, ViewerClone_cls* clone)
{
    if (mNumVertex <= 0) return;
    ForEachProcess<StreamTransformExec_cls>(clone, "StreamTransform_cls",
                                            [this](StreamTransformExec_cls& e) { e.Transform(mpXYZ, mNumVertex); });
}
