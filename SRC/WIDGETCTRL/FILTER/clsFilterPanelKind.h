// The widget floor's part of each filter kind (see FILTER/clsFilterTable.h): the panel copy
// through which the scene page edits a filter, the copy's panel, its reload and its
// write-back as commands. Each kind's copy file defines
//   const FilterPanelKind_cls& GetFilterPanelKind(Blur_cls*)
// (the pointer only selects the kind), usually as FilterPanelKind_cls::Of<Blur_cls, BlurBuffer_cls>.
#pragma once
#include <wx/string.h>

#include <initializer_list>

#include "FILTER/clsFilterTable.h"

class Attribute_cls;
class MultiInputPanel_cls;
class wxWindow;

struct FilterPanelKind_cls {
    // A new copy of the filter (the caller destroys it with Attribute_cls::DeleteBuffer).
    Attribute_cls* (*mpNewBuffer)(Attribute_cls* filter);
    // The copy's panel on the parent (the caller owns it).
    MultiInputPanel_cls* (*mpNewPanel)(Attribute_cls* buffer, wxWindow* parent);
    void (*mpSyncFromSrc)(Attribute_cls* buffer);
    void (*mpForceSrcToSyncBuffer)(Attribute_cls* buffer);

    // The part of a copy class with the usual members. The casts check the real class: a class
    // name alone does not make a filter or a copy of that class.
    template <class Filter, class Buffer>
    static FilterPanelKind_cls Of()
    {
        return {[](Attribute_cls* filter) -> Attribute_cls* {
                    Filter* f = dynamic_cast<Filter*>(filter);
                    return f ? new Buffer(f) : nullptr;
                },
                [](Attribute_cls* buffer, wxWindow* parent) -> MultiInputPanel_cls* {
                    Buffer* b = dynamic_cast<Buffer*>(buffer);
                    return b ? b->GetPCNewPanel(parent) : nullptr;
                },
                [](Attribute_cls* buffer) {
                    if (Buffer* b = dynamic_cast<Buffer*>(buffer)) b->SyncFromSrc();
                },
                [](Attribute_cls* buffer) {
                    if (Buffer* b = dynamic_cast<Buffer*>(buffer)) b->ForceSrcToSyncBuffer();
                }};
    }
    // The part of the class name's row; null for a class of no row.
    static const FilterPanelKind_cls* GetPC(const wxString& className);
    // Arms the panel's next row with the choices, each through the translation catalogue.
    static void ArmChoices(MultiInputPanel_cls& panel, std::initializer_list<const char*> texts);
};

#define HV_FILTER_DECLARE_PANEL(stem, label, id, name, depth, programs) \
    class stem##_cls;                                         \
    const FilterPanelKind_cls& GetFilterPanelKind(stem##_cls*);
HV_FILTER_KINDS(HV_FILTER_DECLARE_PANEL)
#undef HV_FILTER_DECLARE_PANEL
