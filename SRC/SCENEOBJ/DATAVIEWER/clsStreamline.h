// The streamline viewer: the scene object that shows a time series of streamline files (one
// text file of numbered polylines per frame, or one file for all). It maps the normalised time
// to data frames, reads the frame's snapshot when it is drawn and further frames ahead in the
// background, builds the render-ready vertices of the displayed time, and carries its
// streamline materials (only the first one draws), a colour curve and the line width.
//
// Its drawing is DRAW/clsStreamlineDraw with the vertex buffers of DRAW/clsDrawStreamline; its
// panels are WIDGETCTRL/DATAPANEL/clsStreamlinePanel.
#pragma once
#include <wx/string.h>

#include <iosfwd>
#include <memory>

#include "CORE/clsConfItem.h"
#include "CORE/clsDrawPart.h"
#include "SCENEOBJ/DATAVIEWER/clsDataViewerBase.h"

class MaterialStreamline_cls;
class StreamlineForRender_cls;
class StreamlineFormat_cls;
class StreamlineProp_cls;
class StreamlineSequence_cls;
class StreamlineSnap_cls;
class ViewerClone_cls;

// The clip region of the trimming modifiers, as the drawer receives it.
struct StreamlineTrim_cls {
    StreamlineTrim_cls();
    double mMin[3];
    double mMax[3];
    double mMatrix[16];
    float mSmoothWidth = 0.0f;
    float mThinning = 0.0f;
    int mMode = 0;  // 0 box, 1 sphere, 2 cylinder
};

class Streamline_cls : public DataViewerBase_cls {
public:
    Streamline_cls(ParentObj_cls* parent, wxString name);
    ~Streamline_cls() override;

    bool IsDataValid();
    wxString GetStrPathCandid();
    // Counts the files named by "Path=" again; the current render data are emptied.
    void CheckFileSequence();
    // Forgets every snapshot and the checked path, so that the next draw counts and reads again.
    void Reload();
    void PrepareFilename(StreamlineSnap_cls* snap, int frame);
    // Idle-loop work: at most one background read ahead of the current frame; with room (bytes
    // the memory budget has left), only what fits.
    void PrefetchData(long long* room = nullptr);
    // Frees at most one snapshot: the one drawn longest ago outside the priority window.
    void ReleaseMemoryData();
    unsigned long long GetUsedMemoryMB();
    long long GetUsedMemoryByte();
    // Creates the snapshot records of the next sample's frames; reads nothing. Always false:
    // the clone is not taken.
    bool PrepareDataNext(ViewerClone_cls* clone, int composite, double nt);
    // The settings, then a snapshot of every attribute (materials with their mirror items
    // filled first) and of every data processor; no matrix.
    void Clone(ViewerClone_cls& clone);

    // Frame, next frame and factor of a time: remapped by the valid "SequenceRemap", the next
    // frame wrapped or clamped into the sequence, then adapted to the image composition. With
    // cutSmall, factors below 1e-8 become 0. The step of the unmapped frame goes to step.
    void GetFrames(double nt, int composite, bool cutSmall, int& frame, int& next, int& sub, double& factor, int& step);

    // Loads the current frame's snapshots (first sample of a frame only) and builds the current
    // render data for the current time.
    void PrepareDraw(int sample, int composite);
    // The trimming modifiers in list order: the last valid one decides box, widths and mode;
    // the matrix is the object's own at nt when a valid one has "Global=" on.
    void ProcTrimming(double* min, double* max, double* matrix, double nt, float& width, float& thinning, int& mode);
    void ProcTrimming(StreamlineTrim_cls& trim, double nt)
    {
        ProcTrimming(trim.mMin, trim.mMax, trim.mMatrix, nt, trim.mSmoothWidth, trim.mThinning, trim.mMode);
    }

    // Materials: the streamline materials stand before the first colour curve, numbered in
    // list order.
    int GetNumMaterial();
    MaterialStreamline_cls* GetPCMaterial(int i);
    int GetIndexColorCurveInit();
    bool ProcNewMaterial(wxString name);
    void AddMaterialCommand();
    void ProcDeleteMaterial(int i);
    void SyncMaterialStreamline();
    void SetMaterialInfo();
    // A material block (the undo text of a deletion) for the material its list tag names;
    // a block naming none is skipped.
    bool ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest);

    wxString GetStrInfo();
    void SerializeFormat(wxString& text);
    bool ReadStrLineFormat(std::wistream& in, wxString head, wxString rest);
    void SyncConfListTagStreamlineFormat();

    StreamlineProp_cls* mpCStreamlineProp = nullptr;  // owned by the attribute list
    StreamlineSequence_cls* mpCSequence;            // owned
    std::unique_ptr<DrawPart_cls> mpCDrawStreamline;  // the vertex buffers, made by the drawing
    StreamlineFormat_cls* mpCFormat;                // owned
    StreamlineForRender_cls* mpCCurrent;            // owned: the vertices drawn
    StreamlineForRender_cls* mpCStandby;            // owned: never filled (no preparation ahead)
    ConfItemUINT_cls mCDissolve;
    ConfItemBOOL_cls mCXRay;
    ConfItemBOOL_cls mCUseColorCurve;
    ConfItemBOOL_cls mCRepeatCC;
    ConfItemUINT_cls mCStreamlineShader;  // 0 line strips, 1 polygon lines
    int mIndexMappingRow = 0;             // "Mapping Type" row of the shader panel
};
