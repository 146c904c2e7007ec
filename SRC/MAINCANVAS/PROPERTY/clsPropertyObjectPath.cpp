// The object page's data paths, reload and export buttons.
#include <wx/filename.h>

#include "FILEIO/clsProjectReader.h"
#include "MAINCANVAS/PROPERTY/clsPropertyObject.h"
#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"
#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsTextObj.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/DATAPANEL/clsHeightFieldPanel.h"
#include "WIDGETCTRL/DATAPANEL/clsIsosurfacePanel.h"
#include "WIDGETCTRL/DATAPANEL/clsParticlePanel.h"
#include "WIDGETCTRL/DATAPANEL/clsStreamlinePanel.h"
#include "WIDGETCTRL/DATAPANEL/clsVolumeBoxPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/SCENE/clsMeshObjPanel.h"
#include "WIDGETCTRL/SCENE/clsTextObjPanel.h"

// The object page's path, reload and export buttons. Each path handler fetches the linked object
// of one class through GetPCLinkedOf, opens one file dialog, and hands a non-empty choice to that
// class's panel helper with the pane's panel 0 (main) or 1 (exporter); an empty choice changes
// nothing. GetStrStartPath gives the dialog its start: the object's own path unless that is empty
// or "None", else the body of the main receiver's item under lastKey, else an empty string when
// the key is null or the receiver or item is missing. Reload and export act on the linked object
// by class, then refresh the 3D view or the button colours.
wxString PropertyObject_cls::GetStrStartPath(const wxString& loaded, const char* lastKey)
{
    if (!loaded.empty() && loaded != "None") return loaded;
    if (!lastKey) return wxString();
    ConfListContainer_cls* main = ProjectReader_cls::GetUpperReceiver(ProjectReader_cls::kPlaceMain);
    ConfItem_cls* last = main ? main->GetPCItem(lastKey) : nullptr;
    return last ? last->GetBodySTR() : wxString();
}

void PropertyObject_cls::OnParticlePath(wxCommandEvent& event)
{
    (void)event;
    auto* particle = static_cast<Particle_cls*>(GetPCLinkedOf("Particle_cls"));
    // A null link ends the handler before any dialog opens.
    if (!particle) return;
    // A set that shows data opens on its sequence's pattern, in its folder.
    const bool loaded = !particle->mStrPathChecked.empty() && particle->mStrPathChecked != "None";
    const wxString start =
        GetStrStartPath(loaded ? particle->GetStrPathCandid() : wxString(), "LastFilePARTICLE=");
    const wxString path = ChooseFilePath("Select File Sequence", "*|*.*", wxFileName(start));
    if (!path.empty()) ParticlePanel_cls::SetPathGUI(*particle, GetPCPanelAt(0), path);
}

void PropertyObject_cls::OnVolumePath(wxCommandEvent& event)
{
    (void)event;
    auto* box = static_cast<VolumeBox_cls*>(GetPCLinkedOf("VolumeBox_cls"));
    if (!box) return;
    // Only the text "None" counts as nothing loaded here; an empty candidate path is still
    // rejected inside GetStrStartPath and falls back to "LastFileVOLUME=".
    const bool loaded = box->mCPath.GetBodySTR() != "None";
    const wxString start = GetStrStartPath(loaded ? box->GetStrPathCandid() : wxString(), "LastFileVOLUME=");
    // With the z-stack flag set the dialog uses the "IMAGE" filter; otherwise it offers df3 or vdb
    // files, plain or gzipped.
    const wxString filter = box->mCZStack.GetBodyBOOL() ? wxString("IMAGE") : wxString("df3|*.df3;*.df3.gz|vdb|*.vdb;*.vdb.gz");
    const wxString path = ChooseFilePath("Select Texture", filter, wxFileName(start));
    if (!path.empty()) VolumeBoxPanel_cls::SetPathGUI(*box, GetPCPanelAt(0), path);
}

void PropertyObject_cls::OnStreamlinePath(wxCommandEvent& event)
{
    (void)event;
    auto* lines = static_cast<Streamline_cls*>(GetPCLinkedOf("Streamline_cls"));
    if (!lines) return;
    const bool loaded = !lines->mStrPathChecked.empty() && lines->mStrPathChecked != "None";
    const wxString start = GetStrStartPath(loaded ? lines->GetStrPathCandid() : wxString(), "LastFileSTREAM=");
    const wxString path = ChooseFilePath("Select File Sequence", "*|*.*", wxFileName(start));
    if (!path.empty()) StreamlinePanel_cls::SetPathGUI(*lines, GetPCPanelAt(0), path);
}

void PropertyObject_cls::OnVolumePathExporter(wxCommandEvent& event)
{
    (void)event;
    auto* box = static_cast<VolumeBox_cls*>(GetPCLinkedOf("VolumeBox_cls"));
    auto* iso = static_cast<Isosurface_cls*>(GetPCLinkedOf("Isosurface_cls"));
    // Either link alone is enough; one dialog serves both.
    if (!box && !iso) return;
    // Exporter paths always open the dialog on a default file name, with no remembered start.
    const wxString path = ChooseFilePath("Select File Sequence", "*|*.*", wxFileName());
    if (path.empty()) return;
    if (box) VolumeBoxPanel_cls::SetPathGUIExporter(*box, GetPCPanelAt(1), path);
    // When both a box and an isosurface are linked, each takes the same path into panel 1.
    if (iso) IsosurfacePanel_cls::SetPathGUIExporter(*iso, GetPCPanelAt(1), path);
}

void PropertyObject_cls::OnHeightFieldPath(wxCommandEvent& event)
{
    (void)event;
    auto* hf = static_cast<HeightField_cls*>(GetPCLinkedOf("HeightField_cls"));
    if (!hf) return;
    const bool loaded = !hf->mStrPathChecked.empty() && hf->mStrPathChecked != "None";
    const wxString start = GetStrStartPath(loaded ? hf->GetStrPathCandid() : wxString(), "LastFileHF=");
    // A height field is read from images, so the dialog uses the same "IMAGE" filter as a z-stack
    // volume.
    const wxString path = ChooseFilePath("Select File Sequence", "IMAGE", wxFileName(start));
    if (!path.empty()) HeightFieldPanel_cls::SetPathGUI(*hf, GetPCPanelAt(0), path);
}

void PropertyObject_cls::OnAutoscale(wxCommandEvent& event)
{
    (void)event;
    // No dialog is shown; with no volume box linked the button does nothing.
    if (auto* box = static_cast<VolumeBox_cls*>(GetPCLinkedOf("VolumeBox_cls"))) box->Rescale();
}

void PropertyObject_cls::OnMeshPath(wxCommandEvent& event)
{
    (void)event;
    auto* mesh = static_cast<MeshObj_cls*>(GetPCLinkedOf("MeshObj_cls"));
    if (!mesh) return;
    // The mesh's loaded path is passed straight in, and GetStrStartPath drops it when it is empty
    // or "None".
    const wxString start = GetStrStartPath(mesh->mStrLoadedPath, "LastFileMESH=");
    const wxString path = ChooseFilePath("Select Wavefront .obj file", "obj|*.obj", wxFileName(start));
    if (!path.empty()) MeshObjPanel_cls::SetPathGUI(*mesh, GetPCPanelAt(0), path);
}

void PropertyObject_cls::OnTextPath(wxCommandEvent& event)
{
    (void)event;
    auto* text = static_cast<TextObj_cls*>(GetPCLinkedOf("TextObj_cls"));
    if (!text) return;
    // No remembered folder for texts: only the file last read.
    const wxString start = GetStrStartPath(text->mstrPathKey, nullptr);
    const wxString path = ChooseFilePath("Select Text file", "text|*.txt|*|*", wxFileName(start));
    if (!path.empty()) TextObjPanel_cls::SetPathGUI(*text, GetPCPanelAt(0), path);
}

void PropertyObject_cls::OnParticlePathExporter(wxCommandEvent& event)
{
    (void)event;
    auto* particle = static_cast<Particle_cls*>(GetPCLinkedOf("Particle_cls"));
    if (!particle) return;
    const wxString path = ChooseFilePath("Select File Sequence", "*|*.*", wxFileName());
    if (!path.empty()) ParticlePanel_cls::SetPathGUIExporter(*particle, GetPCPanelAt(1), path);
}

void PropertyObject_cls::OnReload(wxCommandEvent& event)
{
    (void)event;
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object) return;
    // Each class test runs in turn; a linked isosurface or text has no reload here.
    if (object->IsSameAs("Particle_cls")) static_cast<Particle_cls*>(object)->Reload();
    if (object->IsSameAs("VolumeBox_cls")) static_cast<VolumeBox_cls*>(object)->Reload();
    if (object->IsSameAs("Streamline_cls")) static_cast<Streamline_cls*>(object)->Reload();
    if (object->IsSameAs("HeightField_cls")) static_cast<HeightField_cls*>(object)->Reload();
    if (object->IsSameAs("MeshObj_cls")) static_cast<MeshObj_cls*>(object)->Reload();
    // The 3D view refreshes after any linked object, including one that matched none of the tests.
    ClassProvider_cls::UpdatePanels("VIEW3D");
}

void PropertyObject_cls::OnExport(wxCommandEvent& event)
{
    (void)event;
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object) return;
    // A second press while the object exports stops the run instead.
    bool accepted = true;
    if (object->IsSameAs("Particle_cls")) accepted = static_cast<Particle_cls*>(object)->Export();
    if (object->IsSameAs("VolumeBox_cls")) accepted = static_cast<VolumeBox_cls*>(object)->Export();
    if (object->IsSameAs("Isosurface_cls")) accepted = static_cast<Isosurface_cls*>(object)->Export();
    // A false result from Export skips the time control's export command.
    if (accepted)
        if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->ExportCommand();
    // The button colours are updated on every path past the null check, so they follow the export
    // state either way.
    UpdateButtonColor();
}

void PropertyObject_cls::OnExportFormat(wxCommandEvent& event)
{
    (void)event;
    // Only a linked particle set has an export format; otherwise nothing happens.
    if (auto* particle = static_cast<Particle_cls*>(GetPCLinkedOf("Particle_cls"))) particle->ExportFormat();
}

void PropertyObject_cls::OnClassify(wxCommandEvent& event)
{
    (void)event;
    // Classify also acts only on a particle set.
    if (auto* particle = static_cast<Particle_cls*>(GetPCLinkedOf("Particle_cls"))) particle->Expression();
}
