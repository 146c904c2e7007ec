/*
 * Runs one volume read on its own thread. SetBaseParam copies the sizes and voxel pointers, and
 * Entry runs the read and hands any failure to the snapshot. Entry then frees the format copy and
 * signals completion.
 */
#include "SIMDATA/READTHREAD/clsVolumeReadBase.h"

#include "SIMDATA/clsVolumeFormat.h"
#include "SIMDATA/clsVolumeSnap.h"

VolumeReadBase_cls::~VolumeReadBase_cls()
{
    delete mpCFormat;
}

void VolumeReadBase_cls::SetBaseParam(std::atomic<bool>* done, VolumeSnap_cls* snap)
{
    mpbDone = done;
    mpCSequence = snap->mpSequence;
    mNumX = snap->mNumX;
    mNumY = snap->mNumY;
    mNumZ = snap->mNumZ;
    // A render buffer showing the voxels held now keeps them: the read fills new storage.
    if (!snap->KeepVoxelsOwn())
        Fail(wxString::Format("not enough memory for a volume of %d x %d x %d", mNumX, mNumY, mNumZ));
    mpData_uchar = snap->mpData_uchar;
    mpData_ushort = snap->mpData_ushort;
    mpSnap = snap;
}

void VolumeReadBase_cls::Fail(const wxString& why)
{
    // Later failures keep the first reason.
    if (mStrError.empty()) mStrError = why;
}

void VolumeReadBase_cls::DummyEntry()
{
    if (mStrError.empty()) Read();
    if (!mStrError.empty() && mpSnap) mpSnap->SetReadFailed(mStrError);
}

wxThread::ExitCode VolumeReadBase_cls::Entry()
{
    DummyEntry();
    delete mpCFormat;
    // Nulled so the destructor does not delete it a second time.
    mpCFormat = nullptr;
    FinishBackground(mpCSequence, mpbDone);
    return 0;
}
