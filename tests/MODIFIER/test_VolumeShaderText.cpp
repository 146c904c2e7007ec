// The rewriting of the volume programs' marked stretches by the coordinate and mask modifiers:
// what replaces the markers, the numbers as written, and the texts left alone (with a log line
// where a stretch or a template is missing).
#include <gtest/gtest.h>

#include <wx/filefn.h>

#include "MODIFIER/clsVolumeCoord.h"
#include "MODIFIER/clsVolumeMask.h"
#include "PARAMETER/clsParamGroup.h"
#include "support/LogCapture.h"
#include "support/ModelRegistryFixture.h"
#include "support/TestUtil.h"

namespace {

const wxString kCoord = "head\n//##FUNC_VOLUME_COORD_BEGIN##\nold coord\n//##FUNC_VOLUME_COORD_END##\ntail\n";
const wxString kMask = "head\n//##FUNC_VOLUME_MASK_BEGIN##\nold mask\n//##FUNC_VOLUME_MASK_END##\ntail\n";

class VolumeShaderText : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        VolumeCoord_cls::smstrFunc = "[#RMIN# #RMIN# #RMAX#]";
        VolumeMask_cls::smstrFunc = "[#XMIN# #XMAX# #YMIN# #YMAX# #ZMIN# #ZMAX# #XMIN#\n#CONDITION#]";
    }
    void TearDown() override
    {
        VolumeCoord_cls::smstrFunc.clear();
        VolumeMask_cls::smstrFunc.clear();
        ModelRegistryFixture::TearDown();
    }
};

TEST_F(VolumeShaderText, CoordinateKindsReplaceTheStretch)
{
    VolumeCoord_cls coord("VolumeCoordinate", "Vol");
    EXPECT_EQ(coord.mCCustomCoord.GetBodySTR(), VolumeCoord_cls::mscDefaultCustom);
    coord.GetPCParamGroup("R Min/Max")->SetInitValue(0.25, 2, 0, 0);
    EXPECT_EQ(coord.GetStrModifiedShader(kCoord), "head\n[0.250000 0.250000 2.000000]\ntail\n");

    coord.mCCoordType.SetBodyFromData(1);
    coord.mCCustomCoord.SetBodyFromData("f(#p0#, #p2#, #p0#);");
    coord.GetPCParamGroup("Custom")->SetInitValue(1.5, 0, -1, 0);
    EXPECT_EQ(coord.GetStrModifiedShader(kCoord), "head\nf(1.500000, -1.000000, 1.500000);\ntail\n");
    coord.mCCustomCoord.SetBodyFromData("");
    EXPECT_EQ(coord.GetStrModifiedShader(kCoord), "head\n\ntail\n");

    // Another kind, or a text without the begin marker: unchanged.
    coord.mCCoordType.SetBodyFromData(7);
    EXPECT_EQ(coord.GetStrModifiedShader(kCoord), kCoord);
    coord.mCCoordType.SetBodyFromData(1);
    EXPECT_EQ(coord.GetStrModifiedShader("void main() {}\n"), "void main() {}\n");
}

TEST_F(VolumeShaderText, MaskFillsBoundsAndConditionOnce)
{
    VolumeMask_cls mask("VolumeMask", "Vol");
    mask.GetPCParamGroup("X Min/Max")->SetInitValue(0.25, 1, 0, 0);
    mask.GetPCParamGroup("Z Min/Max")->SetInitValue(-1, 0.5, 0, 0);
    const wxString outside = "    if (texCoord.x < xmin || texCoord.x > xmax) return false;\n"
                             "    if (texCoord.y < ymin || texCoord.y > ymax) return false;\n"
                             "    if (texCoord.z < zmin || texCoord.z > zmax) return false;\n";
    const wxString intersect = mask.GetStrModifiedShader(kMask);
    EXPECT_EQ(intersect, "head\n[0.250000 1.000000 0.000000 1.000000 -1.000000 0.500000 0.250000\n" + outside + "]\ntail\n");
    mask.mCMaskType.SetBodyFromData(2);
    EXPECT_EQ(mask.GetStrModifiedShader(kMask), intersect);  // "Add" writes the same test
    mask.mCMaskType.SetBodyFromData(1);
    EXPECT_NE(mask.GetStrModifiedShader(kMask).Find("texCoord.z > zmin && texCoord.z < zmax) return false;\n]"),
              wxNOT_FOUND);
    // Only the first pair of markers counts; the second stays.
    const wxString twice = mask.GetStrModifiedShader(kMask + kMask);
    EXPECT_TRUE(twice.EndsWith(kMask));
    EXPECT_EQ(twice.Find("old mask"), (int)twice.length() - (int)kMask.length() + kMask.Find("old mask"));
}

// A stretch without its end, or a template that cannot be read: the text stays as it was
// (never cut to its end) and the log says why.
TEST_F(VolumeShaderText, MissingEndOrTemplateLeavesTheTextAndLogs)
{
    VolumeCoord_cls coord("VolumeCoordinate", "Vol");
    VolumeMask_cls mask("VolumeMask", "Vol");
    const wxString noEnd = "a\n//##FUNC_VOLUME_MASK_BEGIN##\nb\nvoid main() {}\n";
    const wxString endFirst = "//##FUNC_VOLUME_COORD_END##\nx\n//##FUNC_VOLUME_COORD_BEGIN##\nvoid main() {}\n";
    {
        hvtest::LogCapture log;
        EXPECT_EQ(mask.GetStrModifiedShader(noEnd), noEnd);
        EXPECT_EQ(coord.GetStrModifiedShader(endFirst), endFirst);
        EXPECT_NE(log.All().Find("//##FUNC_VOLUME_MASK_END##"), wxNOT_FOUND);
        EXPECT_NE(log.All().Find("//##FUNC_VOLUME_COORD_END##"), wxNOT_FOUND);
    }
    hvtest::TempDir empty;
    mpMain->mstrStartDir = wxString::FromUTF8(empty.Path().c_str());
    VolumeCoord_cls::smstrFunc.clear();
    VolumeMask_cls::smstrFunc.clear();
    {
        hvtest::LogCapture log;
        EXPECT_EQ(coord.GetStrModifiedShader(kCoord), kCoord);
        EXPECT_EQ(mask.GetStrModifiedShader(kMask), kMask);
        EXPECT_NE(log.All().Find("GL/FUNCTION/VolumeCoord.txt"), wxNOT_FOUND);
        EXPECT_NE(log.All().Find("GL/FUNCTION/VolumeMask.txt"), wxNOT_FOUND);
    }
    // Readable again: read then (the files of the program's own folder).
    mpMain->mstrStartDir = wxGetCwd();
    EXPECT_NE(coord.GetStrModifiedShader(kCoord).Find("GetDeformNormalMatrix(vec3 vecOrg, vec3 deformedCoord)"),
              wxNOT_FOUND);
    EXPECT_NE(mask.GetStrModifiedShader(kMask).Find("bool VolumeMask(vec3 texCoord)"), wxNOT_FOUND);
}

}  // namespace
