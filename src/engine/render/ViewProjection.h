// eng::ViewProjection: one camera's mapping from the world to its target's pixels, computed once per
// draw from the camera's pose and settings. Shared by Camera's point conversions and the renderer,
// so what is drawn and what a touch ray hits always agree.
#pragma once
#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace eng {

struct ViewProjection {
    Vector3 position;
    Quaternion rotation;
    Matrix4x4 worldToCamera;
    bool orthographic = true;
    float halfHeight = 5.0f;  // orthographic: half the view height; perspective: tan(fov / 2)
    float aspect = 1.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    int width = 1;
    int height = 1;

    void SetPose(Vector3 p, Quaternion q) {
        position = p;
        rotation = q;
        worldToCamera = Matrix4x4::InverseRigid(p, q);
    }
    // Half extents of the view (x, y) at distance z in front of the camera.
    float HalfHeightAt(float z) const { return orthographic ? halfHeight : halfHeight * z; }
    // Camera-local point (x right, y up, z forward) to viewport (0..1 from bottom-left) with z kept.
    Vector3 LocalToViewport(Vector3 l) const {
        float hh = HalfHeightAt(l.z);
        if (std::fabs(hh) < 1e-12f) hh = 1e-12f;
        float hw = hh * aspect;
        return {0.5f + 0.5f * l.x / hw, 0.5f + 0.5f * l.y / hh, l.z};
    }
    Vector3 ViewportToLocal(Vector3 v) const {
        float hh = HalfHeightAt(v.z);
        return {(v.x * 2.0f - 1.0f) * hh * aspect, (v.y * 2.0f - 1.0f) * hh, v.z};
    }
    Vector3 LocalToWorld(Vector3 l) const { return position + rotation * l; }
    // Camera-local point to target pixels with the origin at the top-left, as SDL draws.
    void LocalToPixel(Vector3 l, float& px, float& py) const {
        float hh = HalfHeightAt(l.z);
        if (std::fabs(hh) < 1e-12f) hh = 1e-12f;
        float s = height * 0.5f / hh;  // pixels per world unit at this depth
        px = width * 0.5f + l.x * s;
        py = height * 0.5f - l.y * s;
    }
    float PixelsPerUnitAt(float z) const {
        float hh = HalfHeightAt(z);
        return std::fabs(hh) < 1e-12f ? 0.0f : height * 0.5f / hh;
    }
};

}  // namespace eng
