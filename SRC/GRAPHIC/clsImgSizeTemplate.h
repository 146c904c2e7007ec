// Preset output sizes: four aspect categories ("4:3", "16:9", "1:1", "2:1") of seven entries,
// entry 0 of each being Custom.
#pragma once
#include <wx/string.h>

class ImgSizeTemplate_cls {
public:
    ImgSizeTemplate_cls();

    // Index 0 (Custom), or a category or index out of range, leaves both outputs unchanged.
    void GetGeometryFromIndex(int category, int index, long long& width, long long& height);
    wxString GetStrGeom(int category, int index);

    int maWidth[28];
    int maHeight[28];
};
