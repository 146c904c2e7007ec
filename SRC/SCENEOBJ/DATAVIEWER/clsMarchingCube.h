// Marching cubes over the render-ready voxels of a volume box: the isosurface's extractor. The
// volume is cut into 8 x 8 x 8 blocks; blocks whose voxel range cannot hold the level are
// skipped, the others are taken one by one by at most 12 workers on the program's pool (the
// blocks' results depend on them alone, so any worker count gives the same); welded, a block's
// vertices come in ascending x + y + z, near neighbours in that order merged (edges on a face
// between two blocks have vertices in each). The result stays per block: plain arrays
// (immediate drawing, OBJ export) and one mesh store per block (vertex buffers, shadow
// volumes), uploaded by the drawing part (DRAW/clsMarchingCubeDraw). Extraction and upload
// are keyed by what they were made from and repeated only when that changes.
//
// Threads: everything here runs on the GUI thread; the workers it starts are awaited before
// it returns and write only their own block's slots.
#pragma once
#include <wx/string.h>

#include <cstddef>
#include <functional>

#include "SCENEOBJ/DATAVIEWER/clsMCThread.h"

class MeshBase2_cls;
class VolumeFoRender_cls;

class MarchingCube_cls {
public:
    static const int msNumBlock = 512;
    static const int msMaxWorker = 12;

    MarchingCube_cls();
    virtual ~MarchingCube_cls();
    MarchingCube_cls(const MarchingCube_cls&) = delete;
    MarchingCube_cls& operator=(const MarchingCube_cls&) = delete;

    // Extracts (and welds when optimise) unless the volume's data, the level and the choice
    // are those of the current extraction. A null volume counts as one without voxels.
    void ConstructVertices(VolumeFoRender_cls* volume, float level, bool optimise);
    // Same files, and with a blend the same factor, as the current extraction.
    bool IsItSameVolumeData(VolumeFoRender_cls* volume);
    void CalcMaxAndMin(const unsigned char* data);
    void CalcMaxAndMinUShort(const unsigned short* data);
    // The blocks of one z layer of blocks (a job of the two above).
    template <class T>
    void CalcMaxAndMinLayer(const T* data, int bz);
    void GetMinMaxValue(const unsigned char* data, int zBegin, int zEnd, int yBegin, int yEnd, int xBegin, int xEnd,
                        unsigned short& minimum, unsigned short& maximum);
    void GetMinMaxValueUShort(const unsigned short* data, int zBegin, int zEnd, int yBegin, int yEnd, int xBegin,
                              int xEnd, unsigned short& minimum, unsigned short& maximum);
    // Extracts every block that can hold the level (welding when the extraction key says so) on
    // up to mMaxWorker workers and waits for all of them.
    void ConstructThreadControl(const unsigned char* data, const unsigned short* dataUShort);
    // Writes every block's triangles as OBJ text; false (nothing written) when the file
    // cannot be opened, or when writing it failed, with the reason in why when given.
    bool ExportSnap(wxString path, wxString* why = nullptr);
    // The OBJ text of ExportSnap, handed to put in pieces of msObjPieceBytes at most; the first
    // piece put refuses ends it (false), so that a failed write stops the formatting there.
    bool WriteObj(const std::function<bool(const char* data, size_t size)>& put) const;
    static constexpr size_t msObjPieceBytes = 1 << 20;
    // Frees every block's arrays.
    void Clear();
    // Frees one block's arrays and zeroes its counts.
    void ClearBlock(int block);

    // Cube origins [begin, end) of block i along an axis of n voxels.
    static void GetBlockRange(int n, int i, int& begin, int& end);
    // The voxels along that axis that the block's cubes have as corners, as one or two runs
    // [begin, end) (their count): its origins and the layer past them, which for the last
    // block is the first layer.
    static int GetBlockScanRuns(int n, int i, int runs[2][2]);
    int GetTotalTriangle() const;
    int GetTotalVertex() const;
    // Whether the mesh stores hold this extraction with this adjacency choice; records it
    // when they are about to be filled (the drawing part's upload).
    bool IsUploaded(bool adjacency) const;
    void SetUploaded(bool adjacency);

    unsigned short mMinValue[msNumBlock] = {};
    unsigned short mMaxValue[msNumBlock] = {};
    float* mpVertex[msNumBlock] = {};
    float* mpNormal[msNumBlock] = {};
    int* mpIndex[msNumBlock] = {};
    int mNumTriangle[msNumBlock] = {};
    int mNumVertexFloat[msNumBlock] = {};
    MeshBase2_cls* mpCMesh[msNumBlock];  // owned
    int mX = 0, mY = 0, mZ = 0;
    float mfLevel = 0.0f;
    int mMaxWorker = msMaxWorker;  // workers at once; benches and tests lower it

protected:
    // The block extractions, made on the workers' threads; tests give their own kinds.
    virtual MCThread_cls* NewMCThread(const unsigned char* data, const unsigned short* dataUShort, int block,
                                      long long capacity);

    // What each block's arrays hold (floats of the vertex and normal arrays, ints of the index
    // array), which may exceed what the counts use: an extraction fills the arrays of the one
    // before again where they are large enough.
    int mCapacityFloat[msNumBlock] = {};
    int mCapacityIndex[msNumBlock] = {};

private:
    template <class T>
    void CalcMinMax(const T* data);
    template <class T>
    void MinMax(const T* data, int zBegin, int zEnd, int yBegin, int yEnd, int xBegin, int xEnd,
                unsigned short emptyMinimum, unsigned short& minimum, unsigned short& maximum);

    struct Key {
        bool mbValid = false;
        const void* mpVolume = nullptr;
        int mCounter = 0;
        float mfLevel = 0.0f;
        bool mbOptimize = false;
        bool mbAdjacency = false;
        wxString mStrFirst, mStrSecond;
        float mfFactor = 0.0f;
    };
    Key mKeyExtract;
    Key mKeyUpload;
};
