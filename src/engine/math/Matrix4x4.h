// eng::Matrix4x4: 4 x 4 float matrix for placing things in the world and in a camera's view. Column
// vectors (p' = M * p), stored row by row as m[row][col]; TRS applies scale, then rotation, then
// translation, as transforms do.
#pragma once
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace eng {

struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }

    static Matrix4x4 Translate(Vector3 t) {
        Matrix4x4 r;
        r.m[0][3] = t.x;
        r.m[1][3] = t.y;
        r.m[2][3] = t.z;
        return r;
    }
    static Matrix4x4 Scale(Vector3 s) {
        Matrix4x4 r;
        r.m[0][0] = s.x;
        r.m[1][1] = s.y;
        r.m[2][2] = s.z;
        return r;
    }
    static Matrix4x4 Rotate(Quaternion q) {
        const float x = q.x, y = q.y, z = q.z, w = q.w;
        Matrix4x4 r;
        r.m[0][0] = 1 - 2 * (y * y + z * z);
        r.m[0][1] = 2 * (x * y - w * z);
        r.m[0][2] = 2 * (x * z + w * y);
        r.m[1][0] = 2 * (x * y + w * z);
        r.m[1][1] = 1 - 2 * (x * x + z * z);
        r.m[1][2] = 2 * (y * z - w * x);
        r.m[2][0] = 2 * (x * z - w * y);
        r.m[2][1] = 2 * (y * z + w * x);
        r.m[2][2] = 1 - 2 * (x * x + y * y);
        return r;
    }
    static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s) {
        Matrix4x4 r = Rotate(q);
        for (int i = 0; i < 3; ++i) {
            r.m[i][0] *= s.x;
            r.m[i][1] *= s.y;
            r.m[i][2] *= s.z;
        }
        r.m[0][3] = t.x;
        r.m[1][3] = t.y;
        r.m[2][3] = t.z;
        return r;
    }
    // The inverse of a rigid pose (rotation and translation only): cheaper and exact for cameras.
    static Matrix4x4 InverseRigid(Vector3 t, Quaternion q) {
        Matrix4x4 r = Rotate(Quaternion::Inverse(q));
        Vector3 it = r.MultiplyVector(-t);
        r.m[0][3] = it.x;
        r.m[1][3] = it.y;
        r.m[2][3] = it.z;
        return r;
    }

    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
        return r;
    }
    // Affine point transform (the last row taken as 0 0 0 1).
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    // Full projective point transform (divides by w; w == 0 gives the undivided point).
    Vector3 MultiplyPoint(Vector3 p) const {
        Vector3 r = MultiplyPoint3x4(p);
        float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
        return std::fabs(w) > 1e-20f ? r / w : r;
    }
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Vector3 GetColumn3(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
    bool operator==(const Matrix4x4&) const = default;
};

}  // namespace eng
