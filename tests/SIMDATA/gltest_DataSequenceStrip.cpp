// The loaded-frame strip of a data viewer's timeline row, drawn into a bitmap.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "SIMDATA/DRAW/clsDataSequenceDraw.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsVolumeSequence.h"
#include "TIMELINE/clsTLPanelGeom.h"
#include "support/RegistryFixture.h"

namespace {

class DataSequenceStrip : public RegistryFixture {};

TEST_F(DataSequenceStrip, BoxesShowLoadedFramesAndTheReleaseCandidate)
{
    hvtest::TempDir dir;
    VolumeSequence_cls seq;
    seq.Set(simtest::WriteNumbered(dir, "v", ".df3", 10, "x"), 0, 1);
    seq.CalcMaxOffset(true);
    seq.mbSequence = true;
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

}  // namespace
