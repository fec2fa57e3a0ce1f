// eng::Material: how a renderer looks — a shader name plus named colours, numbers and textures
// ("_Color", "_MainTex", "_WaterTex", ...). Renderers share one material (changing its colour
// changes all of them) unless they ask for their own instance. Loaded from JSON material files:
//
//   { "shader": "Skybox/Gradient", "colors": { "_TopColor": "#5BA7E8", "_BottomColor": "#D8F1FF" },
//     "floats": { "_Exposure": 1 }, "textures": { "_MainTex": "Sprites/Ball" } }
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/content/Resource.h"
#include "engine/core/Result.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace eng {

class Material final : public Resource {
public:
    explicit Material(std::string shader = "Sprites/Default") : shader(std::move(shader)) {}

    std::string shader;

    Color color() const { return GetColor("_Color", Color::white()); }
    void SetColor(Color c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }

    void SetColor(const std::string& name, Color c) { _colors[name] = c; }
    Color GetColor(const std::string& name, Color fallback = Color::white()) const;
    bool HasColor(const std::string& name) const { return _colors.count(name) != 0; }
    void SetFloat(const std::string& name, float v) { _floats[name] = v; }
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { _textures[name] = std::move(t); }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    bool HasTexture(const std::string& name) const { return _textures.count(name) != 0; }

    // A new material with the same shader and values (textures shared, not copied).
    std::shared_ptr<Material> Clone() const;

    // Parses material JSON text; the failure names `where` when it is malformed. `loadTexture`
    // resolves texture resource paths (may return nullptr: the property stays empty).
    using TextureLoader = std::function<std::shared_ptr<Texture>(const std::string& resourcePath)>;
    static Result<std::shared_ptr<Material>> Parse(const std::string& json, const std::string& where,
                                                   const TextureLoader& loadTexture = {});

private:
    std::map<std::string, Color> _colors;
    std::map<std::string, float> _floats;
    std::map<std::string, std::shared_ptr<Texture>> _textures;
};

}  // namespace eng
