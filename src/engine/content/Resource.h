// eng::Resource: base of everything loaded by resource path through eng::Resources (prefabs,
// textures, audio clips, fonts, data records). It only knows where it came from; the cache in
// Resources shares it (std::shared_ptr), so a loaded resource lives while anyone still holds it.
#pragma once
#include <string>

namespace eng {

class Resource {
public:
    Resource() = default;
    virtual ~Resource() = default;
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    // The resource path it was loaded by, without extension ("Levels/Level_001").
    const std::string& path() const { return _path; }
    // The file it was read from (absolute), for messages.
    const std::string& filePath() const { return _filePath; }

private:
    friend class Resources;
    std::string _path;
    std::string _filePath;
};

}  // namespace eng
