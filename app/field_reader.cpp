// The transform's pose is kept out of the registry (the scene loader reads it from the object itself), so
// scripts read it through this table.
#include "app/field_reader.hpp"

#include <utility>

#include "engine/core/transform.hpp"

namespace app {
namespace {

template <class Value>
std::pair<std::string_view, FieldReader> pose(std::string_view name,
                                              Value (engine::Transform::*read)() const) {
    return {name, [read](const engine::Component& c) {
                return engine::FieldCodec<Value>::show((static_cast<const engine::Transform&>(c).*read)());
            }};
}

}  // namespace

FieldReader fieldReader(const engine::TypeDescriptor& type, std::string_view name) {
    if (const engine::FieldInfo* field = type.findField(name)) return field->show;
    if (type.type() != typeid(engine::Transform)) return {};
    static const std::pair<std::string_view, FieldReader> poses[] = {
        pose("position", &engine::Transform::position),
        pose("localPosition", &engine::Transform::localPosition),
        pose("rotation", &engine::Transform::rotation),
        pose("localRotation", &engine::Transform::localRotation),
        pose("localScale", &engine::Transform::localScale),
        pose("lossyScale", &engine::Transform::lossyScale),
    };
    for (const auto& [poseName, reader] : poses)
        if (poseName == name) return reader;
    return {};
}

}  // namespace app
