// Applies one streamline alpha process (from its attribute snapshot): hides the vertices whose
// value lies strictly above (type 0) or below (type 1) the criterion.
#pragma once

class AttributeClone_cls;

class StreamSetAlphaExec_cls {
public:
    explicit StreamSetAlphaExec_cls(AttributeClone_cls* clone);
    void SetAlpha(float* alpha, float* value, long long n);

    bool mbValid = false;
    int mType = 0;
    float mCrit = 0;
};
