// eng::DrawContext: what a renderer component gets while a camera draws it — the camera's view, the
// renderer's own local-to-camera matrix, the triangle batch and the render system (for textures).
// Narrow header for renderer implementations (it brings in SDL through GeometryBatch).
#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/ViewProjection.h"

namespace eng {

class RenderSystem;

struct DrawContext {
    const ViewProjection& view;
    GeometryBatch& batch;
    RenderSystem& system;
    Matrix4x4 localToCamera;  // set for each renderer before its Draw
    // The software renderer: convex fills go as pixel runs rather than triangles (ScanlineFill.h).
    bool software = false;

    // A renderer-local point in target pixels; false when it lies behind the near plane.
    bool ProjectLocal(Vector3 local, float& px, float& py, float* depth = nullptr) const {
        return ProjectCamera(localToCamera.MultiplyPoint3x4(local), px, py, depth);
    }
    bool ProjectCamera(Vector3 cam, float& px, float& py, float* depth = nullptr) const {
        if (depth) *depth = cam.z;
        if (!view.orthographic && cam.z < view.nearClip) return false;
        view.LocalToPixel(cam, px, py);
        return true;
    }
};

}  // namespace eng
