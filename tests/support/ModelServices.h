// The model's part of the registry for tests that link the model library alone.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

#include "CORE/clsConfListContainer.h"
#include "CORE/clsModelHooks.h"

namespace hvtest {

// Stands in for the main controller (an application class): its settings list "MainConfList"
// takes the main controller's place in the dispatcher, and the panel refreshes that the model
// asks for are queued here as the main controller queues them, each text once. One at a time.
class MainStandIn : public ConfListContainer_cls {
public:
    MainStandIn();
    ~MainStandIn();
    MainStandIn(const MainStandIn&) = delete;
    MainStandIn& operator=(const MainStandIn&) = delete;

    void UpdatePanels(const wxString& tags);

    wxArrayString mastrPendingUpdate;
    std::vector<wxString> mVstrNotice;  // "word|argument" of every notification, in order
    wxString mstrStartDir;  // working directory when made
};

// The stand-in's hooks: its refreshes, notifications, start directory and settings list.
const ModelHooks_cls& StandInHooks();

// Creates the model's services in the registry's creation order; deletes them in its deletion
// order and resets their pointers.
void CreateModelServices();
void DeleteModelServices();

}  // namespace hvtest
