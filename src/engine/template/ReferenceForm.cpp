/*
 * Sorts a JSON value into one of the reference forms, and reports a mismatch in one place
 * whichever rule refused it.
 */
#include "engine/template/ReferenceForm.h"

namespace pigmenta::detail {
namespace {

// On success `out.walk` views the string inside `value`, so `value` must outlive `out`. On failure
// `out` may be partly filled.
bool ReadForm(const Json& value, ReferenceForm& out) {
  out = {};
  if (!value.is_object() || value.empty()) return false;
  if (const auto external = value.find("external"); external != value.end()) {
    // An external stands alone and is an index, so a second member or a negative number is
    // refused.
    if (value.size() != 1 || !external->is_number_unsigned()) return false;
    out.kind = ReferenceForm::Kind::External;
    out.external = external->get<uint64_t>();
    return true;
  }
  // Counts the members understood, to compare with the object's size: {"ref": 7, "path": "A/B"}
  // gives 2 of 2.
  size_t known = 0;
  if (const auto id = value.find("ref"); id != value.end()) {
    if (!id->is_number_integer()) return false;
    ++known;
    out.hasId = true;
    out.id = id->get<int64_t>();
  }
  const auto path = value.find("path");
  const auto name = value.find("name");
  if (path != value.end() && name != value.end()) return false;  // which one was meant?
  if (const auto walk = path != value.end() ? path : name; walk != value.end()) {
    if (!walk->is_string() || walk->get_ref<const std::string&>().empty()) return false;
    ++known;
    out.kind = ReferenceForm::Kind::Walk;
    out.walk = walk->get_ref<const std::string&>();
    out.byName = name != value.end();
  }
  // A member nobody reads (a misspelt "paht") must not pass for a plain id.
  return known > 0 && known == value.size();
}

}  // namespace

bool ReadReferenceForm(const Json& value, ReferenceForm& out, ReadContext& context) {
  if (ReadForm(value, out)) return true;
  context.Mismatch("a reference {\"ref\": ID} (with a \"path\" or a \"name\")", value);
  return false;
}

}  // namespace pigmenta::detail
