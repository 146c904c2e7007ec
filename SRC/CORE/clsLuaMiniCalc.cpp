#include "CORE/clsLuaMiniCalc.h"

#include <cfloat>
#include <cmath>
#include <cstring>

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
    const char* text = buf.data() ? buf.data() : "";

    lua_State* L = luaL_newstate();
    if (!L) return 0;
    // A number field needs arithmetic and the maths library, never programs or files.
    LuaBase_cls::OpenLibraries(L, LuaBase_cls::LIBS_RESTRICTED);
    if (luaL_loadbufferx(L, text, std::strlen(text), text, "t") != LUA_OK ||
        lua_pcall(L, 0, LUA_MULTRET, 0) != LUA_OK) {
        LuaBase_cls::CheckErrorMessage(L, "MiniCalc::DoString::");
        lua_close(L);
        return 0;
    }
    lua_settop(L, 0);
    double v = 0;
    int rc = LuaBase_cls::CallNumberFunction(L, "script", 0, "MiniCalc::", v);
    lua_close(L);
    if (rc != LuaBase_cls::CALL_OK) return 0;
    // Narrow without undefined behaviour: finite values beyond float range become infinities.
    if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return v > 0 ? INFINITY : -INFINITY;
    return (float)v;
}
