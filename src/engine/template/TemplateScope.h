#pragma once
// TemplateScope: the ids of one template instance while it is built. Objects and
// components with an id fill their slot as they are created; reference fields read in
// this scope are queued and stored by Resolve once every object exists, so a reference
// may point forward in the document, and a path or a name (ReferenceForm.h) may lead
// into the objects of nested templates.

#include <span>
#include <string>
#include <vector>

#include "engine/template/ReferenceForm.h"
#include "engine/template/TemplateData.h"

namespace pigmenta {
class GameObject;
class World;
}

namespace pigmenta::detail {

class TemplateScope final : public ReferenceResolver {
 public:
  /// Fields are read for objects of `world` (their assets are looked up there).
  TemplateScope(const TemplateData& data, World& world);

  const TemplateData& Data() const { return data_; }
  /// The context fields of this scope are read with (its record set per component).
  ReadContext& Reader() { return reader_; }

  /// Records what slot `slot` (from the parsed node or component) stands for; -1 is none.
  void Fill(int slot, Object* target) {
    if (slot >= 0) slots_[static_cast<size_t>(slot)] = target;
  }
  /// Where a path or a name without an id starts: the instance's root object, or for a
  /// scene the scene itself, whose children are its root objects.
  void SetRoot(GameObject* root) { root_ = root; }
  void SetSceneRoots(std::span<GameObject* const> roots) { sceneRoots_.assign(roots.begin(), roots.end()); }

  bool Resolve(const Json& value, void* slot, AssignReference assign, std::string_view targetType,
               ReadContext& context) override;

  size_t QueuedCount() const override { return pending_.size(); }
  void ForgetAfter(size_t count) override {
    if (count < pending_.size()) pending_.resize(count);
  }

  /// Stores every queued reference; a target of the wrong type, a path that leads nowhere
  /// and a name that is missing or not unique log an error and the field stays empty.
  void ResolveAll();

 private:
  struct Pending {
    void* slot;
    AssignReference assign;
    int target;  // the id's slot; -1 for a walk from the roots
    int64_t id;
    std::string_view targetType;
    int walk = -1;  // index into walks_ for a path or a name
  };
  // A path or a name, kept with the field it was read for (rare, so the line can name it).
  struct Walk {
    std::string text;
    bool byName;
    std::string field;
  };

  Object* FindWalk(const Pending& pending, std::string& why) const;

  const TemplateData& data_;
  std::string prefix_;  // "Template X", for the lines of fields read in this scope
  ReadContext reader_;
  std::vector<Object*> slots_;
  GameObject* root_ = nullptr;
  std::vector<GameObject*> sceneRoots_;
  std::vector<Pending> pending_;
  std::vector<Walk> walks_;
};

}  // namespace pigmenta::detail
