// A scene object that shows one Wavefront OBJ file as a triangle mesh. The file is read on
// demand (when "Path=" differs from the path last read) into the owned mesh store; the GL
// buffers are rebuilt by the drawing (SCENEOBJ/DRAW/clsMeshObjDraw.h). The boolean modifiers
// use the mesh as a solid through its inside test.
//
// Threads: reading and building the quadtree happen on the GUI thread only. Workers bracket
// their inside tests with BeginInsideTests/EndInsideTests; while any worker is inside, the GUI
// thread postpones a new read, and a worker finding the store busy or its tree missing gets
// false (the tree is then built at the next GUI-thread CheckLoad).
#pragma once
#include <wx/string.h>

#include <atomic>
#include <istream>

#include "SCENEOBJ/clsMeshBase2.h"
#include "SCENEOBJ/clsSceneObj.h"

class Material_cls;

class MeshObj_cls : public SceneObj_cls {
public:
    MeshObj_cls(ParentObj_cls* parent, wxString name);
    ~MeshObj_cls();

    // Reads the file when "Path=" differs from the path last read (GUI thread; elsewhere
    // nothing happens), and builds the quadtree a worker asked for.
    void CheckLoad();
    // One read attempt of "Path="; a missing file changes nothing.
    void ReadMesh();
    // Empties the store and forgets both path records, so the next draw reads again.
    void Reload();
    // Builds the quadtree of the loaded file (GUI thread).
    void CheckTree();
    // "Vertex Number", "Face Number", "Matreial Number", "VBO Num" and the chunk counts.
    wxString GetStrInfo();

    bool BeginInsideTests();
    void EndInsideTests() { mnInsideUsers.fetch_sub(1); }

    void SerializeMaterial(wxString& text);
    bool ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest);

    ConfItemSTR_cls mCPath;
    ConfItemUINT_cls mCUseMaterial;
    ConfItemBOOL_cls mCCastShadow;
    ConfItemBOOL_cls mCXRay;
    ConfItemUINT_cls mCWavefrontCoord;
    ConfItemBOOL_cls mCWavefrontUseEmit;

    wxString mStrLoadedPath;  // the path last read into the store
    wxString mStrVBOPath;     // the path the GL buffers were last built for
    Material_cls* mpCMaterial;  // owned by the attribute list
    MeshBase2_cls mCMesh;

private:
    // Claims the store for a change on the GUI thread; false while workers test inside it.
    bool LockStore();
    void UnlockStore() { mbStoreBusy.store(false); }

    std::atomic<int> mnInsideUsers{0};
    std::atomic<bool> mbStoreBusy{false};
    std::atomic<bool> mbTreeReady{false};
    std::atomic<bool> mbTreeWanted{false};
    bool mbReloadPending = false;
    wxString mstrUnreadablePath;  // warned about once
};
