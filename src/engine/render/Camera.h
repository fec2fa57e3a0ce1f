// eng::Camera: looks at the scene from its object's pose and draws it into the screen or into a
// render texture. World convention of the game: the 2D world lies on the x/y plane, cameras look
// along +z (the game's cameras sit at z = -10 looking at z = 0). Screen points are pixels with the
// origin at the bottom-left; viewport points run from (0, 0) bottom-left to (1, 1) top-right; a
// point's z is its distance in front of the camera along its forward axis.
//
// Orthographic: `orthographicSize` is half the view height in world units. Perspective:
// `fieldOfView` is the vertical angle in degrees. Cameras are drawn in order of `depth` (lowest
// first); each clears its target as `clearFlags` say (sky, solid colour, or nothing).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {

class Scene;

class RenderTexture;
struct ViewProjection;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = -1;  // bit n set: objects on layer n are drawn
    // When set, the camera draws into this texture (at its size) instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera of `scene` on an active object tagged "MainCamera", or nullptr.
    static Camera* Main(Scene& scene);
    // Every enabled camera on an active object of `scene`, by depth.
    static std::vector<Camera*> AllCameras(Scene& scene);
    static void AllCameras(Scene& scene, std::vector<Camera*>& out);  // into a buffer kept by the caller

    // Size of what the camera draws into: the target texture, else the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Ray from the near plane through a screen point (z ignored), along the view direction.
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Ray ViewportPointToRay(Vector3 viewportPoint) const;
    // Screen pixels (x, y) and distance in front of the camera (z).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The world point at screen (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 ScreenToViewportPoint(Vector3 p) const;
    Vector3 ViewportToScreenPoint(Vector3 p) const;

    // The camera's view and projection onto a target of width x height pixels: the one mapping
    // that drawing and picking both use.
    ViewProjection View(int width, int height) const;
    // The same for what the camera draws into (pixelWidth() x pixelHeight()).
    ViewProjection View() const;

    // Half the view's height and width, in world units, at distance `z` in front of the camera.
    Vector2 HalfExtentsAt(float z) const;
};

}  // namespace eng
