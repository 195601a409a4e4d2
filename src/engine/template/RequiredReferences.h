#pragma once
// The scene's check of its wiring: a reference field declared PG_REQUIRED (Reflect.h) is
// one the scene's template must set. It is checked once, when the scene is built and
// before any hook runs, so a scene that forgot a wire says so at once, naming the
// template, the object and the field, instead of a part of the game quietly doing
// nothing later. Components still go on without it (each skips what needs the part).
//
// Only scenes are checked: a template built on its own (a panel, a pooled object, the
// nested templates a scene wires from outside) may leave to its user what it requires.

#include <span>
#include <string_view>

namespace pigmenta {

class GameObject;

/// Logs "[ERROR] Template {name}: {object path}: {Type}.{Field} is required and not wired;
/// ..." for each required reference left empty on the objects below `roots` (inactive
/// ones too) and returns how many there were.
int CheckRequiredReferences(std::string_view templateName, std::span<GameObject* const> roots);

}  // namespace pigmenta
