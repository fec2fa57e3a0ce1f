// The analytics vocabulary of the service layer: an event is a type (or a custom name) and a list
// of typed parameters. These are plain value records; FirebaseWrapper sends them.
#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zelto {

enum class EventType : int32_t { AppOpen = 0, LevelStart = 1, LevelEnd = 2, Custom = 3 };

struct Param {
    enum class Type : int32_t { LevelName = 0, Index = 1, Custom = 2 };
    enum class ValueType : int32_t { Int = 0, Float = 1, String = 2 };

    // Texts sent to the services are cut to this many UTF-16 units: the analytics service's
    // limit is 100.
    static constexpr size_t kMaxTextLength = 99;

    Type type = Type::Custom;
    ValueType valueType = ValueType::Int;
    std::string customName;
    std::string stringValue;
    int64_t intValue = 0;
    double floatValue = 0.0;

    Param() = default;
    template <std::integral I> requires(!std::same_as<I, bool>)
    Param(Type t, I value) : type(t), valueType(ValueType::Int), intValue(static_cast<int64_t>(value)) {}
    template <std::floating_point F>
    Param(Type t, F value) : type(t), valueType(ValueType::Float), floatValue(static_cast<double>(value)) {}
    Param(Type t, std::string_view value) : type(t), valueType(ValueType::String), stringValue(Cut(value)) {}
    Param(Type t, const char* value) : Param(t, value ? std::string_view(value) : std::string_view()) {}
    Param(Type t, const std::string& value) : Param(t, std::string_view(value)) {}

    template <std::integral I> requires(!std::same_as<I, bool>)
    Param(std::string name, I value) : Param(Type::Custom, value) { customName = std::move(name); }
    template <std::floating_point F>
    Param(std::string name, F value) : Param(Type::Custom, value) { customName = std::move(name); }
    Param(std::string name, std::string_view value) : Param(Type::Custom, value) { customName = std::move(name); }
    Param(std::string name, const char* value) : Param(Type::Custom, value) { customName = std::move(name); }
    Param(std::string name, const std::string& value) : Param(Type::Custom, value) { customName = std::move(name); }

    // The name sent: "level_name", "index" or the custom name ("" for an unknown type).
    std::string Name() const;
    // A text cut to kMaxTextLength UTF-16 units, never inside a character.
    static std::string Cut(std::string_view text);
};

struct Event {
    EventType type = EventType::Custom;
    std::string customName;  // empty for the fixed types
    std::vector<Param> parameters;

    Event() = default;
    Event(EventType t, std::vector<Param> p) : type(t), parameters(std::move(p)) {}
    Event(std::string name, std::vector<Param> p)
        : type(EventType::Custom), customName(std::move(name)), parameters(std::move(p)) {}

    // "app_open", "level_start", "level_end" or the custom name; "" for an unknown type.
    std::string Name() const;
};

}  // namespace Zelto
