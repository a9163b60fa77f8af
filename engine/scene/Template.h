#pragma once
// Building objects from templates (JSON object trees, see docs/templates.md) and
// copying live objects. Objects are built dormant, fields are applied, references
// are resolved, and only then is the new subtree attached, which runs Awake on all of
// it and then OnEnable on the active parts. A template with an error builds nothing
// and throws a TemplateError naming the file and the object path.
#include <memory>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/TemplateError.h"

namespace engine {

// Builds the template's objects, dormant (for pools and scene building).
std::unique_ptr<GameObject> InstantiateDetached(const Prefab& prefab);

// Builds the template and attaches it under `parent`, or as a root of the active
// scene. With worldPositionStays the template's own position, rotation and scale are
// taken as world values; otherwise as local values under the parent.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false);
// The same for the template at a resource path; a missing template is a TemplateError.
GameObject& Instantiate(std::string_view path, Transform* parent = nullptr, bool worldPositionStays = false);

// Copies a live (or dormant) object and its subtree: registered component fields,
// names, active flags, transforms. References into the copied subtree point into the
// copy; references to objects outside it are kept. The copy's root takes the
// original's local values, or, with worldPositionStays, its place in the world.
std::unique_ptr<GameObject> CloneDetached(const GameObject& original);
GameObject& Clone(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);

}  // namespace engine
