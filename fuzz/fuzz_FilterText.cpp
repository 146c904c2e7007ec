// Filter stack text from arbitrary bytes, read through the dispatcher into an empty stack: what
// the stack then writes must read back into the same filters in the same order and be written
// again as the same text. Every overlay
// then takes its picture sequence from its path, offset and numbering, and every legend
// formats a time with its format text, as drawing does (without GL).
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"
#include "FILTER/clsFilterCtrl.h"
#include "FILTER/clsLegend.h"
#include "FILTER/clsOverlay.h"
#include "FuzzSupport.h"
#include "SIMDATA/clsImageSequence.h"
#include "TIME/clsUndoManager.h"
#include "clsMain.h"

namespace {

struct Services {
    Services() { ClassProvider_cls::CreateSingleton(); }
    Main_cls main;
};

// Class and name of every filter, in stack order.
wxString Filters(FilterCtrl_cls* stack)
{
    wxString out;
    for (FilterBase_cls* f : stack->mLpCFilter) out << f->GetStrAttributeName() << ' ' << f->GetStrName() << '\n';
    return out;
}

wxString ReadBack(FilterCtrl_cls* stack, const wxString& text)
{
    stack->Clear();
    hvfuzz::ReadProjectText(text);
    wxString out;
    stack->Serialize(out);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    static Services* services = new Services;
    FilterCtrl_cls* stack = ClassProvider_cls::GetPCFilterCtrl();

    hvfuzz::ReadProjectText((const char*)data, size);

    if (!stack->mLpCFilter.empty()) {
        const wxString filters = Filters(stack);
        wxString first;
        stack->Serialize(first);
        const wxString second = ReadBack(stack, first);
        hvfuzz::ExpectSame(filters, Filters(stack), "the filter list did not read back");
        hvfuzz::ExpectSame(first, second, "the filter text did not read back");
    }
    for (FilterBase_cls* f : stack->mLpCFilter) {
        if (Overlay_cls* overlay = dynamic_cast<Overlay_cls*>(f)) {
            overlay->CheckFileSequence();
            ImageSequence_cls& seq = *overlay->mpCImageSequence;
            for (int frame : {-1, 0, 1, 7}) {
                (void)seq.GenerateIfNot(frame);
                if (seq.FileSequence_cls::miFileNum > 0) (void)seq.GetModifiedStr(frame, 0, "");
            }
        } else if (Legend_cls* legend = dynamic_cast<Legend_cls*>(f)) {
            const wxString format = legend->mCFormatTime.GetBodySTR();
            const wxString text = Legend_cls::FormatTime(format, 1.25);
            if (!Legend_cls::IsTimeFormat(format) && text != Legend_cls::FormatTime("Time=%f", 1.25)) std::abort();
        }
    }
    stack->Clear();
    ClassProvider_cls::GetPCUndo()->Clear();
    services->main.mastrPendingUpdate.clear();
    return 0;
}
