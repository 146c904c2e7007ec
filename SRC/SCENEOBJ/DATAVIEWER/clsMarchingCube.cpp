#include "SCENEOBJ/DATAVIEWER/clsMarchingCube.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "CORE/clsRangeJob.h"
#include "CORE/clsSaveFile.h"
#include "SCENEOBJ/DATAVIEWER/clsMCThread.h"
#include "SCENEOBJ/clsMeshBase2.h"
#include "SIMDATA/clsVolumeFoRender.h"

MarchingCube_cls::MarchingCube_cls()
{
    for (int b = 0; b < msNumBlock; b++) mpCMesh[b] = new MeshBase2_cls();
}

MarchingCube_cls::~MarchingCube_cls()
{
    Clear();
    for (int b = 0; b < msNumBlock; b++) delete mpCMesh[b];
}

void MarchingCube_cls::GetBlockRange(int n, int i, int& begin, int& end)
{
    begin = (int)((long long)i * n / 8);
    const long long e = ((long long)i * n + n) / 8;
    end = (int)(e < n ? e : n);
}

bool MarchingCube_cls::IsItSameVolumeData(VolumeFoRender_cls* volume)
{
    if (!volume || !mKeyExtract.mbValid) return false;
    if (volume->mStrFileCurrent != mKeyExtract.mStrFirst || volume->mStrFileNext != mKeyExtract.mStrSecond)
        return false;
    return volume->mStrFileNext.empty() || volume->mInterpFactor == mKeyExtract.mfFactor;
}

void MarchingCube_cls::ConstructVertices(VolumeFoRender_cls* volume, float level, bool optimise)
{
    mfLevel = level;
    // The render buffer's identity is part of the key too: another box (or a buffer with the
    // same files and counter but other processing) must not keep the old surface.
    if (volume && IsItSameVolumeData(volume) && mKeyExtract.mpVolume == volume &&
        volume->mPrepareCounter == mKeyExtract.mCounter && level == mKeyExtract.mfLevel &&
        optimise == mKeyExtract.mbOptimize)
        return;
    mKeyExtract = Key();
    mKeyExtract.mbValid = volume != nullptr;
    mKeyExtract.mpVolume = volume;
    if (volume) {
        mKeyExtract.mCounter = volume->mPrepareCounter;
        mKeyExtract.mStrFirst = volume->mStrFileCurrent;
        mKeyExtract.mStrSecond = volume->mStrFileNext;
        mKeyExtract.mfFactor = volume->mInterpFactor;
    }
    mKeyExtract.mfLevel = level;
    mKeyExtract.mbOptimize = optimise;
    mKeyUpload = Key();

    // The arrays stay for the workers to fill again: freed and made anew, they cost the system
    // fresh pages, cleared one by one, every frame.
    for (int b = 0; b < msNumBlock; b++) {
        mNumVertexFloat[b] = 0;
        mNumTriangle[b] = 0;
    }
    mX = volume ? volume->mNumX : 0;
    mY = volume ? volume->mNumY : 0;
    mZ = volume ? volume->mNumZ : 0;
    const bool hasData = volume && (volume->mpData_uchar || volume->mpData_ushort);
    if (hasData && mX > 0 && mY > 0 && mZ > 0) {
        if (volume->mpData_ushort) CalcMaxAndMinUShort(volume->mpData_ushort);
        else CalcMaxAndMin(volume->mpData_uchar);
        ConstructThreadControl(volume->mpData_ushort ? nullptr : volume->mpData_uchar, volume->mpData_ushort);
    }
    // A block left without triangles owns no arrays.
    for (int b = 0; b < msNumBlock; b++)
        if (mNumTriangle[b] == 0) ClearBlock(b);
    // Stores that hold nothing are left alone: emptying all 512 costs more than the extraction.
    for (int b = 0; b < msNumBlock; b++) {
        MeshBase2_cls& store = *mpCMesh[b];
        if (!store.mVXYZ.empty() || !store.mVIndex.empty() || !store.mVMaterialStock.empty() || store.mpCDraw)
            store.ClearAll();
    }
}

template <class T>
void MarchingCube_cls::MinMax(const T* data, int zBegin, int zEnd, int yBegin, int yEnd, int xBegin, int xEnd,
                              unsigned short emptyMinimum, unsigned short& minimum, unsigned short& maximum)
{
    // Sixteen bytes at a time: the scan reads the whole volume before any block is extracted.
    // 16-bit values are compared as signed ones, offset by half the range, for which the
    // processor has minimum and maximum instructions.
    typedef typename std::conditional<sizeof(T) == 1, unsigned char, short>::type Lane;
    typedef Lane Lanes __attribute__((vector_size(16)));
    typedef T Raw __attribute__((vector_size(16)));
    const int lanes = 16 / (int)sizeof(T);
    const T bias = sizeof(T) == 1 ? 0 : (T)0x8000;
    Lanes vlo, vhi;
    for (int k = 0; k < lanes; k++) {
        vlo[k] = (Lane)((T)emptyMinimum ^ bias);
        vhi[k] = (Lane)bias;
    }
    T lo = (T)emptyMinimum, hi = 0;
    for (int z = zBegin; z < zEnd; z++) {
        for (int y = yBegin; y < yEnd; y++) {
            const T* row = data + ((long long)z * mY + y) * mX;
            int x = xBegin;
            for (; x + lanes <= xEnd; x += lanes) {
                Raw raw;
                std::memcpy(&raw, row + x, sizeof raw);
                const Lanes v = (Lanes)(raw ^ bias);
                vlo = v < vlo ? v : vlo;
                vhi = v > vhi ? v : vhi;
            }
            for (; x < xEnd; x++) {
                lo = std::min(lo, row[x]);
                hi = std::max(hi, row[x]);
            }
        }
    }
    for (int k = 0; k < lanes; k++) {
        lo = std::min(lo, (T)((T)vlo[k] ^ bias));
        hi = std::max(hi, (T)((T)vhi[k] ^ bias));
    }
    minimum = lo;
    maximum = hi;
}

int MarchingCube_cls::GetBlockScanRuns(int n, int i, int runs[2][2])
{
    int begin, end;
    GetBlockRange(n, i, begin, end);
    if (end < n) {
        runs[0][0] = begin;
        runs[0][1] = end + 1;
        return 1;
    }
    // The last block's cubes take their upper corners from the first layer.
    runs[0][0] = begin;
    runs[0][1] = n;
    if (begin == 0) return 1;
    runs[1][0] = 0;
    runs[1][1] = 1;
    return 2;
}

// A block's range is that of every voxel its cubes have as corners, so that a block is culled
// only when none of its cubes can be cut.
template <class T>
void MarchingCube_cls::CalcMaxAndMinLayer(const T* data, int bz)
{
    const unsigned short emptyMinimum = sizeof(T) == 1 ? 255 : 65535;
    int zRuns[2][2], yRuns[2][2], xRuns[2][2];
    const int nz = GetBlockScanRuns(mZ, bz, zRuns);
    for (int by = 0; by < 8; by++) {
        const int ny = GetBlockScanRuns(mY, by, yRuns);
        for (int bx = 0; bx < 8; bx++) {
            const int nx = GetBlockScanRuns(mX, bx, xRuns);
            const int b = 64 * bz + 8 * by + bx;
            unsigned short lo = emptyMinimum, hi = 0;
            for (int k = 0; k < nz; k++)
                for (int j = 0; j < ny; j++)
                    for (int i = 0; i < nx; i++) {
                        unsigned short runLo, runHi;
                        MinMax(data, zRuns[k][0], zRuns[k][1], yRuns[j][0], yRuns[j][1], xRuns[i][0], xRuns[i][1],
                               emptyMinimum, runLo, runHi);
                        lo = std::min(lo, runLo);
                        hi = std::max(hi, runHi);
                    }
            mMinValue[b] = lo;
            mMaxValue[b] = hi;
        }
    }
}

// The eight layers of blocks are scanned in parallel.
template <class T>
void MarchingCube_cls::CalcMinMax(const T* data)
{
    RangeJob_cls::RunEach(8, mMaxWorker, [&](int bz) { CalcMaxAndMinLayer(data, bz); });
}

void MarchingCube_cls::CalcMaxAndMin(const unsigned char* data) { CalcMinMax(data); }
void MarchingCube_cls::CalcMaxAndMinUShort(const unsigned short* data) { CalcMinMax(data); }

void MarchingCube_cls::GetMinMaxValue(const unsigned char* data, int zBegin, int zEnd, int yBegin, int yEnd,
                                      int xBegin, int xEnd, unsigned short& minimum, unsigned short& maximum)
{
    MinMax(data, zBegin, zEnd, yBegin, yEnd, xBegin, xEnd, 255, minimum, maximum);
}

void MarchingCube_cls::GetMinMaxValueUShort(const unsigned short* data, int zBegin, int zEnd, int yBegin, int yEnd,
                                            int xBegin, int xEnd, unsigned short& minimum, unsigned short& maximum)
{
    MinMax(data, zBegin, zEnd, yBegin, yEnd, xBegin, xEnd, 65535, minimum, maximum);
}

MCThread_cls* MarchingCube_cls::NewMCThread(const unsigned char* data, const unsigned short* dataUShort, int b,
                                            long long capacity)
{
    return new MCThread_cls(data, dataUShort, &mNumVertexFloat[b], &mNumTriangle[b], &mpVertex[b], &mpNormal[b],
                            &mpIndex[b], capacity);
}

void MarchingCube_cls::ConstructThreadControl(const unsigned char* data, const unsigned short* dataUShort)
{
    const int level = dataUShort ? (int)(mfLevel * 65535.0f) : (int)(mfLevel * 255.0f);
    std::vector<int> blocks;
    for (int b = 0; b < msNumBlock; b++) {
        int z0, z1;
        GetBlockRange(mZ, b / 64, z0, z1);
        if (mMinValue[b] <= level && level <= mMaxValue[b] && z0 < z1) blocks.push_back(b);
    }
    const long long capacity = MCThread_cls::GetCapacity(mX, mY, mZ);
    RangeJob_cls::RunEach((long long)blocks.size(), mMaxWorker, [&](int i) {
        const int b = blocks[(size_t)i];
        int z0, z1, y0, y1, x0, x1;
        GetBlockRange(mZ, b / 64, z0, z1);
        GetBlockRange(mY, b / 8 % 8, y0, y1);
        GetBlockRange(mX, b % 8, x0, x1);
        std::unique_ptr<MCThread_cls> job(NewMCThread(data, dataUShort, b, capacity));
        job->SetParameters(mX, mY, mZ, z0, z1, y0, y1, x0, x1, mfLevel);
        job->SetWeld(mKeyExtract.mbOptimize);
        job->SetRecycle(&mCapacityFloat[b], &mCapacityIndex[b]);
        job->Run();
    });
}

void MarchingCube_cls::ClearBlock(int b)
{
    delete[] mpVertex[b];
    delete[] mpNormal[b];
    delete[] mpIndex[b];
    mpVertex[b] = nullptr;
    mpNormal[b] = nullptr;
    mpIndex[b] = nullptr;
    mNumVertexFloat[b] = 0;
    mNumTriangle[b] = 0;
    mCapacityFloat[b] = 0;
    mCapacityIndex[b] = 0;
}

void MarchingCube_cls::Clear()
{
    for (int b = 0; b < msNumBlock; b++) ClearBlock(b);
}

int MarchingCube_cls::GetTotalTriangle() const
{
    int n = 0;
    for (int b = 0; b < msNumBlock; b++) n += mNumTriangle[b];
    return n;
}

int MarchingCube_cls::GetTotalVertex() const
{
    int n = 0;
    for (int b = 0; b < msNumBlock; b++) n += mNumVertexFloat[b] / 3;
    return n;
}

bool MarchingCube_cls::IsUploaded(bool adjacency) const
{
    return mKeyUpload.mbValid && mKeyUpload.mpVolume == mKeyExtract.mpVolume &&
           mKeyUpload.mCounter == mKeyExtract.mCounter && mKeyUpload.mfLevel == mKeyExtract.mfLevel &&
           mKeyUpload.mbOptimize == mKeyExtract.mbOptimize && mKeyUpload.mbAdjacency == adjacency;
}

void MarchingCube_cls::SetUploaded(bool adjacency)
{
    mKeyUpload = mKeyExtract;
    mKeyUpload.mbValid = true;
    mKeyUpload.mbAdjacency = adjacency;
}

bool MarchingCube_cls::WriteObj(const std::function<bool(const char*, size_t)>& put) const
{
    // Formatted into pieces, each handed on when full: a write that fails (a full disk) stops
    // the formatting at once, instead of after all of it.
    std::vector<char> piece(msObjPieceBytes);
    const size_t lineMax = 160;  // three %f of any float and their frame
    size_t used = 0;
    auto room = [&]() {
        if (piece.size() - used >= lineMax) return true;
        const bool ok = put(piece.data(), used);
        used = 0;
        return ok;
    };
    std::vector<long long> base(1, 1);
    for (int b = 0; b < msNumBlock; b++) {
        const int n = mNumVertexFloat[b] / 3;
        const float* v = mpVertex[b];
        for (int i = 0; i < n; i++) {
            if (!room()) return false;
            used += (size_t)std::snprintf(piece.data() + used, lineMax, "v %f %f %f\n", v[3 * i], v[3 * i + 1],
                                          v[3 * i + 2]);
        }
        base.push_back(base.back() + n);
    }
    for (int b = 0; b < msNumBlock; b++) {
        const int* index = mpIndex[b];
        const long long at = base[(size_t)b];
        for (int t = 0; t < mNumTriangle[b]; t++) {
            if (!room()) return false;
            used += (size_t)std::snprintf(piece.data() + used, lineMax, "f %lld %lld %lld\n", index[3 * t] + at,
                                          index[3 * t + 1] + at, index[3 * t + 2] + at);
        }
    }
    return used == 0 || put(piece.data(), used);
}

bool MarchingCube_cls::ExportSnap(wxString path, wxString* why)
{
    // Written beside the target and put in its place when whole, so that a crash or a failed
    // write leaves the old file.
    return SaveFile_cls::Replace(path, [&](int fd) {
        return WriteObj([fd](const char* data, size_t size) { return SaveFile_cls::WriteAll(fd, data, size); });
    }, why) == 1;
}
