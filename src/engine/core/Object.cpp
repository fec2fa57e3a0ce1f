#include "engine/core/Object.h"

namespace eng {

namespace {
uint64_t g_nextId = 1;  // ids are only compared, never reused
}

Object::Object() : _id(g_nextId++), _block(new RefBlock{this, 1}) {}

Object::~Object() {
    _block->target = nullptr;
    Release(_block);
}

}  // namespace eng
