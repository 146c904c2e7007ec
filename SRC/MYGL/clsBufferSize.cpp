/*
 * Maps a render-settings index to a square buffer edge.
 */
#include "MYGL/clsBufferSize.h"

int BufferSize_cls::GetBufferSizeFromIndex(int index)
{
    static const int sizes[10] = {256, 512, 1024, 1536, 2048, 3072, 4096, 6144, 8192, 16384};
    // Index 0 also falls through to 256.
    return index >= 1 && index <= 9 ? sizes[index] : 256;
}
