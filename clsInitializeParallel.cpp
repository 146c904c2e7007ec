/*
 * Runs start-up work off the GUI thread: Entry times InitializeParallel, then writes the elapsed
 * milliseconds before setting the done flag.
 */
#include "clsInitializeParallel.h"

#include <wx/stopwatch.h>

#include "CORE/clsClassProvider.h"
#include "clsMain.h"

bool InitializeParallel_cls::SetParameters(std::atomic<bool>* done, int* milliseconds, wxString recentPath)
{
    mpbDone = done;
    mpnMilliseconds = milliseconds;
    mstrRecentPath = recentPath.Clone();
    return CreateSystemThread();
}

wxThread::ExitCode InitializeParallel_cls::Entry()
{
    wxStopWatch watch;
    InitializeParallel();
    *mpnMilliseconds = (int)(watch.TimeInMicro().GetValue() / 1000);
    // Set after the time is written, with release order, so a reader that sees true with acquire
    // also sees the milliseconds.
    mpbDone->store(true, std::memory_order_release);
    return 0;
}

void InitializeParallel_cls::InitializeParallel()
{
    ClassProvider_cls::InitializeStaticMembers();
    ClassProvider_cls::CreateSingleton();
    ClassProvider_cls::BuildDefaultScene();
    // The recent list is read only when the registry has a controller, after the singleton and
    // default scene exist.
    if (Main_cls* main = ClassProvider_cls::GetPCMain()) main->OpenRecentFile(mstrRecentPath);
}
