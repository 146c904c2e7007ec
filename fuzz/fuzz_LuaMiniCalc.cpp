// The calculator of number fields on arbitrary text: any expression gives a value or 0 with a
// message, within the step budget, never a crash, a hang or an unbounded allocation.
#include <wx/string.h>

#include "CORE/clsLuaMiniCalc.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    wxString text = hvfuzz::ToWxString(data, size);
    LuaMiniCalc_cls calc;
    (void)calc.IsStringExpression(text);
    (void)calc.GetValue(text);
    return 0;
}
