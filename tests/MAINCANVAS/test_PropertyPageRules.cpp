// The rules of the render, filter, modifier and information pages that need no window: output
// paths and sizes, the colour clipboard texts, the add menus, the target pickers, the overlay's
// dialog start and the wrapping of the information text.
#include <gtest/gtest.h>

#include "GRAPHIC/clsImgSizeTemplate.h"
#include "MAINCANVAS/PROPERTY/clsPropertyInfo.h"
#include "MAINCANVAS/PROPERTY/clsPropertyModifier.h"
#include "MAINCANVAS/PROPERTY/clsPropertyRender.h"
#include "MAINCANVAS/PROPERTY/clsPropertyScene.h"
#include "MODIFIER/clsBooleanBase.h"
#include "MODIFIER/clsModifierTable.h"
#include "MODIFIER/clsTracking.h"
#include "SCENEOBJ/SceneFixture.h"

namespace {

// Each case gives a path, an image type and the path GetStrPathForType must return. Type 1 turns
// "out/shot.png" into "out/shot.jpg". Type 0 lower-cases "shot.PNG" to "shot.png". Type 3 adds
// ".tiff" to "out/shot", which has no extension. Types 7 and -1 leave the path as it is. The
// "a.b/" case shows that a dot in a directory is not read as the extension.
TEST(RenderPageRules, TheExtensionFollowsTheImageTypeExactly)
{
    const struct {
        const char* path;
        int type;
        const char* expected;
    } cases[] = {
        {"out/shot.png", 1, "out/shot.jpg"},   {"out/shot.png", 6, "out/shot.png"},
        {"shot.PNG", 0, "shot.png"},           {"out/shot", 3, "out/shot.tiff"},
        {"out/shot.png", 0, "out/shot.png"},   {"a.b/shot%04d.tga", 5, "a.b/shot%04d.bmp"},
        {"out/shot.png", 7, "out/shot.png"},   {"out/shot.png", -1, "out/shot.png"},
    };
    // Each failure prints its path and type, so the failing case can be found among the eight.
    for (const auto& c : cases)
        EXPECT_EQ(PropertyRender_cls::GetStrPathForType(c.path, c.type), c.expected) << c.path << " " << c.type;
}

// IsSequencePath returns false for a path with no frame number and writes a tagged copy into its
// out-argument. For a path that already has a number or a printf-style tag, it returns true and
// does not touch the out-argument.
TEST(RenderPageRules, APathWithoutNumberGetsTheFourDigitTag)
{
    wxString tagged;
    // "preview.png" has no number, so "%04d" goes in just before the extension.
    EXPECT_FALSE(PropertyRender_cls::IsSequencePath("/tmp/D/preview.png", tagged));
    EXPECT_EQ(tagged, "/tmp/D/preview%04d.png");
    for (const char* numbered : {"/tmp/D/shot0001.png", "/tmp/D/shot%03d.png"}) {
        // The sentinel value lets the check below prove that a numbered path leaves the
        // out-argument as it was.
        tagged = "untouched";
        EXPECT_TRUE(PropertyRender_cls::IsSequencePath(numbered, tagged)) << numbered;
        EXPECT_EQ(tagged, "untouched");
    }
    // A "%" in a directory stays a single character of the path.
    EXPECT_FALSE(PropertyRender_cls::IsSequencePath("/tmp/50%/a.png", tagged));
    // Only the file name is searched for a number. So "50%" in the directory neither counts as a
    // tag nor stops the new tag being added.
    EXPECT_EQ(tagged, "/tmp/50%/a%04d.png");
}

// At index 6, GetGeometryFromIndex gives each aspect type the listed width and height. GetStrGeom
// gives the matching "WxH" label.
TEST(RenderPageRules, SizeTemplatesOfEveryAspectAtTheDefaultIndex)
{
    ImgSizeTemplate_cls sizes;
    const struct {
        int type;
        long long w, h;
        const char* label;
    } cases[] = {{1, 640, 360, "640x360"}, {0, 320, 240, "320x240"}, {2, 512, 512, "512x512"}, {3, 512, 256, "512x256"}};
    for (const auto& c : cases) {
        // Both start at -1, so a call that writes nothing is caught.
        long long w = -1, h = -1;
        sizes.GetGeometryFromIndex(c.type, 6, w, h);
        EXPECT_EQ(w, c.w) << c.type;
        EXPECT_EQ(h, c.h) << c.type;
        EXPECT_EQ(sizes.GetStrGeom(c.type, 6), c.label);
    }
    // "Custom" and values only a project can bring leave the size alone.
    for (int index : {0, 7, -1}) {
        // Indices 0, 7 and -1 must leave w at its -1 sentinel.
        long long w = -1, h = -1;
        sizes.GetGeometryFromIndex(1, index, w, h);
        EXPECT_EQ(w, -1) << index;
    }
    // Index 0 writes no size but still has a label.
    EXPECT_EQ(sizes.GetStrGeom(1, 0), "Custom");
}

TEST(RenderPageRules, ColourClipboardTexts)
{
    // The copy text is "COLOR=" followed by three values with six decimals each. 51/255 gives 0.2,
    // printed as "0.200000".
    EXPECT_EQ(PropertyRender_cls::GetStrColorCopy({0.0f, 0.0f, 51 / 255.0f}), "COLOR=0.000000 0.000000 0.200000");
    const struct {
        const char* text;
        const char* colour;  // null: nothing pasted
    } cases[] = {
        {"COLOR=1 0 0", "255 0 0"},
        {"COLOR=0.113725 0.113725 0.113725", "28 28 28"},
        {"COLOR=0.000000 0.000000 0.200000", "0 0 51"},
        {"COLOR=0.5 0.5 0.5 1", nullptr},
        {"COLOR=0.5 0.5", nullptr},
        {"COLOR=", nullptr},
        {"COLOR=x y z", nullptr},
        {"COLOR=1e300 0 0", nullptr},
        {"0.5 0.5 0.5", nullptr},
        {"", nullptr},
    };
    // GetStrColorPaste accepts only "COLOR=" followed by exactly three numbers, and writes them as
    // 0..255 integers. The result is truncated, not rounded: 0.113725 * 255 = 28.999875 gives 28.
    // Four or two values, no values, non-numbers, an out-of-range 1e300, a missing prefix or empty
    // text all return false and leave the output as "unchanged".
    for (const auto& c : cases) {
        wxString out = "unchanged";
        EXPECT_EQ(PropertyRender_cls::GetStrColorPaste(c.text, out), c.colour != nullptr) << c.text;
        EXPECT_EQ(out, c.colour ? c.colour : "unchanged") << c.text;
    }
    // The two background buttons map to their keys. Any other id, such as 5054, gives an empty
    // key.
    EXPECT_EQ(PropertyRender_cls::GetStrColorKey(ID_BTN_RENDER_GLBG), "GLBG");
    EXPECT_EQ(PropertyRender_cls::GetStrColorKey(ID_BTN_RENDER_MASKBG), "MaskBG");
    EXPECT_EQ(PropertyRender_cls::GetStrColorKey(5054), "");
}

// The add menu's labels in order; each entry's id leads back to its row.
wxString Menu(const wxString& objectClass, bool dataProc)
{
    wxArrayString labels;
    // Each entry must be found again by its menu id and must belong to the requested list.
    // Otherwise a label could appear whose click adds a different class.
    for (const ModifierClassRow_cls* row : PropertyModifier_cls::GetVMenuEntries(objectClass, dataProc)) {
        EXPECT_EQ(ModifierTable_cls::GetPCRowFromMenuId(row->mMenuId), row) << row->mpClassName;
        EXPECT_EQ(row->mbDataProc, dataProc) << row->mpClassName;
        labels.Add(row->mpLabel);
    }
    return wxJoin(labels, ',');
}

TEST(ModifierPageRules, AddMenusOfferTheClassesThatHaveAPanel)
{
    // The strings fix both which classes appear and their order. An empty string means that object
    // class offers no entries in that list.
    EXPECT_EQ(Menu("Camera_cls", false), "Tracking,ArrayCopy");
    EXPECT_EQ(Menu("Camera_cls", true), "");
    EXPECT_EQ(Menu("Primitive_cls", false), "Tracking,ArrayCopy,Texture Space Modifier,Sequence Remap");
    EXPECT_EQ(Menu("Particle_cls", false),
              "Tracking,ArrayCopy,Particle Boolean,Particle Filtering,Particle Tweak,Modify Apparent Size,"
              "Modify Particle Size or Alpha,Sequence Remap");
    EXPECT_EQ(Menu("Particle_cls", true), "Particle Downsizing,Particle Exclude,Particle Merge");
    EXPECT_EQ(Menu("VolumeBox_cls", true), "Volume Boolean,Volume Downsize");
    EXPECT_EQ(Menu("VolumeBox_cls", false),
              "Tracking,ArrayCopy,Trimming,Texture Space Modifier,Sequence Remap,Volume Mask,Volume Coordinates,"
              "Nested Volume");
    EXPECT_EQ(Menu("Streamline_cls", true), "Streamline Filtering,Streamline SetAlph,Streamline Transform");
}

// SceneFixture supplies the Add and Read helpers these tests use.
class ModifierPagePick : public SceneFixture {};

// GetStrPickKind finds the attribute by its key and answers by the attribute's class, not its
// name. The "VolumeBoolean" on Cloud is a ParticleBoolean_cls and gives ALL. The "Cutter" of class
// VolumeBoolean_cls gives SOLID. An unknown key or a null object gives ALL.
TEST_F(ModifierPagePick, PickerKindsFollowTheClassWhateverTheName)
{
    SceneObj_cls* cloud = Add("Particle_cls", "Cloud");
    SceneObj_cls* volume = Add("VolumeBox_cls", "Vol");
    ASSERT_NE(cloud, nullptr);
    ASSERT_NE(volume, nullptr);
    // Each project line creates a named modifier or data process of the given class on the given
    // object.
    Read("SceneObjCtrl::Obj::Cloud::New::Modifier::Tracking_cls::Aim\n"
         "SceneObjCtrl::Obj::Cloud::New::Modifier::ParticleBoolean_cls::VolumeBoolean\n"
         "SceneObjCtrl::Obj::Cloud::New::DataProc::ParticleMerge_cls::Join\n"
         "SceneObjCtrl::Obj::Vol::New::Modifier::NestedVolume_cls::Inner\n"
         "SceneObjCtrl::Obj::Vol::New::DataProc::VolumeBoolean_cls::Cutter\n");
    const struct {
        SceneObj_cls* object;
        const char* key;
        const char* kind;
    } cases[] = {{cloud, "Aim", "ALL"},        {cloud, "VolumeBoolean", "ALL"}, {cloud, "Join", "PARTICLE"},
                 {volume, "Inner", "VOLUME"},  {volume, "Cutter", "SOLID"},     {volume, "Gone", "ALL"},
                 {nullptr, "Cutter", "ALL"}};
    for (const auto& c : cases) EXPECT_EQ(PropertyModifier_cls::GetStrPickKind(c.object, c.key), c.kind) << c.key;
}

TEST_F(ModifierPagePick, APickGoesToTheNamedModifierElseSelectsTheObject)
{
    SceneObj_cls* box = Add("Primitive_cls", "Box");
    Add("Primitive_cls", "Ball");
    ASSERT_NE(box, nullptr);
    Read("SceneObjCtrl::Obj::Box::New::Modifier::Tracking_cls::Tracking\n"
         "SceneObjCtrl::Obj::Box::New::Modifier::ArrayCopy_cls::ArrayCopy\n");
    auto* tracking = dynamic_cast<Tracking_cls*>(box->GetPCAttribute("Tracking", 0));
    ASSERT_NE(tracking, nullptr);
    // The pick is taken, and Tracking's "Target=" item now holds the picked name.
    EXPECT_TRUE(PropertyModifier_cls::PickTarget(box, "Tracking", "Ball"));
    EXPECT_EQ(tracking->GetPCItem("Target=")->GetBodySTR(), "Ball");
    // A class without a target takes the pick and does nothing with it.
    EXPECT_TRUE(PropertyModifier_cls::PickTarget(box, "ArrayCopy", "Ball"));
    // No attribute of that name: the caller selects the object.
    EXPECT_FALSE(PropertyModifier_cls::PickTarget(box, "Gone", "Ball"));
    // The failed pick did not change the earlier target.
    EXPECT_EQ(tracking->GetPCItem("Target=")->GetBodySTR(), "Ball");
}

// When the current value is empty or exactly "None", GetStrOverlayStart starts from the last path.
// "NONE" is kept as a path, so the comparison is case-sensitive. A real current path wins over the
// last one, and with both empty the start is empty.
TEST(ScenePageRules, OverlayDialogStart)
{
    const struct {
        const char* current;
        const char* last;
        const char* start;
    } cases[] = {{"", "/img/last.png", "/img/last.png"},
                 {"None", "/img/last.png", "/img/last.png"},
                 {"NONE", "/img/last.png", "NONE"},
                 {"/seq/a0001.png", "/img/last.png", "/seq/a0001.png"},
                 {"", "", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(PropertyScene_cls::GetStrOverlayStart(c.current, c.last), c.start) << c.current;
}

// Widths of one per character: a line longer than the width breaks after its last space or '/'
// that fits, a piece longer than a whole line between characters, and nothing but line feeds is
// added.
TEST(InfoPageRules, LongLinesWrapAtSpacesThenSlashesThenCharacters)
{
    // Width is measured in characters, so every width in the cases counts characters.
    auto chars = [](const wxString& s) { return (int)s.length(); };
    // With width 12, "needs 404 MB," would be 13 characters, so the break comes after "needs 404
    // ". The trailing space stays on that line. With width 12, "vol_0007.df3" fills the line
    // exactly and has no space or '/' inside, so the next line starts at the ':'.
    const struct {
        const char* text;
        int width;
        const char* wrapped;
    } cases[] = {
        {"short\nlines stay\n", 10, "short\nlines stay\n"},
        {"needs 404 MB, more than the limit", 12, "needs 404 \nMB, more \nthan the \nlimit"},
        {"/data/run/vol_0007.df3: gone", 14, "/data/run/\nvol_0007.df3: \ngone"},
        {"/data/run/vol_0007.df3: gone", 12, "/data/run/\nvol_0007.df3\n: gone"},
        {"abcdefghij", 4, "abcd\nefgh\nij"},
        {"a  b", 2, "a  \nb"},
        {"", 5, ""},
    };
    for (const auto& c : cases) {
        // The wrapper is passed the measuring function and does not measure text itself.
        const wxString out = PropertyInfo_cls::GetStrWrapped(c.text, c.width, chars);
        EXPECT_EQ(out.ToStdString(), c.wrapped) << c.text;
        // Trailing spaces are trimmed before the width check, because a line such as "a  " may
        // keep spaces beyond the width.
        for (wxString line : wxSplit(out, '\n', '\0')) EXPECT_LE((int)line.Trim(true).length(), c.width) << c.text;
        // Once line feeds are removed, output and input must be equal. This proves the wrapper
        // only adds breaks and never drops or changes characters.
        wxString joined = out, original = c.text;
        joined.Replace("\n", "");
        original.Replace("\n", "");
        EXPECT_EQ(joined.ToStdString(), original.ToStdString()) << c.text;
    }
}

}  // namespace
