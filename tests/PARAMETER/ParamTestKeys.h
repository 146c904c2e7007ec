// Key fixtures shared by the parameter tests: keys written straight into a parameter, read
// back as rows, and the undo pairs pushed since some entry.
#pragma once
#include <wx/string.h>

#include <vector>

#include "PARAMETER/clsParameter.h"
#include "TIME/clsUndoManager.h"

namespace hvtest {

// Rows (time, value, type, ease[, selected]); the parameter becomes time-dependent.
inline void SetKeys(Parameter_cls& p, const std::vector<std::vector<double>>& keys)
{
    p.mVCKey.clear();
    for (const auto& k : keys) {
        KeyFrame_cls key;
        key.mdX = k[0];
        key.mdValue = k[1];
        key.mnType = (long long)k[2];
        key.mdEaseFactor = k[3];
        key.mbSelected = k.size() > 4 && k[4] != 0;
        p.mVCKey.push_back(key);
    }
    p.mCTimeDepend.SetBodyFromDataBOOL(true);
}

// Rows (time, value, type, ease, selected).
inline std::vector<std::vector<double>> Keys(const Parameter_cls& p)
{
    std::vector<std::vector<double>> out;
    for (const KeyFrame_cls& k : p.mVCKey)
        out.push_back({k.mdX, k.mdValue, (double)k.mnType, k.mdEaseFactor, k.mbSelected ? 1.0 : 0.0});
    return out;
}

// The pairs pushed since entry `from`, as "undo | do" without line ends.
inline std::vector<wxString> UndoPairs(const UndoManager_cls* undo, size_t from = 0)
{
    std::vector<wxString> out;
    for (size_t i = from; i < undo->mVstrDo.size(); i++) {
        wxString u = undo->mVstrUndo[i], d = undo->mVstrDo[i];
        u.Trim();
        d.Trim();
        out.push_back(u + " | " + d);
    }
    return out;
}

}  // namespace hvtest
