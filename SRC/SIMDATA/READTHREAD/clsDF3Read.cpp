/*
 * Reads the samples that follow a DF3 file's 6-byte header into the volume snapshot's 8-bit or
 * 16-bit buffer. A gzip file is unpacked whole into memory within the memory limit, checked for
 * length and then parsed as a stream. A plain file is read with pread at fixed offsets. Every
 * problem goes through Fail with its reason, and a file with fewer samples than the voxel count
 * fails as cut short.
 */
#include "SIMDATA/READTHREAD/clsDF3Read.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "CORE/clsMyEndian.h"
#include "CORE/clsUseGZ.h"
#include "PREFERENCE/clsPreference.h"
#include "SIMDATA/clsVolumeSnap.h"

// The file name and the sample kind are taken from the snapshot here, when the job is set up, so
// Read works from these members.
void ThreadDF3Read::SetParameters(std::atomic<bool>* done, VolumeSnap_cls* snap, VolumeFormatClone_cls* format)
{
    SetBaseParam(done, snap);
    mpCFormat = format;
    mStrFile = snap->mStrFile.Clone();
    mbUShort = snap->mbUShort;
    mbFloat = snap->mbFloat;
}

void ThreadDF3Read::SwapSamples(unsigned short* data, size_t count)
{
    MyEndian endian;
    // Example: count 19 makes 2 groups, so 16 samples are swapped eight at a time and the last 3
    // one at a time.
    const size_t groups = count / 8;
    for (size_t g = 0; g < groups; g++) endian.SwapByte2x8(data + 8 * g);
    for (size_t i = groups * 8; i < count; i++) endian.SwapByte(data + i, 2);
}

void ThreadDF3Read::ConvertFloatBE(const unsigned char* src, size_t count, unsigned short* dst)
{
    MyEndian endian;
    float buf[8];
    // Chunks of eight floats; only a last chunk shorter than eight is swapped one float at a time.
    // With count 10, the second chunk has k = 2.
    for (size_t i = 0; i < count; i += 8) {
        const size_t k = std::min<size_t>(8, count - i);
        std::memcpy(buf, src + 4 * i, 4 * k);
        if (k == 8) endian.SwapByte4x8(buf);
        else
            for (size_t j = 0; j < k; j++) endian.SwapByte(buf + j, 4);
        for (size_t j = 0; j < k; j++) {
            // Examples: 0.5 gives 32767.5, truncated to 32767; 1.2 gives 65535; -0.1 gives 0; NaN
            // fails v > 0 and gives 0.
            float v = buf[j] * 65535.0f;
            // Outside [0, 1] the value is clamped instead of wrapping through the low 16 bits.
            dst[i + j] = !(v > 0) ? 0 : (v >= 65535.0f ? 65535 : (unsigned short)(int)v);
        }
    }
}

void ThreadDF3Read::ReadDF3Stream(std::istream& in)
{
    const size_t n = (size_t)mNumX * mNumY * mNumZ;
    if (mbFloat) {
        if (!mpData_ushort) return;
        // Up to 4096 floats per pass; got counts whole floats only, and the loop ends once the
        // stream stops delivering.
        std::vector<unsigned char> raw(4 * 4096);
        for (size_t done = 0; done < n && in;) {
            size_t want = std::min<size_t>(4096, n - done);
            in.read((char*)raw.data(), (std::streamsize)(4 * want));
            size_t got = (size_t)in.gcount() / 4;
            ConvertFloatBE(raw.data(), got, mpData_ushort + done);
            done += got;
        }
    } else if (mbUShort) {
        if (!mpData_ushort) return;
        // After a short read, only the samples that arrived are swapped.
        in.read((char*)mpData_ushort, (std::streamsize)(2 * n));
        SwapSamples(mpData_ushort, (size_t)in.gcount() / 2);
    } else if (mpData_uchar) {
        in.read((char*)mpData_uchar, (std::streamsize)n);
    }
}

bool ThreadDF3Read::ReadAt(int fd, long long offset, char* to, long long bytes, long long& got)
{
    got = 0;
    while (got < bytes) {
        // pread leaves the file position unchanged. Each call asks for at most 1 GiB, an
        // interrupted call is retried, and 0 means end of file, so a short file returns true with
        // got < bytes and the caller decides.
        ssize_t n = ::pread(fd, to + got, (size_t)std::min<long long>(bytes - got, 1LL << 30), (off_t)(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Fail("the file cannot be read: " + wxSysErrorMsgStr(errno));
            return false;
        }
        if (n == 0) break;
        got += n;
    }
    return true;
}

void ThreadDF3Read::ReadDF3()
{
    const size_t n = (size_t)mNumX * mNumY * mNumZ;
    if (wxFileName(mStrFile).GetExt() == "gz") {
        std::string data;
        if (!UseGZ_cls::CopyToText(&data, mStrFile, Preference_cls::GetMemoryLimitByte())) {
            Fail(DataSnap_cls::GetStrReasonOf(UseGZ_cls::GetStrLastError(), mStrFile));
            return;
        }
        const size_t width = mbFloat ? 4 : (mbUShort ? 2 : 1);
        // The length is checked before parsing: 10 x 10 x 10 16-bit samples need 6 + 2000 bytes,
        // and the message counts the whole samples present after the header.
        if (data.size() < 6 + n * width) {
            Fail(wxString::Format("the file is cut short: %zu of %zu samples", (data.size() - std::min<size_t>(6, data.size())) / width, n));
            return;
        }
        std::istringstream in(std::move(data));
        in.seekg(6);
        ReadDF3Stream(in);
        return;
    }
    FILE* f = UseGZ_cls::OpenRegularFile(mStrFile);
    if (!f) {
        Fail(DataSnap_cls::GetStrReasonOf(UseGZ_cls::GetStrLastError(), mStrFile));
        return;
    }
    const int fd = fileno(f);
    size_t samples = 0;  // read whole
    long long got = 0;
    if (mbFloat) {
        if (mpData_ushort) {
            // 65536 floats (256 KiB of raw bytes) per chunk; samples follows the converted count,
            // and a chunk that comes back short ends the loop.
            std::vector<unsigned char> raw(4 * 65536);
            for (size_t done = 0; done < n;) {
                size_t want = std::min<size_t>(65536, n - done);
                if (!ReadAt(fd, 6 + 4 * (long long)done, (char*)raw.data(), 4 * (long long)want, got)) break;
                const size_t whole = (size_t)got / 4;
                ConvertFloatBE(raw.data(), whole, mpData_ushort + done);
                done += whole;
                samples = done;
                if (whole < want) break;
            }
        }
    } else if (mbUShort) {
        if (mpData_ushort && ReadAt(fd, 6, (char*)mpData_ushort, 2 * (long long)n, got)) {
            samples = (size_t)got / 2;
            SwapSamples(mpData_ushort, samples);
        }
    } else if (mpData_uchar) {
        if (ReadAt(fd, 6, (char*)mpData_uchar, (long long)n, got)) samples = (size_t)got;
    }
    // fd belongs to f, so every pread comes before this fclose.
    std::fclose(f);
    // A read error has already set mStrError, so only a short file is reported here; without any
    // buffer nothing is read and nothing fails.
    if (mStrError.empty() && samples < n && (mpData_uchar || mpData_ushort))
        Fail(wxString::Format("the file is cut short: %zu of %zu samples", samples, n));
}
