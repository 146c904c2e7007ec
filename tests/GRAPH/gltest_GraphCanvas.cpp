// The curve canvas and the graph editor's key work as a person does them: clicks on keys, a
// drag snapped to an axis, a rubber band, the wheel, typed values, the Key menu's copy and
// paste, and undo back to the exact project text.
#include <wx/clipbrd.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "GRAPH/GraphEditorFixture.h"
#include "GRAPH/clsGraphNumericalPanel.h"
#include "MAINCANVAS/MenuKeys.h"
#include "TIMELINE/TimelineRowsFixture.h"
#include "TIMELINE/clsParamDialog.h"
#include "PREFERENCE/clsMousePreference.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

namespace {

class GraphCanvas : public GraphEditorFixture {
protected:
    void SetUp() override
    {
        GraphEditorFixture::SetUp();
        x->SetValueAtCommand(0.25, 2.0, "SceneObjCtrl::Obj::Box::Position::x", 1, 1.0);
        mpMain->DeselectKeyFrame("");
        undo->Clear();
        Link();
        ge->mpCTicsV->SetRegion(-1.0, 11.0);
        Paint(ge);
        g = ge->mpCGraph;
    }
    // "time:selected:value" of every key of x.
    wxString Keys()
    {
        wxString out;
        for (const KeyFrame_cls& k : x->mVCKey)
            out << KeyFrame_cls::StrG(k.mdX) << ":" << (k.mbSelected ? 1 : 0) << ":" << KeyFrame_cls::StrG(k.mdValue) << " ";
        return out.Trim();
    }
    wxPoint KeyAt(int k) { return wxPoint(g->GetCoordX(x->mVCKey[(size_t)k].mdX), g->GetCoordY(x->mVCKey[(size_t)k].mdValue)); }
    void Click(wxPoint at, int modifiers = wxMOD_NONE)
    {
        wtest::Pump(450);  // never a double click with the click before
        if (modifiers & wxMOD_SHIFT) mMouse.KeyDown(WXK_SHIFT);
        if (modifiers & wxMOD_CONTROL) mMouse.KeyDown(WXK_CONTROL);
        mMouse.Click(g, at);
        if (modifiers & wxMOD_CONTROL) mMouse.KeyUp(WXK_CONTROL);
        if (modifiers & wxMOD_SHIFT) mMouse.KeyUp(WXK_SHIFT);
        Paint(ge);
    }
    void Drag(wxPoint from, wxPoint to)
    {
        wtest::Pump(450);
        mMouse.MoveTo(g, from);
        mMouse.Down();
        mMouse.MoveTo(g, (from + to) / 2);
        mMouse.MoveTo(g, to);
        Paint(ge);
    }
    void Release()
    {
        mMouse.Up();
        Paint(ge);
    }
    wxString Unselected()
    {
        mpMain->DeselectKeyFrame("");
        return SceneText();
    }
    wxString Clipboard()
    {
        wxString text;
        if (wxTheClipboard->Open()) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data)) text = data.GetText();
            wxTheClipboard->Close();
        }
        return text;
    }
    void KeyMenu(std::vector<int> keys)
    {
        MenuKeys menu(mMouse, std::move(keys));
        wxWindow* button = ge->mpCButtonKey;
        mMouse.Click(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
        menu.Wait();
        Paint(ge);
    }
    GraphPanel_cls* g = nullptr;
};

TEST(GraphCanvasMaths, DragOffsetsSnapToAnAxis)
{
    // Both kept within 2 pixels; a clear sideways drag within 4 rows is a time move; 3 or 4
    // columns with a clear vertical drag is a value move; beyond 4 both ways, both kept.
    struct Snap { int dx, dy, ex, ey; };
    for (const Snap& s : {Snap{2, -2, 2, -2}, Snap{1, 9, 0, 9}, Snap{-3, 4, -3, 0}, Snap{40, -4, 40, 0},
                          Snap{3, 5, 0, 5}, Snap{-4, -30, 0, -30}, Snap{5, 5, 5, 5}}) {
        int dx = s.dx, dy = s.dy;
        GraphPanel_cls::SnapToAxis(dx, dy);
        EXPECT_EQ(dx, s.ex) << s.dx << "," << s.dy;
        EXPECT_EQ(dy, s.ey) << s.dx << "," << s.dy;
    }
}

TEST_F(GraphCanvas, CoordinatesAsTheRulersMapThem)
{
    g->miWidth = 206;
    g->miHeight = 102;
    g->SetXViewRange(0.0, 1.0);
    g->SetYViewRange(-1.0, 1.0);
    g->SetYValueRange(-1.0, 1.0);
    // The plot maps onto 199 columns from column 3 (1 + margin 2) and back from 200; 100 rows
    // from row 1.
    EXPECT_EQ(g->GetCoordX(0.0), 3);
    EXPECT_EQ(g->GetCoordX(0.5), 102);
    EXPECT_EQ(g->GetCoordX(1.0), 202);
    EXPECT_EQ(g->GetCoordY(1.0), 1);
    EXPECT_EQ(g->GetCoordY(-1.0), 101);
    EXPECT_EQ(g->GetCoordY(0.0), 51);
    EXPECT_NEAR(g->GetXNormalized(102), 99.5 / 200.0, 1e-12);
    EXPECT_DOUBLE_EQ(g->GetXNormalized(-50), 0.0) << "clamped into [0, 1]";
    EXPECT_DOUBLE_EQ(g->GetXNormalized(900), 1.0);
    EXPECT_NEAR(g->GetYNormalized(51, false), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(g->GetYNormalized(-40, true), 1.0);
    EXPECT_GT(g->GetYNormalized(-40, false), 1.0);
    // Equal bounds (as a layout text may bring) and a canvas too narrow to plot give finite
    // positions and values.
    g->SetYViewRange(2.0, 2.0);
    g->SetXViewRange(0.5, 0.5);
    EXPECT_EQ(g->GetCoordY(7.0), 51);
    EXPECT_EQ(g->GetCoordX(0.9), 3);
    EXPECT_DOUBLE_EQ(g->GetYNormalized(10, false), 2.0);
    g->miWidth = 6;
    EXPECT_DOUBLE_EQ(g->GetXNormalized(3), 0.5);
    g->miWidth = 206;
    g->SetXViewRange(0.0, 1.0);
    g->SetYViewRange(-1e-30, 1e-30);
    EXPECT_EQ(g->GetCoordY(1.0), -1000000) << "far off the canvas, still an int";
    g->SetYViewRange(-1.0, 1.0);
    // The value scan of no group leaves the extremes as they were.
    g->mdValueLowest = -3;
    g->UpdateYValueRange(nullptr);
    EXPECT_DOUBLE_EQ(g->mdValueLowest, -3);
    Paint(ge);
}

TEST_F(GraphCanvas, ClicksBandsAndDragsMoveKeysAndUndoRestoresTheText)
{
    const wxString start = SceneText();
    // The 7 by 7 box: three pixels off the centre hits, four misses (and clears the selection).
    Click(KeyAt(1) + wxPoint(3, -3));
    EXPECT_EQ(Keys(), "0:0:0 0.25:1:2 0.5:0:10");
    EXPECT_EQ(ge->mCActiveParamIndex.GetBodyINT(), 0);
    Click(KeyAt(1) + wxPoint(4, 0));
    EXPECT_EQ(Keys(), "0:0:0 0.25:0:2 0.5:0:10");
    // Shift adds, and Shift on a selected key takes it out; Shift on empty canvas keeps all.
    Click(KeyAt(1));
    Click(KeyAt(2), wxMOD_SHIFT);
    EXPECT_EQ(Keys(), "0:0:0 0.25:1:2 0.5:1:10");
    Click(KeyAt(1) + wxPoint(0, 60), wxMOD_SHIFT);
    EXPECT_EQ(Keys(), "0:0:0 0.25:1:2 0.5:1:10");
    Click(KeyAt(1), wxMOD_SHIFT);
    EXPECT_EQ(Keys(), "0:0:0 0.25:0:2 0.5:1:10");
    // Ctrl makes a linear key Hermite.
    Click(KeyAt(0), wxMOD_CONTROL);
    EXPECT_EQ(x->mVCKey[0].mnType, 2);
    EXPECT_EQ(Keys(), "0:1:0 0.25:0:2 0.5:0:10");
    Click(KeyAt(2));

    // A horizontal drag with a little vertical wobble moves the key in time only, by whole
    // frames; the ghost shows it until the release.
    const double perFrame = (KeyAt(2).x - KeyAt(1).x) / 25.0;
    const wxPoint from = KeyAt(2);
    Drag(from, from + wxPoint((int)std::lround(10 * perFrame), 3));
    wtest::SaveShot(ge, "graph_canvas_dragging");
    EXPECT_EQ(Keys(), "0:0:0 0.25:0:2 0.5:1:10") << "nothing moves before the release";
    Release();
    EXPECT_EQ(Keys(), "0:0:0 0.25:0:2 0.6:1:10");
    // A drag of 2 pixels or less sideways moves the value only; past the top of the value
    // range it stops there.
    const wxPoint k = KeyAt(2);
    const int perUnit = g->GetCoordY(0.0) - g->GetCoordY(1.0);
    Drag(k, k + wxPoint(2, 2 * perUnit));
    Release();
    ASSERT_EQ(x->mVCKey.size(), 3u);
    EXPECT_DOUBLE_EQ(x->mVCKey[2].mdX, 0.6);
    EXPECT_NEAR(x->mVCKey[2].mdValue, 8.0, 0.2);
    Drag(KeyAt(2), KeyAt(2) - wxPoint(0, 20 * perUnit));
    Release();
    EXPECT_NEAR(x->mVCKey[2].mdValue, 11.0, 0.05) << "the top of the value range, to a pixel";

    // A band selects the keys whose 5 by 5 square lies inside it.
    Click(KeyAt(1) + wxPoint(0, 80));
    const wxPoint k1 = KeyAt(1);
    Drag(k1 - wxPoint(10, 10), k1 + wxPoint(1, 1));
    wtest::SaveShot(ge, "graph_canvas_band");
    Release();
    EXPECT_FALSE(x->mVCKey[1].mbSelected) << "the square reaches 2 pixels beyond the centre";
    Drag(k1 - wxPoint(10, 10), k1 + wxPoint(2, 2));
    Release();
    EXPECT_TRUE(x->mVCKey[1].mbSelected) << Keys();

    // Everything undone gives the first text back.
    EXPECT_GE(Steps(), 2);
    UndoAll();
    EXPECT_EQ(Unselected(), start);
}

TEST_F(GraphCanvas, WheelScalesTheValueSpanAndZoomInvertTurnsItAround)
{
    MousePreference_cls* pref = ClassProvider_cls::GetPCMousePreference();
    ASSERT_NE(pref, nullptr);
    const wxPoint centre(g->GetSize().x / 2, g->GetSize().y / 2);
    auto span = [&] { return ge->mpCTicsV->mdValueMax - ge->mpCTicsV->mdValueMin; };
    for (bool invert : {false, true}) {
        pref->mCZoomInvert.SetBodyFromDataBOOL(invert);
        ge->mpCTicsV->SetRegion(-1.0, 1.0);
        Paint(ge);
        mMouse.MoveTo(g, centre);
        mMouse.Wheel(1);
        ASSERT_TRUE(Until([&] { return std::fabs(span() - 2.0) > 1e-6; })) << invert;
        EXPECT_NEAR(span(), invert ? 1.6 : 2.4, 1e-5) << invert;
        EXPECT_NEAR(g->mdYViewMax - g->mdYViewMin, span(), 1e-6);
        mMouse.Wheel(-1);
        ASSERT_TRUE(Until([&] { return std::fabs(span() - (invert ? 1.6 : 2.4)) > 1e-6; }));
        EXPECT_NEAR(span(), invert ? 1.6 * 1.2 : 2.4 * 0.8, 1e-5);
    }
    pref->mCZoomInvert.SetBodyFromDataBOOL(false);
}

// Shift, Control and a left drag (the preference's default) pan the value axis: the span and
// the keys stay, the ruler follows, and the drag back returns the view.
TEST_F(GraphCanvas, ShiftControlDragPansTheValueAxis)
{
    const double min0 = g->mdYViewMin, max0 = g->mdYViewMax;
    const wxString start = Unselected();
    // Away from the keys and the curve.
    const wxPoint from(g->GetCoordX(0.75), g->GetCoordY(5.0));
    auto pan = [&](int dy) {
        wtest::Pump(450);
        mMouse.MoveTo(g, from);
        mMouse.KeyDown(WXK_SHIFT);
        mMouse.KeyDown(WXK_CONTROL);
        mMouse.Down();
        mMouse.MoveTo(g, from + wxPoint(0, dy / 2));
        mMouse.MoveTo(g, from + wxPoint(0, dy));
        mMouse.Up();
        mMouse.KeyUp(WXK_CONTROL);
        mMouse.KeyUp(WXK_SHIFT);
        Paint(ge);
    };
    pan(40);
    const double moved = g->mdYViewMin - min0;
    EXPECT_GT(std::fabs(moved), 0.1);
    EXPECT_NEAR(g->mdYViewMax - max0, moved, 1e-4) << "the span stays";
    EXPECT_NEAR(ge->mpCTicsV->mdValueMin, g->mdYViewMin, 1e-6);
    EXPECT_NEAR(ge->mpCTicsV->mdValueMax, g->mdYViewMax, 1e-6);
    wtest::SaveShot(ge, "graph_canvas_panned");
    pan(-40);
    EXPECT_NEAR(g->mdYViewMin, min0, 1e-3);
    EXPECT_NEAR(g->mdYViewMax, max0, 1e-3);
    EXPECT_EQ(Unselected(), start) << "no key moved";
    EXPECT_EQ(Steps(), 0);
}

TEST_F(GraphCanvas, TypedValuesAndKeyFieldsReachTheModel)
{
    const wxString start = SceneText();
    mMouse.Click(ge->mpCButtonShowNum, wxPoint(10, 10));
    Paint(ge);
    ASSERT_TRUE(ge->mpCNumPanel->IsShown());
    wtest::SaveShot(ge, "graph_editor_numerical_panel");
    GraphNumericalPanel_cls* n = ge->mpCNumPanel;
    MultiInputPanel_cls* values = n->mpCMNumValue;
    EXPECT_EQ(values->mVCInputItem[(size_t)n->miRowMember0].mpCLabel->GetLabel(), "x");
    EXPECT_FALSE(values->mVCInputItem[(size_t)n->miRowMember0 + 3].mpCWindow->IsShown()) << "three members";
    // At the navigator 0.25 the value of x is 2; typing 7 and Enter keys 7 there.
    ge->mCNaviCurrent.SetBodyFromData(0.25);
    Paint(ge);
    wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(values->mVCInputItem[(size_t)n->miRowMember0].mpCWindow);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetValue(), "2");
    mMouse.TypeInto(field, "7");
    mMouse.Char(WXK_RETURN);
    Paint(ge);
    EXPECT_DOUBLE_EQ(x->GetValue(0.25), 7.0);
    // The active key (clicked) takes a typed ease factor.
    wtest::Pump(450);
    mMouse.Click(g, KeyAt(1));
    Paint(ge);
    EXPECT_DOUBLE_EQ(ge->mCActiveKeyXnorm.GetBodyDOUBLE(), 0.25);
    MultiInputPanel_cls* key = n->mpCMNumKey;
    wxTextCtrl* ease = dynamic_cast<wxTextCtrl*>(key->mVCInputItem[(size_t)n->miRowKeyEase].mpCWindow);
    ASSERT_NE(ease, nullptr);
    mMouse.TypeInto(ease, "0.5");
    mMouse.Char(WXK_RETURN);
    Paint(ge);
    EXPECT_DOUBLE_EQ(x->mVCKey[1].mdEaseFactor, 0.5);
    // Time and ease typed together: the key moves past the next one and the ease goes with it,
    // not to the key that took its old place.
    ge->mCActiveKeyXnorm.SetBodyFromData(0.75);
    ge->mCActiveKeyEaseFactor.SetBodyFromData(0.25);
    ge->SyncronizeKeyToPanel();
    EXPECT_EQ(Keys(), "0:0:0 0.5:0:10 0.75:1:7");
    EXPECT_DOUBLE_EQ(x->mVCKey[2].mdEaseFactor, 0.25);
    EXPECT_DOUBLE_EQ(x->mVCKey[1].mdEaseFactor, 1.0);
    UndoAll();
    EXPECT_EQ(Unselected(), start);
}

TEST_F(GraphCanvas, KeyMenuCopiesAndPastesAtTheNavigator)
{
    const wxString start = SceneText();
    Click(KeyAt(1));
    Click(KeyAt(2), wxMOD_SHIFT);
    KeyMenu({WXK_DOWN, WXK_RETURN});  // "Copy Key"
    EXPECT_EQ(Clipboard(),
              "CopySelectedKeys::Offset::0.25\n"
              "CopyParamGroup::SceneObjCtrl::Obj::Box::Position\n"
              "dim::0\n0.25::1::2::1::1\n0.5::1::10::1::1\nend\ndim::1\nend\ndim::2\nend\n"
              "EndCopyParamGroup\n");
    ge->mCNaviCurrent.SetBodyFromData(0.6);
    KeyMenu({WXK_DOWN, WXK_DOWN, WXK_RETURN});  // "Paste Key"
    EXPECT_EQ(Keys(), "0:0:0 0.25:0:2 0.5:0:10 0.6:1:2 0.85:1:10");
    EXPECT_EQ(Steps(), 1);
    wtest::SaveShot(ge, "graph_canvas_pasted");
    // Near the end the key that would land past 1 is left out.
    ge->mCNaviCurrent.SetBodyFromData(0.9);
    ge->PasteKeys(Clipboard());
    EXPECT_EQ(Keys(), "0:0:0 0.25:0:2 0.5:0:10 0.6:0:2 0.85:0:10 0.9:1:2");
    EXPECT_EQ(Steps(), 2);
    // Texts of another group, or of the colour-curve editor, leave no step.
    wxString other = Clipboard();
    other.Replace("Box::Position", "Box::Scale");
    ge->PasteKeys(other);
    wxString colour = Clipboard();
    colour.Replace("CopySelectedKeys", "CopyColorCurveSelectedKeys");
    ge->PasteKeys(colour);
    EXPECT_EQ(Steps(), 2);
    // Copy without a selected key leaves the clipboard alone.
    mpMain->DeselectKeyFrame("");
    ClassProvider_cls::SetClipboardText("kept");
    KeyMenu({WXK_DOWN, WXK_RETURN});
    EXPECT_EQ(Clipboard(), "kept");
    UndoAll();
    EXPECT_EQ(Unselected(), start);
}

TEST_F(GraphCanvas, RightClickAndDoubleClickOpenTheKeyDialog)
{
    ParamDialog_cls* dialog = ClassProvider_cls::GetPCParamDialog();
    ASSERT_NE(dialog, nullptr);
    const wxString start = SceneText();
    for (bool doubleClick : {false, true}) {
        wxString index, value;
        DialogAnswer answer([&](DialogBase_cls* d) {
            index = dialog->mCIndex.GetBodySTR();
            value = dialog->mCValue.GetBodySTR();
            if (!doubleClick) wtest::SaveShot(d, "graph_key_dialog");
            d->EndModal(5101);
        });
        wtest::Pump(450);
        if (doubleClick) {
            mMouse.DoubleClick(g, KeyAt(2));
        } else {
            mMouse.MoveTo(g, KeyAt(2));
            mMouse.Down(40, wxMOUSE_BTN_RIGHT);
            mMouse.Up(40, wxMOUSE_BTN_RIGHT);
        }
        ASSERT_TRUE(Until([&] { return answer.mDone && !dialog->mpCDialog; })) << doubleClick;
        EXPECT_EQ(index, "50") << "the key's frame";
        EXPECT_EQ(value, "10");
    }
    // Beside every key nothing opens; a cancelled dialog changes nothing.
    mMouse.MoveTo(g, KeyAt(2) + wxPoint(0, 40));
    mMouse.Down(40, wxMOUSE_BTN_RIGHT);
    mMouse.Up(40, wxMOUSE_BTN_RIGHT);
    EXPECT_EQ(dialog->mpCDialog, nullptr);
    EXPECT_EQ(Unselected(), start);
}

}  // namespace
