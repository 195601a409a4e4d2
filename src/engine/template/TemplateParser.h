#pragma once
// TemplateParser: turns a template document (JSON text, CBOR bytes or parsed JSON) into
// TemplateData, validating it once. TemplateReader reads it; this gives ids their
// slots, checks every field value, and writes the lines.
//
// Rules (every line begins "Template {name}: "):
//  - A document without "format": "pigmenta-template", "version": 1 and a "root" node,
//    or whose root has no name, cannot be used: an error, and no template.
//  - A node without a name (and not an instance of another template) is an error and is
//    left out with its subtree, as is a node nested deeper than 256 levels. A bad
//    optional member ("layer": 40, "active": "yes") is an error and takes its default.
//    An id used twice is an error; the first in document order keeps it.
//  - A component without a type is an error; a type nobody registered is a warning;
//    both are left out. Unknown field names are ignored. A field value of the wrong
//    type is a warning naming the node, component and field, and keeps the default.
//  - A reference to an id the template does not have is an error; it stays empty.

#include <span>
#include <string_view>

#include "engine/template/TemplateData.h"

namespace pigmenta::detail {

class TemplateReader;

class TemplateParser {
 public:
  /// `data.name` and `data.externals` must be set; the rest is filled in.
  explicit TemplateParser(TemplateData& data) : data_(data) {}

  /// Each returns false (with its lines) when the document cannot be used.
  bool ParseText(std::string_view text);
  bool ParseCbor(std::span<const uint8_t> bytes);
  /// Consumes `document`: its values are moved out.
  bool ParseDocument(Json& document);

 private:
  bool Finish(const TemplateReader& reader);
  void WriteDiagnostics(const TemplateReader& reader) const;
  void ClaimIds(const TemplateReader& reader);
  void CheckFields(const TemplateReader& reader);

  TemplateData& data_;
};

}  // namespace pigmenta::detail
