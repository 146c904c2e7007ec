// The small icons of owner-drawn rows, made once from the art-provider stack: 22 named
// groups at the seven UI font sizes and the four timeline key-type marks in three states.
#pragma once
#include <wx/icon.h>
#include <wx/string.h>

class IconProvider_cls {
public:
    static constexpr int NAMED_NUM = 22;
    static constexpr int SIZE_NUM = 7;
    static constexpr int TL_NUM = 4;
    static constexpr int STATE_NUM = 3;

    IconProvider_cls();

    // Icon `index` of the group `name`; an unknown name gives "GROUP_OPEN" at size index 0.
    // An index outside the group's range is clamped into it.
    wxIcon* GetPCIcon(wxString name, int index);

    // The square edge asked for a named group's icon at a font height.
    static int GetLargeSize(int fontHeight);
    static int GetSmallSize(int fontHeight);

private:
    wxIcon mACNamed[NAMED_NUM][SIZE_NUM];
    wxIcon mACKeyType[TL_NUM][STATE_NUM];
};
