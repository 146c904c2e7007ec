/*
 * Keeps preset output sizes in two flat arrays of four categories by seven entries, so (category,
 * index) lives at slot category * 7 + index; entry 0 of each category holds -1 x -1 and is never
 * handed out.
 */
#include "GRAPHIC/clsImgSizeTemplate.h"

#include <wx/intl.h>

namespace {

bool InRange(int category, int index)
{
    return category >= 0 && category < 4 && index >= 0 && index < 7;
}

}  // namespace

ImgSizeTemplate_cls::ImgSizeTemplate_cls()
{
    static const int sizes[28][2] = {
        {-1, -1}, {1024, 768}, {1600, 1200}, {1920, 1440}, {800, 600}, {640, 480}, {320, 240},
        {-1, -1}, {1920, 1080}, {3840, 2160}, {7680, 4320}, {1366, 768}, {960, 540}, {640, 360},
        {-1, -1}, {1024, 1024}, {1536, 1536}, {2048, 2048}, {4096, 4096}, {768, 768}, {512, 512},
        {-1, -1}, {2048, 1024}, {3072, 1536}, {4096, 2048}, {1536, 768}, {1024, 512}, {512, 256},
    };
    for (int k = 0; k < 28; ++k) {
        maWidth[k] = sizes[k][0];
        maHeight[k] = sizes[k][1];
    }
}

void ImgSizeTemplate_cls::GetGeometryFromIndex(int category, int index, long long& width,
                                               long long& height)
{
    // Index 0 stops here because its slot holds -1 x -1. For example, category 1 with index 2
    // reads slot 9, giving 3840 x 2160.
    if (!InRange(category, index) || index == 0) return;
    width = maWidth[category * 7 + index];
    height = maHeight[category * 7 + index];
}

wxString ImgSizeTemplate_cls::GetStrGeom(int category, int index)
{
    // Checked before the range, so index 0 gives "Custom" for any category; other out-of-range
    // pairs give an empty string.
    if (index == 0) return _("Custom");
    if (!InRange(category, index)) return wxString();
    return wxString::Format("%d", maWidth[category * 7 + index]) + "x" +
           wxString::Format("%d", maHeight[category * 7 + index]);
}
