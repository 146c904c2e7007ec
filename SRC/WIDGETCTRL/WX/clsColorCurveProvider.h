// The twelve preset colour maps from which a user starts a colour curve. Each preset is a
// list of rows x, R, G, B, A (alpha equals x); the rows become linear keys of the four
// channels of a colour curve that the provider builds once and owns.
#pragma once
#include <wx/string.h>

class ColorCurve_cls;

class ColorCurveProvider_cls {
public:
    static constexpr int PRESET_NUM = 12;

    ColorCurveProvider_cls();
    ColorCurveProvider_cls(const ColorCurveProvider_cls&) = delete;
    ColorCurveProvider_cls& operator=(const ColorCurveProvider_cls&) = delete;
    ~ColorCurveProvider_cls();

    // Builds the preset curves; called once, by the constructor.
    void SetToDefault();
    // Preset curve index; null outside 0 to 11.
    ColorCurve_cls* GetPCColorCurve(int index);

    // Name of preset index, empty outside 0 to 11.
    wxString GetStrPresetName(int index) const;
    // Key rows of preset index (five doubles each: x, R, G, B, A) and their count;
    // null and 0 outside 0 to 11.
    const double (*GetPresetRows(int index, int& count) const)[5];

private:
    ColorCurve_cls* mpCColorCurve[PRESET_NUM] = {};
};
