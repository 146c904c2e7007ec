// Helpers of the data-sequence tests: preference values that the sequences read by key, the
// clock's frame settings and numbered data files in a scratch folder.
#pragma once
#include <wx/string.h>

#include <zlib.h>

#include <atomic>
#include <map>
#include <memory>
#include <vector>
#include <string>

#include "CORE/clsClassProvider.h"
#include "CORE/clsModelHooks.h"
#include "PARAMETER/clsParamGroup.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SIMDATA/clsDataSequence.h"
#include "TIME/clsTimeCtrl.h"
#include "support/TestUtil.h"

namespace simtest {

// A DF3 file: the three sizes as big-endian 16-bit numbers, then x * y * z 8-bit samples of one
// value.
inline std::string DF3(int x, int y, int z, char fill)
{
    std::string out;
    for (int n : {x, y, z}) {
        out += (char)((n >> 8) & 0xFF);
        out += (char)(n & 0xFF);
    }
    return out + std::string((size_t)x * y * z, fill);
}

// Sets an integer preference; an item the preferences do not declare yet is added for the
// test (the sequences look their settings up by key).
inline void SetPrefInt(const wxString& key, long long value)
{
    static std::map<wxString, std::unique_ptr<ConfItemINT_cls>> added;
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    if (!pref) return;
    ConfItem_cls* item = pref->GetPCItem(key);
    if (!item) {
        auto& slot = added[key];
        slot = std::make_unique<ConfItemINT_cls>();
        pref->mCConfList.Add(slot.get(), key, "0", "");
        item = slot.get();
    }
    item->SetBodyFromData(value);
}

inline void SetClock(int frameMax, int frameCurrent)
{
    TimeCtrl_cls* t = ClassProvider_cls::GetPCTimeCtrl();
    t->mCFrameMax.SetBodyFromData((long long)frameMax);
    t->mCFrameCurrent.SetBodyFromData((long long)frameCurrent);
    t->mCSubFrameCurrent.SetBodyFromData(0LL);
}

// Writes files <stem>_0000<ext> ... in the folder, each holding the given bytes; returns the
// path of the first file.
inline std::string WriteNumbered(const hvtest::TempDir& dir, const std::string& stem, const std::string& ext,
                                 int count, const std::string& bytes)
{
    std::string first;
    for (int i = 0; i < count; i++) {
        char name[64];
        std::snprintf(name, sizeof name, "%s_%04d%s", stem.c_str(), i, ext.c_str());
        std::string p = dir.Write(name, bytes);
        if (i == 0) first = p;
    }
    return first;
}

// Writes the bytes gzip-compressed to the path.
inline void WriteGZ(const std::string& path, const std::string& bytes)
{
    gzFile f = gzopen(path.c_str(), "wb");
    if (!f) return;
    if (!bytes.empty()) gzwrite(f, bytes.data(), (unsigned)bytes.size());
    gzclose(f);
}

// A remap group whose expression counts its evaluations in its own Lua state: the work a walk
// over frames does, told apart from its time. `body` gives the value (the member is "idx").
inline void CountEvaluations(ParamGroup_cls* group, const std::string& body)
{
    group->mCUseExpr.SetBodyFromDataBOOL(true);
    group->mCExpression.SetBodyFromData(wxString("calls = (calls or 0) + 1\n" + body));
}
inline long long Evaluations(ParamGroup_cls* group)
{
    lua_State* L = group->mpLuaState;
    if (!L) return 0;
    lua_getglobal(L, "calls");
    const long long n = (long long)lua_tointeger(L, -1);
    lua_pop(L, 1);
    return n;
}

// A one-member "idx" group rising linearly from `from` at time 0 to `to` at time 1.
inline std::unique_ptr<ParamGroup_cls> RampRemap(double from, double to)
{
    wxArrayString members;
    members.Add("idx");
    auto g = std::make_unique<ParamGroup_cls>("Remap", members);
    Parameter_cls& p = g->mVCParameter[0];
    p.mVCKey.clear();
    for (int k = 0; k < 2; k++) {
        KeyFrame_cls key;
        key.mdX = k;
        key.mdValue = k ? to : from;
        key.mnType = 1;
        p.mVCKey.push_back(key);
    }
    p.mCTimeDepend.SetBodyFromDataBOOL(true);
    return g;
}

// Counts the frame-read notices (event 6044) of the readers while it lives.
class FrameReadCounter {
public:
    FrameReadCounter()
    {
        Count() = 0;
        mOld = ModelHooks_cls::Get();
        static ModelHooks_cls link;
        if (mOld) link = *mOld;
        link.mpPostDataRead = [] { Count()++; };
        ModelHooks_cls::Set(&link);
    }
    ~FrameReadCounter() { ModelHooks_cls::Set(mOld); }
    static std::atomic<int>& Count()
    {
        static std::atomic<int> n{0};
        return n;
    }

private:
    const ModelHooks_cls* mOld = nullptr;
};

// A viewer snapshot holding a snapshot of each process, in order.
template <class Process>
ViewerClone_cls* CloneOf(const std::vector<std::unique_ptr<Process>>& processes)
{
    auto* clone = new ViewerClone_cls();
    for (auto& p : processes) {
        auto* a = new AttributeClone_cls();
        p->Clone(*a);
        clone->mvpAttribClone.push_back(a);
    }
    return clone;
}

}  // namespace simtest
