#pragma once
// TemplateScope: the ids of one template instance while it is built. Objects and
// components with an id fill their slot as they are created; reference fields read in
// this scope are queued and stored by Resolve once every object exists, so a reference
// may point forward in the document.

#include <string>
#include <vector>

#include "engine/template/TemplateData.h"

namespace pigmenta::detail {

class TemplateScope final : public ReferenceResolver {
 public:
  explicit TemplateScope(const TemplateData& data);

  const TemplateData& Data() const { return data_; }
  /// The context fields of this scope are read with (its record set per component).
  ReadContext& Reader() { return reader_; }

  /// Records what slot `slot` (from the parsed node or component) stands for; -1 is none.
  void Fill(int slot, Object* target) {
    if (slot >= 0) slots_[static_cast<size_t>(slot)] = target;
  }

  bool Resolve(const Json& value, void* slot, AssignReference assign, std::string_view targetType,
               ReadContext& context) override;

  size_t QueuedCount() const override { return pending_.size(); }
  void ForgetAfter(size_t count) override {
    if (count < pending_.size()) pending_.resize(count);
  }

  /// Stores every queued reference; a target of the wrong type logs an error and the
  /// field stays empty.
  void ResolveAll();

 private:
  struct Pending {
    void* slot;
    AssignReference assign;
    int target;
    int64_t id;
    std::string_view targetType;
  };

  const TemplateData& data_;
  std::string prefix_;  // "Template X", for the lines of fields read in this scope
  ReadContext reader_;
  std::vector<Object*> slots_;
  std::vector<Pending> pending_;
};

}  // namespace pigmenta::detail
