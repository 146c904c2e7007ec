// Reads the voxels of a DF3 file, plain or gzip-compressed: 8-bit samples, 16-bit big-endian
// samples, or 32-bit big-endian floats in [0, 1] stored as 16-bit. A file that cannot be
// opened or read, or holds fewer samples than its header, fails the read with the reason.
#pragma once
#include <wx/string.h>

#include <cstddef>
#include <istream>

#include "SIMDATA/READTHREAD/clsVolumeReadBase.h"

class ThreadDF3Read : public VolumeReadBase_cls {
public:
    void SetParameters(std::atomic<bool>* done, VolumeSnap_cls* snap, VolumeFormatClone_cls* format) override;
    void Read() override { ReadDF3(); }

    void ReadDF3();
    // The samples after a 6-byte header already skipped.
    void ReadDF3Stream(std::istream& in);

    // Big-endian floats to 16-bit samples: v x 65535, clamped to [0, 65535] (NaN gives 0).
    static void ConvertFloatBE(const unsigned char* src, size_t count, unsigned short* dst);
    // Reverses the two bytes of each sample, in groups of eight and then one at a time.
    static void SwapSamples(unsigned short* data, size_t count);

private:
    // Reads up to `bytes` from the offset; false after Fail on a read error.
    bool ReadAt(int fd, long long offset, char* to, long long bytes, long long& got);

    wxString mStrFile;
    bool mbUShort = false;
    bool mbFloat = false;
};
