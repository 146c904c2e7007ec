/*
 * Fills two fixed icon tables once, at construction, from wxArtProvider. Each named group gets
 * seven sizes derived from the UI font heights, and each key-type group gets three states at the
 * art's default size. GetPCIcon looks for a name in the named table first and then in the key-type
 * table. It returns a pointer into these member tables, which stays valid as long as the provider.
 */
#include "WIDGETCTRL/WX/clsIconProvider.h"

#include <wx/artprov.h>
#include <wx/bitmap.h>

#include <cstdio>

#include "WIDGETCTRL/WX/clsFontProvider.h"

namespace {

struct NamedGroup {
    const char* name;
    const char* artId;
    // small selects the smaller edge rule for the group.
    bool small;
};

const NamedGroup kNamed[IconProvider_cls::NAMED_NUM] = {
    {"GROUP_OPEN", "wxART_OPEN", true},
    {"GROUP_CLOSE", "wxART_CLOSE", true},
    {"EYE_P", "wxART_EYE_P", false},
    {"EYE_N", "wxART_EYE_N", false},
    {"LINK", "wxART_LINK_P", false},
    {"UNLINK", "wxART_LINK_N", false},
    {"TIME_P", "wxART_TIME_P", false},
    {"TIME_N", "wxART_TIME_N", false},
    {"LEFT_P", "wxART_LEFT_P", false},
    {"RIGHT_P", "wxART_RIGHT_P", false},
    {"LEFT_N", "wxART_LEFT_N", false},
    {"RIGHT_N", "wxART_RIGHT_N", false},
    {"CHECK", "wxART_CHECK", false},
    {"UNCHECK", "wxART_UNCHECK", false},
    {"KILROY_P", "wxART_KILROY_P", false},
    {"KILROY_N", "wxART_KILROY_N", false},
    {"EXPRESSION_P", "wxART_EXPRESSION_P", false},
    {"EXPRESSION_N", "wxART_EXPRESSION_N", false},
    {"EXPRESSION_E", "wxART_EXPRESSION_E", false},
    {"TEXT_BTN_P", "wxART_TEXT_BTN_P", false},
    {"TEXT_BTN_N", "wxART_TEXT_BTN_N", false},
    {"ARROW", "wxART_ARROW", false},
};

struct KeyTypeGroup {
    const char* name;
    const char* artIds[IconProvider_cls::STATE_NUM];
};

const KeyTypeGroup kKeyType[IconProvider_cls::TL_NUM] = {
    {"TL_LINEAR", {"wxART_TLICON_LINEAR_N", "wxART_TLICON_LINEAR_P", "wxART_TLICON_LINEAR_D"}},
    {"TL_STEP", {"wxART_TLICON_STEP_N", "wxART_TLICON_STEP_P", "wxART_TLICON_STEP_D"}},
    // Group names are looked up as spelled here, the Hermite ones without the R (their art ids have it).
    {"TL_HEMITE_EASE",
     {"wxART_TLICON_HERMITE_EASE_N", "wxART_TLICON_HERMITE_EASE_P", "wxART_TLICON_HERMITE_EASE_D"}},
    {"TL_HEMITE_AUTO",
     {"wxART_TLICON_HERMITE_AUTO_N", "wxART_TLICON_HERMITE_AUTO_P", "wxART_TLICON_HERMITE_AUTO_D"}},
};

int Clamp(int v, int n)
{
    return v < 0 ? 0 : (v >= n ? n - 1 : v);
}

}  // namespace

int IconProvider_cls::GetLargeSize(int fontHeight)
{
    // A zero height, which FontProvider holds before it measures its fonts, gives a fixed 16 here
    // and 12 below. Otherwise the edge is truncated: a height of 17 gives 13 large and 10 small.
    return fontHeight == 0 ? 16 : (int)(0.8 * fontHeight);
}

int IconProvider_cls::GetSmallSize(int fontHeight)
{
    return fontHeight == 0 ? 12 : (int)(0.6 * fontHeight);
}

IconProvider_cls::IconProvider_cls()
{
    for (int i = 0; i < SIZE_NUM; ++i) {
        // Size index i follows font index i, so the seven sizes line up with FontProvider's seven
        // fonts.
        const int h = FontProvider_cls::GetHeight(i);
        for (int g = 0; g < NAMED_NUM; ++g) {
            const int edge = kNamed[g].small ? GetSmallSize(h) : GetLargeSize(h);
            wxBitmap bmp = wxArtProvider::GetBitmap(kNamed[g].artId, "wxART_OTHER_C", wxSize(edge, edge));
            // A bitmap the art providers cannot supply leaves that icon empty.
            if (bmp.IsOk()) mACNamed[g][i].CopyFromBitmap(bmp);
        }
    }
    for (int g = 0; g < TL_NUM; ++g)
        for (int s = 0; s < STATE_NUM; ++s) {
            // Key-type marks are requested at the default size, so they do not follow the font
            // heights.
            wxBitmap bmp = wxArtProvider::GetBitmap(kKeyType[g].artIds[s], "wxART_OTHER_C", wxDefaultSize);
            if (bmp.IsOk()) mACKeyType[g][s].CopyFromBitmap(bmp);
        }
}

wxIcon* IconProvider_cls::GetPCIcon(wxString name, int index)
{
    for (int g = 0; g < NAMED_NUM; ++g)
        if (name == kNamed[g].name) return &mACNamed[g][Clamp(index, SIZE_NUM)];
    for (int g = 0; g < TL_NUM; ++g)
        if (name == kKeyType[g].name) return &mACKeyType[g][Clamp(index, STATE_NUM)];
    // An unknown name still gets a pointer to a table entry, never null.
    return &mACNamed[0][0];
}
