#include "SIMDATA/clsImageSequence.h"

namespace {

void DeleteImageSnap(DataSnap_cls* snap)
{
    delete static_cast<ImageSnap_cls*>(snap);
}

}  // namespace

ImageSnap_cls::ImageSnap_cls(ImageSequence_cls* sequence, int index)
    : DataSnap_cls(sequence, DataSequence_cls::KIND_IMAGE, index)
{
}

wxString ImageSnap_cls::GetStrInfo() const
{
    return wxString::Format("%dx%d\n", mWidth, mHeight);
}

ImageSequence_cls::ImageSequence_cls() : DataSequence_cls(KIND_IMAGE)
{
    mpfDeleteSnap = DeleteImageSnap;
}

ImageSequence_cls::~ImageSequence_cls()
{
    ClearSequence();
}

ImageSnap_cls* ImageSequence_cls::GenerateIfNot(int index)
{
    int slot = GetSlotOf(index);
    if (slot < 0) return nullptr;
    if (!mppSnap[slot]) mppSnap[slot] = new ImageSnap_cls(this, slot);
    return static_cast<ImageSnap_cls*>(mppSnap[slot]);
}

ImageSnap_cls* ImageSequence_cls::GetPCSnap(int index)
{
    int slot = GetSlotOf(index);
    return static_cast<ImageSnap_cls*>(GetSnapAt(slot));
}

int ImageSequence_cls::GetTotalUsedMemoryMB()
{
    mUsedMemoryMB = 0;
    mUsedMemoryByte = 0;
    return 0;
}
