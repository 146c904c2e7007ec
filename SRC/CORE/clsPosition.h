// Points, orthonormal frames and camera or object poses. Plain values: copied freely, passed
// by value (also into worker threads). Angles in degrees; matrices are 16 values column-major.
#pragma once
#include <vector>

class Position_cls {
public:
    Position_cls(double x, double y, double z) : x(x), y(y), z(z) {}
    // Takes the first three elements; missing ones count as 0.
    explicit Position_cls(std::vector<float> v);
    explicit Position_cls(std::vector<double> v);

    void SetPos(Position_cls p) { *this = p; }
    // True when every coordinate lies within tolerance of the other's, bounds included.
    bool IsSimilarPosition(Position_cls& other, double tolerance) const;
    double GetLength() const;
    // Scales to the given length; a zero vector stays zero (it has no direction).
    void NormalizePos(double length);

    double x;
    double y;
    double z;
};

class Direction_cls {
public:
    Direction_cls(double tx, double ty, double tz, double ux, double uy, double uz, double rx,
                  double ry, double rz);
    Direction_cls(std::vector<float> target, std::vector<float> top, std::vector<float> right);

    void SetDir(Direction_cls d) { *this = d; }
    // Unit target, top made orthogonal to it, right = target x top; a degenerate frame falls
    // back to target (0, 0, -1), top (0, 1, 0).
    void NormalizeAndOrthogonalize();
    // Removes from b its component along a; true when something is left of b.
    bool Orthogonalize(double* a, double* b);
    void RotateYaw(double degrees);    // about top
    void RotatePitch(double degrees);  // about right
    void RotateRoll(double degrees);   // about target
    void RotateYPR(double yaw, double pitch, double roll);
    std::vector<float> GetYPR();
    std::vector<float> GetRPY();
    bool IsSimilarTgtDirection(Direction_cls& other, float criterion) const;

    double mTarget[3];
    double mTop[3];
    double mRight[3];
};

class PositionAndDirection_cls {
public:
    PositionAndDirection_cls();
    // cameraMatrix true: right, top and minus target are columns 0 to 2; false: target, minus
    // right and top. Position is column 3 in both cases; the frame is taken as it is.
    PositionAndDirection_cls(double* m, bool cameraMatrix);

    void GetMatrix16(double* out);
    void GetMatrix16Inv(double* out);
    void GetMatrix16f(float* out);
    void GetMatrix16fInv(float* out);
    void FromModelView(float* m);
    void ToModelView(float* out);
    void SetPivotPos(Position_cls p);
    void TrackBall(float px, float py, float dx, float dy);
    void Zoom(float a, float b);
    void TranslateInWC(float dx, float dy);
    void Translate(float dx, float dy, PositionAndDirection_cls* reference);
    void SetMixed(PositionAndDirection_cls& a, PositionAndDirection_cls& b, double t);
    void LookAtPivot();

    Position_cls mPosition;
    Direction_cls mDirection;
    bool mbLockX;
    bool mbLockY;
    bool mbLockZ;
    float mPivot[3];
    double mTranslationScale;
};

bool operator==(const PositionAndDirection_cls& a, const PositionAndDirection_cls& b);
