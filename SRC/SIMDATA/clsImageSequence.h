// The image sequence behind a height field, a material texture or the overlay filter: only the
// slots and the size of each loaded image. The pixels live in the texture cache, which keeps
// its own memory count, so image sequences never take part in the memory budget.
#pragma once
#include <wx/string.h>

#include "SIMDATA/clsDataSequence.h"

class ImageSequence_cls;

class ImageSnap_cls : public DataSnap_cls {
public:
    ImageSnap_cls(ImageSequence_cls* sequence, int index);
    ~ImageSnap_cls() {}

    void Clear() {}
    // "<width>x<height>\n".
    wxString GetStrInfo() const;

    int mWidth = 0;   // written by the viewer after loading the image
    int mHeight = 0;
};

class ImageSequence_cls final : public DataSequence_cls {
public:
    ImageSequence_cls();
    ~ImageSequence_cls();

    // The snapshot of a data index (clamped to the files), created on first use; null
    // without slots.
    ImageSnap_cls* GenerateIfNot(int index);
    // The same without creating.
    ImageSnap_cls* GetPCSnap(int index);
    int GetTotalUsedMemoryMB() override;
};
