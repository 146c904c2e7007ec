// The common base of the settings-and-parameters bundles hung on scene objects and on the
// filter stack: a class name (the type's name in project files), an instance name, the shy
// flag and an owned, ordered list of parameter groups. Derived classes add their items and
// groups in their constructors; behaviour that differs by class is chosen by the class name.
// The attribute writes and reads itself as the block
//   ReadAttribute::<class>::<name>::Begin / its item list / its group blocks / ReadAttribute::End
#pragma once
#include <wx/string.h>

#include <istream>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"
#include "CORE/clsParser.h"
#include "CORE/clsStrName.h"

class AttributeClone_cls;
class ParamGroup_cls;
class SceneObj_cls;

class Attribute_cls : public virtual ConfListContainer_cls,
                      public virtual Parser_cls,
                      public virtual ClassProvider_cls,
                      public virtual StrName_cls {
public:
    // Class name and instance name; an empty text leaves the item's "NONE".
    Attribute_cls(wxString className, wxString name);
    // Field copy of the class name, the name and "Shy=" for panel copies of modifiers and
    // filters: the copy's list and group list start empty.
    Attribute_cls(const Attribute_cls& source);
    Attribute_cls& operator=(const Attribute_cls&) = delete;
    // Virtual: owners delete every attribute through this base.
    virtual ~Attribute_cls();

    wxString GetStrAttributeName() const { return mCAttributeName.GetBodySTR(); }
    bool IsAttributeSameAs(const wxString& className) const { return mCAttributeName.mstrBody == className; }
    // The class matches and its "Validity=" item is on; false without such an item.
    bool IsAttributeValidAndSameAs(const wxString& className);
    // The scene object named by the "Target=" item; null without the item or the object.
    SceneObj_cls* GetPCTargetSceneObj();
    // "SceneObj::" + object + "::" + attribute.
    void SetConfListTagForSceneObjAttribute(wxString attributeName, wxString objectName);

    // Groups. The new group has the first member always, the others only when named.
    ParamGroup_cls* GetPCNewParamGroup(wxString group, wxString first, wxString second, wxString third);
    // The same for names written in the code, made without the locale's converter.
    ParamGroup_cls* GetPCNewParamGroup(const char* group, const char* first, const char* second, const char* third);
    void InitializeAndPushParam(ParamGroup_cls* group, double v0, double v1, double v2);
    void AddOneDimParam(wxString group, wxString member, double value);
    void AddOneDimParam(const char* group, const char* member, double value);
    // The first group of that name; a colour curve's own group by the curve's name.
    ParamGroup_cls* GetPCParamGroup(const wxString& name);
    bool IsParamGroupTimeDepend();

    void Serialize(wxString& out);
    // Takes the attribute's own item-list block and its attribute block; a block of another
    // class or name is declined without reading from the stream.
    bool ReadStrLine(std::wistream& in, const wxString& tag, const wxString& rest);

    // Addresses and selected keys; the address given is the owner's, the attribute adds
    // "::" and its name. A colour curve's own group is moved, retyped, deleted and kept
    // selected with the others, but neither copied nor listed.
    void GetVstrParamTag(wxString prefix, std::vector<wxString>& tags);
    bool IsSelectedTLKeyExist();
    ParamGroup_cls* GetPCParamGroupSelected();
    double CopySelectedTLKey(wxString& body, wxString address);
    void DeleteSelectedTLKeyCommand(wxString address);
    void SetSelectedTLKeyTypeCommand(wxString address, int type, double ease);
    void MoveSelectedTLKeyCommand(wxString address, double dt, double dv);
    void DeselectKeyFrame(wxString address);

    // Fills an empty snapshot for worker threads.
    void Clone(AttributeClone_cls& clone);

    // Destroys an attribute (or a panel copy) taken out of every list.
    static void Delete(Attribute_cls* attribute);
    static void DeleteBuffer(Attribute_cls* buffer);
    // Panel copies of modifiers and data processes, by class name: reload the copy from its
    // source, and write it back into its source on the owning object as undoable commands.
    // A class without a panel copy does nothing.
    void SyncBufferFromSrc();
    void SyncSrcFromBuffer(SceneObj_cls* owner);

    // Items to groups at the current time, each changed member one undoable command on the
    // scene address "SceneObjCtrl::Obj::<owner>::<attribute>::<group>::<member>". The item
    // forms compare in single precision and key with the time control's default key type.
    void SyncronizeParamAndConf(wxString owner, wxString group, ConfItemFLOAT_cls& item);
    void SyncronizeParamAndConf2(wxString owner, wxString group, ConfItemFLOAT_cls& first,
                                 ConfItemFLOAT_cls& second);
    void SyncronizeParamAndConf3(wxString owner, wxString group, ConfItemFLOATARRAY_cls& item);
    // One value per member, keyed where it differs by more than 5e-7; modifiers are addressed
    // through their object, filters "FilterCtrl::<attribute>::<group>::<member>". With a mask,
    // only the members it marks are considered.
    void SyncronizeParamForModifier(wxString group, std::vector<float> values, SceneObj_cls* owner,
                                    const std::vector<bool>* members = nullptr);
    void SyncronizeParamForFilter(wxString group, std::vector<float> values);
    // Groups to items at time t, without the groups' expressions.
    void SyncronizeConfAndParam(double t, wxString group, ConfItemFLOAT_cls& item);
    void SyncronizeConfAndParam2(double t, wxString group, ConfItemFLOAT_cls& first, ConfItemFLOAT_cls& second);
    // Rescales the key times of every group of the list as commands under address::name.
    void RescaleParametersCommand(wxString address, double factor);

    ConfItemSTR_cls mCAttributeName;             // "AttributeName=", written only in the block header
    ConfItemBOOL_cls mCShy;                      // "Shy=", toggled from the timeline
    std::vector<ParamGroup_cls*> mVpCParamGroup;  // owned, in the order added

protected:
    // The item list and the group blocks, the body of both block forms.
    void SerializeBody(wxString& out);
    // Reads the body up to "<blockTag>::End"; false (and a log line) when the stream ends first.
    bool ReadStrBlockBody(std::wistream& in, const wxString& blockTag);
    // The material block "ReadMaterial::Begin" ... "ReadMaterial::End" of the material classes:
    // no class or name in it, the owner's properties block says whose it is.
    void SerializeMaterialBlock(wxString& out);
    bool ReadStrLineMaterialBlock(std::wistream& in, wxString tag, wxString rest);
    // The vector forms: values[i] to member i of the group under address + "::" + member.
    void SyncParamVector(const wxString& address, const wxString& group, const std::vector<float>& values,
                         const std::vector<bool>* members = nullptr);

private:
    ParamGroup_cls* GetPCCurveGroup();
};
