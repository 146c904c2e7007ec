// The loaded-frame strip of a data viewer's timeline row, drawn into a bitmap.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <wx/pen.h>

#include <algorithm>

#include "PARAMETER/DRAW/clsParamDrawTLBaseDraw.h"
#include "SIMDATA/DRAW/clsDataSequenceDraw.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsVolumeSequence.h"
#include "TIMELINE/clsTLPanelGeom.h"
#include "support/RegistryFixture.h"

namespace {

class DataSequenceStrip : public RegistryFixture {};

// A numbered volume sequence of n files in the folder, its slots still empty.
void MakeVolumeSequence(VolumeSequence_cls& seq, const hvtest::TempDir& dir, int n)
{
    seq.Set(simtest::WriteNumbered(dir, "v", ".df3", n, "x"), 0, 1);
    seq.CalcMaxOffset(true);
    seq.mbSequence = true;
}

TEST_F(DataSequenceStrip, BoxesShowLoadedFramesAndTheReleaseCandidate)
{
    hvtest::TempDir dir;
    VolumeSequence_cls seq;
    MakeVolumeSequence(seq, dir, 10);
    for (int i : {0, 1, 2, 5}) seq.GenerateIfNot(i)->mbReadDone = true;
    simtest::SetClock(10, 0);
    simtest::SetPrefInt("PrefetchLength=", 1);  // priority frames -1 to 1... and 2
    seq.mUsedMemoryMB = 42;

    TLPanelGeom_cls geom;
    geom.miWidth = 200;
    geom.miHeight = 20;
    geom.SetTLRegion(0, 1);
    const int W = 200, H = 20;
    wxBitmap strip;
    wxBitmap target(W, H);
    {
        wxMemoryDC dc(target);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        DataSequenceDraw_cls::DrawTL(seq, dc, &geom, strip, 0, 0, W, H, 0.0, 0.65, nullptr, false);
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxImage img = target.ConvertToImage();
    ASSERT_TRUE(img.IsOk());
    img.SaveFile(wxString(dir.File("strip.png")), wxBITMAP_TYPE_PNG);
    if (const char* keep = std::getenv("HV_KEEP_PNG_DIR")) img.SaveFile(wxString(keep) + "/data-sequence-strip.png", wxBITMAP_TYPE_PNG);

    auto css = [](int r, int g, int b) { return wxColour(r, g, b).GetAsString(wxC2S_CSS_SYNTAX); };
    auto colourAt = [&](int frame) {
        int x = geom.GetDevCoordFromN(frame / 10.0, 0);
        return wxColour(img.GetRed(x, H / 2), img.GetGreen(x, H / 2), img.GetBlue(x, H / 2)).GetAsString(wxC2S_CSS_SYNTAX);
    };
    EXPECT_EQ(colourAt(1), css(0, 255, 0));      // frame and next loaded
    EXPECT_EQ(colourAt(2), css(128, 255, 128));  // only its own
    EXPECT_EQ(colourAt(4), css(128, 255, 128));  // only the next
    EXPECT_EQ(colourAt(5), css(255, 0, 0));      // the next release would drop it
    EXPECT_EQ(colourAt(7), css(204, 204, 164));  // nothing loaded, outside the band: row colour
    EXPECT_EQ(colourAt(6), css(248, 248, 196));  // nothing loaded, inside the band
    // Inside a box the band colour shows.
    int inside = geom.GetDevCoordFromN(0.25, 0);
    EXPECT_EQ(css(img.GetRed(inside, H / 2), img.GetGreen(inside, H / 2), img.GetBlue(inside, H / 2)),
              css(248, 248, 196));
}

// The strip as drawing every frame's box draws it, one frame after the other.
wxImage StripOfEveryFrame(VolumeSequence_cls& seq, TLPanelGeom_cls& geom, int W, int H, ParamGroup_cls* remap)
{
    wxBitmap strip(W, H);
    {
        wxMemoryDC mdc(strip);
        ParamDrawTLBaseDraw_cls::DrawTLBackground(seq, mdc, &geom, 0, W, H, 0.0, 0.65);
        TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
        const int F = time->GetFrameMax();
        seq.MarkPriority(remap, false);
        const int candidate = seq.GetOldestDrawnIndex();
        auto loaded = [&seq](int s) { return seq.GetSnapAt(s) && seq.GetSnapAt(s)->mbReadDone.load(); };
        for (int i = std::max((int)(F * geom.mdTLMin), 0); i < (int)(F * geom.mdTLMax) && i < F; i++) {
            const int s = seq.GetRemappedIndex(i, remap, (double)i / F, false);
            if (s < 0) continue;
            int value = (loaded(s) ? 1 : 0) + (s + 1 < seq.GetNumSlot() && loaded(s + 1) ? 1 : 0);
            if (s == candidate) value = 3;
            if (value == 0) continue;
            mdc.SetPen(wxPen(value == 2 ? wxColour(0, 255, 0) : (value == 3 ? wxColour(255, 0, 0) : wxColour(128, 255, 128))));
            const int x0 = geom.GetDevCoordFromN(time->GetNormalizedValue(i, 0, 0), 0);
            const int x1 = geom.GetDevCoordFromN(time->GetNormalizedValue(i + 1, 0, 0), 0);
            mdc.DrawRectangle(x0, 0, x1 - x0, H);
        }
        mdc.DrawText(wxString::Format("%d", seq.mUsedMemoryMB), geom.GetDevCoordFromN(0.0, 0), 0);
    }
    return strip.ConvertToImage();
}

// Twenty thousand frames in 300 pixels: the strip shows what drawing every frame's box shows,
// whole or in part, while the remap is looked at about once a pixel instead of once a frame.
TEST_F(DataSequenceStrip, FramesNarrowerThanPixelsShowWhatEveryFramesBoxWould)
{
    hvtest::TempDir dir;
    VolumeSequence_cls seq;
    MakeVolumeSequence(seq, dir, 50);
    for (int i = 0; i < 50; i++)
        if (i % 3 != 1) seq.GenerateIfNot(i)->mbReadDone = i % 5 != 0;
    simtest::SetClock(20000, 7000);
    simtest::SetPrefInt("PrefetchLength=", 400);
    const std::unique_ptr<ParamGroup_cls> remap = simtest::RampRemap(-2, 61);
    simtest::CountEvaluations(remap.get(), "return idx");
    const int W = 300, H = 12;
    TLPanelGeom_cls geom;
    geom.miWidth = W;
    geom.miHeight = H;
    for (auto range : {std::make_pair(0.0, 1.0), std::make_pair(0.1, 0.37)}) {
        geom.SetTLRegion(range.first, range.second);
        wxBitmap strip, target(W, H);
        const long long before = simtest::Evaluations(remap.get());
        {
            wxMemoryDC dc(target);
            DataSequenceDraw_cls::DrawTL(seq, dc, &geom, strip, 0, 0, W, H, 0.0, 0.65, remap.get(), false);
        }
        const long long drawn = simtest::Evaluations(remap.get()) - before;
        const wxImage got = target.ConvertToImage(), want = StripOfEveryFrame(seq, geom, W, H, remap.get());
        int differ = 0;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                differ += got.GetRed(x, y) != want.GetRed(x, y) || got.GetGreen(x, y) != want.GetGreen(x, y) ||
                          got.GetBlue(x, y) != want.GetBlue(x, y);
        EXPECT_EQ(differ, 0) << range.first;
        // The marks were walked before (the first range's walk aside): a remap look per column.
        if (range.first > 0) {
            EXPECT_LE(drawn, W) << range.first;
        }
        if (const char* keep = std::getenv("HV_KEEP_PNG_DIR"))
            got.SaveFile(wxString::Format("%s/data-sequence-strip-%.2f.png", keep, range.first), wxBITMAP_TYPE_PNG);
    }
}

}  // namespace
