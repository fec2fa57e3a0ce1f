// Base of everything that lives in the scene (scene objects and components): a name, a unique id,
// and the liveness block that `Ref<T>` handles observe. Ownership is elsewhere (the scene owns root
// objects, an object owns its children and components); an Object only knows whether it is alive.
#pragma once
#include <cstdint>
#include <string>

namespace eng {

// Shared between an Object and the handles that observe it. The object clears `target` when it is
// destroyed; the block itself lives until the object and the last handle have let go.
struct RefBlock {
    class Object* target;
    uint32_t count;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string n) { _name = std::move(n); }
    uint64_t InstanceId() const { return _id; }
    // True from the destroy request until the object is gone at the end of the frame.
    bool IsDestroyRequested() const { return _destroyRequested; }

    RefBlock* Block() const { return _block; }
    static void Retain(RefBlock* b) { if (b) ++b->count; }
    static void Release(RefBlock* b) {
        if (b && --b->count == 0) delete b;
    }

protected:
    void MarkDestroyRequested() { _destroyRequested = true; }
    friend class Scene;
    friend class SceneObject;

private:
    std::string _name;
    uint64_t _id;
    RefBlock* _block;
    bool _destroyRequested = false;
};

}  // namespace eng
