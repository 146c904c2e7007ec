/*
 * Loads one OBJ file into the mesh store and lets worker threads run inside tests against it
 * without racing the GUI thread. The GUI thread claims the store with LockStore and releases it
 * with UnlockStore. Workers enter with BeginInsideTests and leave with EndInsideTests. Each side
 * raises its own atomic flag or count first and then reads the other's, so at least one of them
 * backs off. CheckLoad is called every frame and drives the rest in order: a postponed reload, a
 * read when "Path=" changed, and a quadtree build a worker asked for. The material is created here
 * and kept in the attribute list.
 */
#include "SCENEOBJ/clsMeshObj.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/thread.h>

#include "CORE/clsModelHooks.h"
#include "CORE/clsUseGZ.h"
#include "SCENEOBJ/clsMaterial.h"

MeshObj_cls::MeshObj_cls(ParentObj_cls* parent, wxString name) : SceneObj_cls(parent)
{
    const wxString tag = "VIEW3D::PROPERTY_OBJECT", format = "VIEW3D::PROPERTY_FORMAT";
    mCConfList.Add(&mCPath, "Path=", "None", tag);
    mCConfList.Add(&mCUseMaterial, "UseMaterial=", "1", tag);
    mCConfList.Add(&mCCastShadow, "CastShadow=", "1", tag);
    mCConfList.Add(&mCXRay, "XRay=", "0", tag);
    mCConfList.Add(&mCWavefrontCoord, "WavefrontCoord=", "0", format);
    mCConfList.Add(&mCWavefrontUseEmit, "WavefrontUseEmit=", "1", format);
    mCPath.mbPath = true;
    // Set before Initialize, because an empty name is drawn from this tag, for example a unique
    // name built from "MeshObj_cls".
    mStrClassTag = "MeshObj_cls";
    Initialize(name);
    // Made with the name the object ended up with, so that its block is tagged for it.
    mpCMaterial = new Material_cls(GetStrName(), "MeshObj_cls");
    mLpCAttribute.push_back(mpCMaterial);
}

MeshObj_cls::~MeshObj_cls() = default;

bool MeshObj_cls::LockStore()
{
    // Busy is raised before the count is read, while BeginInsideTests raises the count before it
    // reads busy. With the default sequentially consistent atomics, a worker entering at the same
    // moment and this call cannot both go ahead.
    mbStoreBusy.store(true);
    if (mnInsideUsers.load() > 0) {
        // Busy is dropped again so later workers are not refused because of a claim that never
        // happened.
        mbStoreBusy.store(false);
        return false;
    }
    return true;
}

bool MeshObj_cls::BeginInsideTests()
{
    // The count goes up before the checks, so a concurrent LockStore already sees this worker.
    mnInsideUsers.fetch_add(1);
    if (mbStoreBusy.load() || !mbTreeReady.load()) {
        if (!mbTreeReady.load()) mbTreeWanted.store(true);
        // A refused worker takes itself out of the count at once, so it must not call
        // EndInsideTests after a false return.
        mnInsideUsers.fetch_sub(1);
        return false;
    }
    return true;
}

void MeshObj_cls::CheckLoad()
{
    // On a worker thread nothing is read or built; only the GUI thread changes the store.
    if (!wxThread::IsMain()) return;
    // The reload runs first and clears mStrLoadedPath. With "Path=" set to a file, the comparison
    // below then differs and the file is read again in this same call. With an empty path both
    // sides are empty and nothing is read.
    if (mbReloadPending) Reload();
    if (mCPath.mstrBody != mStrLoadedPath) ReadMesh();  // in place: asked every frame
    // The tree is built only after a worker has asked for one and found none.
    if (mbTreeWanted.load() && !mbTreeReady.load()) CheckTree();
}

void MeshObj_cls::ReadMesh()
{
    const wxString path = mCPath.GetBodySTR();
    // Anything else named (a missing file, a folder, a device) is reported below, once.
    if (path.empty() || path == "None") return;
    // If workers are testing inside, the read is skipped. mStrLoadedPath stays unchanged, so the
    // next CheckLoad tries again.
    if (!wxThread::IsMain() || !LockStore()) return;
    // The tree is marked missing before the store changes, so workers that enter afterwards are
    // refused until CheckTree runs.
    mbTreeReady.store(false);
    const bool useEmission = mCWavefrontUseEmit.GetBodyBOOL();
    const int order = (int)mCWavefrontCoord.GetBodyINT();
    // The read counts as done when the reader returns nonzero, or when the store already holds
    // this very path.
    const bool read = mCMesh.ReadObjFile(path, order, useEmission) != 0 || mCMesh.mstrPath == path;
    UnlockStore();
    if (!read) {
        // Not taken as loaded: the next draw tries again, but says so once.
        if (mstrUnreadablePath != path) wxLogWarning(_("The mesh file cannot be read: %s\n"), UseGZ_cls::GetStrLastError());
        mstrUnreadablePath = path;
        return;
    }
    mstrUnreadablePath.clear();
    // Recording the path makes CheckLoad stop reading the file on every frame.
    mStrLoadedPath = path;
    // The path is stored as "LastFileMESH=" only when the main container and that item both exist.
    if (ConfListContainer_cls* main = UpperReceiver_cls::GetUpperReceiver(UpperReceiver_cls::kPlaceMain))
        if (ConfItem_cls* last = main->GetPCItem("LastFileMESH=")) last->SetBodyFromData(path);
    ClassProvider_cls::UpdatePanels("PROPERTY_INFO");
}

void MeshObj_cls::Reload()
{
    if (!LockStore()) {
        mbReloadPending = true;  // workers are testing inside the mesh: at the next CheckLoad
        return;
    }
    // The pending flag is cleared only once the store has actually been claimed.
    mbReloadPending = false;
    mbTreeReady.store(false);
    mCMesh.ClearAll();
    mStrLoadedPath.clear();
    mStrVBOPath.clear();
    UnlockStore();
}

void MeshObj_cls::CheckTree()
{
    // If workers are inside, nothing is built. mbTreeWanted stays set, so CheckLoad retries on a
    // later frame.
    if (!wxThread::IsMain() || !LockStore()) return;
    mCMesh.CheckTree();
    // Ready is set after the build and before the unlock, so the first worker admitted already
    // finds a whole tree.
    mbTreeReady.store(true);
    mbTreeWanted.store(false);
    UnlockStore();
}

wxString MeshObj_cls::GetStrInfo()
{
    wxString s;
    s << _("Vertex Number") << wxString::Format(":%d\n", mCMesh.GetNumVertex());
    s << _("Face Number") << wxString::Format(":%d\n", mCMesh.GetNumTriangle());
    s << _("Matreial Number") << wxString::Format(":%d\n", mCMesh.mCWavefrontMaterial.GetNum());
    s << wxString::Format("VBO Num:%d\n", (int)mCMesh.mVNumIndexChunk.size());
    // One line per VBO chunk, giving that chunk's count.
    for (unsigned count : mCMesh.mVNumIndexChunk) s << wxString::Format("%u\n", count);
    return s;
}

void MeshObj_cls::SerializeMaterial(wxString& text)
{
    mpCMaterial->Serialize(text);
}

bool MeshObj_cls::ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest)
{
    return mpCMaterial->ReadStrLine(in, head, rest);
}
