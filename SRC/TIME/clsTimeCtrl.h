// The global clock. Every animatable value lives on one normalised time axis (NT): frame 0
// is 0.0 and frame "FrameMax=" is 1.0; a frame is split into "SubFrameMax=" sub-frames and a
// sub-frame into the motion-blur samples of the blur control. The settings live in the list
// "TimeCtrl" and are read from the items at every call, so a value set by text, undo or a
// command is seen at once everywhere.
#pragma once
#include <wx/string.h>

#include <atomic>
#include <istream>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"
#include "CORE/clsExpectTime.h"
#include "CORE/clsMisc.h"

class TimeCtrl_cls : public ConfListContainer_cls, public ClassProvider_cls {
public:
    TimeCtrl_cls();
    ~TimeCtrl_cls();

    void SetToDefaultParam();
    // The receiver prefix of this service's command lines.
    wxString GetStrSelf() const { return "TimeCtrl::"; }
    // Queues the refresh of every panel that shows time-dependent values.
    void SendUpdate();

    // Normalised time.
    double GetNormalizedValue(int frame, int sub, int step);
    double GetCurrentNT(bool leaveOutBlur);
    double GetNextNT(bool leaveOutBlur);
    double GetDNT();
    int GetStep(int frame, int sub);
    int GetCurrentStep();
    // Splits an NT into frame and nearest sub-frame (not carried, so it may equal
    // "SubFrameMax="); returns the remainder in frames.
    double GetFrameFromNT(double nt, int& frame, int& sub);
    void GetNextTimeInfo(int& frame, int& sub, int n);
    double GetQuantized(double nt, int mode);
    double GetQuantizedForColor(double x, int mode);
    double GetDefaultResolution();
    // Type 1 linear, 2 Hermite, 0 step, -1 none fixed; outputs untouched for an unknown index.
    void GetDefaultKeyTypeAndEase(int* type, double* ease);

    // Working area.
    double GetNormalizedWAMin();
    double GetNormalizedWAMax();
    double GetNormalizedWARegion();
    double GetOutputPercent();
    wxString GetStrRecordInfo(double percent);

    // Image composition.
    int GetImageCompositeNum();
    void StoreInterpFactorForComposit(double factor) { mdInterpFactorForComposit = factor; }
    void AdjustFrameForComposer(int* frame, int* nextFrame, double* factor, int index, bool keepFrame);

    // Reader of the settings block and of the "TimeCtrl::" command lines; true when taken.
    // A "FrameMax=" outside 0 to mscFrameMaxLimit is replaced by the nearest bound, with a
    // message.
    bool ReadStrLine(std::wistream& in, wxString tag, wxString rest);
    // The longest scene in frames: the release ranking of the data sequences and the frame
    // strips visit every frame.
    static constexpr int mscFrameMaxLimit = 1000000;
    // Item setters of the command words, without the panel refresh; each returns 1.
    int ProcSetWAMin(wxString value);
    int ProcSetWAMax(wxString value);
    int ProcSetFrameMax(wxString value);
    int ProcSetFrameCurrent(wxString value);
    int ProcSetSubFrameCurrent(wxString value);
    int ProcSetRepeat(wxString value);

    // Undoable time commands; a value equal to the present one records nothing.
    void SetFrameMaxCommand(int value);
    void SetCurrentFrameCommand(int value);
    void SetCurrentSubFrameCommand(int value);
    void SetWAMinCommand(int value);
    void SetWAMaxCommand(int value);
    void SetRepeatCommand(bool value);
    // where 1: working-area end, -1: working-area start, else frame 0.
    void SetCurrentFrameToEndCommand(int where);
    // n whole frames, or n playback steps of "SubFrameStepping=" sub-frames; kept in the scene.
    void SetCurrentFrameToNextCommand(int n, bool wholeFrames);
    void SetCurrentNTCommand(double nt);
    void SetWARegionCommand(int centre, int left, int right);

    // Playback: the same direction again stops it.
    void StartPlayCommand(int direction);
    void StopPlayCommand();
    // One playback step, called on every idle event; true while busy. A recording or export
    // run moves on only once its present step has been recorded or exported (the flags below,
    // cleared again at every step), so that no step is skipped however slowly the view draws.
    bool ProcPlay();
    // Starts an animation recording or a single snapshot, or stops a running recording.
    void AnimCommand(bool snapshot);
    // Starts an export run over the working area (a playback running already is stopped
    // first); it ends at the working area's end, Repeat or not.
    void ExportCommand();
    // Ends a running recording or export at its present step, which cannot be made: playback
    // stops and the reason is kept for the user, whom the main frame tells once the drawing
    // is over. Only the first reason of a run is kept.
    void StopRunCommand(const wxString& why);
    // Whether the idle loop has work that a draw left for it: the running recording's or
    // export's step is done, or the run stopped itself. The views wake the idle loop on it
    // after a paint, as nothing else may.
    bool IsStepDoneForIdle() const;
    // The reason a run stopped with, once: true and the text the first time after the stop.
    bool TakeRunStopNote(wxString* text);

    // Settings as used in arithmetic: project text is not validated when read, so a scene
    // length below 0 counts as 0 and sub-frame counts and steppings below 1 count as 1.
    int GetFrameMax();
    int GetFrameCurrent();
    int GetSubFrameCurrent();
    int GetSubFrameMaxSafe();
    int GetSubFrameSteppingSafe();

    ExpectTime_cls mCExpectTime;
    int mnPlayDirection;  // 0 idle, 1 forward, -1 backward
    bool mbRecording;
    // Recordings started so far: tells a view's saves of one recording from the next.
    unsigned mnRecordingCount = 0;
    bool mbSnapshotOnly;
    bool mbExporting;
    // The recording view has recorded the present step (set by the view, cleared by each step).
    bool mbRecordViewReady;
    // The present step has been exported (set by the exporters, cleared by each step).
    bool mbExportStepDone;
    // Export runs started so far: an exporter tells the steps it wrote in this run from those
    // of an earlier one, and a flag left from a run that has ended.
    unsigned mnExportCount = 0;
    // Why the last recording or export ended before its end (empty: it ran to its end or was
    // stopped by hand); cleared when the next one starts.
    wxString mstrRunStopped;
    bool mbRunStopNoteNew = false;  // the reason is not yet told
    double mdInterpFactorForComposit;

    ConfItemINT_cls mCFrameMax;
    ConfItemINT_cls mCFrameCurrent;
    ConfItemINT_cls mCWAMin;
    ConfItemINT_cls mCWAMax;
    ConfItemINT_cls mCWASubMin;
    ConfItemINT_cls mCWASubMax;
    ConfItemINT_cls mCSubFrameStepping;
    ConfItemINT_cls mCSubFrameMax;
    ConfItemINT_cls mCSubFrameCurrent;
    ConfItemUINT_cls mCInterpolateComposite;
    ConfItemUINT_cls mCDefaultKey;
    ConfItemBOOL_cls mCRepeat;

    // Request to abort long work; set by the main frame, cleared at the end of each idle pass.
    std::atomic<bool> mbForceAbort{false};
    // Whether the registry's clock holds an abort request; false without a clock.
    static bool IsForceAbort();

private:
    // The blur step and the sample spacing of the blur control (0, 0.5, 4 without it).
    int GetBlurStep();
    // One "TimeCtrl::<word>::old" / "TimeCtrl::<word>::new" pair, pushed and run.
    void PushValueCommand(const wxString& word, long long oldValue, long long newValue);
    // Writes a playback position straight into the items (sub-frame first).
    void SetTimeDirect(int frame, int sub);
    void MarkFrameChanged();
    // Moves whole sub-frame counts between sub and frame so that 0 <= sub < "SubFrameMax=".
    void Carry(long long& frame, long long& sub);
};
