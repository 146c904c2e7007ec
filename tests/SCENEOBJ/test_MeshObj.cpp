// The mesh object: its settings, reading on demand, reload, the information text, and the
// protocol by which worker threads test points inside it.
#include <sys/stat.h>
#include <unistd.h>
#include <wx/log.h>

#include <cerrno>

#include <sstream>
#include <string>
#include <thread>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsMaterialLight.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SceneFixture.h"
#include "support/FailingFiles.h"
#include "support/LogCapture.h"
#include "support/TestUtil.h"

namespace {

const char* GCube =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 3 4 8 7\nf 1 5 8 4\nf 2 3 7 6\n";

class MeshObjTest : public SceneFixture {
protected:
    MeshObj_cls* Mesh() { return static_cast<MeshObj_cls*>(Add("MeshObj_cls", "Mesh")); }
    void SetPath(MeshObj_cls* m, const std::string& path) { m->mCPath.SetBodyFromData(wxString::FromUTF8(path)); }
    hvtest::TempDir mDir;
};

}  // namespace

TEST_F(MeshObjTest, NewMeshHasItsSettingsAndMaterialAndReadsNothing)
{
    MeshObj_cls* m = Mesh();
    ASSERT_NE(m, nullptr);
    wxString text;
    m->ConfListContainer_cls::Serialize(text);
    EXPECT_TRUE(text.StartsWith("ConfItemList::Begin::SceneObj::Mesh\nPath=None\nUseMaterial=1\nCastShadow=1\nXRay=0\n"
                                "WavefrontCoord=0\nWavefrontUseEmit=1\nVisible=1\n"))
        << text;
    EXPECT_TRUE(m->mCPath.mbPath);
    ASSERT_EQ(m->mLpCAttribute.size(), 1u);
    EXPECT_EQ(m->mLpCAttribute.front(), m->mpCMaterial);
    m->CheckLoad();  // "None" names no file
    EXPECT_EQ(m->GetStrInfo(), "Vertex Number:0\nFace Number:0\nMatreial Number:0\nVBO Num:0\n");
    EXPECT_TRUE(m->mStrLoadedPath.empty());
}

TEST_F(MeshObjTest, FilesAreReadOncePerPathAndAMissingFileKeepsTheMesh)
{
    MeshObj_cls* m = Mesh();
    ConfItemSTR_cls last;
    mpMain->mCConfList.Add(&last, "LastFileMESH=", "", "");
    const std::string cube = mDir.Write("cube.obj", GCube);
    SetPath(m, cube);
    m->CheckLoad();
    EXPECT_EQ(m->mStrLoadedPath, wxString::FromUTF8(cube));
    EXPECT_EQ(last.GetBodySTR(), wxString::FromUTF8(cube));
    EXPECT_EQ(m->GetStrInfo(), "Vertex Number:8\nFace Number:12\nMatreial Number:1\nVBO Num:0\n");
    // The memory budget counts what the mesh holds: at least its corners and corner indices.
    long long held = 0;
    Scene()->GetTotalUsedMemoryByte(held);
    EXPECT_GE(held, (long long)(8 * 3 * sizeof(float) + 12 * 3 * sizeof(int)));
    EXPECT_EQ(held, m->mCMesh.GetUsedMemoryByte());
    m->mCMesh.mVXYZ[0] = 42;  // drawing again reads nothing
    m->CheckLoad();
    EXPECT_EQ(m->mCMesh.mVXYZ[0], 42);

    // A path naming no file keeps the old mesh; the file appearing later is read.
    const std::string later = mDir.File("later.obj");
    SetPath(m, later);
    m->CheckLoad();
    EXPECT_EQ(m->mCMesh.GetNumTriangle(), 12);
    EXPECT_EQ(m->mStrLoadedPath, wxString::FromUTF8(cube));
    mDir.Write("later.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    m->CheckLoad();
    EXPECT_EQ(m->mCMesh.GetNumTriangle(), 1);
}

TEST_F(MeshObjTest, ReloadReadsAgainWithTheCurrentAxisOrder)
{
    MeshObj_cls* m = Mesh();
    SetPath(m, mDir.Write("tri.obj", "v 1 2 3\nv 0 0 0\nv 0 1 0\nf 1 2 3\n"));
    m->CheckLoad();
    m->mStrVBOPath = m->mStrLoadedPath;  // as after a draw
    m->mCWavefrontCoord.SetBodyFromData(1);
    m->CheckLoad();
    EXPECT_EQ(m->mCMesh.mVXYZ[0], 1);  // the order takes effect at the next read only
    m->Reload();
    EXPECT_EQ(m->GetStrInfo(), "Vertex Number:0\nFace Number:0\nMatreial Number:0\nVBO Num:0\n");
    EXPECT_TRUE(m->mStrLoadedPath.empty() && m->mStrVBOPath.empty());
    m->CheckLoad();
    EXPECT_EQ(m->mCMesh.mVXYZ[0], 2);
}

TEST_F(MeshObjTest, UnreadableFileIsReportedOnceAndNotTakenAsLoaded)
{
    MeshObj_cls* m = Mesh();
    const std::string packed = hvtest::GzipBytes(GCube);
    const std::string bad = mDir.Write("bad.obj.gz", packed.substr(0, packed.size() / 2));  // cut short
    SetPath(m, bad);
    hvtest::LogCapture log;
    m->CheckLoad();
    m->CheckLoad();
    EXPECT_TRUE(m->mStrLoadedPath.empty());
    int warnings = 0;
    for (const wxString& line : log.mMessages) warnings += line.Contains("bad.obj.gz");
    EXPECT_EQ(warnings, 1) << log.All();
    mDir.Write("bad.obj.gz", packed);  // mended: read at the next try
    m->CheckLoad();
    EXPECT_EQ(m->mCMesh.GetNumTriangle(), 12);
}

// What is no readable file (a folder, a FIFO, a device, a missing file, a file whose read fails
// at its start or part way) is reported once with its reason, read from without blocking, and not taken as
// loaded.
TEST_F(MeshObjTest, FilesThatCannotBeReadAreReportedWithTheirReason)
{
    hvtest::FailingFiles failing;
    ::mkdir(mDir.File("folder.obj").c_str(), 0700);
    ASSERT_EQ(::mkfifo(mDir.File("fifo.obj").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", mDir.File("device.obj").c_str()), 0);
    std::vector<std::pair<std::string, wxString>> cases = {
        {mDir.File("folder.obj"), "not a regular file"},
        {mDir.File("fifo.obj"), "not a regular file"},
        {mDir.File("device.obj"), "not a regular file"},
        {mDir.File("missing.obj"), wxSysErrorMsgStr(ENOENT)},
        // A regular file of no size whose first read fails.
        {"/proc/self/mem", "the file could not be read to its end: " + wxSysErrorMsgStr(EIO)},
    };
    if (failing.IsMounted()) {
        std::string text;
        while (text.size() < 400000) text += GCube;
        const std::string path = failing.Add("cubes.obj", text, 200000);
        ASSERT_TRUE(hvtest::FailsMidRead(path, 200000));
        cases.push_back({path, "the file could not be read to its end: " + wxSysErrorMsgStr(EIO)});
    }
    for (const auto& c : cases) {
        MeshObj_cls* m = Mesh();
        SetPath(m, c.first);
        hvtest::LogCapture log;
        m->CheckLoad();
        m->CheckLoad();
        EXPECT_TRUE(m->mStrLoadedPath.empty()) << c.first;
        EXPECT_EQ(m->mCMesh.GetNumTriangle(), 0) << c.first;
        const wxString expected = "The mesh file cannot be read: " + wxString::FromUTF8(c.first) + ": " + c.second + "\n";
        ASSERT_EQ(log.mMessages.size(), 1u) << log.All();
        EXPECT_EQ(log.mMessages[0], expected);
    }
    if (!failing.IsMounted()) GTEST_SKIP() << "a read failing part way was not tried: " << failing.GetStrWhy();
}

TEST_F(MeshObjTest, WorkersTestInsideOnlyWhatTheGuiThreadLoadedAndTreed)
{
    MeshObj_cls* m = Mesh();
    SetPath(m, mDir.Write("cube.obj", GCube));
    // Off the GUI thread nothing is read or built.
    std::thread([m]() { m->CheckLoad(); m->CheckTree(); }).join();
    EXPECT_TRUE(m->mStrLoadedPath.empty());

    m->CheckLoad();
    bool ready = true;
    std::thread([m, &ready]() { ready = m->BeginInsideTests(); }).join();
    EXPECT_FALSE(ready);  // no tree yet: asked for, built at the next GUI-thread check
    m->CheckLoad();
    std::vector<int> tags((size_t)m->mCMesh.GetTagBufferSize());
    bool inside = false;
    std::thread([&]() {
        ready = m->BeginInsideTests();
        if (ready) inside = m->mCMesh.IsInside(0, 0, 0, (int)tags.size(), tags.data());
    }).join();
    EXPECT_TRUE(ready);
    EXPECT_TRUE(inside);

    // While a worker is inside, a new read waits; it happens once the worker is done.
    SetPath(m, mDir.Write("tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    m->CheckLoad();
    EXPECT_EQ(m->mCMesh.GetNumTriangle(), 12);
    m->EndInsideTests();
    m->CheckLoad();
    EXPECT_EQ(m->mCMesh.GetNumTriangle(), 1);
}

TEST_F(MeshObjTest, MaterialBlockGoesThroughTheObject)
{
    MeshObj_cls* m = Mesh();
    wxString block;
    m->SerializeMaterial(block);
    EXPECT_TRUE(block.StartsWith("ReadMaterial::Begin")) << block;
    EXPECT_TRUE(block.Contains("ReadMaterial::End")) << block;
    m->mpCMaterial->mCShaderType.SetBodyFromData(3);
    wxString changed;
    m->SerializeMaterial(changed);
    m->mpCMaterial->mCShaderType.SetBodyFromData(0);
    std::wstring body(changed.wc_str());
    body = body.substr(body.find(L'\n') + 1);
    std::wistringstream in(body);
    EXPECT_TRUE(m->ReadStrLineMaterial(in, "ReadMaterial", "Begin"));
    EXPECT_EQ(m->mpCMaterial->mCShaderType.GetBodyINT(), 3);
    std::wistringstream none(L"");
    EXPECT_FALSE(m->ReadStrLineMaterial(none, "Path=x", ""));
}

TEST_F(MeshObjTest, MaterialsOfMeshesAndLightsTravelThroughTheSceneText)
{
    MeshObj_cls* m = Mesh();
    m->mpCMaterial->mCShaderType.SetBodyFromData(3);
    Read("SceneObjCtrl::New::LightSource_cls::SpotLight::Lamp\n");
    auto spot = [&]() {
        auto* lamp = static_cast<LightSource_cls*>(Obj("Lamp"));
        return lamp ? lamp->GetPCMaterial()->GetPCParamGroup("SpotParam") : nullptr;
    };
    ASSERT_NE(spot(), nullptr);
    spot()->SetInitValue(20.0, 2.0, 0.0, 0.0);
    const wxString text = SceneText();
    // The light writes its material twice: as its class section, then announced among the
    // attributes. Reading applies both in turn.
    const wxString lamp = text.Mid(text.Find("SceneObjCtrl::ReadProperties::Lamp"));
    const int section = lamp.Find("ConfItemList::End\nReadMaterial::Begin\n");
    const int announced = lamp.Find("New::Modifier::MaterialLight_cls::Property\nReadAttribute::MaterialLight_cls::Property::Begin\n");
    EXPECT_NE(section, wxNOT_FOUND) << lamp;
    EXPECT_GT(announced, section) << lamp;
    EXPECT_EQ(lamp.Mid(announced + 1).Find("New::Modifier::MaterialLight_cls"), wxNOT_FOUND) << lamp;
    Scene()->Clear();
    Read(text);
    auto* again = static_cast<MeshObj_cls*>(Obj("Mesh"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->mpCMaterial->mCShaderType.GetBodyINT(), 3);
    ASSERT_NE(spot(), nullptr);
    EXPECT_EQ(Obj("Lamp")->mLpCAttribute.size(), 1u);
    EXPECT_EQ(spot()->GetVInterpolatedValue(0.0, false, nullptr, false)[0], 20.0);
    EXPECT_EQ(SceneText(), text);
}
