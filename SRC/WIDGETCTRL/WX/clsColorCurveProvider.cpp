/*
 * Builds and owns one colour curve for each entry of a fixed table of twelve colour maps. Each
 * table row is x, R, G, B, A. SetToDefault gives every curve the channels R, G, B and A, and hands
 * it the preset's first count rows as initial keyframes, replacing any curve built before. The
 * getters return a curve, a name or the raw rows by index, and give null, an empty name or a zero
 * count outside the table.
 */
#include "WIDGETCTRL/WX/clsColorCurveProvider.h"

#include <wx/arrstr.h>

#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"

namespace {

// count says how many of the seven rows are filled; the rows after them are zero from aggregate
// initialisation.
struct Preset {
    const char* name;
    int count;
    double rows[7][5];
};

// x, R, G, B, A; the values are exact decimals (0.333, not a third).
const Preset kPresets[ColorCurveProvider_cls::PRESET_NUM] = {
    {"Red Yellow", 2, {{0, 1, 0, 0, 0}, {1, 1, 1, 0, 1}}},
    {"Green Red", 2, {{0, 0, 1, 0, 0}, {1, 1, 0, 0, 1}}},
    {"Black White", 2, {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}}},
    {"Cold Color", 2, {{0, 0, 0, 1, 0}, {1, 0, 1, 1, 1}}},
    {"ModerateGray Color", 2, {{0, 0.5, 0.5, 0.5, 0}, {1, 0.75, 0.75, 0.75, 1}}},
    {"Spectrum",
     7,
     {{0, 0.03, 0, 0.07, 0},
      {0.167, 0.32, 0, 0.77, 0.167},
      {0.333, 0, 0.31, 0.59, 0.333},
      {0.5, 0, 0.78, 0, 0.5},
      {0.666, 0.82, 0.56, 0, 0.666},
      {0.833, 0.84, 0, 0, 0.833},
      {1, 0.26, 0, 0, 1}}},
    {"SpectrumRGB",
     5,
     {{0, 1, 0, 0, 0}, {0.25, 0.5, 0, 0.5, 0.25}, {0.5, 0, 0, 1, 0.5}, {0.75, 0, 0.5, 0.5, 0.75}, {1, 0, 1, 0, 1}}},
    {"Incandescent",
     5,
     {{0, 0, 0, 0, 0},
      {0.594, 0.73, 0, 0, 0.594},
      {0.809, 1, 0.55, 0.2, 0.809},
      {0.9, 0.97, 0.94, 0.07, 0.9},
      {1, 0.97, 0.97, 0.83, 1}}},
    {"ColdSteel", 3, {{0, 1, 1, 1, 0}, {0.645, 0.05, 0.02, 0.14, 0.645}, {1, 0.36, 0.73, 0.76, 1}}},
    {"Coldest Color", 3, {{0, 0, 0, 1, 0}, {0.5, 0, 1, 1, 0.5}, {1, 1, 1, 1, 1}}},
    {"Height Map", 4, {{0, 0, 0, 1, 0}, {0.02, 0, 1, 0, 0.02}, {0.5, 0.66, 0.5, 0.15, 0.5}, {1, 1, 1, 1, 1}}},
    {"Skyline",
     7,
     {{0, 0, 0, 0, 0},
      {0.365, 0.11, 0.06, 0.56, 0.365},
      {0.75, 0.92, 0.04, 0.04, 0.75},
      {0.864, 1, 0.53, 0, 0.864},
      {0.896, 0.94, 0.93, 0.22, 0.896},
      {0.934, 0.53, 0.39, 0.03, 0.934},
      {1, 0, 0, 0, 1}}},
};

}  // namespace

ColorCurveProvider_cls::ColorCurveProvider_cls()
{
    SetToDefault();
}

ColorCurveProvider_cls::~ColorCurveProvider_cls()
{
    // Each slot is deleted and then nulled. Slots that SetToDefault never filled are null, and
    // deleting null does nothing.
    for (ColorCurve_cls*& curve : mpCColorCurve) {
        delete curve;
        curve = nullptr;
    }
}

void ColorCurveProvider_cls::SetToDefault()
{
    wxArrayString channels;
    channels.Add("R");
    channels.Add("G");
    channels.Add("B");
    channels.Add("A");
    for (int i = 0; i < PRESET_NUM; i++) {
        // Deleting the old curve first lets SetToDefault run again without keeping the previous
        // curve. On the first call the slot is still null from the member initialiser.
        delete mpCColorCurve[i];
        mpCColorCurve[i] = new ColorCurve_cls(kPresets[i].name, channels);
        // Copies the preset's count rows into a local 7-by-5 array, the shape SetInitKeyframes
        // takes; rows beyond count are left unset.
        double rows[7][5];
        for (int r = 0; r < kPresets[i].count; r++) {
            for (int c = 0; c < 5; c++) rows[r][c] = kPresets[i].rows[r][c];
        }
        mpCColorCurve[i]->SetInitKeyframes(kPresets[i].count, rows);
    }
}

ColorCurve_cls* ColorCurveProvider_cls::GetPCColorCurve(int index)
{
    if (index < 0 || index >= PRESET_NUM) return nullptr;
    return mpCColorCurve[index];
}

wxString ColorCurveProvider_cls::GetStrPresetName(int index) const
{
    if (index < 0 || index >= PRESET_NUM) return wxString();
    return kPresets[index].name;
}

// Returns a pointer to the preset's first row of five doubles. For "Height Map", count becomes 4
// and the rows start at x values 0, 0.02, 0.5 and 1.
const double (*ColorCurveProvider_cls::GetPresetRows(int index, int& count) const)[5]
{
    if (index < 0 || index >= PRESET_NUM) {
        count = 0;
        return nullptr;
    }
    count = kPresets[index].count;
    return kPresets[index].rows;
}
