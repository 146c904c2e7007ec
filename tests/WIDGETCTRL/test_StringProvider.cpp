/*
 * Tests the provider's keyed lookups: its fixed lists with their lengths and out-of-range
 * positions, exact key matching, the text-to-index lookup that only DefaultKey answers, padded
 * menu labels, help texts and small fixed arrays. The last test installs an in-memory message
 * catalogue before constructing a provider. It shows that lists are translated once, at
 * construction and entry by entry, while menu labels are looked up on each call.
 */
#include <gtest/gtest.h>

#include "WIDGETCTRL/WX/clsStringProvider.h"

namespace {

// One list's expectations: its key, its length, and the texts at positions 0 and count - 1.
struct ListCase {
    const char* key;
    int count;
    const char* first;
    const char* last;
};

// Without a catalogue every text is the English literal.
const ListCase kLists[] = {
    {"KeyFrameType", 3, "Step", "Hermite (AUTO)"},
    {"PrimitiveType", 6, "Empty", "Cylinder"},
    {"CameraType", 7, "Perspective", "Equirecutangular"},
    {"FocalBlurType", 4, "Numerical", "Stereo Focus"},
    {"StereoType", 3, "No Stereo", "Toe-in"},
    {"EyeType", 8, "No Parallax", "QUAD BUFFERING"},
    {"BufferSize", 10, "256x256", "16384x16384"},
    {"FogType", 4, "No Fog", "LINEAR"},
    {"FogDistance", 2, "Z Base Distance", "Distance from Camera"},
    {"ShaderObject", 7, "Classic", "Cross Section"},
    {"ShaderParticlePoint", 4, "Point", "No Rendering"},
    {"ShaderParticleSphere", 5, "Gouraud", "No Rendering"},
    {"ShaderParticleBillboard", 5, "Billboard", "No Rendering"},
    {"ShaderDissolve", 3, "No Dissolve", "Full Dissolve"},
    {"BlendType", 3, "Alpha Blend", "Mix"},
    {"InterpType", 5, "Step", "Bezier (Smooth)"},
    {"DefaultKey", 5, "Linear", "Auto"},
    {"HFChannel", 5, "R", "Norm"},
};

}  // namespace

TEST(StringProvider, EveryListByKeyWithItsCountFirstAndLastText)
{
    StringProvider_cls sp;
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.key);
        wxString* list = sp.GetAstr(c.key);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(sp.GetAstrCount(c.key), c.count);
        EXPECT_EQ(list[0], c.first);
        EXPECT_EQ(list[c.count - 1], c.last);
        EXPECT_EQ(sp.GetStrAt(c.key, c.count - 1), c.last);
        // A position from a project file beyond the list has no text.
        EXPECT_EQ(sp.GetStrAt(c.key, c.count), "");
        // A negative position also gives an empty text.
        EXPECT_EQ(sp.GetStrAt(c.key, -1), "");
    }
}

TEST(StringProvider, KeysAreComparedExactly)
{
    StringProvider_cls sp;
    // Lookup is by exact text: a change of case, a trailing space or the empty key all give a null
    // pointer.
    EXPECT_EQ(sp.GetAstr("stereotype"), nullptr);
    EXPECT_EQ(sp.GetAstr("StereoType "), nullptr);
    EXPECT_EQ(sp.GetAstr(""), nullptr);
    // An unknown key is not an error: it gives count 0 and an empty text.
    EXPECT_EQ(sp.GetAstrCount("Nothing"), 0);
    EXPECT_EQ(sp.GetStrAt("Nothing", 0), "");
    wxString* stereo = sp.GetAstr("StereoType");
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo[1], "Off Axis");
    EXPECT_EQ(sp.GetAstr("BufferSize")[8], "8192x8192");
    EXPECT_EQ(sp.GetAstr("DefaultKey")[1], "Ease 1");
    EXPECT_EQ(sp.GetAstr("DefaultKey")[2], "Ease 0");
}

TEST(StringProvider, IndexFromTextOnlyForDefaultKey)
{
    StringProvider_cls sp;
    struct {
        const char* key;
        const char* text;
        int expected;
    } cases[] = {
        {"DefaultKey", "Linear", 0}, {"DefaultKey", "Ease 1", 1}, {"DefaultKey", "Ease 0", 2},
        {"DefaultKey", "Step", 3},   {"DefaultKey", "Auto", 4},   {"DefaultKey", "Ease", -1},
        {"DefaultKey", "auto", -1},  {"InterpType", "Step", -1},  {"Nothing", "Step", -1},
    };
    // Only DefaultKey maps a text back to its position, by whole, case-sensitive match. Step is
    // found there at 3 but gives -1 under InterpType, and Ease and auto give -1.
    for (const auto& c : cases) EXPECT_EQ(sp.GetIndexFromStr(c.key, c.text), c.expected) << c.key << " " << c.text;
}

TEST(StringProvider, MenuLabelsHelpTextsAndFixedArrays)
{
    StringProvider_cls sp;
    // Labels come back padded, two spaces a side for View and Navigator and one for the others; a
    // label without an entry gives an empty string.
    EXPECT_EQ(sp.GetStrMenu("View"), "  View  ");
    EXPECT_EQ(sp.GetStrMenu("Timeline"), " Timeline ");
    EXPECT_EQ(sp.GetStrMenu("Key"), " Key ");
    EXPECT_EQ(sp.GetStrMenu("Edit"), " Edit ");
    EXPECT_EQ(sp.GetStrMenu("Navigator"), "  Navigator  ");
    EXPECT_EQ(sp.GetStrMenu("Render"), "");

    wxString help = sp.GetStrTextCtrl("Classify");
    EXPECT_EQ(help, sp.GetStrTextCtrl("CustomDependScript"));
    EXPECT_EQ(help.Freq('\n'), 1u);
    EXPECT_TRUE(help.StartsWith("nt:normalized time"));
    EXPECT_TRUE(help.EndsWith("type:type"));
    EXPECT_EQ(sp.GetStrTextCtrl("CustomCoord"), "#p0#, #p1#, #p2# would be substituted custom parameter 0,1,2");
    EXPECT_EQ(sp.GetStrTextCtrl("Classify="), "");

    wxArrayString rgba = sp.GetArrayString("RGBA");
    ASSERT_EQ(rgba.size(), 4u);
    EXPECT_EQ(rgba[0], "R");
    EXPECT_EQ(rgba[3], "A");
    wxArrayString coord = sp.GetArrayString("COORDINATE");
    ASSERT_EQ(coord.size(), 3u);
    EXPECT_EQ(coord[0], "local");
    EXPECT_EQ(coord[2], "parent");
    EXPECT_TRUE(sp.GetArrayString("rgba").empty());
}

#include <wx/translation.h>

#include <map>
#include <string>

namespace {

// A catalogue in the binary message-catalogue form, made in memory.
std::string MakeMo(const std::map<std::string, std::string>& entries)
{
    // Lays out a header of seven 32-bit words (28 bytes), then a length and offset pair per
    // original, the same per translation, then the NUL-terminated strings. With 8 entries the
    // translation table starts at 28 + 64 = 92 and the strings at 156.
    const uint32_t n = (uint32_t)entries.size();
    const uint32_t origTable = 28, transTable = origTable + 8 * n, strings = transTable + 8 * n;
    std::string head, orig, trans, data;
    auto put = [](std::string& s, uint32_t v) { s.append((const char*)&v, 4); };
    uint32_t at = strings;
    // The map yields originals in sorted order, so the empty header entry comes first and the
    // offsets grow from the start of the strings.
    for (const auto& e : entries) {
        put(orig, (uint32_t)e.first.size());
        put(orig, at);
        data += e.first + '\0';
        at += (uint32_t)e.first.size() + 1;
    }
    for (const auto& e : entries) {
        put(trans, (uint32_t)e.second.size());
        put(trans, at);
        data += e.second + '\0';
        at += (uint32_t)e.second.size() + 1;
    }
    // Magic number, revision 0, entry count, the two table offsets, hash table size 0 and its
    // offset, each written in host byte order, which the magic number lets a reader detect.
    for (uint32_t v : {0x950412deu, 0u, n, origTable, transTable, 0u, strings}) put(head, v);
    return head + orig + trans + data;
}

class MemoryLoader : public wxTranslationsLoader {
public:
    explicit MemoryLoader(std::string mo) : mMo(std::move(mo)) {}
    // Serves the same bytes for any domain; the buffer does not own them, so they belong to the
    // loader's mMo.
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override
    {
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(mMo.data(), mMo.size()), domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override
    {
        wxArrayString langs;
        langs.Add("de");
        return langs;
    }

private:
    std::string mMo;
};

}  // namespace

TEST(StringProvider, TranslatedAtConstructionWhereTheTableSays)
{
    // The empty original is the catalogue's header; its charset line says how the translations are
    // encoded.
    std::string mo = MakeMo({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                             {"Ease", "Sanft"},
                             {"Step", "Stufe"},
                             {"R", "Rot"},
                             {"Box", "Kiste"},
                             {"No Fog", "Kein Nebel"},
                             {"EXP", "Exponent"},
                             {"View", "Ansicht"}});
    wxTranslations* t = new wxTranslations;
    t->SetLoader(new MemoryLoader(mo));
    t->SetLanguage("de");
    ASSERT_TRUE(t->AddCatalog("hvtest"));
    wxTranslations::Set(t);

    StringProvider_cls sp;
    // Ease is translated first and the number appended after, so the list holds Sanft 1, and the
    // reverse lookup then knows only that text, not the English one.
    EXPECT_EQ(sp.GetAstr("DefaultKey")[1], "Sanft 1");
    EXPECT_EQ(sp.GetAstr("DefaultKey")[2], "Sanft 0");
    EXPECT_EQ(sp.GetIndexFromStr("DefaultKey", "Sanft 1"), 1);
    EXPECT_EQ(sp.GetIndexFromStr("DefaultKey", "Ease 1"), -1);
    EXPECT_EQ(sp.GetAstr("KeyFrameType")[0], "Stufe");
    // R, Box and EXP have translations in the catalogue yet stay English. Only entries the
    // provider's table marks are translated, as No Fog is.
    EXPECT_EQ(sp.GetAstr("HFChannel")[0], "R");
    EXPECT_EQ(sp.GetAstr("PrimitiveType")[1], "Box");
    EXPECT_EQ(sp.GetAstr("FogType")[0], "Kein Nebel");
    EXPECT_EQ(sp.GetAstr("FogType")[1], "EXP");
    EXPECT_EQ(sp.GetStrMenu("View"), "  Ansicht  ");

    wxTranslations::Set(nullptr);
    // The lists keep what they were built with; menu labels follow the catalogue of the call.
    EXPECT_EQ(sp.GetAstr("DefaultKey")[1], "Sanft 1");
    EXPECT_EQ(sp.GetStrMenu("View"), "  View  ");
}
