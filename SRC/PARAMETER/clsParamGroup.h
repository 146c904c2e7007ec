// A named group of keyframed members (the parameters of one animatable property). This holds
// what the members consult through their owner: the "Linked=" switch, the colour-curve flag,
// the cross-member selection and the linked key commands.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"
#include "CORE/clsStrName.h"
#include "PARAMETER/clsParamDrawTLBase.h"
#include "PARAMETER/clsParameter.h"

class ParamGroup_cls : public ParamDrawTLBase_cls,
                       public virtual ConfListContainer_cls,
                       public virtual ClassProvider_cls,
                       public virtual StrName_cls {
public:
    ParamGroup_cls(wxString name, wxArrayString memberNames);
    ~ParamGroup_cls();

    Parameter_cls* GetPCParameter(wxString name);

    bool SelectKey(double t, bool select, bool add, double tolerance);
    void SelectKeyAll();
    // Clears the selection of every member unless the group is the one named.
    void DeselectKey(wxString keep);
    bool IsKeyExistAll(double t);

    void CheckTag(wxString& path);
    bool ReadStrOneLiner(wxString item, wxString rest);

    // Linked key commands: the path names the group or one of its members.
    bool CheckCalledAsLink(wxString& path);
    void SetNewKeyCommand(double value, double t, wxString path, int type, double ease);
    void InsertKeyCommand(double t, wxString path, int type, double ease);
    void DeleteKeyCommand(double t, wxString path);
    bool ChangeKeyTypeByModKey(wxString path, double t, int type, double resolution);

    ConfItemBOOL_cls mCLinked;
    ConfItemBOOL_cls mCShy;
    ConfItemBOOL_cls mCUseExpr;
    ConfItemSTR_cls mCExpression;
    bool mbColorCurve = false;  // keys lie on the 1/1024 colour axis instead of frames
    std::vector<Parameter_cls> mVCParameter;
};
