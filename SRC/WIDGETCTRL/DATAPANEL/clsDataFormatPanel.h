// The format panels of the data files: the streamline line layout ("Format.Main") and the
// volume options for gzip DF3 files ("DF3Option") and VDB files ("VDBOption").
#pragma once

class wxWindow;
class MultiInputPanel_cls;
class StreamlineFormat_cls;
class VolumeFormat_cls;

class DataFormatPanel_cls {
public:
    static MultiInputPanel_cls* GetPCNewPanelFormatMain(StreamlineFormat_cls& format, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelDF3(VolumeFormat_cls& format, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelVDB(VolumeFormat_cls& format, wxWindow* parent);
};
