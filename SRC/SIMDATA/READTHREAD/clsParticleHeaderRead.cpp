#include "SIMDATA/READTHREAD/clsParticleHeaderRead.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>
#include <limits>
#include <string>
#include <vector>

#include "CORE/clsUseGZ.h"
#include "PREFERENCE/clsPreference.h"
#include "SIMDATA/READTHREAD/clsParticleTextScan.h"
#include "SIMDATA/clsDataSequence.h"
#include "SIMDATA/clsParticleFormat.h"

namespace {

void SetWhy(wxString* why, const wxString& text)
{
    if (why) *why = text;
}

// std::getline with a bound: 1 for a line, 0 at the end of the stream, -1 for a line longer
// than the cap (its bytes are not kept). A read error of the stream's buffer (a failing disk,
// /proc/self/mem) may come as an exception: it marks the stream bad and ends the line there.
int GetLine(std::istream& stream, std::string& line)
{
    line.clear();
    std::streambuf* buf = stream.rdbuf();
    for (;;) {
        int c;
        try {
            c = buf->sbumpc();
        } catch (...) {
            stream.setstate(std::ios::badbit);
            return line.empty() ? 0 : 1;
        }
        if (c == std::char_traits<char>::eof()) {
            stream.setstate(std::ios::eofbit);
            return line.empty() ? 0 : 1;
        }
        if (c == '\n') return 1;
        if ((long long)line.size() >= ParticleHeaderRead_cls::mscMaxLineBytes) return -1;
        line.push_back((char)c);
    }
}

}  // namespace

bool ParticleHeaderRead_cls::ReadGZ(const wxString& path, std::string& data)
{
    return UseGZ_cls::CopyToText(&data, path, Preference_cls::GetMemoryLimitByte()) != 0;
}

wxString ParticleHeaderRead_cls::GetStrNotRegular(unsigned mode)
{
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}

wxString ParticleHeaderRead_cls::GetStrReadError(int error)
{
    return "the file cannot be read: " + wxSysErrorMsgStr(error ? error : EIO);
}

int ParticleHeaderRead_cls::OpenBody(const wxString& path, wxString* why)
{
    // Never blocks: a FIFO or device named like a data file is refused, not waited on.
    int fd = open(path.fn_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    const int error = errno;
    struct stat st;
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
    if (why) *why = fd < 0 ? "the file cannot be opened: " + wxSysErrorMsgStr(error) : GetStrNotRegular(st.st_mode);
    if (fd >= 0) close(fd);
    std::printf("Read Header Fails!!\n");
    std::fflush(stdout);
    return -1;
}

bool ParticleHeaderRead_cls::IsGZ(const wxString& path)
{
    return wxFileName(path).GetExt() == "gz";
}

long long ParticleHeaderRead_cls::CountLines(std::istream& stream)
{
    stream.clear();
    stream.seekg(0, std::ios::beg);
    std::vector<char> piece(1 << 16);
    long long lines = 0;
    long long run = 0;  // bytes since the last line break
    char last = '\n';
    for (;;) {
        stream.read(piece.data(), (std::streamsize)piece.size());
        std::streamsize got = stream.gcount();
        if (stream.bad()) return mscReadError;
        if (got <= 0) break;
        const char* end = piece.data() + got;
        const char* first = (const char*)std::memchr(piece.data(), '\n', (size_t)got);
        if (first) {
            // Lines inside one piece are shorter than the cap; the one coming in may not be.
            if (run + (first - piece.data()) > mscMaxLineBytes) return -1;
            lines += std::count(first, end, '\n');
            run = end - (const char*)memrchr(first, '\n', (size_t)(end - first)) - 1;
        } else {
            run += got;
        }
        if (run > mscMaxLineBytes) return -1;
        last = end[-1];
    }
    if (last != '\n') lines++;
    return lines;
}

void ParticleHeaderRead_cls::ReadHeaderBinarySTREAM(ParticleFormatClone_cls* format, std::istream& stream,
                                                    long long& count, double& time, wxString* why)
{
    const long long H = format->GetHeaderByte();
    const long long R = format->GetBodyParticleByte();
    stream.clear();
    stream.seekg(0, std::ios::end);
    const long long S = (long long)stream.tellg();
    if (S < 0) {
        count = mscRefused;
        SetWhy(why, GetStrReadError(errno));
        return;
    }
    if (R <= 0) {
        count = mscRefused;
        SetWhy(why, "the binary body layout has no field");
        return;
    }
    if (S < H) {
        count = mscRefused;
        SetWhy(why, "the file is shorter than its header");
        return;
    }
    count = (S - H) / R;
    stream.clear();
    stream.seekg(0, std::ios::beg);
    int number = -1;
    float t = 0.0f;
    bool hasTime = false;
    for (int code : format->GetVFormatHeader()) {
        char bytes[4];
        switch (code) {
        case PFH_PARTICLENUMBER:
            if (stream.read(bytes, 4)) std::memcpy(&number, bytes, 4);
            break;
        case PFH_TIME:
            if (stream.read(bytes, 4)) std::memcpy(&t, bytes, 4);
            hasTime = true;
            break;
        default: stream.seekg(ParticleFormatTable_cls::GetHeaderByteOf(code), std::ios::cur); break;
        }
    }
    if (stream.bad()) {
        count = mscRefused;
        SetWhy(why, GetStrReadError(errno));
        return;
    }
    // A smaller particle number than the file holds wins; a negative one says nothing.
    if (number >= 0 && number < count) count = number;
    if (hasTime) time = (double)t;
}

void ParticleHeaderRead_cls::ReadHeaderAsciiSTREAM(ParticleFormatClone_cls* format, std::istream& stream,
                                                   long long& count, double& time, wxString* why, long long sizeBound)
{
    stream.clear();
    stream.seekg(0, std::ios::beg);
    long long number = -1;
    std::string line;
    bool ok = true;
    int got = 1;
    auto next = [&] {
        got = GetLine(stream, line);
        return got > 0;
    };
    for (int code : format->GetVFormatHeader()) {
        if (!ok) break;
        if (!next()) break;
        const char* b = line.data();
        const char* e = b + line.size();
        switch (code) {
        case PFH_PARTICLENUMBER: number = ParticleTextScan_cls::ParseLong(b, e); break;
        case PFH_TIME: time = ParticleTextScan_cls::ParseDouble(b, e); break;
        case PFH_DUMMYX3:
            for (int k = 0; k < 2 && ok; k++) ok = next();
            break;
        case PFH_DUMMYX10:
            for (int k = 0; k < 9 && ok; k++) ok = next();
            break;
        default: break;
        }
    }
    if (stream.bad()) {
        count = mscRefused;
        SetWhy(why, GetStrReadError(errno));
        return;
    }
    if (got < 0) {
        count = mscRefused;
        SetWhy(why, LineTooLong());
        return;
    }
    if (number >= 0) {
        // Nor can it hold more lines than it has bytes plus one: a number the file cannot hold
        // would size the particle arrays for nothing.
        const long long per = format->GetIntSetting("ArrayDirection=", 0) != 0
                                  ? std::max(1LL, (long long)format->GetBodyParticleLineAsciiVertical())
                                  : 1LL;
        // A gzip stream's size is known only by unpacking it: unpack as far as the number
        // needs (a real frame's number is far below its size), so that the count is the one
        // the same data gives as a plain file.
        const long long want = std::min(number, (long long)mscMaxTextCount);
        const long long need =
            want > std::numeric_limits<long long>::max() / per ? std::numeric_limits<long long>::max() : std::max(0LL, want * per - 1);
        bool reached = false;
        if (sizeBound >= 0 && need <= sizeBound) {
            stream.clear();
            reached = (bool)stream.seekg(need);
        }
        long long size = need;
        if (!reached) {
            stream.clear();
            stream.seekg(0, std::ios::end);
            size = std::max(0LL, (long long)stream.tellg());
        }
        const long long room = (size + 1) / per;
        count = std::min({number, room, (long long)mscMaxTextCount});
        return;
    }
    const long long headerLines = format->GetHeaderLine();
    const long long L = CountLines(stream);
    if (L == mscReadError) {
        count = mscRefused;
        SetWhy(why, GetStrReadError(errno));
        return;
    }
    if (L < 0) {
        count = mscRefused;
        SetWhy(why, LineTooLong());
        return;
    }
    if (L < headerLines) {
        count = mscRefused;
        SetWhy(why, "the file ends inside its header");
        return;
    }
    if (format->GetIntSetting("ArrayDirection=", 0) == 0) {
        count = L - headerLines;
        return;
    }
    const long long perParticle = format->GetBodyParticleLineAsciiVertical();
    if (perParticle <= 0) {
        count = mscRefused;
        SetWhy(why, "the text body layout has no field");
        return;
    }
    count = (L - headerLines) / perParticle;
}

void ParticleHeaderRead_cls::ReadHeaderFile(ParticleFormatClone_cls* format, const wxString& path, bool binary,
                                            long long& count, double& time, wxString* why)
{
    // An object that names no file keeps the count unknown (its placeholder particles); a
    // file that is named and cannot be read is refused with the reason, so that nothing
    // invented is shown in its place.
    const bool named = IsNamed(path);
    if (IsGZ(path)) {
        // Unpacked only as far as the header needs (this runs on the GUI thread when a frame
        // is read ahead): the header's lines, and the whole data only for a count that comes
        // from the size or the line count. The body's reader finds damage further on.
        GZStreamBuf_cls buf;
        if (!buf.Open(path)) {
            if (named) count = mscRefused;
            SetWhy(why, DataSnap_cls::GetStrReasonOf(UseGZ_cls::GetStrLastError(), path));
            return;
        }
        std::istream stream(&buf);
        if (binary) ReadHeaderBinarySTREAM(format, stream, count, time, why);
        else ReadHeaderAsciiSTREAM(format, stream, count, time, why, buf.GetMaxDataBytes());
        if (buf.IsDamaged()) {
            count = mscRefused;
            SetWhy(why, DataSnap_cls::GetStrReasonOf(UseGZ_cls::GetStrLastError(), path));
        }
        return;
    }
    struct stat st;
    const bool exists = stat(path.fn_str(), &st) == 0;
    const int statError = errno;
    auto refuse = [&](const wxString& reason) {
        if (named) count = mscRefused;
        SetWhy(why, reason);
    };
    // A missing binary file prints nothing.
    if (binary && !exists) {
        refuse("the file does not exist");
        return;
    }
    // Only regular files are opened, so that a FIFO named like a data file never blocks.
    const bool regular = exists && S_ISREG(st.st_mode);
    std::ifstream file;
    if (regular) file.open(path.fn_str(), std::ios::binary);
    const int openError = errno;
    if (!file.is_open()) {
        std::printf("Read Header Fails!!\n");
        std::fflush(stdout);
        if (!exists) refuse(statError == ENOENT ? wxString("the file does not exist")
                                                : "the file cannot be opened: " + wxSysErrorMsgStr(statError));
        else if (!regular) refuse(GetStrNotRegular(st.st_mode));
        else refuse("the file cannot be opened: " + wxSysErrorMsgStr(openError));
        return;
    }
    if (binary) ReadHeaderBinarySTREAM(format, file, count, time, why);
    else ReadHeaderAsciiSTREAM(format, file, count, time, why);
}

bool ParticleHeaderRead_cls::IsNamed(const wxString& path)
{
    return !path.empty() && path != "None";
}

void ParticleHeaderRead_cls::ReadHeaderBinary(ParticleFormatClone_cls* format, const wxString& path,
                                              long long& count, double& time, wxString* why)
{
    ReadHeaderFile(format, path, true, count, time, why);
}

void ParticleHeaderRead_cls::ReadHeaderAscii(ParticleFormatClone_cls* format, const wxString& path,
                                             long long& count, double& time, wxString* why)
{
    ReadHeaderFile(format, path, false, count, time, why);
}
