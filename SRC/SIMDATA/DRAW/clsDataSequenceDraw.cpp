/*
 * Draws a sequence's timeline row into a bitmap kept by the caller, then copies it onto the panel.
 * It draws the background, then a box per visible frame coloured by whether the frame's snapshot
 * and the next one are loaded, and finally the memory figure in MB.
 */
#include "SIMDATA/DRAW/clsDataSequenceDraw.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

#include <algorithm>

#include "PARAMETER/DRAW/clsParamDrawTLBaseDraw.h"
#include "SIMDATA/clsDataSequence.h"
#include "SIMDATA/clsParticleSnap.h"
#include "TIME/clsTimeCtrl.h"
#include "TIMELINE/clsTLPanelGeom.h"

void DataSequenceDraw_cls::DrawTL(DataSequence_cls& seq, wxDC& dc, TLPanelGeom_cls* geom, wxBitmap& strip, int left,
                                  int top, int right, int height, double bandStart, double bandEnd,
                                  ParamGroup_cls* remap, bool wrap)
{
    if (!geom || right <= 0 || height <= 0) return;
    // The bitmap is reused between calls and remade only when the row's size changes.
    if (!strip.IsOk() || strip.GetWidth() != right || strip.GetHeight() != height) strip.Create(right, height);
    wxMemoryDC mdc(strip);
    ParamDrawTLBaseDraw_cls::DrawTLBackground(seq, mdc, geom, left, right, height, bandStart, bandEnd);

    TimeCtrl_cls* time = DataSequence_cls::GetPCTimeCtrl();
    const int F = time ? time->GetFrameMax() : 0;
    seq.MarkPriority(remap, wrap);
    if (seq.mppSnap && F > 0) {
        // The visible frames come from the panel's normalized bounds. For example, F = 100, min
        // 0.25 and max 0.5 give frames 25 through 49.
        const int first = (int)(F * geom->mdTLMin);
        const int end = (int)(F * geom->mdTLMax);
        const int candidate = seq.GetOldestDrawnIndex();
        const int count = seq.GetNumSlot();
        auto loaded = [&seq](int s) {
            DataSnap_cls* snap = seq.GetSnapAt(s);
            return snap && snap->mbReadDone.load(std::memory_order_acquire);
        };
        // Frames narrower than a pixel draw nothing but the last of each column, whose box
        // reaches the next: only that one is looked at, so a long scene costs its columns.
        const int last = std::min(end, F);
        auto x = [&](int i) { return geom->GetDevCoordFromN(time->GetNormalizedValue(i, 0, 0), left); };
        for (int i = std::max(first, 0); i < last; i++) {
            const int x0 = x(i);
            // This binary search finds the highest frame whose x equals x0. It relies on x never
            // decreasing as the frame grows.
            int lo = i, hi = last - 1;
            while (lo < hi) {
                const int mid = lo + (hi - lo + 1) / 2;
                if (x(mid) <= x0) lo = mid;
                else hi = mid - 1;
            }
            // Jumping to that frame lets the loop's i++ start at the next pixel column.
            i = lo;
            const int s = seq.GetRemappedIndex(i, remap, (double)i / F, wrap);
            if (s < 0) continue;
            // value counts the loaded snapshots among slot s and s + 1 (0 to 2). The oldest drawn
            // slot is forced to 3.
            int value = (loaded(s) ? 1 : 0) + (s + 1 < count && loaded(s + 1) ? 1 : 0);
            if (s == candidate) value = 3;
            if (value == 0) continue;
            wxColour pen = value == 2 ? wxColour(0, 255, 0) : (value == 3 ? wxColour(255, 0, 0) : wxColour(128, 255, 128));
            if (seq.mKind == DataSequence_cls::KIND_PARTICLE) {
                // Particle strips override that colour by whether the snapshot has a next-index
                // table, but only for boxes that passed the value check.
                auto* p = static_cast<ParticleSnap_cls*>(seq.GetSnapAt(s));
                pen = p && p->HasNextIndex() ? wxColour(255, 255, 0) : wxColour(0, 255, 255);
            }
            // Each box reaches the next frame's x, so neighbouring boxes meet without gaps.
            const int x1 = x(i + 1);
            mdc.SetPen(wxPen(pen, 1, wxPENSTYLE_SOLID));
            mdc.DrawRectangle(x0, 0, x1 - x0, height);
        }
    }
    mdc.DrawText(wxString::Format("%d", seq.mUsedMemoryMB), geom->GetDevCoordFromN(0.0, left), 0);
    // The bitmap is released from the drawing DC before a second DC reads it.
    mdc.SelectObject(wxNullBitmap);
    wxMemoryDC src(strip);
    dc.Blit(left, top, right - left, height, &src, left, 0);
}
