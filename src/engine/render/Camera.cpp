/*
 * Builds a ViewProjection from a camera's settings and its object's pose, and maps points and rays
 * between screen, viewport and world through it. Screen functions go by way of the viewport ones,
 * and the world conversions build a fresh view on each call, so a changed field or transform
 * counts at once with nothing to invalidate. Camera look-up walks the scene and sorts by depth;
 * the block at the end registers fields by name.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/InputState.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ViewProjection.h"

namespace eng {

namespace {

// The screen of the camera's engine (none for a template's prototype).
ScreenInfo ScreenOf(const Camera& camera) {
    // A camera without an engine must not reach engine(), and an engine may have no InputState.
    // Both cases give a default ScreenInfo, whose size pixelWidth() and pixelHeight() raise to at
    // least 1.
    InputState* in = camera.hasEngine() ? InputState::Of(camera.engine()) : nullptr;
    return in ? in->screen() : ScreenInfo{};
}

}  // namespace

ViewProjection Camera::View(int width, int height) const {
    ViewProjection v;
    v.SetPose(transform()->position(), transform()->rotation());
    v.orthographic = orthographic;
    // World units when orthographic, but the half height at distance 1 in perspective: 60 degrees
    // gives tan(30 degrees), about 0.577.
    v.halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The clamp keeps a zero height from dividing by zero; v.width and v.height still get the
    // sizes as passed.
    v.aspect = static_cast<float>(std::max(1, width)) / static_cast<float>(std::max(1, height));
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.width = width;
    v.height = height;
    return v;
}

ViewProjection Camera::View() const { return View(pixelWidth(), pixelHeight()); }

Camera* Camera::Main(Scene& scene) {
    // The list is already sorted, so among several tagged cameras the one with the lowest depth
    // wins.
    for (Camera* c : AllCameras(scene))
        if (c->sceneObject()->tag == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras(Scene& scene) {
    std::vector<Camera*> out;
    AllCameras(scene, out);
    return out;
}

void Camera::AllCameras(Scene& scene, std::vector<Camera*>& out) {
    out.clear();
    scene.ForEachComponent([&](Component& comp) {
        if (auto* c = dynamic_cast<Camera*>(&comp); c && c->isActiveAndEnabled()) out.push_back(c);
    });
    // Insertion sort: stable like std::stable_sort, without its scratch allocation (few cameras).
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t k = i; k > 0 && out[k]->depth < out[k - 1]->depth; --k) std::swap(out[k], out[k - 1]);
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : std::max(1, ScreenOf(*this).width); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : std::max(1, ScreenOf(*this).height); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
    return {p.x / static_cast<float>(pixelWidth()), p.y / static_cast<float>(pixelHeight()), p.z};
}
Vector3 Camera::ViewportToScreenPoint(Vector3 p) const {
    return {p.x * static_cast<float>(pixelWidth()), p.y * static_cast<float>(pixelHeight()), p.z};
}

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    ViewProjection v = View();
    // The near distance replaces vp.z. Orthographic rays are parallel to the forward axis, while
    // perspective rays fan out from the camera's position through this near point.
    Vector3 onNear = v.LocalToWorld(v.ViewportToLocal({vp.x, vp.y, nearClipPlane}));
    Vector3 dir = orthographic ? v.rotation * Vector3::forward() : onNear - v.position;
    return Ray(onNear, dir);
}
Ray Camera::ScreenPointToRay(Vector3 sp) const { return ViewportPointToRay(ScreenToViewportPoint(sp)); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    ViewProjection v = View();
    return v.LocalToViewport(v.worldToCamera.MultiplyPoint3x4(world));
}
Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    ViewProjection v = View();
    return v.LocalToWorld(v.ViewportToLocal(vp));
}
// z passes through the viewport step unchanged: on a 1920x1080 target (960, 540, 10) becomes (0.5,
// 0.5, 10), a point 10 units in front.
Vector3 Camera::ScreenToWorldPoint(Vector3 sp) const { return ViewportToWorldPoint(ScreenToViewportPoint(sp)); }

Vector2 Camera::HalfExtentsAt(float z) const {
    ViewProjection v = View();
    float hh = v.HalfHeightAt(z);
    return {hh * v.aspect, hh};
}

}  // namespace eng

ENG_COMPONENT(eng::Camera, "Camera") {
    using eng::Camera;
    // The clearFlags numbers must stay equal to the values of CameraClearFlags. targetTexture is
    // not registered here.
    r.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .EnumField("clearFlags", &Camera::clearFlags,
                   {{"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}})
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask);
}
