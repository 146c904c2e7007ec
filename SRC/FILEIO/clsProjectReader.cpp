#include "FILEIO/clsProjectReader.h"

void ProjectReader_cls::ReadStrCommand(std::wistream& stream, wxString tag, wxString rest)
{
    // Receivers join here in this order as their classes are built: 1 FrameMain,
    // 2 Main, 3 ColorProvider, 4 FilterCtrl, 5 ImageOutput, 6 Preference, 7 MousePreference,
    // 8 SceneObjCtrl, 9 Shortcut, 10 TextDataCtrl, 11 TextShortcut, 12 TimeCtrl,
    // 13 BlurCtrl, 14 EnsembleCtrl, 15 ShadowMapCtrl, 16 ShadowVolumeCtrl.
    (void)stream;
    (void)tag;
    (void)rest;
}
