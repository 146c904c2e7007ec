/*
 * Builds the legend filter by putting fourteen plain settings on its item list, each with its
 * default text and the update tag, so a change to any of them reaches the views. It adds no keyed
 * group, so the legend has nothing on the timeline.
 */
#include "FILTER/clsFilterLegend.h"

Legend_cls::Legend_cls(wxString name) : FilterBase_cls("Legend_cls", name)
{
    ConfItemList_cls& list = mCConfList;
    list.Add(&mCTarget, "Target=", "None", mscUpdateTag);
    list.Add(&mCTextFontDesc, "TextFontDesc=", "Arial 24", mscUpdateTag);
    list.Add(&mCUseTime, "UseTime=", "1", mscUpdateTag);
    list.Add(&mCFormatTime, "FormatTime=", "Time=%f", mscUpdateTag);
    list.Add(&mCTimeOffsetX, "TimeOffsetX=", "0.03", mscUpdateTag);
    list.Add(&mCTimeOffsetY, "TimeOffsetY=", "0.03", mscUpdateTag);
    list.Add(&mCTimeScale, "TimeScale=", "1", mscUpdateTag);
    list.Add(&mCUseClrCurve, "UseClrCurve=", "1", mscUpdateTag);
    list.Add(&mCClrCurveOffsetX, "ClrCurveOffsetX=", "0.6", mscUpdateTag);
    list.Add(&mCClrCurveOffsetY, "ClrCurveOffsetY=", "0.03", mscUpdateTag);
    list.Add(&mCClrCurveScaleX, "ClrCurveScaleX=", "1", mscUpdateTag);
    list.Add(&mCClrCurveScaleY, "ClrCurveScaleY=", "1", mscUpdateTag);
    list.Add(&mCClrCurveTicFontSize, "ClrCurveTicFontSize=", "2", mscUpdateTag);
    list.Add(&mCClrCurveTicScale, "ClrCurveTicScale=", "1", mscUpdateTag);
}
