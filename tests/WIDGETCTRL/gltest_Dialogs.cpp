// The colour and file dialog services.
#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/tokenzr.h>

#include <sstream>

#include "CORE/clsClassProvider.h"
#include "WIDGETCTRL/EX/clswxColourDialogEX.h"
#include "WIDGETCTRL/EX/clswxFileDialogEX.h"
#include "WidgetTestUtil.h"

TEST(ColourDialog, FloatsBytesAndTheReentryGuard)
{
    wxColourDialogEX dlg(nullptr);
    float orange[3] = {1.0f, 0.5f, 0.0f};
    dlg.SetColourFloat(orange);
    // Floats scale by 255 and truncate, so 0.5 gives 127.
    EXPECT_EQ(dlg.mCInitColour, wxColour(255, 127, 0, 255));
    float wild[3] = {1.5f, -0.25f, 2.0f};  // outside 0..1: clamped, not wrapped
    dlg.SetColourFloat(wild);
    EXPECT_EQ(dlg.mCInitColour, wxColour(255, 0, 255, 255));

    dlg.GetColourData().SetColour(wxColour(255, 0, 51));
    float* f = dlg.GetPColorFloat();
    // Bytes divide by 255, so 51/255 = 0.2.
    EXPECT_FLOAT_EQ(f[0], 1.0f);
    EXPECT_FLOAT_EQ(f[1], 0.0f);
    EXPECT_FLOAT_EQ(f[2], 0.2f);
    EXPECT_EQ(dlg.GetB(), 51);

    // msShowing is static and shared by all colour dialogs. While it is nonzero, ShowModal returns
    // wxID_CANCEL at once, so it is reset afterwards.
    wxColourDialogEX::msShowing = 1;  // another colour dialog is showing
    EXPECT_EQ(dlg.ShowModal(), wxID_CANCEL);
    wxColourDialogEX::msShowing = 0;
}

TEST(ColourDialog, CustomColourBlockRoundTrips)
{
    wxColourDialogEX dlg(nullptr);
    // Sixteen distinct colours make any slot mixed up in the round trip show as a difference.
    for (int i = 0; i < 16; ++i) dlg.GetColourData().SetCustomColour(i, wxColour(i * 16, 255 - i, 128));
    dlg.GetColourData().SetCustomColour(3, wxColour(255, 128, 0));
    const wxString block = dlg.SerializeCustomColors();
    EXPECT_TRUE(block.StartsWith("---CustomColors\n"));
    EXPECT_TRUE(block.EndsWith("---END\n"));
    EXPECT_TRUE(block.Contains("\n255 128 0\n"));
    // 18 newlines: the header, 16 colour lines and the END line.
    EXPECT_EQ(block.Freq('\n'), 18u);

    wxColourDialogEX other(nullptr);
    std::wistringstream in(block.ToStdWstring());
    std::wstring first;
    std::getline(in, first);
    // ReadStrLine takes the header line already read plus the rest of the stream, as a caller
    // scanning line by line does. Writing the colours out again must reproduce the block exactly.
    other.ReadStrLine(in, first);
    EXPECT_EQ(other.SerializeCustomColors(), block);

    // Not a block: nothing is read. Bad and missing numbers read as 0, each number's low byte.
    std::wistringstream untouched(L"next line\n");
    // A first line that is not the header must leave the stream unread.
    other.ReadStrLine(untouched, L"something else");
    std::wstring rest;
    std::getline(untouched, rest);
    EXPECT_EQ(rest, L"next line");
    std::wistringstream odd(L"256 x 3\n1 2\n");
    other.ReadStrLine(odd, L"---CustomColors");
    EXPECT_EQ(other.GetColourData().GetCustomColour(0), wxColour(0, 0, 0));
    // The short line "1 2" is expected to give (1,2,0), the missing blue reading 0. Slots past the
    // given lines end up black.
    EXPECT_EQ(other.GetColourData().GetCustomColour(1), wxColour(1, 2, 0));
    EXPECT_EQ(other.GetColourData().GetCustomColour(15), wxColour(0, 0, 0));
}

TEST(FileDialog, ImagePresetsAndOtherWildcards)
{
    // Splits at "|" keeping empty pieces, so labels and patterns alternate and an empty piece
    // still counts.
    auto entries = [](const wxString& w) {
        wxArrayString parts = wxStringTokenize(wxFileDialogEX::GetStrWildcard(w), "|", wxTOKEN_RET_EMPTY_ALL);
        return parts;
    };
    wxArrayString image = entries("IMAGE");
    ASSERT_EQ(image.size(), 14u);  // seven entries, label and patterns each
    EXPECT_EQ(image[0], "image (*.png, *.jpg, *.tiff, *.tga, *.bmp)");
    EXPECT_EQ(image[1], "*.png;*.PNG;*.jpg;*.JPG;*.jpeg;*.JPEG;*.tif;*.TIF;*.tga;*.TGA;*.bmp;*.BMP;");
    EXPECT_EQ(image[7], "*.tif;*.TIF;*.tiff;*.TIFF");
    EXPECT_EQ(image[12], "all");
    EXPECT_EQ(image[13], "*");
    // EXR adds *.exr to the combined image entry and an entry of its own, one more pair before
    // "all".
    wxArrayString exr = entries("IMAGE|EXR");
    ASSERT_EQ(exr.size(), 16u);
    EXPECT_EQ(exr[0], "image (*.png, *.jpg, *.tiff, *.tga, *.bmp, *.exr)");
    EXPECT_TRUE(exr[1].EndsWith("*.exr;*.EXR;"));
    EXPECT_EQ(exr[12], "exr (*.exr)");
    EXPECT_EQ(exr[14], "all");
    // A string that is not a preset passes through unchanged.
    EXPECT_EQ(wxFileDialogEX::GetStrWildcard("text (*.txt)|*.txt"), "text (*.txt)|*.txt");
}

TEST(FileDialog, StartPathsAndTheGuardedModalShow)
{
    wxFileDialogEX files;
    files.MakeDialog(nullptr, wxFD_OPEN);
    ASSERT_TRUE(files.mpCDialog);
    // An empty file name leaves the earlier one, and so does the full path "None". A real path
    // splits into folder and file name.
    files.SetInitPath("", "scene.hvp");
    EXPECT_EQ(files.mpCDialog->GetFilename(), "scene.hvp");
    files.SetInitPath("", "");
    EXPECT_EQ(files.mpCDialog->GetFilename(), "scene.hvp");
    files.SetInitPathFull("None");
    EXPECT_EQ(files.mpCDialog->GetFilename(), "scene.hvp");
    files.SetInitPathFull("/data/run/out.png");
    EXPECT_EQ(files.mpCDialog->GetFilename(), "out.png");
    EXPECT_EQ(files.mpCDialog->GetDirectory(), "/data/run");

    // msbLockDragging is static; it is cleared first so the test can see that the refused show
    // leaves it alone.
    wxFileDialogEX::msbLockDragging = false;
    // While mbBusy is set, ShowModal returns 0 without showing a dialog.
    files.mbBusy = true;
    EXPECT_EQ(files.ShowModal(), 0);  // refused: no dialog, the lock untouched
    EXPECT_FALSE(wxFileDialogEX::msbLockDragging);
    files.UnLock();

    // Shown for real and cancelled from a timer inside its modal loop.
    wxTimer closer;
    // The timer fires inside the dialog's modal loop and ends it with wxID_CANCEL, so the test
    // does not wait for a person.
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (files.mpCDialog && files.mpCDialog->IsModal()) files.mpCDialog->EndModal(wxID_CANCEL);
    });
    closer.Start(300);
    EXPECT_EQ(files.ShowModal(), wxID_CANCEL);
    closer.Stop();
    // After a real show, the static lock is set and mbBusy is cleared.
    EXPECT_TRUE(wxFileDialogEX::msbLockDragging);
    EXPECT_FALSE(files.mbBusy);
    files.DestroyDialog();
    EXPECT_EQ(files.mpCDialog, nullptr);
    files.DestroyDialog();  // none: nothing happens
    // Resets the static lock for the tests that follow.
    wxFileDialogEX::msbLockDragging = false;
}

TEST(DialogServices, TheRegistryMakesBothDialogServices)
{
    // CreateSingleton makes a file dialog service holding no dialog; the colour dialog only
    // appears after CreateSingletonSerial, and DeleteSingleton clears both.
    ClassProvider_cls::CreateSingleton();
    EXPECT_NE(ClassProvider_cls::GetPCFileDialog(), nullptr);
    EXPECT_EQ(ClassProvider_cls::GetPCFileDialog()->mpCDialog, nullptr);  // holds no dialog yet
    EXPECT_EQ(ClassProvider_cls::GetPCColourDialog(), nullptr);  // a window: made on the GUI thread
    ClassProvider_cls::CreateSingletonSerial();
    ASSERT_NE(ClassProvider_cls::GetPCColourDialog(), nullptr);
    ClassProvider_cls::DeleteSingleton();
    EXPECT_EQ(ClassProvider_cls::GetPCColourDialog(), nullptr);
    EXPECT_EQ(ClassProvider_cls::GetPCFileDialog(), nullptr);
}
