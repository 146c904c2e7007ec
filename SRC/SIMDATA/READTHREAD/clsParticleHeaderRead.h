// The header step of particle files: the particle count and the simulation time, from a
// binary header (count from the file size, a smaller "ParticleNumber" wins) or a text header
// (the "ParticleNumber" line, else the line count). gzip files (extension "gz") are read as
// their decompressed bytes, unpacked only as far as the count needs.
//
// Counts: -1 means the header gave none (the object names no file, "None"); below -1 the
// layout or the file cannot give one at all (a file missing, unreadable or not a regular
// file, no body fields, a file shorter than its header), and nothing may be allocated for it.
#pragma once
#include <wx/string.h>

#include <iosfwd>
#include <string>

class ParticleFormatClone_cls;

class ParticleHeaderRead_cls {
public:
    static constexpr long long mscNoCount = -1;
    static constexpr long long mscRefused = -2;
    static constexpr long long mscReadError = -3;  // from CountLines: the stream failed
    static constexpr long long mscMaxTextCount = 1LL << 48;
    // No line of a particle text file is longer: a file without line breaks is refused after
    // this many bytes instead of being taken into memory as one line.
    static constexpr long long mscMaxLineBytes = 1LL << 20;
    static const char* LineTooLong() { return "a line is longer than 1 MiB"; }

    // The opening reads leave count and time unchanged when the file cannot be read.
    static void ReadHeaderBinary(ParticleFormatClone_cls* format, const wxString& path, long long& count,
                                 double& time, wxString* why = nullptr);
    static void ReadHeaderAscii(ParticleFormatClone_cls* format, const wxString& path, long long& count,
                                double& time, wxString* why = nullptr);
    // From a stream at its start; always write a count, the time only when the header has one.
    static void ReadHeaderBinarySTREAM(ParticleFormatClone_cls* format, std::istream& stream, long long& count,
                                       double& time, wxString* why = nullptr);
    // sizeBound: when not negative, stands for the stream's size in the check of the particle
    // number (a gzip stream, whose size only unpacking it whole would tell).
    static void ReadHeaderAsciiSTREAM(ParticleFormatClone_cls* format, std::istream& stream, long long& count,
                                      double& time, wxString* why = nullptr, long long sizeBound = -1);
    // Lines of the stream from its start: every line counts, a last one without a line break
    // too; the break that ends the stream adds none. -1 when a line is longer than
    // mscMaxLineBytes, mscReadError when the stream fails.
    static long long CountLines(std::istream& stream);
    // False for the path of an object that names no file.
    static bool IsNamed(const wxString& path);
    // Why a path that is there is not a file the readers take.
    static wxString GetStrNotRegular(unsigned mode);
    // "the file cannot be read: " and the system's text of the error.
    static wxString GetStrReadError(int error);
    static bool IsGZ(const wxString& path);
    // The decompressed bytes of a gzip file, exactly; false when it cannot be read.
    static bool ReadGZ(const wxString& path, std::string& data);
    // A plain particle file opened for reading, or -1 after the line "Read Header Fails!!",
    // with the reason in `why`.
    static int OpenBody(const wxString& path, wxString* why = nullptr);

private:
    static void ReadHeaderFile(ParticleFormatClone_cls* format, const wxString& path, bool binary, long long& count,
                               double& time, wxString* why);
};
