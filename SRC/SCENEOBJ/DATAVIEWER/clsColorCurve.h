// A colour map: an attribute of the class name "ColorCurve_cls" that is at once the parameter
// group of its channels (red, green, blue and alpha keyed over x in [0, 1]). Its keys lie on
// the colour axis, so key moves round to steps of 1/1024 instead of frames. A second group,
// "Range" (min, max), keyed in time, stretches the map over part of the data when asked.
//
// The curve's 1-D texture is made and bound by its drawing companion (DRAW/clsColorCurveDraw);
// the model keeps the texture name, the signature it was built under and the texels.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <istream>
#include <vector>

#include "CORE/clsColorRGBA.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsAttribute.h"

class ColorCurve_cls : public Attribute_cls, public ParamGroup_cls {
public:
    static const int msTexelNum = 1025;
    // Keys a pasted curve may hold, all channels together: far more than its texels can show,
    // far fewer than the text cap lets through (2 bytes a key).
    static const long long msMaxPasteKeys = 65536;

    // One keyframed member per channel name, in the given order; the caller sets the keys.
    ColorCurve_cls(wxString name, wxArrayString channels);
    ColorCurve_cls(const ColorCurve_cls&) = delete;
    ColorCurve_cls& operator=(const ColorCurve_cls&) = delete;
    // Deletes the texture (through the drawing companion's hook), then the groups.
    ~ColorCurve_cls() override;

    // The channel list every curve is built with: "R", "G", "B", "A".
    static wxArrayString GetArrayStringRGBA();
    // The curve a data viewer starts with: RGBA from transparent green at 0 to opaque red at
    // 1, its list tagged for the owning object.
    static ColorCurve_cls* GetPCNewGreenToRed(wxString name, wxString ownerName);

    // Evaluation. The colour at x: red, green and blue clamped to [0, 1] and scaled to
    // 0..255 (truncated), alpha 255; the curve's alpha, clamped below at 0 (above at 1 only
    // when asked), into alphaOut.
    ColorRGBA_cls GetColor(double x, double* alphaOut, bool clampAlphaAbove);
    // x mapped through "Range" at the current time: (x - min) / (max - min), 1 for max = min.
    double GetRemapX(double x);
    static void TrimColorVector(std::vector<double>& values);
    ParamGroup_cls* GetPCRangeGroup();

    // Texture data: the signature a texture for these arguments is built under, and its
    // 1025 texels of four 16-bit channels (x = i / 1025, remapped, folded, clamped).
    wxString GetStrTextureSignature(bool repeat, float alphaFactor, bool remap);
    void FillTexels(unsigned short* out, bool repeat, float alphaFactor, bool remap);
    // Deletes the texture when one exists; the next preparation builds a new one.
    void ClearTexture();

    // Text: "ReadColorCurve::<name>::Begin", the attribute block, the channel group block,
    // "ReadColorCurve::End".
    void Serialize(wxString& out);
    bool ReadStrLine(std::wistream& in, wxString tag, wxString rest, bool checkName);
    void CopyColorCurveFromString(wxString text, bool checkName);
    void CopyColorCurveFromP(ColorCurve_cls* source);
    // Gives this curve the source's channel keys (alpha keys 1 without copyAlpha) as one
    // undoable command on the owner's address; this curve keeps its name and "Range".
    void CopyColorCurveCommand(ColorCurve_cls* source, wxString prefix, bool copyAlpha);
    // A copied curve's text as one command; a text longer than the text cap is refused with a
    // warning and changes nothing.
    void Paste(wxString text, wxString prefix);

    unsigned int mTextureID = 0;   // GL name of the 1-D texture; 0 while none exists
    wxString mStrProcCounterLast;  // signature of the texture last built

private:
    std::vector<double> GetChannelValues(double x);
    // Reads the channel group block after its head line; false when the stream ended in it.
    bool ReadChannelBlock(std::wistream& in);
};
