// Numbered file-name templates from arbitrary paths: Set and the naming of any index, one and
// two numbers, with eye letters and (sometimes) an index script. Names are only built, no file
// is opened.
#include <wx/string.h>

#include <cstring>

#include "CORE/clsFileSequence.h"
#include "CORE/clsFileSequenceDual.h"
#include "FuzzSupport.h"

namespace {

struct Header {
    int16_t offset1, offset2, index1, index2;
    int8_t step1, step2;
    uint8_t eye, flags;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    Header h{};
    size_t head = size < sizeof h ? size : sizeof h;
    std::memcpy(&h, data, head);
    wxString text = hvfuzz::ToWxString(data + head, size - head);
    // A line feed separates the path from the index script, which runs only when asked for:
    // each run is a fresh Lua state.
    wxString path = text.BeforeFirst('\n');
    wxString script = (h.flags & 1) ? text.AfterFirst('\n').Left(200) : wxString();
    int eye = h.eye % 3;

    FileSequence_cls one;
    one.Set(path, h.offset1, h.step1);
    (void)one.GetModifiedStr(h.index1, eye, script);
    (void)one.GetModifiedStr(h.index1 + 1, 0, wxString());
    (void)one.GetIndexClamp(h.index1);
    (void)one.GetIndexRepeat(h.index1);
    if (h.flags & 2) {
        one.AppendDefaultSequenceTag();
        (void)one.GetModifiedStr(h.index2, eye, wxString());
    }
    (void)FileSequence_cls(path).GetModifiedStr(h.index2, 0, wxString());

    FileSequenceDual_cls two;
    two.SetDual(path, h.offset1, h.offset2, h.step1, h.step2);
    (void)two.GetModifiedStrDual(h.index1, h.index2, eye, script);
    (void)two.GetModifiedStrDual(h.index2, h.index1, 0, wxString());
    return 0;
}
