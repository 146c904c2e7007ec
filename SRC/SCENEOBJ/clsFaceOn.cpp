#include "SCENEOBJ/clsFaceOn.h"

void FaceOn_cls::GetFaceOnMatrix(double* out) const
{
    for (int i = 0; i < 16; ++i) out[i] = 0.0;
    // T is row-major, so its rows laid down as GL columns give the transposed block.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[4 * c + r] = mfModelViewT[4 * c + r];
    out[15] = 1.0;
}
