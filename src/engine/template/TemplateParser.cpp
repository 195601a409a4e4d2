/*
 * Drives a document through TemplateReader, which fills data_, and then decides whether the result
 * can be used. The three entry points differ in their input and meet in Finish, which checks the
 * header and root, writes the reader's notes, gives ids their slots and checks the field values.
 * Ids must be claimed before fields are checked, because the reference check looks them up in the
 * slot table. Faults in single fields or ids are logged and do not fail the document.
 */
#include "engine/template/TemplateParser.h"

#include <exception>

#include "engine/core/CborSax.h"
#include "engine/core/Log.h"
#include "engine/template/ReferenceForm.h"
#include "engine/template/TemplateReader.h"

namespace pigmenta::detail {
namespace {

// Checks the references met while fields are checked; stores nothing.
class ReferenceChecker final : public ReferenceResolver {
 public:
  explicit ReferenceChecker(const TemplateData& data) : data_(data) {}

  // False means the value has no valid reference form. A well-formed reference to a missing target
  // logs a line but still returns true.
  bool Resolve(const Json& value, void*, AssignReference, std::string_view, ReadContext& context) override {
    ReferenceForm form;
    if (!ReadReferenceForm(value, form, context)) return false;
    if (form.kind == ReferenceForm::Kind::External) {
      if (form.external >= data_.externals.size()) {
        LogError("{0}: {1} names nothing outside the template; it stays empty", context.Path(), value.dump());
      }
      return true;
    }
    // A reference without an id has nothing to look up and passes.
    if (form.hasId && !data_.slots.contains(form.id)) {
      LogError("{0} refers to id {1}, which is not in the template; it stays empty", context.Path(), form.id);
    }
    return true;
  }
  size_t QueuedCount() const override { return 0; }
  void ForgetAfter(size_t) override {}

 private:
  const TemplateData& data_;
};

}  // namespace

namespace {

// The readers never mean to throw; whatever a damaged document still makes the library
// throw ends as a failed read with its line, never as a crash.
template <typename Parse>
bool Guarded(Parse&& parse, std::string& error) {
  // When the parser itself returns false, `error` stays empty; the callers then use the reader's
  // own syntax message instead.
  try {
    return parse();
  } catch (const std::exception& exception) {
    error = exception.what();
    return false;
  }
}

}  // namespace

bool TemplateParser::ParseText(std::string_view text) {
  TemplateReader reader(data_);
  std::string thrown;
  if (!Guarded([&] { return Json::sax_parse(text, &reader); }, thrown)) {
    LogError("Template {0}: not valid JSON ({1})", data_.name, thrown.empty() ? reader.SyntaxError() : thrown);
    return false;
  }
  return Finish(reader);
}

bool TemplateParser::ParseCbor(std::span<const uint8_t> bytes) {
  TemplateReader reader(data_);
  std::string thrown;
  if (!Guarded([&] { return SaxParseCbor(bytes, reader); }, thrown)) {
    LogError("Template {0}: not a valid CBOR document ({1})", data_.name,
             thrown.empty() ? reader.SyntaxError() : thrown);
    return false;
  }
  return Finish(reader);
}

bool TemplateParser::ParseDocument(Json& document) {
  TemplateReader reader(data_);
  reader.Feed(document);
  return Finish(reader);
}

bool TemplateParser::Finish(const TemplateReader& reader) {
  // A missing "format" compares unequal to the string and ends here, as does a document that is
  // not an object.
  if (!reader.DocumentIsObject() || reader.Format() != "pigmenta-template") {
    LogError("Template {0}: not a pigmenta-template document", data_.name);
    return false;
  }
  if (reader.Version() != 1) {
    LogError("Template {0}: version {1} is not supported (1 is)", data_.name,
             reader.Version().is_null() ? "none" : reader.Version().dump());
    return false;
  }
  if (!reader.RootSeen()) {
    LogError("Template {0}: has no root node", data_.name);
    return false;
  }
  // Written after the header checks, so a document of another kind gives one line and not a list
  // of notes, and before the root check, so the reason comes ahead of the refusal.
  WriteDiagnostics(reader);
  if (reader.RootLeftOut() || data_.nodes.empty()) {
    LogError("Template {0}: its root node cannot be used", data_.name);
    return false;
  }
  ClaimIds(reader);
  CheckFields(reader);
  return true;
}

void TemplateParser::WriteDiagnostics(const TemplateReader& reader) const {
  for (const TemplateDiagnostic& note : reader.Diagnostics()) {
    const std::string where = note.node >= 0 ? NodePath(data_, static_cast<uint32_t>(note.node)) : std::string();
    // A child that was left out has no node of its own, so it is named by its parent's path and
    // its place in the list, such as "node A/B/[2] is not an object; it is left out".
    if (note.sibling >= 0) {
      LogLine(note.level, fmt::format("Template {0}: node {1}{2}[{3}] {4}", data_.name, where,
                                      where.empty() ? "" : "/", note.sibling, note.text));
    } else {
      LogLine(note.level, fmt::format("Template {0}: node {1}: {2}", data_.name, where, note.text));
    }
  }
}

// Nodes and components share one set of ids and one run of slots. For the ids 7, 7, 9 the first 7
// gets slot 0, the second is refused and keeps its slot value as it was, and 9 gets slot 1.
void TemplateParser::ClaimIds(const TemplateReader& reader) {
  auto claim = [this](const TemplateRawId& raw, int& slot) {
    if (!raw.present) return;
    if (!data_.slots.emplace(raw.id, data_.slotCount).second) {
      LogError("Template {0}: id {1} is used twice; the first keeps it", data_.name, raw.id);
      return;
    }
    slot = data_.slotCount++;
  };
  // Document order: a node, its components, then its children.
  for (size_t i = 0; i < data_.nodes.size(); ++i) {
    TemplateNode& node = data_.nodes[i];
    claim(reader.NodeIds()[i], node.slot);
    for (uint32_t c = node.firstComponent; c < node.firstComponent + node.componentCount; ++c) {
      claim(reader.ComponentIds()[c], data_.components[c].slot);
    }
  }
}

void TemplateParser::CheckFields(const TemplateReader& reader) {
  // "Template X: node A/B" for every node, built in one preorder walk.
  std::vector<std::string> prefixes(data_.nodes.size());
  // Holds the chain of nodes whose subtrees contain node i. A node at k covers k up to k +
  // subtreeSize - 1, so one at 1 with size 2 is popped when i reaches 3.
  std::vector<uint32_t> ancestors;
  for (uint32_t i = 0; i < data_.nodes.size(); ++i) {
    while (!ancestors.empty() && i >= ancestors.back() + data_.nodes[ancestors.back()].subtreeSize) ancestors.pop_back();
    prefixes[i] = ancestors.empty() ? fmt::format("Template {0}: node {1}", data_.name, data_.nodes[i].name)
                                    : prefixes[ancestors.back()] + "/" + data_.nodes[i].name;
    ancestors.push_back(i);
  }
  // Components' fields lie in component order; keep the good ones, closing the gaps.
  ReferenceChecker checker(data_);
  uint32_t kept = 0;
  for (size_t c = 0; c < data_.components.size(); ++c) {
    TemplateComponent& component = data_.components[c];
    // The prefix lets a line about a bad value name its template and node.
    ReadContext context(component.type->name, prefixes[reader.ComponentNodes()[c]], &checker);
    const uint32_t first = kept;
    // The bounds are the old range; firstField and fieldCount must not change until this loop is
    // done.
    for (uint32_t i = component.firstField; i < component.firstField + component.fieldCount; ++i) {
      TemplateField& field = data_.fields[i];
      if (!field.field->Check(field.value, context)) continue;
      // `kept` is never ahead of i, so a move cannot overwrite a field still to be checked. With
      // components of 3 and 2 fields where the second field fails, field 2 moves to 1, the next
      // component starts at 2, and 4 fields remain. The test avoids moving a field onto itself.
      if (kept != i) data_.fields[kept] = std::move(field);
      ++kept;
    }
    component.firstField = first;
    component.fieldCount = kept - first;
  }
  data_.fields.resize(kept);
}

}  // namespace pigmenta::detail
