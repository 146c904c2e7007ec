/*
 * Gives image snapshots slots that record only an image's size, created on first use and deleted
 * as ImageSnap_cls through the installed deleter. Memory is reported as zero bytes, so the budget
 * never weighs or releases image data.
 */
#include "SIMDATA/clsImageSequence.h"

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
    mpfDeleteSnap = DeleteSnapAs<ImageSnap_cls>;
}

ImageSequence_cls::~ImageSequence_cls()
{
    ClearSequence();
}

ImageSnap_cls* ImageSequence_cls::GenerateIfNot(int index)
{
    return GenerateSnap<ImageSnap_cls>(this, index);
}

ImageSnap_cls* ImageSequence_cls::GetPCSnap(int index)
{
    return GetSnapOf<ImageSnap_cls>(index);
}

// Both counts are zeroed on each call, so a byte-exact budget check sees nothing held by this
// sequence.
int ImageSequence_cls::GetTotalUsedMemoryMB()
{
    mUsedMemoryMB = 0;
    mUsedMemoryByte = 0;
    return 0;
}
