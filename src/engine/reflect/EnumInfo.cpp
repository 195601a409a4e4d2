/*
 * Pairs the stringised member list of an enumeration with its values and looks members up by
 * linear search. Names are views into the text given to the constructor, never copies, so that
 * text must outlive the EnumInfo.
 */
#include "engine/reflect/EnumInfo.h"

#include "engine/core/Log.h"

namespace pigmenta {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

EnumInfo::EnumInfo(std::string_view name, std::string_view names, std::vector<int64_t> values) : name_(name) {
  members_.reserve(values.size());
  size_t index = 0;
  while (!names.empty() && index < values.size()) {
    // For "A, B" the first pass takes "A" and leaves " B"; the second finds no comma, takes the
    // rest, and Trim drops the space.
    const size_t comma = names.find(',');
    members_.push_back({Trim(names.substr(0, comma)), values[index++]});
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
  }
  PG_ASSERT(members_.size() == values.size());
}

// When two members share a value, ValueOf accepts either name but this returns the one declared
// first.
std::string_view EnumInfo::NameOf(int64_t value) const {
  for (const Member& member : members_) {
    if (member.value == value) return member.name;
  }
  return {};
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name) const {
  for (const Member& member : members_) {
    if (member.name == name) return member.value;
  }
  return std::nullopt;
}

}  // namespace pigmenta
