// 4 by 4 transformation matrices, column-major as OpenGL stores them: element (row r, column c)
// lies at index 4c + r, the translation at 12..14. Transforms multiply from the left (m = T x m).
// Stateless; mixed in as a base or used through a local instance.
#pragma once

class TensorMath_cls {
public:
    static int sign[16];  // cofactor signs: +1 where row + column is even

    void LoadIdentity(double* m);
    void Translate(double* m, double* d);
    void Scale(double* m, double* s);
    void RotateX(double* m, double rad);
    void RotateY(double* m, double rad);
    void RotateZ(double* m, double rad);
    void QuaternionToMatrix(double* m, double w, double x, double y, double z);
    // b = a x b (the product is written over the second matrix).
    void Multiply(double* a, double* b);
    void Multiply(float* a, float* b);
    void MultiplyV(double* m, double* v);
    void MultiplyVFast(double* m, double* v);
    void ZfwdToXfwd(double* m);
    // b = inverse of a; returns the determinant. A singular matrix leaves b untouched.
    double GetInvMatrix4x4(double* a, double* b);
    float GetInvMatrix4x4(float* a, float* b);
    double GetDeterminant3x3(double* m);
    void GetSmallMatrix4to3(double* m4, double* m3, int i, int j);
    void Transpose4x4(double* a, double* b, double d);
    void Transpose4x4(float* a, float* b, float d);
    void GetRotationMatrix4x4(float* out, float* axis, float rad);
    void ConvertToFloat(float* out, double* in, int n);
};
