// The GL part of the mesh object: its buffers rebuilt when the loaded file changed, the
// surface with the linked material (or the file's own colours), the selection outline, the
// stencil shadow volumes and the volume cross-section.
#pragma once

class Material_cls;
class MeshObj_cls;

class MeshObjDraw_cls {
public:
    // selection: 0 not selected, 1 selected, 2 active. knownOpaque: the caller found the mesh
    // drawn opaque (an unselected, solid, opaque surface) and it need not be asked again;
    // knownMaterial, where given, the material (GetPCDrawMaterial) it found so.
    static void GLDraw(MeshObj_cls& mesh, int lightNumber, int sampleIndex, int compositePass, int selection,
                       bool knownOpaque = false, Material_cls* knownMaterial = nullptr);
    // The adjacency triangles into the stencil buffer: two draws, four with the clip check.
    static void GLDrawSV(MeshObj_cls& mesh);
    // True when a material of the mesh's file brings a texture.
    static bool HasTexture(MeshObj_cls& mesh);
    // True when every fragment the mesh's program gives has alpha 1.
    static bool IsOpaque(MeshObj_cls& mesh, Material_cls& material, bool textured);
    static void GLDrawCrossSection(MeshObj_cls& mesh, Material_cls* material, int lightNumber, int sampleIndex,
                                   int compositePass, int selection);
    // Rebuilds the GL buffers (with adjacency) when they were built for another path, taking
    // those of another mesh that holds the same data.
    static void CheckVBO(MeshObj_cls& mesh);
    // The material the mesh draws with.
    static Material_cls* GetPCDrawMaterial(MeshObj_cls& mesh);

    // A run: meshes drawn one right after another, with nothing else drawn in between. In a
    // run a plain surface leaves its object program current, its front material set and its
    // vertex array object bound, and the next one begins, sets or binds them again only where
    // they differ. BreakRun ends the program
    // and forgets what was set (before anything else is drawn), EndRun also ends the run.
    static void BeginRun();
    static void BreakRun();
    static void EndRun();
    // Off: every mesh begins and ends its program and sets its material (for comparison).
    static bool msbRunKeepsState;
};
