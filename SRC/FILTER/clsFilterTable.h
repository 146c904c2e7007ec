// The filter kinds, one row each: the one place that lists them. A row names the class by its
// stem (Blur: the filter Blur_cls, its panel copy BlurBuffer_cls in WIDGETCTRL/FILTER, its
// passes BlurDraw_cls in FILTER/DRAW), its add-menu label and id, the base name of a new filter
// and how its passes read the scene's depth. Each floor turns the list into its own part of the
// rows through a function the kind's own file defines on that floor, so the stack's factory,
// the scene page's menu and panels and the chain read rows, never a chain of class names.
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsIdRanges.h"

class FilterBase_cls;

// How a kind's passes read the depth copy the chain makes of the frame.
enum FilterDepthUse {
    kFilterDepthNone,     // not at all
    kFilterDepthBeside,   // on texture unit 1, beside the frame on unit 0
    kFilterDepthInstead,  // in place of the frame
};

// ROW(stem, add-menu label, add-menu id, base name of a new filter, depth use, the programs its
// passes run), in menu order; the ids run through MENU_ADD_FILTER of CORE/clsIdRanges.h. A
// program the shader controller's own table lacks is read from "GL/<name>" (ShaderCtrl_cls::
// BeginFilterProgram).
#define HV_FILTER_KINDS(ROW)                                                                     \
    ROW(Exposure, "Exposure", 6162, "Exposure", kFilterDepthNone, "Exposure")                    \
    ROW(Blur, "Blur", 6163, "Blur", kFilterDepthNone, "Blur Exposure")                           \
    ROW(FocalBlur, "Focal Blur", 6164, "FocalBlur", kFilterDepthBeside, "FocalBlur FocalBlurB")  \
    ROW(Glare, "Glare", 6165, "Glare", kFilterDepthNone, "Glare")                                \
    ROW(RemoveAlpha, "Remove Alpha", 6166, "Remove Alpha", kFilterDepthNone, "RemoveAlpha")      \
    ROW(Overlay, "Overlay", 6167, "Overlay", kFilterDepthNone, "Overlay")                        \
    ROW(Legend, "Legend", 6168, "Legend", kFilterDepthNone, "Overlay")                           \
    ROW(SSAO, "SSAO", 6169, "SSAO", kFilterDepthBeside, "SSAO")                                  \
    ROW(FilterDepth, "Depth Buffer", 6170, "Depth Buffer", kFilterDepthInstead, "Depth")

// The model's part of a kind, defined in the kind's own file (clsBlur.cpp):
//   FilterBase_cls* NewFilterOfKind(Blur_cls*, const wxString& name)
// makes a filter of the class; the pointer argument only selects the kind and is null.
#define HV_FILTER_DECLARE_NEW(stem, label, id, name, depth, programs) \
    class stem##_cls;                                       \
    FilterBase_cls* NewFilterOfKind(stem##_cls*, const wxString& filterName);
HV_FILTER_KINDS(HV_FILTER_DECLARE_NEW)
#undef HV_FILTER_DECLARE_NEW

struct FilterKindRow_cls {
    const char* mpClassName;    // "Blur_cls": the class and the word of project files
    const char* mpLabel;        // add-menu label, translated when shown
    int mMenuId;                // add-menu command id
    const char* mpDefaultName;  // base name of a new filter
    FilterDepthUse mDepth;
    const char* mpPrograms;  // the names of the programs its passes run, by spaces
    FilterBase_cls* (*mpNew)(const wxString& name);
};

class FilterTable_cls {
public:
    // All rows in menu order.
    static const std::vector<FilterKindRow_cls>& GetVRows();
    // The row of a class name or a menu id; null for any other.
    static const FilterKindRow_cls* GetPCRow(const wxString& className);
    static const FilterKindRow_cls* GetPCRowFromMenuId(int menuId);
    // The row's position in the table, -1 for a class name of no row.
    static int GetIndex(const wxString& className);
    // A new filter of the class by that name; null for a class of no row.
    static FilterBase_cls* GetPCNew(const wxString& className, const wxString& name);
    // Every program name the rows give, once each, in row order.
    static std::vector<wxString> GetVstrProgram();
};
