// The choice lists of every enumerated setting, the labels of the menu buttons in panel
// headers and the help texts of script fields. Settings store the position of the chosen text,
// so the order of every list is part of the project-file format.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

class StringProvider_cls {
public:
    StringProvider_cls();

    // First text of the list of the key, or null for an unknown key (exact comparison).
    wxString* GetAstr(wxString key);
    // Length of the list of the key, 0 for an unknown key: a position read from a project
    // file must be checked against it before it indexes the list.
    int GetAstrCount(wxString key);
    // Text at a position of a list; empty for an unknown key or a position outside the list.
    wxString GetStrAt(wxString key, int position);
    // Position of a text in the "DefaultKey" list, -1 for anything else.
    int GetIndexFromStr(wxString key, wxString text);
    wxArrayString GetArrayString(wxString key);
    wxString GetStrMenu(wxString key);
    wxString GetStrTextCtrl(wxString key);

private:
    wxString mastrKeyFrameType[3];
    wxString mastrPrimitiveType[6];
    wxString mastrCameraType[7];
    wxString mastrFocalBlurType[4];
    wxString mastrStereoType[3];
    wxString mastrEyeType[8];
    wxString mastrBufferSize[10];
    wxString mastrFogType[4];
    wxString mastrFogDistance[2];
    wxString mastrShaderObject[7];
    wxString mastrShaderParticlePoint[4];
    wxString mastrShaderParticleSphere[5];
    wxString mastrShaderParticleBillboard[5];
    wxString mastrShaderDissolve[3];
    wxString mastrBlendType[3];
    wxString mastrInterpType[5];
    wxString mstrScriptHelp;
    wxString mstrCustomCoordHelp;
    wxString mastrDefaultKey[5];
    wxString mastrHFChannel[5];

    // Finds the list of a key with its length; false for an unknown key.
    bool FindList(const wxString& key, wxString*& first, int& count);
};
