#include "SCENEOBJ/clsMaterialLight.h"

MaterialLight_cls::MaterialLight_cls(wxString ownerName, wxString className) : Attribute_cls(className, "Property")
{
    // The owner tags the list when it is renamed; a new light's material is untagged.
    (void)ownerName;
    InitializeAndPushParam(GetPCNewParamGroup("Ambient", "R", "G", "B"), 1.0, 1.0, 1.0);
    InitializeAndPushParam(GetPCNewParamGroup("Diffuse", "R", "G", "B"), 1.0, 1.0, 1.0);
    InitializeAndPushParam(GetPCNewParamGroup("Specular", "R", "G", "B"), 1.0, 1.0, 1.0);
    AddOneDimParam("Strength", "S", 1.0);
    InitializeAndPushParam(GetPCNewParamGroup("SpotParam", "Ang.", "Exp.", ""), 35.0, 0.0, 0.0);
}
