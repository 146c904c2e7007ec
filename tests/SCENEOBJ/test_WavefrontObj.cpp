/*
 * Exercises MeshBase2_cls's Wavefront OBJ reader and the material library reader behind it. Read
 * passes text straight to ReadObjText with an empty folder, so no library loads and one default
 * material serves every face. The file tests go through ReadObjFile, which takes plain or gzip
 * files, loads mtllib libraries, and returns 1 when it loads a file and 0 for an unreadable file
 * or the path already loaded. Runs flattens the material stock into (material, index count) pairs,
 * the runs that usemtl lines cut. GQuad is a unit square in the z=0 plane, whose corners faces
 * address as 1 to 4.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/log.h>

#include <cerrno>

#include <string>
#include <vector>

#include "SCENEOBJ/clsMeshBase2.h"
#include "support/FailingFiles.h"
#include "support/LogCapture.h"
#include "support/TestUtil.h"

namespace {

using UV = std::vector<unsigned>;
using FV = std::vector<float>;

// The order and emission arguments are passed through unchanged.
void Read(MeshBase2_cls& m, const std::string& text, int order = 0, bool emission = false)
{
    m.ReadObjText(text.data(), text.data() + text.size(), "", order, emission);
}

// (material, count) of every run.
std::vector<std::pair<int, int>> Runs(const MeshBase2_cls& m)
{
    std::vector<std::pair<int, int>> r;
    for (const MaterialStock_cls& s : m.mVMaterialStock) r.emplace_back(s.mnMaterial, s.mnCount);
    return r;
}

const char* GQuad = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";

}  // namespace

TEST(WavefrontObj, QuadFaceBecomesTwoTrianglesWithComputedNormals)
{
    MeshBase2_cls m;
    Read(m, std::string(GQuad) + "f 1 2 3 4\n");
    // The quad's corners 0..3 become triangles (0,1,2) and (3,0,2), which share the diagonal 0-2.
    // Computed from the counter-clockwise winding, each of the 4 vertices gets normal (0,0,1), so
    // there are 12 floats. With no vt lines, no UVs are written.
    EXPECT_EQ(m.mVIndex, (UV{0, 1, 2, 3, 0, 2}));
    ASSERT_EQ(m.mVNormal.size(), 12u);
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(FV(m.mVNormal.begin() + 3 * v, m.mVNormal.begin() + 3 * v + 3), (FV{0, 0, 1}));
    EXPECT_TRUE(m.mVUV.empty());
}

TEST(WavefrontObj, CornerFormsFillNormalsAndTextureCoordinatesPerVertex)
{
    const std::string data = std::string(GQuad) +
                              "vt 0.25 0.5\nvt 0.75 0.5 0\nvt 0.5 1\n"
                              "vn 0 0 -1\nvn 1 0 0\n";
    struct Case {
        const char* face;
        FV uv;      // per vertex 0..2
        FV normal;  // per vertex 0..2
    } cases[] = {
        {"f 1/1/2 2/2/2 3/3/2", {0.25f, 0.5f, 0.75f, 0.5f, 0.5f, 1}, {1, 0, 0, 1, 0, 0, 1, 0, 0}},
        {"f 1//1 2//1 3//1", {}, {0, 0, -1, 0, 0, -1, 0, 0, -1}},
        {"f 1/3 2/2 3/1", {0.5f, 1, 0.75f, 0.5f, 0.25f, 0.5f}, {0, 0, 1, 0, 0, 1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        MeshBase2_cls m;
        Read(m, data + c.face + "\n");
        ASSERT_EQ(m.mVIndex, (UV{0, 1, 2})) << c.face;
        // The prefix is capped at the UV count because the "1//1" case has none, so its comparison
        // uses an empty prefix.
        EXPECT_EQ(FV(m.mVUV.begin(), m.mVUV.begin() + (long)std::min<size_t>(6, m.mVUV.size())), c.uv)
            << c.face;
        EXPECT_EQ(FV(m.mVNormal.begin(), m.mVNormal.begin() + 9), c.normal) << c.face;
    }
}

TEST(WavefrontObj, CarriageReturnsAndBlanksReadLikePlainLines)
{
    const std::string lf = std::string(GQuad) + "vt 0 0\nvt 1 1\nf 1/1 2/2 3/1 4/2\nusemtl red\nf 1/1 3/2 4/2\n";
    std::string crlf;
    // crlf replaces each "\n" with "\r\n". spaced swaps the first vertex line for one with leading
    // blanks, a tab and doubled spaces. Both must match the plain text in indices, coordinates,
    // UVs and runs.
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string spaced = "  v\t0  0 0 \n" + lf.substr(lf.find('\n') + 1);
    for (const std::string* text : {&crlf, &spaced}) {
        MeshBase2_cls a, b;
        Read(a, lf);
        Read(b, *text);
        EXPECT_EQ(a.mVIndex, b.mVIndex);
        EXPECT_EQ(a.mVXYZ, b.mVXYZ);
        EXPECT_EQ(a.mVUV, b.mVUV);
        EXPECT_EQ(Runs(a), Runs(b));
    }
}

TEST(WavefrontObj, MaterialUseLinesCutRuns)
{
    MeshBase2_cls m;
    Read(m, std::string(GQuad) +
                "f 1 2 3\n"
                "usemtl a\nusemtl b\n"  // the second follows at once: no empty run between
                "f 1 2 3 4\nf 2 3 4\n"
                "usemap x\n"            // not a material-use line
                "usemtl c\n");
    // Trace: the triangle before any usemtl forms run (-1, 3). The two usemtl lines in a row leave
    // no empty run between them. The quad (6 indices) and the triangle (3) fill material 0, since
    // no library knows "b". "usemap" is ignored, and "usemtl c" opens a final run holding no
    // indices.
    EXPECT_EQ(Runs(m), (std::vector<std::pair<int, int>>{{-1, 3}, {0, 9}, {0, 0}}));
    EXPECT_EQ(m.mCWavefrontMaterial.GetNum(), 1);  // no library: one default material
}

TEST(WavefrontObj, SixCoordinateOrders)
{
    const std::string text = "v 1 2 3\nvn 0 0 1\nv 0 0 0\nv 0 1 0\nf 1//1 2//1 3//1\n";
    const FV expected[7] = {{1, 2, 3}, {2, 3, 1}, {3, 1, 2}, {1, 3, 2}, {3, 2, 1}, {2, 1, 3}, {1, 2, 3}};
    const FV normal[7] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 1}};
    // Orders 1 to 5 permute the axes, and order 6 reads like order 0. Normals follow the same
    // permutation: order 1 takes (x,y,z) to (y,z,x), so vertex (1,2,3) becomes (2,3,1) and normal
    // (0,0,1) becomes (0,1,0).
    for (int order = 0; order <= 6; ++order) {
        MeshBase2_cls m;
        Read(m, text, order);
        EXPECT_EQ(FV(m.mVXYZ.begin(), m.mVXYZ.begin() + 3), expected[order]) << "order " << order;
        EXPECT_EQ(FV(m.mVNormal.begin(), m.mVNormal.begin() + 3), normal[order]) << "order " << order;
    }
}

TEST(WavefrontObj, UnusableFacesAreDroppedAndReported)
{
    struct Case {
        const char* face;
        bool kept;
    } cases[] = {
        {"f 1 2 3", true},      {"f 0 1 2", false},   {"f -1 -2 -3", false}, {"f 1 2 5", false},
        {"f 1 2", false},       {"f", false},         {"f 1/3 2/1 3/1", false}, {"f 1//2 2//1 3//1", false},
        {"f 1 2 3x", false},    {"f 1 2 99999999999999999999", false}, {"f 1/1/1/1 2 3", false},
    };
    for (const Case& c : cases) {
        MeshBase2_cls m;
        const std::string text = std::string(GQuad) + "vt 0 0\nvt 1 1\nvn 0 0 1\n" + c.face + "\nf 1 2 4\n";
        const int dropped = m.ReadObjText(text.data(), text.data() + text.size(), "", 0, false);
        // The returned count is the dropped faces. The "f 1 2 4" after the tested face is still
        // read, and the last run holds three indices per kept triangle.
        EXPECT_EQ(dropped, c.kept ? 0 : 1) << c.face;
        EXPECT_EQ(m.GetNumTriangle(), c.kept ? 2 : 1) << c.face;
        EXPECT_EQ(m.mVMaterialStock.back().mnCount, 3 * m.GetNumTriangle()) << c.face;
    }

    hvtest::TempDir dir;
    const std::string path = dir.Write("bad.obj", std::string(GQuad) + "f 1 2 9\nf 1 2 3\n");
    hvtest::LogCapture log;
    MeshBase2_cls m;
    EXPECT_EQ(m.ReadObjFile(wxString::FromUTF8(path), 0, false), 1);
    EXPECT_EQ(m.GetNumTriangle(), 1);
    // ReadObjFile still returns 1 for a file with dropped faces, and the log states how many faces
    // were dropped.
    EXPECT_TRUE(log.All().Contains("1 faces")) << log.All();
}

// A file that yields no vertex and no face (random bytes, comments only) is named in the log;
// one with vertices alone is not.
TEST(WavefrontObj, FilesWithNoVertexAndNoFaceSaySo)
{
    hvtest::TempDir dir;
    std::string noise(4096, '\0');
    // A fixed byte pattern, the same on every run, so the noise case is repeatable.
    for (size_t i = 0; i < noise.size(); i++) noise[i] = (char)(i * 2654435761u >> 13);
    const struct {
        const char* name;
        std::string text;
        bool said;
    } cases[] = {{"noise.obj", noise, true}, {"notes.obj", "# nothing\ng empty\n", true}, {"points.obj", GQuad, false}};
    for (const auto& c : cases) {
        const wxString path = wxString::FromUTF8(dir.Write(c.name, c.text));
        hvtest::LogCapture log;
        MeshBase2_cls m;
        // Every one of these files counts as loaded. Only the log line, naming the path, tells the
        // empty ones apart.
        EXPECT_EQ(m.ReadObjFile(path, 0, false), 1) << c.name;
        EXPECT_EQ(log.All().Contains("The mesh file holds no vertex and no face: " + path), c.said) << log.All();
    }
}

TEST(WavefrontObj, FilesAreReadOncePerPathAndGzipTwinsReadAlike)
{
    hvtest::TempDir dir;
    const std::string text = std::string(GQuad) + "f 1 2 3 4\n";
    // The file name is passed as UTF-8 bytes and rebuilt with FromUTF8.
    const std::string plain = dir.Write("m\xC3\xA9sh.obj", text);  // a non-ASCII name
    const std::string packed = dir.Write("twin.obj.gz", hvtest::GzipBytes(text));
    const std::string noEol = dir.Write("noeol.obj", text.substr(0, text.size() - 1));

    MeshBase2_cls a;
    EXPECT_EQ(a.ReadObjFile(wxString::FromUTF8(plain), 0, false), 1);
    EXPECT_EQ(a.GetNumTriangle(), 2);
    a.mVXYZ[0] = 42;  // a second read of the same path must not touch the store
    // A repeated path returns 0 without reading, which the overwritten first coordinate shows.
    EXPECT_EQ(a.ReadObjFile(wxString::FromUTF8(plain), 0, false), 0);
    EXPECT_EQ(a.mVXYZ[0], 42);

    // The gzip copy and the copy missing its final newline both give the same quad.
    for (const std::string* other : {&packed, &noEol}) {
        MeshBase2_cls b;
        EXPECT_EQ(b.ReadObjFile(wxString::FromUTF8(*other), 0, false), 1);
        EXPECT_EQ(b.mVIndex, (UV{0, 1, 2, 3, 0, 2}));
        EXPECT_EQ(b.GetNumVertex(), 4);
    }

    // An unreadable file leaves the loaded mesh and is not taken as loaded.
    EXPECT_EQ(a.ReadObjFile(wxString::FromUTF8(dir.File("missing.obj")), 0, false), 0);
    EXPECT_EQ(a.GetNumTriangle(), 2);
    EXPECT_EQ(a.mstrPath, wxString::FromUTF8(plain));
}

TEST(WavefrontMtl, MaterialsFromLibrariesAreFoundByName)
{
    hvtest::TempDir dir;
    dir.Write("lib.mtl",
              "# library\r\n"
              "newmtl red\r\nKd 1 0 0\r\nd 0.5\r\nKs 0.1 0.2 0.3\r\n# a comment d 0.1\r\n"
              "newmtl glow\nKa 0.1 0.1 0.1\nKe 1 1 1\ndisp 0.2\ndecal 0.3\nTr 0.75\n"
              "newmtl red\nKd 0 1 0\n");
    dir.Write("mesh.obj", std::string("mtllib lib.mtl\r\n") + GQuad + "usemtl glow\r\nf 1 2 3\nusemtl none\nf 1 3 4\n");
    for (bool emission : {false, true}) {
        MeshBase2_cls m;
        ASSERT_EQ(m.ReadObjFile(wxString::FromUTF8(dir.File("mesh.obj")), 0, emission), 1);
        const WavefrontMaterialCtrl_cls& lib = m.mCWavefrontMaterial;
        ASSERT_EQ(lib.GetNum(), 3);
        EXPECT_EQ(lib.GetIndexFromTag("red"), 0);  // the first of two
        EXPECT_EQ(lib.GetIndexFromTag("glow"), 1);
        // A name that is not in the library resolves to index 0, which is why "usemtl none" gives
        // the run (0, 3).
        EXPECT_EQ(lib.GetIndexFromTag("unknown"), 0);
        EXPECT_EQ(Runs(m), (std::vector<std::pair<int, int>>{{1, 3}, {0, 3}}));

        const WavefrontMaterialItem_cls& red = lib.mVMaterial[0];
        // The fourth value of each of red's colours is 0.5, matching its d line. The ambient
        // colour, which has no Ka line, keeps the default 0.5.
        EXPECT_EQ(FV(red.mfDiffuse, red.mfDiffuse + 4), (FV{1, 0, 0, 0.5f}));
        EXPECT_EQ(FV(red.mfAmbient, red.mfAmbient + 4), (FV{0.5f, 0.5f, 0.5f, 0.5f}));
        EXPECT_EQ(FV(red.mfSpecular, red.mfSpecular + 4), (FV{0.1f, 0.2f, 0.3f, 0.5f}));
        const WavefrontMaterialItem_cls& glow = lib.mVMaterial[1];
        const float a = emission ? 1.0f : 0.1f;
        // With emission, the Ke values (1) replace Ka (0.1). The fourth value, 0.75, matches the
        // Tr line, and the disp and decal lines do not disturb it.
        EXPECT_EQ(FV(glow.mfAmbient, glow.mfAmbient + 4), (FV{a, a, a, 0.75f}));
    }

    // A library named by its absolute path is read from there, not under the OBJ's folder.
    ::mkdir(dir.File("sub").c_str(), 0700);
    // The far OBJ lives in a subfolder and names the library by its full path.
    dir.Write("sub/far.obj", "mtllib " + dir.File("lib.mtl") + "\n" + GQuad + "usemtl glow\nf 1 2 3\n");
    MeshBase2_cls far;
    ASSERT_EQ(far.ReadObjFile(wxString::FromUTF8(dir.File("sub/far.obj")), 0, false), 1);
    EXPECT_EQ(far.mCWavefrontMaterial.GetNum(), 3);
    EXPECT_EQ(Runs(far), (std::vector<std::pair<int, int>>{{1, 3}}));

    // A library that cannot be read gives no materials and no default one either.
    dir.Write("lost.obj", std::string("mtllib nothing.mtl\n") + GQuad + "f 1 2 3\n");
    MeshBase2_cls lost;
    ASSERT_EQ(lost.ReadObjFile(wxString::FromUTF8(dir.File("lost.obj")), 0, false), 1);
    EXPECT_EQ(lost.mCWavefrontMaterial.GetNum(), 0);
}

// A library that cannot be read is named in the log with its reason: what it is (a folder, a
// FIFO, a device), its size against the cap, or the error of a read that failed part way. The
// mesh is read all the same, without the library's materials.
TEST(WavefrontMtl, UnreadableLibrariesAreReportedWithTheirReason)
{
    hvtest::FailingFiles failing;
    hvtest::TempDir dir;
    ::mkdir(dir.File("folder.mtl").c_str(), 0700);
    ASSERT_EQ(::mkfifo(dir.File("fifo.mtl").c_str(), 0600), 0);
    // The cases are a folder, a FIFO, a link to a device, a missing file reported with the
    // system's ENOENT text, a file one byte over the cap, and a link to /proc/self/mem, whose
    // first read fails with EIO.
    ASSERT_EQ(::symlink("/dev/zero", dir.File("device.mtl").c_str()), 0);
    ASSERT_EQ(::symlink("/proc/self/mem", dir.File("mem.mtl").c_str()), 0);  // its first read fails
    // The two material lines take 18 bytes and the '#' padding fills the file to 4 << 20 = 4194304
    // bytes. The final newline makes 4194305 bytes, one over the cap.
    const std::string big = "newmtl a\nKd 1 0 0\n" + std::string((4 << 20) - 18, '#') + "\n";
    ASSERT_EQ(big.size(), (size_t)(4 << 20) + 1);
    dir.Write("big.mtl", big);
    struct Case {
        std::string folder, name;
        wxString why;
    };
    std::vector<Case> cases = {
        {dir.Path(), "folder.mtl", "not a regular file"},
        {dir.Path(), "fifo.mtl", "not a regular file"},
        {dir.Path(), "device.mtl", "not a regular file"},
        {dir.Path(), "missing.mtl", wxSysErrorMsgStr(ENOENT)},
        {dir.Path(), "big.mtl", "4194305 bytes, larger than the 4 MB this reader accepts"},
        {dir.Path(), "mem.mtl", "the file could not be read to its end: " + wxSysErrorMsgStr(EIO)},
    };
    // The case of a read failing part way is added only when FailingFiles is mounted. It builds a
    // library of over 200000 bytes and checks with FailsMidRead that reading it stops with an
    // error at 100000 bytes before adding the case.
    if (failing.IsMounted()) {
        std::string text;
        while (text.size() < 200000) text += "newmtl m" + std::to_string(text.size()) + "\nKd 1 0 0\n";
        failing.Add("lib.mtl", text, 100000);
        const std::string obj = std::string("mtllib lib.mtl\n") + GQuad + "f 1 2 3\n";
        const std::string objPath = failing.Add("mesh.obj", obj, obj.size());
        ASSERT_TRUE(hvtest::FailsMidRead(objPath.substr(0, objPath.rfind('/')) + "/lib.mtl", 100000));
        cases.push_back({objPath.substr(0, objPath.rfind('/')), "lib.mtl", "the file could not be read to its end: " + wxSysErrorMsgStr(EIO)});
    }
    for (const Case& c : cases) {
        const std::string obj = c.folder + "/mesh.obj";
        // Only the cases in the temporary folder rewrite mesh.obj to name their library; the
        // FailingFiles case uses the mesh.obj it added.
        if (c.folder == dir.Path()) dir.Write("mesh.obj", "mtllib " + c.name + "\n" + GQuad + "f 1 2 3\n");
        hvtest::LogCapture log;
        MeshBase2_cls m;
        ASSERT_EQ(m.ReadObjFile(wxString::FromUTF8(obj), 0, false), 1) << c.name;
        EXPECT_EQ(m.GetNumTriangle(), 1);
        EXPECT_EQ(m.mCWavefrontMaterial.GetNum(), 0);
        const wxString expected = "The material library cannot be read: " + wxString::FromUTF8(c.folder + "/" + c.name) + ": " + c.why;
        EXPECT_TRUE(log.All().Contains(expected)) << log.All() << "\nwanted: " << expected;
    }
    // The skip is reported only after every other case has run.
    if (!failing.IsMounted()) GTEST_SKIP() << "a read failing part way was not tried: " << failing.GetStrWhy();
}

TEST(WavefrontMtl, DefaultMaterialAndTextureMapLookUp)
{
    MeshBase2_cls m;
    Read(m, std::string(GQuad) + "f 1 2 3\n");
    ASSERT_EQ(m.mCWavefrontMaterial.GetNum(), 1);
    const WavefrontMaterialItem_cls& def = m.mCWavefrontMaterial.mVMaterial[0];
    // The default material has 0.5 in every component of all three colours and no texture.
    for (const float* c : {def.mfDiffuse, def.mfAmbient, def.mfSpecular})
        EXPECT_EQ(FV(c, c + 4), (FV{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(def.mstrTexPath.empty());

    hvtest::TempDir dir;
    // The map_Kd value is read past the doubled blank and without the trailing "\r".
    const std::string mtl = "newmtl w\nmap_Kd  wood.png\r\n";
    const wxString folder = wxString::FromUTF8(dir.Path());
    auto texture = [&]() {
        WavefrontMaterialCtrl_cls lib;
        dir.Write("w.mtl", mtl);
        EXPECT_TRUE(lib.ReadMtllib(folder, "w.mtl"));
        return lib.mVMaterial.at(0).mstrTexPath;
    };
    // Texture look-up: a file that does not exist keeps the bare name, one beside the library gets
    // the folder joined with an extra "/", and one under textures/ is preferred even while the
    // other still exists.
    EXPECT_EQ(texture(), "wood.png");
    dir.Write("wood.png", "x");
    EXPECT_EQ(texture(), folder + "//wood.png");
    ASSERT_EQ(mkdir(dir.File("textures").c_str(), 0755), 0);
    dir.Write("textures/wood.png", "x");
    EXPECT_EQ(texture(), folder + "/textures/wood.png");
}

TEST(WavefrontMtl, EveryUseLineIsOneTableLookUpAndDuplicatesKeepTheFirst)
{
    // As many materials as use lines, each used once, in reverse order; two names twice.
    const int n = 3000;
    std::string mtl, obj = "mtllib many.mtl\n" + std::string(GQuad);
    for (int i = 0; i < n; ++i) mtl += "newmtl m" + std::to_string(i) + "\nKd 1 0 0\n";
    // The duplicates m7 and m0 are appended after the 3000 materials, giving n + 2 entries, but
    // look-ups keep the first holder of each name.
    mtl += "newmtl m7\nnewmtl m0\n";
    for (int i = n - 1; i >= 0; --i) obj += "usemtl m" + std::to_string(i) + "\nf 1 2 3\n";
    obj += "usemtl nothing\nf 1 2 3\n";
    hvtest::TempDir dir;
    dir.Write("many.mtl", mtl);
    dir.Write("many.obj", obj);
    MeshBase2_cls m;
    ASSERT_EQ(m.ReadObjFile(wxString::FromUTF8(dir.File("many.obj")), 0, false), 1);
    const WavefrontMaterialCtrl_cls& lib = m.mCWavefrontMaterial;
    ASSERT_EQ(lib.GetNum(), n + 2);
    // A scan would examine n (n + 1) / 2 materials here.
    EXPECT_EQ(lib.GetLookupProbes(), (size_t)n + 1);
    const auto runs = Runs(m);
    ASSERT_EQ(runs.size(), (size_t)n + 1);
    // The use lines run from m2999 down to m0, so run i uses material n-1-i. The unknown name's
    // run falls to 0.
    for (int i = 0; i < n; ++i) ASSERT_EQ(runs[(size_t)i].first, n - 1 - i);
    EXPECT_EQ(runs.back().first, 0);
    EXPECT_EQ(lib.GetIndexFromTag("m7"), 7);
    EXPECT_EQ(lib.GetIndexFromTag("m0"), 0);

    // Cleared and filled again, the names are those of the new list.
    WavefrontMaterialCtrl_cls again;
    const std::string two = "newmtl b\nnewmtl a\n";
    again.ReadMtlText(two.data(), two.data() + two.size());
    EXPECT_EQ(again.GetIndexFromTag("a"), 1);
    again.Clear();
    const std::string one = "newmtl a\n";
    again.ReadMtlText(one.data(), one.data() + one.size());
    EXPECT_EQ(again.GetIndexFromTag("a"), 0);
    // After Clear, only the new list's names are found: "a" is at 0, and "b" is unknown and
    // resolves to 0 like any missing name.
    EXPECT_EQ(again.GetIndexFromTag("b"), 0);
}
