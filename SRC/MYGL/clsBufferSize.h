// Square buffer sizes chosen by index in the render settings.
#pragma once

class BufferSize_cls {
public:
    // Edge in pixels: 1 to 9 give 512, 1024, 1536, 2048, 3072, 4096, 6144, 8192, 16384; any
    // other index 256.
    static int GetBufferSizeFromIndex(int index);
};
