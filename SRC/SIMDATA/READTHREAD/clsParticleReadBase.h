// What the binary and the text particle body readers share: the copies of the snapshot's
// array pointers and counts, the thread body with its completion signals, the optional
// ordering by ID with the removal of duplicated IDs, and the report of a failed read.
//
// A reader is made for one body read; it either runs as a worker thread of the shared base
// (StartOrRunHere, which reads here when no thread can be had) or its body runs once on the
// calling thread (DummyEntry). It owns the format clone it is given.
#pragma once
#include <wx/string.h>

#include <atomic>

#include "CORE/clsArrayAndIndex.h"
#include "CORE/clsAsciiReader.h"
#include "SIMDATA/READTHREAD/clsDataReadThread.h"

class ParticleSnap_cls;
class DataSequence_cls;
class ParticleFormatClone_cls;

class ParticleReadBase_cls : public DataReadThread_cls, public AsciiReader_cls {
public:
    ParticleReadBase_cls();
    ~ParticleReadBase_cls() override;

    // Copies the done flag, the owner sequence, both counts and the array pointers.
    void SetBaseParam(std::atomic<bool>* done, ParticleSnap_cls* snap);
    // SetBaseParam, the path and the format (owned from here on).
    void SetParameters(std::atomic<bool>* done, ParticleSnap_cls* snap, ParticleFormatClone_cls* format);

    ExitCode Entry() override;
    // The read itself: body, ID ordering, publication to the snapshot; deletes the format.
    void DummyEntry() override;

    void SortDataByID(bool sort, bool removeDupli);
    // Tags false every record of a run of equal neighbouring keys; returns how many.
    int SetTagForRemoveDupli(LongLongArrayAndIndex_cls* records, bool* tags);
    bool CheckIDUnsorted();

    std::atomic<bool>* mpbDone;
    DataSequence_cls* mpSequence;
    int mnParticle;
    long long mnParticleTrue;
    ParticleSnap_cls* mpSnap;
    float* mpXYZ;
    float* mpVXVYVZ;
    unsigned char* mpType;
    int* mpID;
    long long* mpIDLongLong;
    float* mpSize;
    float* mpValue0;
    float* mpValue1;
    float* mpValue2;
    wxString mstrFile;
    ParticleFormatClone_cls* mpFormat;

    // Outcome of the body read. A failed read leaves nothing to show: the snapshot then holds
    // no particles and may be read again.
    bool mbFailed;
    wxString mstrError;
    // The text lines hold fewer columns than the layout reads (empty when they hold enough).
    wxString mstrColumnNote;
    bool mbIDUnsorted;
    bool mbDuplicatedID;
    bool mbUnsortedChecked;
    // Every ID above the one before: ordered with duplicates removed, or checked so.
    bool mbIDRising = false;
    // The snapshot's arrays were made without initial values: after the body, the values it
    // did not write (all of them when it failed) get theirs.
    bool mbFillInitial = false;
    // The same before the body, for a body that writes only some values of some arrays (text):
    // on the reader's thread rather than on the one that started the read.
    bool mbFillInitialFirst = false;

protected:
    virtual void ReadBody(ParticleFormatClone_cls* format) = 0;
    // The arrays a successful body has written whole, as ParticleSnap_cls::ARRAY_ bits.
    virtual int GetWrittenArrays() const { return 0; }
    void Fail(const wxString& why);
    // The body holds fewer particles than asked for: keep those present and say so.
    void CapParticles(long long present);

private:
    void Publish();
};
