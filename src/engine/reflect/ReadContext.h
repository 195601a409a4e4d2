#pragma once
// ReadContext and WriteContext: what a field reader or writer needs besides the value.
//
// A reader reports bad data through its ReadContext, which knows the path of the value
// being read ("GeneralSettings.HealthSettings.Max", "Template Shell: node Shell/Body:
// PolyPiece.Color") and turns a mismatch into one "[Warning] ..." line. The path is a
// stack of string views and indices, rendered only when a line is logged, so reading a
// large template costs no string building.
//
// Fields that name a world's assets (a material, a sprite) look them up in the context's
// world: a template instantiation reads with the world it builds into. Data read outside
// a world (settings files, the stored profile) has none, and such fields keep their value.
//
// References ({"ref": ID}) cannot be resolved by a field on its own: the context hands
// them to a ReferenceResolver (a template instantiation), which stores them once every
// object of the template exists. Without a resolver a reference reads as a mismatch.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace pigmenta {

class Object;
class ReadContext;
class World;

using Json = nlohmann::json;

/// Stores `target` into the reference field at `slot`; false when the target is not of
/// the field's type (the field then stays empty). A null target empties the field.
using AssignReference = bool (*)(void* slot, Object* target);

/// Receives the references met while reading (implemented by template instantiation).
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  /// `value` is a reference form ({"ref": ID} or {"external": N}). The resolver calls
  /// `assign(slot, target)` now or later, but before anyone else reads the field; `slot`
  /// must stay valid until then. `targetType` names the field's type for error lines.
  /// Returns false, after logging through `context`, when `value` cannot be a reference.
  virtual bool Resolve(const Json& value, void* slot, AssignReference assign, std::string_view targetType,
                       ReadContext& context) = 0;
  /// How many references are queued so far.
  virtual size_t QueuedCount() const = 0;
  /// Drops the references queued after the first `count`: a reader that fails part-way
  /// throws away the storage they would have been stored into.
  virtual void ForgetAfter(size_t count) = 0;
};

class ReadContext {
 public:
  /// `prefix` says where the data comes from ("Template Shell_Bomb: node Shell_Bomb"; may
  /// be empty); `record` is the outermost record's name. Both must outlive the context.
  explicit ReadContext(std::string_view record, std::string_view prefix = {}, ReferenceResolver* references = nullptr);

  /// The world the record lives in; nullptr outside one.
  World* GetWorld() const { return world_; }
  void SetWorld(World* world) { world_ = world; }

  ReferenceResolver* References() const { return references_; }
  void SetReferences(ReferenceResolver* references) { references_ = references; }
  void SetRecord(std::string_view record) { record_ = record; }

  /// Marks the references queued so far; Rollback forgets any queued after the mark.
  /// Container readers use the pair so a failed read leaves nothing pointing into it.
  size_t Checkpoint() const { return references_ ? references_->QueuedCount() : 0; }
  void Rollback(size_t checkpoint) {
    if (references_) references_->ForgetAfter(checkpoint);
  }

  /// Logs "[Warning] {path}: expected {expected}, got {value}; the default is kept".
  void Mismatch(std::string_view expected, const Json& value);
  /// Logs "[Warning] {path}: {message}".
  void Warn(std::string_view message);
  /// How many lines this context has logged.
  int WarningCount() const { return warnings_; }
  /// The current path, e.g. "ShellSettings.Entries[2].Vals".
  std::string Path() const;

  /// Adds ".name" to the path while it lives. `name` must outlive the guard.
  class Member {
   public:
    Member(ReadContext& context, std::string_view name) : context_(context) { context.Push(name, -1); }
    ~Member() { context_.Pop(); }
    Member(const Member&) = delete;
    Member& operator=(const Member&) = delete;

   private:
    ReadContext& context_;
  };
  /// Adds "[index]" to the path while it lives.
  class Element {
   public:
    Element(ReadContext& context, size_t index) : context_(context) {
      context.Push({}, static_cast<int64_t>(index));
    }
    ~Element() { context_.Pop(); }
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

   private:
    ReadContext& context_;
  };

 private:
  struct Segment {
    std::string_view name;
    int64_t index = -1;  // an element index when >= 0, else a member name
  };
  void Push(std::string_view name, int64_t index) { path_.push_back({name, index}); }
  void Pop() { path_.pop_back(); }

  std::string_view record_;
  std::string_view prefix_;
  ReferenceResolver* references_;
  World* world_ = nullptr;
  std::vector<Segment> path_;
  int warnings_ = 0;
};

/// Decides how references are written (a template capture writes {"ref": ID}).
class ReferenceWriter {
 public:
  virtual ~ReferenceWriter() = default;
  /// The value written for a reference to `target` (nullptr for an empty reference).
  virtual Json WriteReference(const Object* target) = 0;
};

class WriteContext {
 public:
  /// Without a writer, references are written as their object's path (state dumps).
  explicit WriteContext(ReferenceWriter* references = nullptr) : references_(references) {}

  /// The value for a reference: the writer's form, else the path of the target's object
  /// ("Canvas/Panel/Button"), null when empty.
  Json Reference(const Object* target);

 private:
  ReferenceWriter* references_;
};

/// A float as JSON in its shortest decimal form (0.1f is written 0.1, not 0.10000000149).
Json FloatToJson(float value);

}  // namespace pigmenta
