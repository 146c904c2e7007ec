#include "CORE/clsLuaMiniCalc.h"

#include <cfloat>
#include <cmath>

#include "CORE/clsLuaBase.h"

bool LuaMiniCalc_cls::IsStringExpression(wxString& text)
{
    for (wxUniChar c : text)
        if (c == '+' || c == '-' || c == '*' || c == '/') return true;
    return false;
}

float LuaMiniCalc_cls::GetValue(wxString expression)
{
    wxString chunk = "function script()\nreturn " + expression + "\nend\n";
    wxScopedCharBuffer buf = chunk.ToAscii('_');
    // A number field needs arithmetic and the maths library, never programs or files. The
    // expression can close the function and run code of its own while the chunk loads, so the
    // chunk runs under the step budget and memory cap of restricted states as well.
    LuaBase_cls lua(LuaBase_cls::LIBS_RESTRICTED);
    if (!lua.OpenLuaBase(wxString::FromAscii(buf.data() ? buf.data() : ""), 0, wxArrayString(), nullptr)) {
        if (lua.mpLuaState) LuaBase_cls::CheckErrorMessage(lua.mpLuaState, "MiniCalc::DoString::");
        return 0;
    }
    lua_State* L = lua.mpLuaState;
    lua_settop(L, 0);
    double v = 0;
    int rc = LuaBase_cls::CallNumberFunction(L, "script", 0, "MiniCalc::", v);
    if (rc != LuaBase_cls::CALL_OK) return 0;
    // Narrow without undefined behaviour: finite values beyond float range become infinities.
    if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return v > 0 ? INFINITY : -INFINITY;
    return (float)v;
}
