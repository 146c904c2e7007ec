// 3-vectors of doubles or floats. Stateless; mixed in as a base or used through a local
// instance. Angles of Rotate and RotateAround are in degrees.
#pragma once

class VectorMath_cls {
public:
    // The second argument plays no part; a zero vector gives non-finite components.
    void Normalize(double* v, double unused);
    void Normalize(float* v, float unused);
    double GetScalarProduct(double* a, double* b);
    float GetScalarProduct(float* a, float* b);
    double GetNorm(double* v);
    float GetNorm(float* v);
    double GetDistance(double* a, double* b);
    float GetDistance(float* a, float* b);
    void GetCrossedVector(float const* a, float const* b, float* c);
    void GetCrossedVector(double const* a, double const* b, double* c);
    float GetCrossedVectorZ(float const* a, float const* b);
    // Axis 0, 1 or 2; any other code leaves v unchanged.
    void Rotate(double* v, double deg, int axis);
    // Turns the opposite way from Rotate; the axis is not normalised.
    void RotateAround(double* v, double* axis, double deg);
};
