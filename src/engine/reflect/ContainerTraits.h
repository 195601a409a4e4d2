#pragma once
// Field traits of containers: std::vector<T> (a JSON array), std::array<T, N> (an array of
// exactly N), std::map<std::string, T> (a JSON object) and std::optional<T> (null or
// absent for none).
//
// A list or map with an element of the wrong type keeps its default as a whole (the
// element's line names it: "ShellSettings.Entries[2].Vals[0]"), so a half-read list never
// reaches the game; an element that is a record reads member by member, as records do. Elements are read in place into the new container, and the container is then
// moved into the field; a move keeps element addresses, which references inside
// elements rely on until the template resolves them.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/FieldTraits.h"

namespace pigmenta {

template <FieldKind T>
struct FieldTraits<std::vector<T>> {
  static bool Read(const Json& value, std::vector<T>& out, ReadContext& context) {
    if (!value.is_array()) {
      context.Mismatch("a list", value);
      return false;
    }
    const size_t checkpoint = context.Checkpoint();
    std::vector<T> read(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
      ReadContext::Element element(context, i);
      bool ok;
      if constexpr (std::is_same_v<T, bool>) {
        bool flag = false;
        ok = FieldTraits<bool>::Read(value[i], flag, context);
        read[i] = flag;
      } else {
        ok = FieldTraits<T>::Read(value[i], read[i], context);
      }
      if (!ok) {
        context.Rollback(checkpoint);
        return false;
      }
    }
    out = std::move(read);
    return true;
  }
  static Json Write(const std::vector<T>& value, WriteContext& context) {
    Json array = Json::array();
    for (const T& element : value) array.push_back(FieldTraits<T>::Write(element, context));
    return array;
  }
  static std::string Kind() { return "list of " + FieldTraits<T>::Kind(); }
};

template <FieldKind T, size_t N>
struct FieldTraits<std::array<T, N>> {
  static bool Read(const Json& value, std::array<T, N>& out, ReadContext& context) {
    if (!value.is_array() || value.size() != N) {
      context.Mismatch("a list of " + std::to_string(N), value);
      return false;
    }
    const size_t checkpoint = context.Checkpoint();
    const std::array<T, N> previous = out;
    for (size_t i = 0; i < N; ++i) {
      ReadContext::Element element(context, i);
      if (!FieldTraits<T>::Read(value[i], out[i], context)) {
        context.Rollback(checkpoint);
        out = previous;
        return false;
      }
    }
    return true;
  }
  static Json Write(const std::array<T, N>& value, WriteContext& context) {
    Json array = Json::array();
    for (const T& element : value) array.push_back(FieldTraits<T>::Write(element, context));
    return array;
  }
  static std::string Kind() { return std::to_string(N) + " of " + FieldTraits<T>::Kind(); }
};

template <FieldKind T>
struct FieldTraits<std::map<std::string, T>> {
  static bool Read(const Json& value, std::map<std::string, T>& out, ReadContext& context) {
    if (!value.is_object()) {
      context.Mismatch("an object", value);
      return false;
    }
    const size_t checkpoint = context.Checkpoint();
    std::map<std::string, T> read;
    for (const auto& [key, element] : value.items()) {
      ReadContext::Member member(context, key);
      if (!FieldTraits<T>::Read(element, read[key], context)) {
        context.Rollback(checkpoint);
        return false;
      }
    }
    out = std::move(read);
    return true;
  }
  static Json Write(const std::map<std::string, T>& value, WriteContext& context) {
    Json object = Json::object();
    for (const auto& [key, element] : value) object[key] = FieldTraits<T>::Write(element, context);
    return object;
  }
  static std::string Kind() { return "map of " + FieldTraits<T>::Kind(); }
};

template <FieldKind T>
struct FieldTraits<std::optional<T>> {
  static bool Read(const Json& value, std::optional<T>& out, ReadContext& context) {
    if (value.is_null()) {
      out.reset();
      return true;
    }
    const size_t checkpoint = context.Checkpoint();
    std::optional<T> previous = std::move(out);
    out.emplace();
    if (!FieldTraits<T>::Read(value, *out, context)) {
      context.Rollback(checkpoint);
      out = std::move(previous);
      return false;
    }
    return true;
  }
  static Json Write(const std::optional<T>& value, WriteContext& context) {
    return value ? FieldTraits<T>::Write(*value, context) : Json(nullptr);
  }
  static std::string Kind() { return "optional " + FieldTraits<T>::Kind(); }
};

}  // namespace pigmenta
