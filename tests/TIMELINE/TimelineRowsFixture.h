// A main frame whose layout is one timeline over a small scene (a box with a child, a second
// object), with helpers that find rows and icons in the last picture of the parameter rows.
#pragma once
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/modalhook.h>

#include <functional>

#include "FILTER/clsFilterCtrl.h"
#include "MAINCANVAS/MainFrameFixture.h"
#include "MAINCANVAS/MenuKeys.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "TIME/clsTimeCtrl.h"
#include "TIMELINE/clsDialogBase.h"
#include "TIMELINE/clsTimeline.h"
#include "TIMELINE/clsTimelineParam.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"

// Answers the timeline's next modal dialog from inside its modal loop, once it runs: the hook
// hears the dialog start, and the answer goes after the events already queued.
class DialogAnswer : public wxModalDialogHook {
public:
    explicit DialogAnswer(std::function<void(DialogBase_cls*)> act) : mAct(std::move(act)) { Register(); }
    ~DialogAnswer() override { Unregister(); }
    bool mDone = false;    // answered
    bool mClosed = false;  // its modal loop has ended

protected:
    int Enter(wxDialog* dialog) override
    {
        DialogBase_cls* d = dynamic_cast<DialogBase_cls*>(dialog);
        if (d && !mDone) wxTheApp->CallAfter([this, d] { Act(d); });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (mDone && dynamic_cast<DialogBase_cls*>(dialog)) mClosed = true;
    }

private:
    void Act(DialogBase_cls* d)
    {
        if (!d->IsModal()) {  // not in its loop yet
            wxTheApp->CallAfter([this, d] { Act(d); });
            return;
        }
        mDone = true;
        mAct(d);
    }
    std::function<void(DialogBase_cls*)> mAct;
};

class TimelineRowsFixture : public MainFrameFixture {
protected:
    void SetUp() override
    {
        StartServices();
        time = ClassProvider_cls::GetPCTimeCtrl();
        time->mCFrameMax.SetBodyFromData((long long)100);
        time->mCWAMin.SetBodyFromData((long long)0);
        time->mCWAMax.SetBodyFromData((long long)100);
        for (const char* n : {"Box", "Kid", "Other"}) mpScene->AppendPrimitiveCommand(1, n);
        mpScene->Select("Kid", false, true, false);
        mpScene->SetToChildCommand("Box");
        OpenFrame(L"SplittableWindow::Panel\nwxPanelEX::TIMELINE\nSplittableWindow::Close\n", 900, 860);
        tl = static_cast<Timeline_cls*>(mpFrame->mpCSplittableWindow->GetPCPanel());
        ASSERT_EQ(tl->GetName(), "TIMELINE");
        rows = tl->mpCTimelineParam;
        ClassProvider_cls::GetPCUndo()->Clear();
        Paint();
    }
    // The queued refreshes run, and the rows paint.
    void Paint()
    {
        mpMain->UpdatePanelsFlush();
        tl->UpdatePanels("ALL", false);
        rows->Update();
        wtest::Pump(40);
    }
    // The row tags of the last picture, without the closing "End".
    wxString Rows()
    {
        Paint();
        wxArrayString names = rows->mAstrItemName;
        if (!names.empty()) names.RemoveAt(names.size() - 1);
        return wxJoin(names, ',');
    }
    int Row(const wxString& tag)
    {
        const int r = rows->GetItemIndexByName(tag);
        EXPECT_GE(r, 0) << tag;
        return r;
    }
    static wxPoint Centre(const wxRect& r) { return wxPoint(r.x + r.width / 2, r.y + r.height / 2); }
    wxPoint Icon(const wxString& tag, int button)
    {
        const int r = Row(tag);
        return r < 0 ? wxPoint(0, 0) : Centre(rows->mVRectIcon[button][(size_t)r]);
    }
    // A key's hit rectangle in its member's row, by the key's index in the member.
    wxRect KeyRect(const wxString& tag, int key)
    {
        const int r = Row(tag);
        if (r < 0) return wxRect();
        const auto& indices = rows->mVVIndexKey[(size_t)r];
        for (size_t i = 0; i < indices.size(); ++i)
            if (indices[i] == key) return rows->mVVRectKey[(size_t)r][i];
        ADD_FAILURE() << "key " << key << " of " << tag << " not drawn";
        return wxRect();
    }
    void Click(wxPoint at, int modifiers = wxMOD_NONE)
    {
        wtest::Pump(450);  // never a double click with the click before
        if (modifiers) PressModifiers(modifiers, true);
        mMouse.Click(rows, at);
        if (modifiers) PressModifiers(modifiers, false);
        Paint();
    }
    void PressModifiers(int modifiers, bool down)
    {
        const int keys[3] = {WXK_SHIFT, WXK_CONTROL, WXK_ALT};
        const int mods[3] = {wxMOD_SHIFT, wxMOD_CONTROL, wxMOD_ALT};
        for (int i = 0; i < 3; ++i) {
            if (!(modifiers & mods[i])) continue;
            if (down)
                mMouse.KeyDown(keys[i]);
            else
                mMouse.KeyUp(keys[i]);
        }
    }
    // Presses a dialog's button (5100 OK, 5101 Cancel) as a person does.
    void PressButton(wxWindow* dialog, int id)
    {
        wxWindow* button = dialog->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        mMouse.Click(button, Centre(button->GetClientRect()));
    }
    // Opens the timeline's Key menu with its header button and picks an entry with the keys.
    void KeyMenu(std::vector<int> keys)
    {
        MenuKeys menu(mMouse, std::move(keys));
        wxWindow* button = tl->mpCButtonKey;
        mMouse.Click(button, Centre(button->GetClientRect()));
        menu.Wait();
        Paint();
    }
    void Open(const wxString& tag) { Click(Icon(tag, TimelineParam_cls::BTN_OPEN)); }
    // Pumps until the condition holds; the cap only ends a wait for something that never comes
    // (a busy machine may take long to open a field or a dialog).
    bool Until(const std::function<bool()>& done)
    {
        for (int i = 0; i < 1500 && !done(); ++i) wtest::Pump(20);
        return done();
    }
    // The member a row tag names ("Box::Position::x", "Scene Filter::F::Width::W").
    Parameter_cls* Member(const wxString& path) { return mpMain->GetPCParameter(path); }
    // The project's scene part, to compare whole states.
    wxString SceneText()
    {
        wxString text;
        mpScene->Serialize(text);
        if (FilterCtrl_cls* f = ClassProvider_cls::GetPCFilterCtrl()) f->Serialize(text);
        return text;
    }

    Timeline_cls* tl = nullptr;
    TimelineParam_cls* rows = nullptr;
    TimeCtrl_cls* time = nullptr;
};
