// The text object: its attributes, the text it shows (typed or read from a file) and its
// blocks in the scene text.
#include <sstream>

#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsTextObj.h"
#include "SCENEOBJ/clsTextProp.h"
#include "SceneFixture.h"
#include "support/TestUtil.h"

namespace {

class TextObjTest : public SceneFixture {
protected:
    // Text adds a TextObj_cls named Label to the scene and casts the result without a check.
    TextObj_cls* Text() { return static_cast<TextObj_cls*>(Add("TextObj_cls", "Label")); }
    void External(TextObj_cls* t, const std::string& path)
    {
        // External switches the text property to read from the given file path.
        t->mpCTextProp->mCTextExternal.SetBodyFromData(1);
        t->mpCTextProp->mCTextPath.SetBodyFromData(wxString::FromUTF8(path));
    }
    hvtest::TempDir mDir;
};

}  // namespace

TEST_F(TextObjTest, NewTextHasItsPropertyThenItsMaterial)
{
    TextObj_cls* t = Text();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->mDrawOrder, 1);
    ASSERT_EQ(t->mLpCAttribute.size(), 2u);
    EXPECT_EQ(t->mLpCAttribute.front(), (Attribute_cls*)t->mpCTextProp);
    EXPECT_EQ(t->mLpCAttribute.back(), (Attribute_cls*)t->mpCMaterial);
    wxString list;
    // Calling the ConfListContainer_cls base directly writes only the object's settings list, not
    // the whole properties block.
    t->ConfListContainer_cls::Serialize(list);
    EXPECT_TRUE(list.StartsWith("ConfItemList::Begin::SceneObj::Label\nXRay=0\nDepthTest=1\nVisible=1\n")) << list;
    wxString text;
    // With no file set, GetStrText returns true and the typed text, here the default "Text".
    EXPECT_TRUE(t->GetStrText(text));
    EXPECT_EQ(text, "Text");

    t->mpCTextProp->mCTextText.SetBodyFromData("Total | 1 0 0");
    t->mpCMaterial->mCShaderType.SetBodyFromData(3);
    const wxString scene = SceneText();
    Scene()->Clear();
    Read(scene);
    auto* again = static_cast<TextObj_cls*>(Obj("Label"));
    ASSERT_NE(again, nullptr);
    // After Clear and re-read, the object still holds two attributes, so reading its block adds no
    // second property or material. The scene then writes back identically.
    EXPECT_EQ(again->mLpCAttribute.size(), 2u);
    EXPECT_EQ(again->mpCTextProp->mCTextText.GetBodySTR(), "Total | 1 0 0");
    EXPECT_EQ(again->mpCMaterial->mCShaderType.GetBodyINT(), 3);
    EXPECT_EQ(SceneText(), scene);
}

TEST_F(TextObjTest, FilesReadAsOneLineOncePerPath)
{
    TextObj_cls* t = Text();
    wxString text;
    External(t, "None");
    // The path "None" gives no text and false.
    EXPECT_FALSE(t->GetStrText(text));
    const std::string crlf = mDir.Write("crlf.txt", "Hello\r\nWorld\r\n");
    const std::string packed = mDir.Write("packed.txt.gz", hvtest::GzipBytes("Hello\nWorld\n"));
    for (const std::string* path : {&crlf, &packed}) {
        External(t, *path);
        ASSERT_TRUE(t->GetStrText(text)) << *path;
        // Both the CRLF file and the gzip file lose their line breaks and read as one line.
        EXPECT_EQ(text, "HelloWorld") << *path;
    }
    mDir.Write("packed.txt.gz", hvtest::GzipBytes("changed"));
    // The file changes under the same path, but the text stays the one read first.
    EXPECT_TRUE(t->GetStrText(text));
    EXPECT_EQ(text, "HelloWorld");  // the same path is not read again
    // Bytes of no encoding in particular still give a text, never more than the file holds.
    External(t, mDir.Write("odd.txt", std::string("a\xff\xfe\xc3z\n", 6)));
    ASSERT_TRUE(t->GetStrText(text));
    EXPECT_LE(text.length(), 5u);
    EXPECT_TRUE(text.StartsWith("a"));
}
