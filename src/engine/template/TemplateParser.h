#pragma once
// TemplateParser: turns a template document into TemplateData, validating it once.
//
// Rules (every line begins "Template {name}: "):
//  - A document without "format": "pigmenta-template", "version": 1 and a "root" node,
//    or whose root has no name, cannot be used: an error, and no template.
//  - A node without a name (and not an instance of another template) is an error and is
//    left out with its subtree. A bad optional member ("layer": 40, "active": "yes") is
//    an error and takes its default. An id used twice is an error; the first keeps it.
//  - A component without a type is an error; a type nobody registered is a warning;
//    both are left out. Unknown field names are ignored. A field value of the wrong
//    type is a warning naming the node, component and field, and keeps the default.
//  - A reference to an id the template does not have is an error; it stays empty.
//  - Nodes nested deeper than kMaxDepth are an error and are left out (the parser and
//    the instantiator recurse once per level).

#include <string>

#include "engine/template/TemplateData.h"

namespace pigmenta::detail {

class TemplateParser {
 public:
  static constexpr int kMaxDepth = 256;

  /// `data.name` and `data.externals` must be set; the rest is filled in.
  explicit TemplateParser(TemplateData& data) : data_(data) {}

  /// Consumes `document` (its field values are moved out). False when it cannot be used.
  bool Parse(Json& document);

 private:
  void CollectIds(const Json& node, int depth);
  void ClaimId(const Json& holder, int& slot);
  bool ParseNode(Json& json, size_t siblingIndex, int depth);
  void ParseNodeMembers(Json& json, uint32_t index);
  void ParseComponents(Json& list, uint32_t nodeIndex);
  void ParseFields(Json& fields, TemplateComponent& component);
  void ReadVector(const Json& json, const char* key, Vec3& out);

  TemplateData& data_;
  std::vector<bool> slotClaimed_;
  std::string path_;    // "Root/Child" of the node being parsed
  std::string prefix_;  // "Template X: node Root/Child", for field warnings
};

}  // namespace pigmenta::detail
