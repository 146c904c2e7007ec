// The chain's part of each filter kind (see FILTER/clsFilterTable.h): how many full-frame passes
// a filter of the kind runs and how each pass begins and ends (its program and uniforms). Each
// kind's drawing file defines
//   const FilterPassKind_cls& GetFilterPassKind(Blur_cls*)
// (the pointer only selects the kind). GUI thread, with the painting canvas's context current.
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsPosition.h"
#include "FILTER/clsFilterTable.h"

class Camera_cls;
class FBO_cls;

// What one pass hands a filter.
struct FilterPass_cls {
    FBO_cls* mpInput;  // the frame so far, on texture unit 0
    int mPass;         // counts from 0 within the filter's passes
    const std::vector<float>& mrPassepartout;
    const PositionAndDirection_cls& mrPose;
    Camera_cls* mpCamera;
    double mNT;  // the normalised time of the frame
    int mWidth, mHeight;
};

struct FilterPassKind_cls {
    // Passes per frame; null: one.
    int (*mpPassCount)(FilterBase_cls& filter);
    void (*mpBegin)(FilterBase_cls& filter, const FilterPass_cls& pass);
    void (*mpEnd)(FilterBase_cls& filter);

    // The filter as its kind's class; null when it is of another (its class name alone does not
    // make it one).
    template <class Filter>
    static Filter* As(FilterBase_cls& filter)
    {
        return dynamic_cast<Filter*>(&filter);
    }
    // The part of a kind of one pass whose drawing class begins it from the filter alone
    // (Draw::Begin(filter)) or, withInput, from the filter and the frame so far
    // (Draw::Begin(filter, input)), and ends it with Draw::End(filter).
    template <class Filter, class Draw, bool withInput = false>
    static FilterPassKind_cls Of()
    {
        return {nullptr,
                [](FilterBase_cls& f, const FilterPass_cls& pass) {
                    Filter* filter = As<Filter>(f);
                    if (!filter) return;
                    if constexpr (withInput)
                        Draw::Begin(*filter, pass.mpInput);
                    else
                        Draw::Begin(*filter);
                },
                [](FilterBase_cls& f) {
                    if (Filter* filter = As<Filter>(f)) Draw::End(*filter);
                }};
    }
    // The part of the class name's row; null for a class of no row.
    static const FilterPassKind_cls* GetPC(const wxString& className);
};

#define HV_FILTER_DECLARE_PASS(stem, label, id, name, depth, programs) \
    class stem##_cls;                                        \
    const FilterPassKind_cls& GetFilterPassKind(stem##_cls*);
HV_FILTER_KINDS(HV_FILTER_DECLARE_PASS)
#undef HV_FILTER_DECLARE_PASS
