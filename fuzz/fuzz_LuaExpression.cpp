// Expression text of a parameter group on arbitrary input, run as the program runs it: in the
// group's restricted state under the same budget and memory cap, at several times and twice
// over. Any text gives values or a message, never a crash, an abort or a hang.
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdlib>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "FuzzSupport.h"
#include "PARAMETER/clsParamGroup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    static bool services = (ClassProvider_cls::CreateSingleton(), true);
    (void)services;
    wxArrayString members;
    members.Add("x");
    members.Add("y");
    members.Add("z");
    ParamGroup_cls g("Pos", members);
    g.mCExpression.mstrBody = hvfuzz::ToWxString(data, size);
    for (double t : {0.0, 0.5, 0.0}) {
        std::vector<double> values = g.GetVExpression(t, {1.0, 2.0, 3.0}, nullptr, false);
        if (values.size() != 3) std::abort();
    }
    return 0;
}
