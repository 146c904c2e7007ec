// The common base of the scene objects that show simulation data (particles, volume boxes,
// height fields, isosurfaces, streamlines): where the data come from ("Path=",
// "DataSequence=", "SeqOffset="), the path last counted, and the helpers every data viewer
// uses: its colour curves, the range of its frame indices and its value snapshot.
#pragma once
#include <wx/string.h>

#include "CORE/clsConfItem.h"
#include "CORE/clsConfListContainer.h"
#include "SCENEOBJ/clsSceneObj.h"

class ColorCurve_cls;
class DataSequence_cls;
class SequenceRemap_cls;
class ViewerClone_cls;

class DataViewerBase_cls : public SceneObj_cls {
public:
    explicit DataViewerBase_cls(ParentObj_cls* parent);
    ~DataViewerBase_cls() override;

    // Fills an empty clone: the settings, a snapshot of each attribute and then of each data
    // processor, and the matrix at nt.
    void Clone(ViewerClone_cls& clone, double nt);
    // The i-th (from 0) attribute of class "ColorCurve_cls", or null.
    ColorCurve_cls* GetPCColorCurve(int i);
    // Deletes the texture of the first colour curve, when there is one.
    void ClearTexture();
    // Brings a frame index into [0, count): wrapped with wrap, else clamped; 0 for count 0.
    static void ModFrame(int& frame, int count, bool wrap);
    // The valid "SequenceRemap" attribute, or (validOnly false) the first of that name.
    SequenceRemap_cls* GetPCRemap(bool validOnly);
    // An item's integer held in the int range (items from project files may hold anything).
    static int ClampedInt(const ConfItemBase_cls& item);
    // The memory of a sequence's snapshots in MB (0 for none), as the idle loop counts it.
    static unsigned long long GetUsedMemoryMBOf(DataSequence_cls& sequence);
    // True when the settings that say how the files are read differ from those of the last
    // call: the data in memory were read under the old ones and must be read again. The first
    // call only takes note. Asked at every frame: only the values written since are compared.
    bool IsFormatChanged(const ConfItemList_cls& format) { return mCFormatWatch.IsChanged(format); }
    // The same in bytes, counted afresh (the budget checks to the byte).
    static long long GetUsedMemoryByteOf(DataSequence_cls& sequence);
    // Lets go of the sequence's snapshots that no draw and no read-ahead needs, as this
    // object's remap reaches its frames.
    void ReleaseMemoryDataOf(DataSequence_cls& sequence);

    wxString mStrPathChecked;  // "Path=" as last counted; "None" forces a recount
    ConfListWatch_cls mCFormatWatch;  // the format settings the data in memory were read with
    ConfItemSTR_cls mCPath;
    ConfItemINT_cls mCSeqOffset;
    ConfItemBOOL_cls mCDataSequence;
    int mRowPath = 0;  // the path's row group in the object's input panel
};
