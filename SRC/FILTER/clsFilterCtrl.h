// The post-process filter stack and its chain: the frame a 3D view rendered passes the enabled
// filters in stack order before it is shown and recorded. The stack holds no filters yet; the
// chain then hands back the source, or a copy of it in the per-eye navigator layer on which
// the view draws its navigator.
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsPosition.h"

class Camera_cls;
class FBO_cls;

class FilterCtrl_cls {
public:
    FilterCtrl_cls() = default;
    ~FilterCtrl_cls();
    FilterCtrl_cls(const FilterCtrl_cls&) = delete;
    FilterCtrl_cls& operator=(const FilterCtrl_cls&) = delete;

    wxString GetStrSelf() const { return "FilterCtrl::"; }
    // Empties the stack and releases the navigator-layer buffers.
    void Clear();
    // Whether an enabled filter of the class is in the stack.
    bool IsVaildFilterExist(wxString className);
    // The filtered image of source (eye 0 or 1). Owned by the caller unless it is the source
    // itself or a navigator-layer buffer (name "mpCFBOforNavigatorLayer").
    FBO_cls* GetNewPCFilterProcessed(FBO_cls* source, std::vector<float> passepartout,
                                     PositionAndDirection_cls pose, Camera_cls* camera,
                                     FBO_cls* depthSource, bool navigatorShown, int eye);

    FBO_cls* mpCFBOforNavigatorLayer[2] = {nullptr, nullptr};
};
