/*
 * Tests the render-output settings and the preset size table. The tests cover the defaults of the
 * nine config items, reading a project block through ReadStrLine, and bounding of width and
 * height. They also cover serializing the items back to text and turning a file pattern into
 * per-frame output paths. Each test builds its own ImageOutput_cls, and GetSize is checked
 * separately from the item text, which keeps what was read.
 */
#include <gtest/gtest.h>
#include <wx/intl.h>

#include <sstream>

#include "GRAPHIC/clsImageOutput.h"
#include "GRAPHIC/clsImgSizeTemplate.h"
#include "support/ScratchRoot.h"
#include "support/TestUtil.h"

TEST(ImageOutput, DefaultsSizeAndAspect)
{
    ImageOutput_cls out;
    // Key, default text and update tag of each item, in list order.
    struct { const char* key; const char* value; const char* tag; } items[] = {
        {"ImageType=", "0", "PropertyRender"},
        {"ImageAlpha=", "0", "PropertyRender"},
        {"StereoOutput=", "0", "PropertyRender"},
        {"FileFormat=", "preview.png", "PropertyRender"},
        {"Width=", "640", "VIEW3D::PropertyRender"},
        {"Height=", "360", "VIEW3D::PropertyRender"},
        {"SizeType=", "1", "VIEW3D::PropertyRender"},
        {"SizeIndex=", "6", "VIEW3D::PropertyRender"},
        {"RenderFromIn=", "1", "VIEW3D::PropertyRender"},
    };
    // Items are compared by position, so the order in the list matters as well as the count.
    ASSERT_EQ(out.mCConfList.mVpCItem.size(), 9u);
    EXPECT_EQ(out.mCConfList.mstrTag, "ImageOutput");
    for (size_t i = 0; i < 9; ++i) {
        ConfItem_cls* item = out.mCConfList.mVpCItem[i];
        EXPECT_EQ(item->mstrKey, items[i].key);
        EXPECT_EQ(item->GetBodySTR(), items[i].value) << items[i].key;
        EXPECT_EQ(item->mstrUpdateTag, items[i].tag) << items[i].key;
    }
    EXPECT_TRUE(out.mCFileFormat.mbPath);
    // The default aspect is 640 / 360, about 1.778.
    EXPECT_EQ(out.GetSize(), wxSize(640, 360));
    EXPECT_NEAR(out.GetAspectRatioWonH(), 640.0 / 360.0, 1e-12);

    // A project block sets the items; a zero height cannot make the aspect infinite, nor the
    // image empty.
    std::wistringstream stream(L"Width=1920\nHeight=0\nConfItemList::End\n");
    // The block is read up to its End line; only Width and Height are given, so the other items
    // keep their defaults.
    EXPECT_TRUE(out.ReadStrLine(stream, "ConfItemList", "Begin::ImageOutput"));
    // A height of 0 gives a size with height 1.
    EXPECT_EQ(out.GetSize(), wxSize(1920, 1));
    // The aspect falls back to 1.0 rather than 1920 / 1.
    EXPECT_EQ(out.GetAspectRatioWonH(), 1.0);
    wxString text;
    out.Serialize(text);
    EXPECT_TRUE(text.StartsWith("ConfItemList::Begin::ImageOutput\nImageType=0\n")) << text;
    // Serializing writes the item text as read, zero height included.
    EXPECT_TRUE(text.Contains("\nWidth=1920\nHeight=0\n")) << text;
    out.SetToDefaultParam();
    // Resetting to defaults keeps nine items, without adding duplicates.
    EXPECT_EQ(out.mCConfList.mVpCItem.size(), 9u);
}

// Sizes from project text outside what an image can have are kept within 1 to 32768 pixels;
// the items keep their text.
TEST(ImageOutput, SizesOutOfRangeAreBounded)
{
    struct Case {
        const wchar_t* block;
        wxSize size;
    };
    // Each value is bounded to 1 to 32768: -2147483648 and -5 become 1, while 4294967656 and
    // 99999999999999999999, beyond 32 and 64 bits, become 32768.
    const Case cases[] = {
        {L"Width=640\nHeight=-2147483648\n", wxSize(640, 1)},
        {L"Width=2147483647\nHeight=4294967656\n", wxSize(32768, 32768)},
        {L"Width=-5\nHeight=99999999999999999999\n", wxSize(1, 32768)},
        {L"Width=7680\nHeight=4320\n", wxSize(7680, 4320)},
    };
    for (const Case& c : cases) {
        ImageOutput_cls out;
        std::wistringstream stream(std::wstring(c.block) + L"ConfItemList::End\n");
        EXPECT_TRUE(out.ReadStrLine(stream, "ConfItemList", "Begin::ImageOutput"));
        EXPECT_EQ(out.GetSize(), c.size) << wxString(c.block);
    }
    ImageOutput_cls out;
    std::wistringstream stream(L"Height=-2147483648\nConfItemList::End\n");
    out.ReadStrLine(stream, "ConfItemList", "Begin::ImageOutput");
    // The item keeps the text as read, even though the size built from it is bounded.
    EXPECT_EQ(out.mCHeight.GetBodySTR(), "-2147483648");
}

TEST(ImgSizeTemplate, TableAndTexts)
{
    ImgSizeTemplate_cls t;
    // Each entry gives a category, an index within it, the expected width and height, and the
    // label text.
    struct { int category, index; long long w, h; const char* text; } cases[] = {
        {0, 1, 1024, 768, "1024x768"},   {0, 6, 320, 240, "320x240"},    {1, 1, 1920, 1080, "1920x1080"},
        {1, 3, 7680, 4320, "7680x4320"}, {1, 6, 640, 360, "640x360"},    {2, 4, 4096, 4096, "4096x4096"},
        {2, 6, 512, 512, "512x512"},     {3, 5, 1024, 512, "1024x512"},  {3, 6, 512, 256, "512x256"},
    };
    for (auto& c : cases) {
        long long w = -1, h = -1;
        t.GetGeometryFromIndex(c.category, c.index, w, h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(t.GetStrGeom(c.category, c.index), c.text);
    }
    for (int c = 0; c < 4; ++c) {
        long long w = -1, h = -1;
        t.GetGeometryFromIndex(c, 0, w, h);
        // Index 0 is the custom entry and leaves the outputs as they were.
        EXPECT_EQ(w, -1);
        EXPECT_EQ(h, -1);
        EXPECT_EQ(t.GetStrGeom(c, 0), _("Custom"));
    }
    long long w = 5, h = 5;
    t.GetGeometryFromIndex(4, 1, w, h);  // out of range: untouched, no read past the table
    t.GetGeometryFromIndex(0, 7, w, h);
    // Neither out-of-range call wrote to w or h.
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 5);
}

TEST(ImageOutput, CheckFileSequenceNamesFramesInTheOutputFolder)
{
    hvtest::ScratchRoot root;
    // Writing a file inside "out" creates that folder, so the first pattern's folder exists.
    root.Write("out/keep", "");
    const std::string here = wxGetCwd().ToStdString();

    ImageOutput_cls out;
    out.mCFileFormat.SetBodyFromData(wxString("out/frame.png"));
    EXPECT_TRUE(out.CheckFileSequence());
    wxString name = out.GetModifiedStr(3, 0);
    // A relative pattern is resolved against the working folder.
    EXPECT_TRUE(name.StartsWith(wxString::FromUTF8((here + "/out/").c_str()))) << name;
    EXPECT_EQ(out.mCFileFormat.GetBodySTR(), "out/frame.png");  // the item keeps the text as typed

    out.mCFileFormat.SetBodyFromData(wxString("shot_%04d.png"));
    EXPECT_TRUE(out.CheckFileSequence());
    // "%04d" with frame 12 gives "0012".
    EXPECT_EQ(out.GetModifiedStr(12, 0), wxString::FromUTF8((here + "/shot_0012.png").c_str()));

    // A missing folder is refused and the sequence stays as it was.
    out.mCFileFormat.SetBodyFromData(wxString("missing/frame.png"));
    EXPECT_FALSE(out.CheckFileSequence());
    // The pattern accepted last is still the one in use.
    EXPECT_EQ(out.GetModifiedStr(12, 0), wxString::FromUTF8((here + "/shot_0012.png").c_str()));
}
