// The format page: how the linked object's data files are read (time interpolation, file
// layouts, volume options, the Wavefront axis order), in the panels that the object's class
// builds.
#pragma once
#include "CORE/clsConfListContainer.h"
#include "CORE/clsHookItem.h"
#include "MAINCANVAS/PROPERTY/clsPropertyBase.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"

class MeshObj_cls;
class Primitive_cls;

class PropertyFormat_cls : public wxPanelEX, public PropertyBase_cls, public ConfListContainer_cls, public HookItem_cls {
public:
    PropertyFormat_cls(Property_cls* owner, int id, const wxPoint& pos, const wxSize& size, long style);
    ~PropertyFormat_cls() override;

    void SetToDefaultParam();
    // The page has nothing of its own to clear (the name also hides the event handler's).
    void Disconnect() override { PropertyBase_cls::Disconnect(); }
    void Reconnect() override;
    void UpdatePanels(const wxString& tag) override;

    void ConnectPrimitive(Primitive_cls* primitive);
    void ConnectMesh(MeshObj_cls* mesh);
    // Ends every connect: the pane applies its panels' open states and the page lays out.
    void FinishConnect();
};
