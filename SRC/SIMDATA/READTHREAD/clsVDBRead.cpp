/*
 * Readies a VDB volume read. SetParameters copies the file name, sample-type flags and grid name
 * (VDBGridName=, else "density"), and ReadVDB, run through Read, zeroes the byte voxel array.
 */
#include "SIMDATA/READTHREAD/clsVDBRead.h"

#include <algorithm>

#include "SIMDATA/clsVolumeFormat.h"
#include "SIMDATA/clsVolumeSnap.h"

void ThreadVDBRead::SetParameters(std::atomic<bool>* done, VolumeSnap_cls* snap, VolumeFormatClone_cls* format)
{
    SetBaseParam(done, snap);
    mpCFormat = format;
    mStrFile = snap->mStrFile.Clone();
    mbUShort = snap->mbUShort;
    mbFloat = snap->mbFloat;
    mStrGridName = format ? format->GetStr("VDBGridName=", "density").Clone() : wxString("density");
}

void ThreadVDBRead::ReadVDB()
{
    const size_t n = (size_t)mNumX * mNumY * mNumZ;
    if (mpData_uchar) std::fill(mpData_uchar, mpData_uchar + n, (unsigned char)0);
}
