// The input panels of meshes, lights, cameras, grids, primitives and texts in real windows:
// their rows shown by their settings, typed edits that become undoable changes, and a
// screenshot of each.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cstring>
#include <memory>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsCameraProp.h"
#include "SCENEOBJ/clsCustomGrid.h"
#include "SCENEOBJ/clsFocalBlurProp.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsStereoProp.h"
#include "SCENEOBJ/clsTextObj.h"
#include "SCENEOBJ/clsTextProp.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsCameraPanel.h"
#include "WIDGETCTRL/SCENE/clsCustomGridPanel.h"
#include "WIDGETCTRL/SCENE/clsLightSourcePanel.h"
#include "WIDGETCTRL/SCENE/clsMeshObjPanel.h"
#include "WIDGETCTRL/SCENE/clsPrimitivePanel.h"
#include "WIDGETCTRL/SCENE/clsTextObjPanel.h"
#include "SceneWindowFixture.h"
#include "clsMain.h"
#include "support/TestUtil.h"

namespace {

class ObjectPanels : public PaneWindowFixture {
protected:
    // Creates a scene object by sending a text command to Read and then fetches it by name; the
    // static_cast is right only when cls names the class of T.
    template <class T>
    T* New(const char* cls, const char* type, const char* name)
    {
        Read(wxString("SceneObjCtrl::New::") + cls + "::" + type + "::" + name + "\n");
        return static_cast<T*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName(name));
    }
    // Types into a row's text field and leaves it with Enter.
    void Type(MultiInputPanel_cls* panel, int row, const char* text)
    {
        // The row must hold a text field; a failed ASSERT in this helper returns from the helper
        // only, not from the test.
        wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(panel->mVCInputItem[(size_t)row].mpCWindow);
        ASSERT_TRUE(field);
        // Clicking inside the field gives it focus before its text is selected and replaced.
        mMouse.Click(field, wxPoint(10, field->GetClientSize().y / 2));
        field->SelectAll();
        mMouse.Text(text);
        mMouse.Char(WXK_RETURN);
        // Pumping lets the Enter commit be handled before the caller checks the result.
        wtest::Pump(80);
    }

    // Temporary directory for the files the tests write, such as the mesh file.
    hvtest::TempDir mDir;
};

}  // namespace

TEST_F(ObjectPanels, MeshPanelsTakeAPathAsOneUndoableEdit)
{
    auto* mesh = New<MeshObj_cls>("MeshObj_cls", "ANY", "Mesh");
    MNumPainBase_cls* pane = Pane("mesh", wxSize(420, 300));
    MultiInputPanel_cls* panel = MeshObjPanel_cls::GetPCNewPanel(*mesh, pane);
    MultiInputPanel_cls* format = MeshObjPanel_cls::GetPCNewPanelFormatWavefrontObj(*mesh, pane);
    Show({{panel, "Mesh"}, {format, "Format.Wavefront"}});
    EXPECT_EQ(panel->GetName(), "Mesh");
    EXPECT_EQ(format->GetName(), "Format.Wavefront");
    // The first row of the format panel is a choice of six coordinate orderings, the one at index
    // 3 marked "(*)".
    wxChoice* coords = dynamic_cast<wxChoice*>(format->mVCInputItem[0].mpCWindow);
    ASSERT_TRUE(coords);
    EXPECT_EQ(coords->GetCount(), 6u);
    EXPECT_EQ(coords->GetString(3), "x-z-y (*)");
    wtest::SaveShot(mpFrame, "object_mesh_panels");

    // Cleared so that mCurrent counts only the edits below.
    Undo()->Clear();
    const std::string path = mDir.Write("cube.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    // Setting the path through the GUI stores it in the mesh and makes exactly one undo step.
    MeshObjPanel_cls::SetPathGUI(*mesh, panel, wxString::FromUTF8(path));
    EXPECT_EQ(mesh->mCPath.GetBodySTR(), wxString::FromUTF8(path));
    EXPECT_EQ(Undo()->mCurrent, 1);
    // A path with a line break is refused, and the path set before stays.
    MeshObjPanel_cls::SetPathGUI(*mesh, panel, "line\nbreak.obj");  // refused
    EXPECT_EQ(mesh->mCPath.GetBodySTR(), wxString::FromUTF8(path));
    Undo()->Undo();
    // Undoing the single step brings back "None", the path of the new mesh.
    EXPECT_EQ(mesh->mCPath.GetBodySTR(), "None");
}

TEST_F(ObjectPanels, LightPanelShowsItsRowsByTypeAndFade)
{
    auto* light = New<LightSource_cls>("LightSource_cls", "ParallelLight", "Sun");
    MNumPainBase_cls* pane = Pane("light", wxSize(420, 260));
    MultiInputPanel_cls* panel = LightSourcePanel_cls::GetPCNewPanel(*light, pane);
    Show({{panel, "LightSource"}});
    LightSourcePanel_cls::HideAndShow(*light, panel);
    // For a ParallelLight with the default fade, the fade, spot and cubic-map rows are all hidden.
    for (int row : {light->miRowFade, light->miRowSpot, light->miRowCubicMap}) EXPECT_FALSE(Shown(panel, row)) << row;
    light->mCType.SetBodyFromData(2);
    light->mCFadeType.SetBodyFromData(1);
    // HideAndShow returns true when it changed what is shown and false when a second call finds
    // nothing to change.
    EXPECT_TRUE(LightSourcePanel_cls::HideAndShow(*light, panel));
    EXPECT_FALSE(LightSourcePanel_cls::HideAndShow(*light, panel));
    for (int row : {light->miRowFade, light->miRowSpot, light->miRowCubicMap}) EXPECT_TRUE(Shown(panel, row)) << row;
    pane->LayoutNumPanels(true);
    wtest::Pump(80);
    panel->UpdateValues(-1);
    wtest::SaveShot(mpFrame, "object_light_panel");

    // "Soft Size" takes 0 to 10.
    int soft = -1;
    // The row is found by its config item rather than by a fixed index.
    for (size_t i = 0; i < panel->mVCInputItem.size(); ++i)
        if (panel->mVCInputItem[i].mpCConfItem == &light->mCSoftSize) soft = (int)i;
    ASSERT_GE(soft, 0);
    Type(panel, soft, "25");
    // The typed 25 is clamped to the upper limit of 10.
    EXPECT_EQ(light->mCSoftSize.GetBodyDOUBLE(), 10.0);
}

TEST_F(ObjectPanels, CameraPanelsFollowTheKindStereoAndFocus)
{
    auto* camera = New<Camera_cls>("Camera_cls", "ANY", "Cam");
    MNumPainBase_cls* pane = Pane("camera", wxSize(440, 520));
    MultiInputPanel_cls* main = CameraPanel_cls::GetPCNewPanelCamera(*camera, pane);
    MultiInputPanel_cls* blur = CameraPanel_cls::GetPCNewPanelFocalBlur(*camera, pane);
    MultiInputPanel_cls* stereo = CameraPanel_cls::GetPCNewPanelStereo(*camera, pane);
    Show({{main, "Camera"}, {blur, "Focal Blur"}, {stereo, "Stereogram"}});
    // With the default camera type, the vertical angle row is shown and the orthographic size and
    // first-buffer rows are hidden; the blur target and stereo parallax rows start hidden too.
    EXPECT_TRUE(Shown(main, camera->miRowTypeAngleV));
    EXPECT_FALSE(Shown(main, camera->miRowTypeSizeOrthoV));
    EXPECT_FALSE(Shown(main, camera->miRow1stBuffer));
    EXPECT_FALSE(Shown(blur, camera->miRowTarget));
    EXPECT_FALSE(Shown(stereo, camera->miRowAngleParallax));
    // Type 1 swaps the vertical angle row for the orthographic size row.
    camera->mCType.SetBodyFromData(1);
    EXPECT_TRUE(CameraPanel_cls::HideAndShowCamera(*camera, main));
    EXPECT_FALSE(CameraPanel_cls::HideAndShowCamera(*camera, main));
    EXPECT_FALSE(Shown(main, camera->miRowTypeAngleV));
    EXPECT_TRUE(Shown(main, camera->miRowTypeSizeOrthoV));
    camera->mCType.SetBodyFromData(2);
    EXPECT_TRUE(CameraPanel_cls::HideAndShowCamera(*camera, main));
    EXPECT_TRUE(Shown(main, camera->miRow1stBuffer));
    // Focus type 2 makes the focal blur panel show its target row.
    camera->mpCFocalBlurProp->mCBlurFocusType.SetBodyFromData(2);
    EXPECT_TRUE(CameraPanel_cls::HideAndShowFocalBlur(*camera, blur));
    EXPECT_TRUE(Shown(blur, camera->miRowTarget));
    camera->mpCStereoProp->mCStereoType.SetBodyFromData(1);
    EXPECT_TRUE(CameraPanel_cls::HideAndShowStereo(*camera, stereo));
    EXPECT_TRUE(Shown(stereo, camera->miRowStereogramType));
    // The widget one row after the target row is a bitmap panel whose event text is
    // "FocalBlurObj".
    auto* drop = dynamic_cast<BitmapPanel_cls*>(blur->mVCInputItem[(size_t)camera->miRowTarget + 1].mpCWindow);
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->mstrEventText, "FocalBlurObj");
    for (MultiInputPanel_cls* p : {main, blur, stereo}) p->UpdateValues(-1);
    pane->LayoutNumPanels(true);
    wtest::Pump(80);
    wtest::SaveShot(mpFrame, "object_camera_panels");

    // An orthographic size typed in is one undoable change.
    camera->mCType.SetBodyFromData(1);
    CameraPanel_cls::HideAndShowCamera(*camera, main);
    pane->LayoutNumPanels(true);
    wtest::Pump(80);
    Undo()->Clear();
    // The text field of the orthographic size sits two rows after miRowTypeSizeOrthoV.
    Type(main, camera->miRowTypeSizeOrthoV + 2, "8");
    EXPECT_EQ(camera->mpCCameraProp->mCSizeOrthoV.GetBodyDOUBLE(), 8.0);
    ASSERT_EQ(Undo()->mCurrent, 1);
    Undo()->Undo();
    // Undoing the one step restores 5.0, the size before typing.
    EXPECT_EQ(camera->mpCCameraProp->mCSizeOrthoV.GetBodyDOUBLE(), 5.0);
}

TEST_F(ObjectPanels, GridPrimitiveAndTextPanels)
{
    auto* grid = New<CustomGrid_cls>("CustomGrid_cls", "ANY", "Grid");
    auto* box = New<Primitive_cls>("Primitive_cls", "Box", "Box");
    auto* text = New<TextObj_cls>("TextObj_cls", "ANY", "Label");
    MNumPainBase_cls* pane = Pane("objects", wxSize(440, 560));
    MultiInputPanel_cls* gridPanel = CustomGridPanel_cls::GetPCNewPanel(*grid, pane);
    MultiInputPanel_cls* boxPanel = PrimitivePanel_cls::GetPCNewPanel(*box, pane);
    MultiInputPanel_cls* textPanel = TextObjPanel_cls::GetPCNewPanel(*text, pane);
    Show({{gridPanel, "Custom Grid"}, {boxPanel, "Primitive"}, {textPanel, "Text"}});
    EXPECT_EQ(gridPanel->GetName(), "Custom Grid");
    EXPECT_EQ(boxPanel->GetName(), "Primitive");
    EXPECT_EQ(textPanel->GetName(), "Text");

    // The division-depth row starts hidden for the Box and shows after the type is set to 2.
    EXPECT_FALSE(Shown(boxPanel, box->miRowDivisionDepth));
    box->mCType.SetBodyFromData(2);
    EXPECT_TRUE(PrimitivePanel_cls::HideAndShow(*box, boxPanel));
    EXPECT_TRUE(Shown(boxPanel, box->miRowDivisionDepth));

    EXPECT_FALSE(Shown(textPanel, text->miRowPath));
    // External text shows the path row and disables the row for typed text.
    text->mpCTextProp->mCTextExternal.SetBodyFromData(1);
    TextObjPanel_cls::HideAndShow(*text, textPanel);
    EXPECT_TRUE(Shown(textPanel, text->miRowPath));
    EXPECT_FALSE(textPanel->mVCInputItem[(size_t)text->miRowText].mpCWindow->IsEnabled());
    // The path is stored exactly as given.
    TextObjPanel_cls::SetPathGUI(*text, textPanel, "/tmp/words.txt");
    EXPECT_EQ(text->mpCTextProp->mCTextPath.GetBodySTR(), "/tmp/words.txt");
    for (MultiInputPanel_cls* p : {gridPanel, boxPanel, textPanel}) p->UpdateValues(-1);
    pane->LayoutNumPanels(true);
    wtest::Pump(80);
    wtest::SaveShot(mpFrame, "object_grid_primitive_text_panels");

    // The grid's division count takes 0 to 100.
    int num = -1;
    for (size_t i = 0; i < gridPanel->mVCInputItem.size(); ++i)
        if (gridPanel->mVCInputItem[i].mpCConfItem == &grid->mCGridNum) num = (int)i;
    ASSERT_GE(num, 0);
    Type(gridPanel, num, "500");
    // The typed 500 is clamped to the grid's upper limit of 100.
    EXPECT_EQ(grid->mCGridNum.GetBodyINT(), 100);
}
