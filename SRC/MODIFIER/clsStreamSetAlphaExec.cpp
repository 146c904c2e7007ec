/*
 * Reads the validity, the type and the criterion from a snapshot, then zeroes the alpha of each
 * vertex whose value passes the test. Missing items keep the member defaults.
 */
#include "MODIFIER/clsStreamSetAlphaExec.h"

#include "SCENEOBJ/clsAttributeClone.h"

StreamSetAlphaExec_cls::StreamSetAlphaExec_cls(AttributeClone_cls* clone)
{
    if (!clone) return;
    if (ConfItem_cls* item = clone->GetPCItem("Validity=")) mbValid = item->GetBodyBOOL();
    if (ConfItem_cls* item = clone->GetPCItem("SetAlphaType=")) mType = (int)item->GetBodyINT();
    if (ConfItem_cls* item = clone->GetPCItem("Crit=")) mCrit = (float)item->GetBodyDOUBLE();
}

void StreamSetAlphaExec_cls::SetAlpha(float* alpha, float* value, long long n)
{
    if (!mbValid || !alpha || !value) return;
    for (long long i = 0; i < n; i++) {
        // The comparisons are strict, so a value equal to the criterion stays visible. Any type
        // other than 0 or 1 hides nothing.
        if (mType == 0 ? value[i] > mCrit : (mType == 1 && value[i] < mCrit)) alpha[i] *= 0;
    }
}
