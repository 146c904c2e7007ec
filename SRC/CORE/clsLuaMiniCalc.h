// Arithmetic typed into number fields, evaluated as a Lua expression in a fresh state per call.
#pragma once
#include <wx/string.h>

class LuaMiniCalc_cls {
public:
    // True when the text holds one of "+", "-", "*" or "/".
    bool IsStringExpression(wxString& text);
    // The value of the expression; 0 on any failure, which is posted to the main frame.
    float GetValue(wxString expression);
};
