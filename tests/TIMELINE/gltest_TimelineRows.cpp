// The timeline's parameter rows as a person sees them: the scene tree and the filter stack as
// rows, opened and closed with real clicks, the row filters, what a member's row shows, the
// open rows through renames, the sash and the wheel. Screenshots go to the temporary folder
// (hv_widget_shots/).
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/icon.h>

#include "TIMELINE/TimelineRowsFixture.h"
#include "TIMELINE/clsTimelineWA.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"
#include "WIDGETCTRL/WX/clsIconProvider.h"
#include "clsMain.h"

namespace {

class TimelineRows : public TimelineRowsFixture {
protected:
    // Every hit list holds one entry per listed row; the names end with "End".
    void ExpectListsAligned()
    {
        const size_t n = (size_t)rows->GetRowNum();
        ASSERT_EQ(rows->mAstrItemName.size(), n + 1);
        EXPECT_EQ(rows->mAstrItemName.Last(), "End");
        EXPECT_EQ(rows->mVRectValue.size(), n);
        for (const auto& list : rows->mVRectIcon) EXPECT_EQ(list.size(), n);
        EXPECT_EQ(rows->mVVRectKey.size(), n);
        EXPECT_EQ(rows->mVVIndexKey.size(), n);
    }
    // Whether the picture shows the named icon at a row's icon rectangle: the icon drawn on the
    // rows' background gives the same pixels.
    bool ShowsIcon(const wxImage& shot, const wxString& tag, int button, const char* name)
    {
        const int r = Row(tag);
        if (r < 0) return false;
        const wxRect at = rows->mVRectIcon[button][(size_t)r];
        wxIcon* icon = ClassProvider_cls::GetPCIconProvider()->GetPCIcon(name, rows->GetFontSize());
        if (at.IsEmpty() || !icon) return false;
        wxBitmap bmp(at.width, at.height, 24);
        {
            wxMemoryDC dc(bmp);
            dc.SetBackground(wxBrush(rows->GetBackgroundColour()));
            dc.Clear();
            dc.DrawIcon(*icon, 0, 0);
        }
        const wxImage want = bmp.ConvertToImage();
        for (int y = 0; y < at.height; ++y)
            for (int x = 0; x < at.width; ++x)
                if (wtest::PixelAt(want, x, y) != wtest::PixelAt(shot, at.x + x, at.y + y)) return false;
        return true;
    }
    // Whether some pixel of a rectangle has the colour (text drawn in it).
    static bool HasColour(const wxImage& shot, const wxRect& r, const wxColour& c)
    {
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                if (wtest::PixelAt(shot, x, y) == c) return true;
        return false;
    }
};

TEST_F(TimelineRows, TreeFilterBranchOpeningAndAddresses)
{
    // A closed object still lists its child; no filter, no filter branch.
    EXPECT_EQ(Rows(), "Box,Kid,Other");
    ExpectListsAligned();
    ClassProvider_cls::GetPCFilterCtrl()->AddFilterCommand("Blur_cls", "F");
    EXPECT_EQ(Rows(), "Box,Kid,Other,Scene Filter");

    Open("Box");
    EXPECT_EQ(Rows(), "Box,Box::Position,Box::RotationEuler,Box::Quaternion,Box::Scale,Box::Material,Kid,Other,"
                      "Scene Filter");
    Open("Box::Position");
    Open("Box::Material");
    Open("Scene Filter");
    Open("Scene Filter::F");
    Open("Scene Filter::F::Width");
    EXPECT_EQ(Rows(), "Box,Box::Position,Box::Position::x,Box::Position::y,Box::Position::z,Box::RotationEuler,"
                      "Box::Quaternion,Box::Scale,Box::Material,Box::Material::Ambient,Box::Material::Diffuse,"
                      "Box::Material::Specular,Box::Material::Shininess,Box::Material::Alpha,Kid,Other,"
                      "Scene Filter,Scene Filter::F,Scene Filter::F::Width,Scene Filter::F::Width::W");
    ExpectListsAligned();
    wtest::SaveShot(tl, "timeline_rows_open");
    // A second click closes again; a press below the last row changes nothing.
    Open("Box::Material");
    EXPECT_EQ(Row("Kid"), Row("Box::Material") + 1);
    const wxString before = Rows();
    Click(wxPoint(20, rows->GetClientSize().y - 4));
    EXPECT_EQ(Rows(), before);

    EXPECT_EQ(rows->GetParamGroupTagLong("Scene Filter::F::Width"), "FilterCtrl::F::Width");
    EXPECT_EQ(rows->GetParamGroupTagLong("Box::Position"), "SceneObjCtrl::Obj::Box::Position");
    EXPECT_EQ(rows->GetParamGroupTagLong("Box::Material::Diffuse"), "SceneObjCtrl::Obj::Box::Material::Diffuse");
    EXPECT_EQ(rows->GetParamGroupTagLong("Box::Nothing"), "");

    // The wheel scrolls a list taller than the rows' window, within its ends. The largest
    // font gives the tallest rows.
    const int lineHeight = rows->GetLineHeight();
    Open("Box::RotationEuler");
    Open("Box::Quaternion");
    Open("Box::Scale");
    Open("Other");
    tl->Zoom(+6);
    Paint();
    EXPECT_EQ(rows->GetFontSize(), 6);
    EXPECT_GT(rows->GetLineHeight(), lineHeight);
    ASSERT_GT(rows->mContentHeight, rows->mVisibleHeight);
    mMouse.MoveTo(rows, wxPoint(300, 40));
    for (int i = 0; i < 40; ++i) mMouse.Wheel(-1);
    Paint();
    EXPECT_FLOAT_EQ(rows->mOffset, (float)(rows->mVisibleHeight - rows->mContentHeight));
    EXPECT_EQ(rows->GetYPos(rows->GetRowNum()), rows->mVisibleHeight);
    wtest::SaveShot(tl, "timeline_rows_scrolled");
    mMouse.Wheel(40);
    Paint();
    EXPECT_FLOAT_EQ(rows->mOffset, 0.f);
}

TEST_F(TimelineRows, RowFiltersAndWhatAMemberShows)
{
    // Only selected objects: the hidden parent's selected child is still listed.
    mpScene->Select("Kid", false, true, false);
    mMouse.Click(tl->mpCButtonSelectOnly, wxPoint(9, 9));
    EXPECT_TRUE(tl->mCSelectOnly.GetBodyBOOL());
    EXPECT_EQ(Rows(), "Kid");
    mMouse.Click(tl->mpCButtonSelectOnly, wxPoint(9, 9));
    EXPECT_EQ(Rows(), "Box,Kid,Other");

    // Only time-dependent rows: a member with keys, and a group computed by its expression.
    mpMain->SetParameterConfCommand("Box::Position::x", "TimeDepend=", true, false);
    mpMain->SetParamGroupConfCommand("Other::Scale", "UseExpr=", true);
    WidgetCommon_cls::SendMenuEvent(tl, ID_MENU_TL_TIME_DEPEND);
    wtest::Pump(40);
    EXPECT_EQ(Rows(), "Box,Other");
    Open("Box");
    Open("Other");
    EXPECT_EQ(Rows(), "Box,Box::Position,Other,Other::Scale");
    WidgetCommon_cls::SendMenuEvent(tl, ID_MENU_TL_TIME_DEPEND);
    wtest::Pump(40);

    // Shy rows hide while the shy filter is on; the children of a hidden object stay.
    mpMain->SetParamGroupConfCommand("Box::Scale", "Shy=", true);
    mpScene->GetPCFromName("Box")->mCShy.SetBodyFromData("1");
    WidgetCommon_cls::SendMenuEvent(tl, ID_MENU_TL_SHY);
    wtest::Pump(40);
    EXPECT_TRUE(Rows().StartsWith("Kid,"));
    mpScene->GetPCFromName("Box")->mCShy.SetBodyFromData("0");
    EXPECT_TRUE(Rows().StartsWith("Box,Box::Position,Box::RotationEuler,Box::Quaternion,Box::Material,"));
    WidgetCommon_cls::SendMenuEvent(tl, ID_MENU_TL_SHY);
    wtest::Pump(40);
    EXPECT_TRUE(Rows().StartsWith("Box,Box::Position,Box::RotationEuler,Box::Quaternion,Box::Scale,"));

    // A constant member shows its value in grey and the inactive icons even with keys; the
    // members are unlinked so that each keeps its own keys and time dependence.
    mpMain->SetParamGroupConfCommand("Box::Position", "Linked=", false);
    mpMain->SetParameterConfCommand("Box::Position::y", "TimeDepend=", false, false);
    Open("Box::Position");
    Parameter_cls* x = Member("Box::Position::x");
    Parameter_cls* y = Member("Box::Position::y");
    ASSERT_TRUE(x && y);
    time->SetCurrentFrameCommand(30);
    x->InsertKeyCommand(0.3, "SceneObjCtrl::Obj::Box::Position::x", 1, 1.0, false);
    y->InsertKeyCommand(0.5, "SceneObjCtrl::Obj::Box::Position::y", 1, 1.0, false);
    mpMain->SetParameterConfCommand("Box::Position::z", "TimeDepend=", true, false);
    Paint();
    const wxImage shot = wtest::Grab(rows);
    wtest::SaveShot(tl, "timeline_rows_members");
    using TP = TimelineParam_cls;
    const wxRect valueY = rows->mVRectValue[(size_t)Row("Box::Position::y")];
    EXPECT_TRUE(HasColour(shot, valueY, wxColour(64, 64, 64)));
    EXPECT_TRUE(ShowsIcon(shot, "Box::Position::y", TP::BTN_TIME, "TIME_N"));
    EXPECT_TRUE(ShowsIcon(shot, "Box::Position::y", TP::BTN_PREV, "LEFT_N"));
    EXPECT_TRUE(ShowsIcon(shot, "Box::Position::y", TP::BTN_KEY, "UNCHECK"));
    EXPECT_TRUE(ShowsIcon(shot, "Box::Position::y", TP::BTN_NEXT, "RIGHT_N"));
    EXPECT_TRUE(rows->mVVRectKey[(size_t)Row("Box::Position::y")].empty()) << "a constant member shows no keys";
    // Keyed at the shown time: black value, the key icon checked, the key drawn.
    EXPECT_TRUE(ShowsIcon(shot, "Box::Position::x", TP::BTN_TIME, "TIME_P"));
    EXPECT_TRUE(ShowsIcon(shot, "Box::Position::x", TP::BTN_KEY, "CHECK"));
    EXPECT_TRUE(HasColour(shot, rows->mVRectValue[(size_t)Row("Box::Position::x")], *wxBLACK));
    EXPECT_EQ(rows->mVVIndexKey[(size_t)Row("Box::Position::x")], (std::vector<int>{0, 1})) << "the first key and the new one";
    // Time-dependent without a key there: green value.
    EXPECT_TRUE(HasColour(shot, rows->mVRectValue[(size_t)Row("Box::Position::z")], wxColour(0, 128, 0)));
    EXPECT_TRUE(ShowsIcon(shot, "Box::Position::z", TP::BTN_KEY, "UNCHECK"));
}

TEST_F(TimelineRows, OpenRowsFollowRenamesAndTheSashStaysInBounds)
{
    Open("Box");
    Open("Box::Position");
    mpScene->RenameCommand("Box", "Crate");
    EXPECT_TRUE(Rows().StartsWith("Crate,Crate::Position,Crate::Position::x,"));
    // Only the object's own name changes: a group named like the object stays open.
    // Only the leading name changes: "al::" inside "Material::" stays.
    mpScene->AppendPrimitiveCommand(1, "al");
    Paint();
    Open("al");
    Open("al::Material");
    Open("al::Material::Ambient");
    mpScene->RenameCommand("al", "sp");
    EXPECT_NE(rows->mAstrOpen.Index("sp::Material::Ambient"), wxNOT_FOUND) << wxJoin(rows->mAstrOpen, ' ');
    EXPECT_TRUE(Rows().Contains(",sp::Material,sp::Material::Ambient,sp::Material::Ambient::")) << Rows();
    // Deleting forgets only the object's own entry.
    mpScene->Select("Crate", false, true, false);
    mpScene->DeleteItemsCommand();
    Paint();
    EXPECT_EQ(rows->mAstrOpen.Index("Crate"), wxNOT_FOUND);
    EXPECT_NE(rows->mAstrOpen.Index("Crate::Position"), wxNOT_FOUND);

    // The sash follows the pointer between 180 and the width less 180; the strips follow it.
    const int W = rows->GetClientSize().x;
    auto dragSash = [&](int to) {
        const int S = tl->GetSashX();
        mMouse.MoveTo(rows, wxPoint(S, 20));
        mMouse.Down();
        mMouse.MoveTo(rows, wxPoint((S + to) / 2, 20));
        mMouse.MoveTo(rows, wxPoint(to, 20));
        mMouse.Up();
        Paint();
    };
    dragSash(400);
    EXPECT_EQ(tl->GetSashX(), 400);
    EXPECT_EQ(tl->ScreenToClient(tl->mpCTimelineWA->GetScreenPosition()).x, 400);
    wtest::SaveShot(tl, "timeline_rows_sash");
    dragSash(40);
    EXPECT_EQ(tl->GetSashX(), 180);
    dragSash(W - 10);
    EXPECT_EQ(tl->GetSashX(), W - 180);
}

}  // namespace
