// A text file reads exactly like its gzip twin, with or without a final line feed and with CR LF
// line ends: the zero byte after the data of a whole-file read is never taken for data. Every
// reader that reads text through UseGZ_cls has a row in the table below; a new reader adds one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CORE/clsAsciiReader.h"
#include "CORE/clsUseGZ.h"
#include "FILEIO/clsProjectReader.h"
#include "PREFERENCE/clsShortcut.h"
#include "SCENEOBJ/clsMeshBase2.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsTextObj.h"
#include "SCENEOBJ/clsTextProp.h"
#include "SIMDATA/ParticleTestFiles.h"
#include "SIMDATA/READTHREAD/clsParticleHeaderRead.h"
#include "SIMDATA/clsParticleSnap.h"
#include "SIMDATA/clsStreamlineFormat.h"
#include "SIMDATA/clsStreamlineSnap.h"
#include "TIME/clsTimeCtrl.h"
#include "support/ModelRegistryFixture.h"
#include "support/TestUtil.h"

namespace {

// One row per reader. Its lines are joined with each line-end form and written both plain and
// gzipped. `read` turns a path into comparable text, and `shows` must appear in what the plain
// file gives.
struct Reader {
    const char* name;
    std::vector<std::string> lines;                      // the file, without line ends
    std::function<std::string(const wxString&)> read;    // what the reader made of it, as text
    const char* shows;                                   // a part of that text the lines must give
    bool keepsLineEnds;                                  // the raw text: CR LF reads as CR LF
};

// A failed copy returns "FAILED", which contains none of the `shows` strings in the table, so the
// substring check catches it even when plain and gzip fail alike.
std::string Text(const wxString& path)
{
    std::string text;
    return UseGZ_cls::CopyToText(&text, path) ? text : "FAILED";
}

// Numbers line by line with the scanners of data files, walking the text by its length.
std::string ScannedNumbers(const wxString& path)
{
    // Reads the whole file, then scans it line by line like a data-file reader would.
    std::string text;
    if (!UseGZ_cls::CopyToText(&text, path)) return "FAILED";
    AsciiReader_cls scan;
    std::string out;
    const char* p = text.c_str();
    // The walk is bounded by the text's length, not by a terminating zero, so the zero after the
    // data is never scanned as a number.
    const char* end = p + text.size();
    while (p < end) {
        const char* eol = (const char*)std::memchr(p, '\n', (size_t)(end - p));
        // Without a final line feed, the last line runs to the end of the text.
        if (!eol) eol = end;
        while (p < eol) {
            // Spaces and carriage returns are skipped, so "1.5 2 3\r" scans the same as "1.5 2 3".
            if (*p == ' ' || *p == '\r') {
                p++;
                continue;
            }
            const char* at = p;
            char number[32];
            // "%g" prints 5e1 as "50", which gives the expected ";4 50 -6 ;".
            std::snprintf(number, sizeof number, "%g ", scan.ReadFloat(&p, ' '));
            out += number;
            // Stepping one byte past a spot the scanner refuses keeps the loop from spinning
            // forever.
            if (p == at) p++;  // no number here: the scanner does not move
        }
        out += ";";
        // When eol is end, p moves one past end, and the `p < end` test stops the walk.
        p = eol + 1;
    }
    return out;
}

std::string Project(const wxString& path)
{
    // The time settings are reset before each read so that every form starts from the same
    // defaults.
    ClassProvider_cls::GetPCTimeCtrl()->SetToDefaultParam();
    ProjectReader_cls* reader = ClassProvider_cls::GetPCProjectReader();
    if (!reader->ReadProject(reader->GetPBuffer(path), false)) return "FAILED";
    return reader->GetStrProject().utf8_string();
}

std::string TextShortcuts(const wxString& path)
{
    // The preset path is swapped in only for the SetTextDefault call, then put back so later tests
    // see the old value.
    const wxString old = Shortcut_cls::msstrTextPreset;
    Shortcut_cls::msstrTextPreset = path;
    Shortcut_cls keys(1);
    keys.SetTextDefault(1);
    Shortcut_cls::msstrTextPreset = old;
    wxString text;
    keys.Serialize(text);
    return text.utf8_string();
}

std::string ParticleTextHeader(const wxString& path)
{
    hvtest::Layout layout;
    layout.type = 0;
    layout.header = {"ParticleNumber", "Time"};
    std::unique_ptr<ParticleFormatClone_cls> format(hvtest::MakeClone(layout));
    // The -9 values show in the result if the header reader never set count or time.
    long long count = -9;
    double time = -9;
    ParticleHeaderRead_cls::ReadHeaderAscii(format.get(), path, count, time);
    return "count " + std::to_string(count) + " time " + std::to_string(time);
}

// Header and body of a text particle file read as a frame is read on demand.
std::string ParticleTextBody(const wxString& path, int direction)
{
    hvtest::Layout layout;
    layout.type = 0;
    layout.direction = direction;
    layout.header = {"ParticleNumber"};
    layout.body = {"XYZ", "Size"};
    ParticleSnap_cls snap(nullptr, 0);
    snap.SetStrFile(path);
    std::unique_ptr<ParticleFormatClone_cls> format(hvtest::MakeClone(layout));
    // The clone is released from the unique_ptr only when both reads succeed. Otherwise the
    // unique_ptr deletes it on return.
    if (snap.ReadHeader(format.get()) && snap.ReadData(format.get(), false)) format.release();
    if (snap.IsReadFailed() || !snap.mbHeaderValid) return "FAILED";
    std::string out;
    for (int i = 0; i < snap.mnParticle; i++) {
        char line[96];
        // Each particle gives three coordinates and a size, ending in ';', e.g. "1 2 3 0.5;".
        std::snprintf(line, sizeof line, "%g %g %g %g;", snap.mpXYZ[3 * i], snap.mpXYZ[3 * i + 1],
                      snap.mpXYZ[3 * i + 2], snap.mpSize[i]);
        out += line;
    }
    return out;
}

// Vertices of a streamline file (version 0 lines) read as a frame is drawn.
std::string Streamlines(const wxString& path)
{
    StreamlineSnap_cls snap(nullptr, 0);
    snap.SetStrFile(path);
    snap.ReadHeader(nullptr);
    StreamlineFormat_cls format(nullptr, "S");
    // The clone is deleted here only when ReadData fails.
    auto* clone = new StreamlineFormatClone_cls();
    clone->CloneFromFormat(format);
    if (!snap.ReadData(clone, false)) delete clone;
    if (!snap.mbHeaderValid) return "FAILED";
    // The count comes from the snapshot, not from the file's lines: the table expects five
    // vertices from three lines.
    std::string out = "vertices " + std::to_string(snap.mNumVertex) + ":";
    for (int i = 0; i < snap.mNumVertex; i++) {
        char v[64];
        std::snprintf(v, sizeof v, " %g %g %d", snap.mpXYZ[i][0], snap.mpU[i], snap.mpIndex[i]);
        out += v;
    }
    return out;
}

std::string ObjMesh(const wxString& path)
{
    MeshBase2_cls mesh;
    if (!mesh.ReadObjFile(path, 0, false)) return "FAILED";
    return "vertices " + std::to_string(mesh.GetNumVertex()) + " triangles " + std::to_string(mesh.GetNumTriangle());
}

// The text a text object shows from its external file: the lines joined.
std::string TextObjectFile(const wxString& path)
{
    // The external flag "1" and the path make GetStrText take its text from the file.
    std::unique_ptr<TextObj_cls> object(new TextObj_cls(ClassProvider_cls::GetPCSceneObjCtrl(), "Label"));
    object->mpCTextProp->mCTextExternal.mstrBody = "1";
    object->mpCTextProp->mCTextPath.mstrBody = path;
    wxString text;
    if (!object->GetStrText(text)) return "FAILED";
    // The expected "Helloworld" shows that the lines come back joined without line ends.
    return text.utf8_string();
}

using TextFileForms = ModelRegistryFixture;

}  // namespace

TEST_F(TextFileForms, EveryTextReaderReadsAFileLikeItsGzipTwin)
{
    // Each row's lines, `shows` text and line-end handling are checked against all three forms
    // below.
    const Reader readers[] = {
        {"whole-file text", {"first line", "second", "", "last"}, Text, "second", true},
        {"line count", {"a", "b", "", "d"}, [](const wxString& p) { return std::to_string(UseGZ_cls::GetLineNumber(p)); },
         "4", false},
        {"scanned numbers", {"1.5 2 3", "4 5e1 -6"}, ScannedNumbers, "1.5 2 3 ;4 50 -6 ;", false},
        {"project text",
         {"-- a comment", "ConfItemList::Begin::TimeCtrl", "FrameMax=250", "SubFrameMax=5", "ConfItemList::End"},
         Project, "FrameMax=250\n", false},
        {"particle text header", {"-5", "2.5", "1 2 3", "4 5 6", "7 8 9"}, ParticleTextHeader,
         "count 3 time 2.5", false},
        {"particle text body, one line per particle", {"2", "1 2 3 0.5", "4 5 6 0.25"},
         [](const wxString& p) { return ParticleTextBody(p, 0); }, "1 2 3 0.5;4 5 6 0.25;", false},
        {"particle text body, one block per field", {"2", "1 2 3", "4 5 6", "0.5", "0.25"},
         [](const wxString& p) { return ParticleTextBody(p, 1); }, "1 2 3 0.5;4 5 6 0.25;", false},
        {"streamline vertices", {"0 0 0 0.5 0", "1 0 0 0.25 -1", "2 0 0 1 0"}, Streamlines,
         "vertices 5: -1 0.5 0 0 0.5 0 1 0.25 -1 2 1 1 3 1 1", false},
        {"OBJ mesh", {"v 0 0 0", "v 1 0 0", "v 0 1 0", "v 1 1 0", "f 1 2 3", "f 2 4 3"}, ObjMesh,
         "vertices 4 triangles 2", false},
        {"text object file", {"Hello", "world"}, TextObjectFile, "Helloworld", false},
        {"text shortcut preset", {"Shortcut::Text", "Kill Line", "0 0 1 76", "Shortcut::Close"}, TextShortcuts,
         "Kill Line\n0 0 1 76\n", false},
    };
    struct Form {
        const char* name;
        const char* lineEnd;
        bool finalLineEnd;
    };
    // The three forms are: LF after every line, LF between lines only, and CR LF after every line.
    const Form forms[] = {{"LF", "\n", true}, {"no final LF", "\n", false}, {"CR LF", "\r\n", true}};
    hvtest::TempDir dir;
    // The counter gives every reader and form its own file name, 33 in all for 11 readers and 3
    // forms.
    int n = 0;
    for (const Reader& r : readers) {
        std::string reference;
        for (const Form& f : forms) {
            std::string bytes;
            for (size_t i = 0; i < r.lines.size(); i++) {
                bytes += r.lines[i];
                // A line end follows every line but the last, and the last too when the form has a
                // final line end.
                if (i + 1 < r.lines.size() || f.finalLineEnd) bytes += f.lineEnd;
            }
            const std::string stem = "f" + std::to_string(n++) + ".txt";
            const std::string plain = r.read(wxString(dir.Write(stem, bytes)));
            // The gzip twin carries the same bytes under the same stem plus ".gz".
            const std::string packed = r.read(wxString(dir.Write(stem + ".gz", hvtest::GzipBytes(bytes))));
            EXPECT_EQ(plain, packed) << r.name << ", " << f.name;
            EXPECT_NE(plain.find(r.shows), std::string::npos) << r.name << ", " << f.name << ": " << plain;
            // A reader that keeps line ends must return exactly the bytes written, CR LF included.
            if (r.keepsLineEnds) {
                EXPECT_EQ(plain, bytes) << r.name << ", " << f.name;
            } else if (reference.empty()) {
                reference = plain;
            } else {
                EXPECT_EQ(plain, reference) << r.name << ", " << f.name;
            }
        }
    }
}
