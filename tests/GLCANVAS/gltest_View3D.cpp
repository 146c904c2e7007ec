#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <cmath>
#include <sstream>

#include "GLCANVAS/ViewTestFrame.h"
#include "FILTER/DRAW/clsFilterCtrlDraw.h"
#include "FILTER/clsFilterCtrl.h"
#include "GLCANVAS/clsGLNumericalPanel.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

namespace {

class View3DPanel : public canvastest::ViewFixture {
protected:
    // Wide enough for the whole bar beside the numeric panel.
    void SetUp() override
    {
        ViewFixture::SetUp();
        mpFrame->SetSize(240, 300, 960, 640);
        mpFrame->Layout();
        wtest::Pump(150);
    }
    void TearDown() override
    {
        View3D_cls::msActiveViewID = wxID_NONE;
        ViewFixture::TearDown();
    }

    void Command(int id, View3D_cls* view = nullptr)
    {
        wxCommandEvent menu(wxEVT_MENU, id);
        (view ? view : mpView)->GetEventHandler()->ProcessEvent(menu);
        wtest::Pump(30);
    }

    static wxArrayString Lines(wxPanelEX* panel)
    {
        wxString text;
        panel->Serialize(text);
        return wxStringTokenize(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    }

    // Reads a block the way the split layout hands a panel its lines.
    static void ReadBlock(View3D_cls* view, const wxString& block)
    {
        std::wistringstream stream(block.ToStdWstring());
        std::wstring line;
        while (std::getline(stream, line)) {
            const wxString text(line);
            const int at = text.Find("::");
            if (at == wxNOT_FOUND) continue;
            view->ReadStrLine(stream, text.Left(at), text.Mid(at + 2));
        }
    }

    static std::vector<float> F(ConfItem_cls& item) { return item.GetBodyFLOATARRAY(); }

    // Undo steps recorded: a block between its markers counts once.
    static int Steps(UndoManager_cls* undo)
    {
        int steps = 0, depth = 0;
        for (const wxString& entry : undo->mVstrDo) {
            if (entry.StartsWith("OpenBlock")) {
                steps += depth++ == 0;
            } else if (entry.StartsWith("CloseBlock")) {
                --depth;
            } else {
                steps += depth == 0;
            }
        }
        return steps;
    }

    wtest::Mouse mMouse;
};

// The keys of the settings list in their order of writing.
const char* const kKeys[32] = {
    "NumPanelShown=", "ColsedItem=",    "ViewPos=",     "DirTgt=",          "DirTop=",        "DirRgt=",
    "Euler=",         "PivotPos=",      "ViewAngleL=",  "SizeOrthoL=",      "PivotObject=",   "ActiveObject=",
    "Camera=",        "Follow=",        "LockToCamer=", "ObjPos=",          "ObjRot=",        "ObjQuaternion",
    "ObjScale=",      "DispGrid=",      "DispGuideObj=", "DispLightCam=",   "Loupe=",         "Pivot=",
    "BufSizeIdx=",    "1stBufSizeIdx=", "WideCameraType=", "LineWidth=",    "DiaplayNavigator=", "DisplayData=",
    "NavigatorCoord=", "Active="};

}  // namespace

TEST_F(View3DPanel, FreshBlockListsTheItemsInOrderAndReadsBack)
{
    View3D_cls fresh(mpFrame);
    const wxArrayString lines = Lines(&fresh);
    ASSERT_GE(lines.size(), 35u);
    EXPECT_EQ(lines[0], "wxPanelEX::VIEW3D");
    EXPECT_EQ(lines[1], "ConfItemList::Begin::View3DPanel");
    for (int i = 0; i < 32; ++i) EXPECT_TRUE(lines[2 + i].StartsWith(kKeys[i])) << i << ": " << lines[2 + i];
    EXPECT_EQ(lines[34], "ConfItemList::End");
    EXPECT_EQ(lines[2 + 2], "ViewPos=0 0 10");
    EXPECT_EQ(lines[2 + 17], "ObjQuaternion1 0 0 0");
    EXPECT_EQ(lines[2 + 6], "Euler=0 90 90");
    EXPECT_EQ(lines[2 + 12], "Camera=Camera");

    // A changed view written and read into another one gives the same text.
    mpView->mCViewPos.SetBodyFromData(std::vector<float>{1.5f, -2, 3});
    mpView->mCPivotObject.SetBodyFromData("Box");
    mpView->mCWideCameraType.SetBodyFromData(4);
    mpView->mCDispGrid.SetBodyFromData(0);
    mpView->mCNavigatorCoord.SetBodyFromData(2);
    wxString text;
    mpView->wxPanelEX::Serialize(text);
    ReadBlock(&fresh, text);
    EXPECT_EQ(Lines(&fresh), Lines(mpView));
    EXPECT_EQ(fresh.mpCBtnDispGrid->mStatus, 0) << "the bar follows the block";
    EXPECT_EQ(fresh.mpTextCoord->GetLabel(), "parent");

    // Buffer edges by size index; an index outside 1..9 gives 256.
    const struct {
        int index, edge;
    } sizes[] = {{0, 256}, {1, 512}, {2, 1024}, {5, 3072}, {9, 16384}, {10, 256}, {4000, 256}};
    for (const auto& s : sizes) {
        fresh.mCBufSizeIdx.SetBodyFromData(s.index);
        EXPECT_EQ(fresh.GetBufferSize(), s.edge) << s.index;
    }
    // With a camera that is not there, the view's own first-pass size applies.
    fresh.mCFollow.SetBodyFromData(1);
    fresh.mCCamera.SetBodyFromData("Nothing");
    fresh.mC1stBufSizeIdx.SetBodyFromData(3);
    EXPECT_EQ(fresh.GetBufferSize1st(), 1536);
    EXPECT_FALSE(fresh.IsStereogram());
}

TEST_F(View3DPanel, BlockValuesDriveTheBarTheNumericPanelAndTheActiveView)
{
    // A coordinate frame outside the three counts as "local"; a hidden numeric panel comes back
    // by the menu.
    ReadBlock(mpView, "ConfItemList::Begin::View3DPanel\nNavigatorCoord=7\nNumPanelShown=0\nConfItemList::End\n");
    EXPECT_EQ(mpView->mCNavigatorCoord.GetBodyINT(), 0);
    EXPECT_EQ(mpView->mpTextCoord->GetLabel(), "local");
    EXPECT_FALSE(mpView->mpCGLNumericalPanel->IsShown());
    Command(6097);
    EXPECT_TRUE(mpView->mpCGLNumericalPanel->IsShown());
    EXPECT_TRUE(mpView->mCNumPanelShown.GetBodyBOOL());

    // Two blocks carrying "Active=1": the one read last is the active view.
    View3D_cls* second = new View3D_cls(mpFrame);
    ReadBlock(mpView, "ConfItemList::Begin::View3DPanel\nActive=1\nConfItemList::End\n");
    EXPECT_TRUE(mpView->IsActive());
    EXPECT_TRUE(mpView->mpCheckActive->GetValue());
    ReadBlock(second, "ConfItemList::Begin::View3DPanel\nActive=1\nConfItemList::End\n");
    EXPECT_TRUE(second->IsActive());
    mpView->UpdatePanels("VIEW3D");
    EXPECT_FALSE(mpView->IsActive());
    EXPECT_FALSE(mpView->mpCheckActive->GetValue());
    EXPECT_TRUE(Lines(mpView)[33] == "Active=0" && Lines(second)[33] == "Active=1");
    second->Destroy();
}

TEST_F(View3DPanel, AxisViewsKeepTheDistanceAndAnglesStayContinuous)
{
    Command(6121);  // View Front
    EXPECT_EQ(F(mpView->mCViewPos), (std::vector<float>{0, -10, 0}));
    EXPECT_EQ(F(mpView->mCDirTgt), (std::vector<float>{0, 1, 0}));
    EXPECT_EQ(F(mpView->mCDirTop), (std::vector<float>{0, 0, 1}));
    EXPECT_EQ(F(mpView->mCDirRgt), (std::vector<float>{1, 0, 0}));
    EXPECT_FALSE(mpView->mCFollow.GetBodyBOOL());
    // The canvas took the new pose.
    EXPECT_NEAR(mpCanvas->mCGLCamera.mPosition.y, -10, 1e-6);

    Command(6125);  // View Top
    EXPECT_EQ(F(mpView->mCViewPos), (std::vector<float>{0, 0, 10}));
    EXPECT_EQ(F(mpView->mCDirTgt), (std::vector<float>{0, 0, -1}));
    EXPECT_EQ(F(mpView->mCDirTop), (std::vector<float>{0, 1, 0}));

    // Each stored angle is kept within 181 degrees of the one before by whole turns.
    Direction_cls frame(0.36, 0.48, -0.8, -0.8, 0.6, 0, 0.48, 0.64, 0.6);
    Direction_cls copy = frame;
    copy.NormalizeAndOrthogonalize();
    const std::vector<float> a = copy.GetRPY();
    ASSERT_EQ(a.size(), 3u);
    const struct {
        float stored, expected;
    } turns[] = {{-358, -360}, {358, 360}, {0, 0}, {-170, 0}};
    for (const auto& t : turns) {
        std::vector<float> stored(3), expected(3);
        for (int i = 0; i < 3; ++i) {
            stored[i] = a[i] + t.stored;
            expected[i] = a[i] + t.expected;
        }
        mpView->mCEuler.SetBodyFromData(stored);
        mpView->SetDirectionView(frame);
        const std::vector<float> got = F(mpView->mCEuler);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], expected[i], 1e-3) << t.stored << " angle " << i;
    }
    // Following a camera that is not there keeps the stored angles as the reference.
    mpView->mCFollow.SetBodyFromData(1);
    mpView->mCCamera.SetBodyFromData("Nothing");
    std::vector<float> stored(3);
    for (int i = 0; i < 3; ++i) stored[i] = a[i] - 358;
    mpView->mCEuler.SetBodyFromData(stored);
    mpView->SetDirectionView(frame);
    EXPECT_NEAR(F(mpView->mCEuler)[0], a[0] - 360, 1e-3);

    // The automatic pivot lies along the view at the distance of the stored pivot.
    mpView->mCPivotPos.SetBodyFromData(std::vector<float>{3, 4, 0});
    PositionAndDirection_cls pose;
    pose.mPosition = Position_cls(0, 0, 10);
    const Position_cls p = mpView->GetAutoPivotPos(pose);
    EXPECT_NEAR(p.x, 0, 1e-9);
    EXPECT_NEAR(p.y, 0, 1e-9);
    EXPECT_NEAR(p.z, -1.1803, 1e-4);
}

TEST_F(View3DPanel, PivotCommandsFollowTheActiveObject)
{
    MeshObj_cls* box = AddBox("Box", 1, 2, 3, 0.5);
    ASSERT_NE(box, nullptr);
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    scene->Select("", false, false, false);
    Command(6118);  // Pivot to active, without one: nothing
    EXPECT_EQ(F(mpView->mCPivotPos), (std::vector<float>{0, 0, 0}));
    scene->Select("Box", false, false, false);
    Command(6120);  // Fix pivot to active
    EXPECT_EQ(mpView->mCPivotObject.GetBodySTR(), "Box");
    box->GetPCParamGroup("Position", "")->SetInitValue(5, 0, 0, 0.0);
    EXPECT_NEAR(mpView->GetPositionPivot().x, 5, 1e-9) << "the fixed pivot moves with the object";
    // The view centre moves the stored pivot only; the object still decides.
    Command(6119);
    EXPECT_NEAR(mpView->GetPositionPivot().x, 5, 1e-9);
    Command(6117);  // Pivot to origin frees it
    EXPECT_EQ(mpView->mCPivotObject.GetBodySTR(), "None");
    EXPECT_EQ(F(mpView->mCPivotPos), (std::vector<float>{0, 0, 0}));
}

TEST_F(View3DPanel, CameraCommandsAreUndoStepsAndChangeNothingWithoutACamera)
{
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    mpView->mCViewPos.SetBodyFromData(std::vector<float>{1, 2, 3});
    undo->Clear();
    Command(6100);  // no camera yet
    EXPECT_EQ(Steps(undo), 0);

    Camera_cls* camera = FollowNewCamera();
    ASSERT_NE(camera, nullptr);
    undo->Clear();
    auto group = [&](const char* name) {
        return camera->GetPCParamGroup(name, "")->GetVInterpolatedValue(0.0, true, nullptr, false);
    };
    Command(6100);  // Set Position
    EXPECT_EQ(group("Position"), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Steps(undo), 1);
    EXPECT_TRUE(undo->mVstrDo.front().StartsWith("OpenBlock::SetPos")) << undo->mVstrDo.front();
    Command(6100);  // the camera stands there already
    EXPECT_EQ(Steps(undo), 1);

    mpView->mCEuler.SetBodyFromData(std::vector<float>{10, 20, 30});
    Command(6102);  // Set Rotation
    EXPECT_EQ(group("RotationEuler"), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(Steps(undo), 2);
    undo->Undo();
    undo->Undo();
    EXPECT_EQ(group("Position"), (std::vector<double>{10, 0, 0}));
    EXPECT_EQ(group("RotationEuler"), (std::vector<double>{0, 0, 180}));

    // Look at Active Object needs a camera even while the view does not follow one.
    AddBox("Box", 0, 5, 0, 0.5);
    ClassProvider_cls::GetPCSceneObjCtrl()->Select("Box", false, false, false);
    mpView->mCFollow.SetBodyFromData(0);
    mpView->mCCamera.SetBodyFromData("Nothing");
    const std::vector<float> target = F(mpView->mCDirTgt);
    Command(6104);
    EXPECT_EQ(F(mpView->mCDirTgt), target);
}

TEST_F(View3DPanel, AxisConstraintsNavigatorModeAndPerspectiveToggle)
{
    enum { X = 6108, Y = 6109, Z = 6110, XL = 6111, YL = 6112, ZL = 6113, ESC = 6042 };
    const struct {
        std::vector<int> commands;
        bool start[3];
        bool x, y, z;
    } cases[] = {
        {{X}, {}, true, false, false},          {{X, X}, {}, false, false, false},
        {{X, XL}, {}, false, true, true},       {{XL, XL}, {}, false, false, false},
        {{ZL}, {true, true, true}, true, true, false}, {{YL}, {}, true, false, true},
        {{Y, Z}, {}, false, false, true},       {{XL, ESC}, {}, false, false, false},
    };
    for (const auto& c : cases) {
        mpView->mbSnapX = c.start[0];
        mpView->mbSnapY = c.start[1];
        mpView->mbSnapZ = c.start[2];
        for (int id : c.commands) Command(id);
        EXPECT_EQ(mpView->mbSnapX, c.x) << c.commands.front() << " x" << c.commands.size();
        EXPECT_EQ(mpView->mbSnapY, c.y) << c.commands.front() << " x" << c.commands.size();
        EXPECT_EQ(mpView->mbSnapZ, c.z) << c.commands.front() << " x" << c.commands.size();
        double ax[3], ay[3], az[3];
        mpView->GetSnapAxis(ax, ay, az);
        EXPECT_EQ(ax[0] + ay[1] + az[2], (int)c.x + (int)c.y + (int)c.z);
        EXPECT_EQ(mpView->IsSnapNavi(), c.x || c.y || c.z);
    }

    // Rotate never starts typed input; Translate adds "G" only while nothing is typed.
    Command(6115);
    EXPECT_EQ(mpView->miNaviMode, 1);
    EXPECT_TRUE(mpCanvas->mstrInput.empty());
    Command(6114);
    EXPECT_EQ(mpCanvas->mstrInput, L"G");
    Command(6116);
    EXPECT_EQ(mpView->miNaviMode, 2);
    EXPECT_EQ(mpCanvas->mstrInput, L"G") << "the typed text stays";
    mpCanvas->mstrInput.clear();
    mpCanvas->miInputMode = 0;

    // Toggle Perspective swaps the view-angle row for the size row; wide types stay.
    GLNumericalPanel_cls* num = mpView->mpCGLNumericalPanel;
    // A titled row shows or hides the fields it holds.
    auto rowShown = [&](int row) {
        const InputItem_cls& field = num->mpCMNumView->mVCInputItem[(size_t)row + 1];
        wxWindow* w = field.mpCWindow ? field.mpCWindow : field.mVpCWindow.empty() ? nullptr : field.mVpCWindow[0];
        return w && w->IsShown();
    };
    EXPECT_TRUE(rowShown(num->miRowAngle));
    EXPECT_FALSE(rowShown(num->miRowSize));
    Command(6127);
    EXPECT_EQ(mpView->mCWideCameraType.GetBodyINT(), 1);
    EXPECT_FALSE(rowShown(num->miRowAngle));
    EXPECT_TRUE(rowShown(num->miRowSize));
    Command(6127);
    EXPECT_EQ(mpView->mCWideCameraType.GetBodyINT(), 0);
    mpView->mCWideCameraType.SetBodyFromData(4);
    Command(6127);
    EXPECT_EQ(mpView->mCWideCameraType.GetBodyINT(), 4);

    // Lock to Camera only while following; switching Follow off keeps the lock.
    Command(6106);
    EXPECT_FALSE(mpView->mCLockToCamer.GetBodyBOOL());
    Command(6105);
    Command(6106);
    EXPECT_TRUE(mpView->mCLockToCamer.GetBodyBOOL());
    Command(6105);
    EXPECT_FALSE(mpView->mCFollow.GetBodyBOOL());
    EXPECT_TRUE(mpView->IsUseCamera());
}

TEST_F(View3DPanel, BarClicksCycleTheFrameAndToggleTheDisplays)
{
    wxStaticText* label = mpView->mpTextCoord;
    BitmapPanel_cls* coord = nullptr;
    for (wxWindowList::compatibility_iterator n = label->GetParent()->GetChildren().GetFirst(); n; n = n->GetNext())
        if (n->GetData()->GetId() == 5143) coord = static_cast<BitmapPanel_cls*>(n->GetData());
    ASSERT_NE(coord, nullptr);
    const wxPoint middle(coord->GetClientSize().x / 2, coord->GetClientSize().y / 2);
    for (const char* expected : {"global", "parent", "local"}) {
        mMouse.Click(coord, middle);
        EXPECT_EQ(label->GetLabel(), expected);
    }
    EXPECT_EQ(mpView->mCNavigatorCoord.GetBodyINT(), 0);

    BitmapPanel_cls* grid = mpView->mpCBtnDispGrid;
    const wxPoint centre(grid->GetClientSize().x / 2, grid->GetClientSize().y / 2);
    mMouse.Click(grid, centre);
    EXPECT_FALSE(mpView->mCDispGrid.GetBodyBOOL());
    EXPECT_EQ(grid->mStatus, 0);
    mMouse.Click(grid, centre);
    EXPECT_TRUE(mpView->mCDispGrid.GetBodyBOOL());
    // The loupe is off in a fresh view and its toggle says so: one click turns it on.
    EXPECT_EQ(mpView->mpCBtnDispLoupe->mStatus, 0);
    mMouse.Click(mpView->mpCBtnDispLoupe, centre);
    EXPECT_TRUE(mpView->mCLoupe.GetBodyBOOL());
}

TEST_F(View3DPanel, NumericPanelMirrorsTheActiveObjectAndWritesOneEditBack)
{
    MeshObj_cls* box = AddBox("Box", 1, 2, 3, 1.0);
    ASSERT_NE(box, nullptr);
    AddLight("Sun", "ANY", 4, 4, 8);
    ClassProvider_cls::GetPCSceneObjCtrl()->Select("Box", false, false, false);
    mpView->UpdatePanels("VIEW3D");
    EXPECT_EQ(mpView->mCActiveObject.GetBodySTR(), "Box");
    EXPECT_EQ(F(mpView->mCObjPos), (std::vector<float>{1, 2, 3}));
    ASSERT_TRUE(Render());
    wtest::Pump(100);
    wtest::SaveShot(mpView, "view3d_panel");

    // Typing a new Y into the "P" row: one command for the Y member alone.
    GLNumericalPanel_cls* num = mpView->mpCGLNumericalPanel;
    InputItem_cls& row = num->mpCMNumActiveObj->mVCInputItem[(size_t)num->miRowObjPos];
    ASSERT_EQ(row.mVpCWindow.size(), 3u);
    auto* y = dynamic_cast<wxTextCtrl*>(row.mVpCWindow[1]);
    ASSERT_NE(y, nullptr);
    ASSERT_TRUE(y->IsShownOnScreen());
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    undo->Clear();
    mMouse.Click(y, wxPoint(y->GetClientSize().x / 2, y->GetClientSize().y / 2));
    y->SetFocus();
    y->SelectAll();
    wtest::Pump(30);
    mMouse.Text("7");
    mMouse.Char(WXK_RETURN);
    wtest::Pump(100);
    EXPECT_EQ(box->GetPCParamGroup("Position", "")->GetVInterpolatedValue(0.0, true, nullptr, false),
              (std::vector<double>{1, 7, 3}));
    // The row records its setting; the object gets one command, for the Y member.
    int commands = 0;
    for (const wxString& step : undo->mVstrDo)
        if (step.Contains("::Box::Position::")) {
            ++commands;
            EXPECT_TRUE(step.Contains("::Position::y::")) << step;
        }
    EXPECT_EQ(commands, 1);

    // Without an active object the mirror keeps its last values and names "None".
    ClassProvider_cls::GetPCSceneObjCtrl()->Select("", false, false, false);
    mpView->UpdatePanels("ALL");
    EXPECT_EQ(mpView->mCActiveObject.GetBodySTR(), "None");
    EXPECT_EQ(F(mpView->mCObjPos), (std::vector<float>{1, 7, 3}));
    EXPECT_FALSE(row.mVpCWindow[1]->IsShown());
}

TEST_F(View3DPanel, AViewOpenedAfterAnotherClosedPaintsThroughItsOwnCanvas)
{
    // Without an active object there is no gizmo, and no copy of the picture to draw it on.
    ASSERT_NE(AddBox("Box", 0, 0, 0, 0.5), nullptr);
    ClassProvider_cls::GetPCSceneObjCtrl()->Select("", false, false, false);
    ASSERT_TRUE(Render());
    FilterCtrl_cls* filters = ClassProvider_cls::GetPCFilterCtrl();
    EXPECT_EQ(FilterCtrlDraw_cls::Of(*filters).mpCFBOforNavigatorLayer[0], nullptr);
    ClassProvider_cls::GetPCSceneObjCtrl()->Select("Box", false, false, false);
    ASSERT_TRUE(Render());
    ASSERT_NE(FilterCtrlDraw_cls::Of(*filters).mpCFBOforNavigatorLayer[0], nullptr);
    EXPECT_EQ(FilterCtrlDraw_cls::Of(*filters).mpCFBOforNavigatorLayer[0]->mppCurrent, &mpCanvas->mpCFBOCurrent);

    // The layout is rebuilt: the first view goes, a new one takes its place.
    View3D_cls* next = new View3D_cls(mpFrame);
    next->SetSize(mpFrame->GetClientSize());
    next->mCBufSizeIdx.SetBodyFromData(0);
    next->mC1stBufSizeIdx.SetBodyFromData(0);
    mpView->Destroy();
    mpView = next;
    mpCanvas = next->mpCGLCanvas;
    wtest::Pump(100);
    ASSERT_TRUE(Render());
    EXPECT_EQ(FilterCtrlDraw_cls::Of(*filters).mpCFBOforNavigatorLayer[0]->mppCurrent, &mpCanvas->mpCFBOCurrent);
    EXPECT_EQ(mpCanvas->mpCFBOCurrent, nullptr) << "every buffer begun was ended";
}
