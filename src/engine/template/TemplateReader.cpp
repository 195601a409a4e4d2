// The event half of TemplateReader: which values are kept, skipped or entered, and how
// kept values are built. The interpretation of nodes and components is in
// TemplateReaderNodes.cpp.

#include "engine/template/TemplateReader.h"

#include <iterator>

namespace pigmenta::detail {
namespace {

// "fields" is not listed because Decide enters it, while these members are taken whole.
bool IsComponentMember(const std::string& key) { return key == "type" || key == "id" || key == "enabled"; }

// In NodeMember order.
constexpr const char* kNodeMembers[] = {"name", "template", "id", "tag", "layer", "active", "position", "rotation", "scale"};

// The NodeMember a node's key names; -1 for anything else.
int NodeMemberOf(const std::string& key) {
  // The position found is also the index into a node's members and its bit in `present`, so the
  // table and the enum must keep the same order.
  for (int member = 0; member < static_cast<int>(std::size(kNodeMembers)); ++member) {
    if (key == kNodeMembers[member]) return member;
  }
  return -1;
}

}  // namespace

// Walks JSON that is already parsed through the same Decide, Deliver and EndContainer as the
// parser events, so both routes follow the same rules. A taken value is moved out whole, without
// the builder.
void TemplateReader::Feed(Json& value) {
  const Kind kind = value.is_object() ? Kind::Object : value.is_array() ? Kind::Array : Kind::Scalar;
  switch (Decide(kind)) {
    case Action::Take:
      Deliver(std::move(value));
      return;
    case Action::Skip:
      return;
    case Action::Enter:
      if (kind == Kind::Object) {
        for (auto it = value.begin(); it != value.end(); ++it) {
          // By the time the next member is reached, any frame the last one opened has been closed,
          // so the back of open_ is this object's frame again.
          open_.back().key = it.key();
          Feed(it.value());
        }
      } else {
        for (Json& element : value) Feed(element);
      }
      EndContainer();
      return;
  }
}

// Scalars report true whatever becomes of them; a value that is not wanted does not stop the
// parse.
bool TemplateReader::null() { return Scalar(nullptr); }
bool TemplateReader::boolean(bool value) { return Scalar(value); }
bool TemplateReader::number_integer(number_integer_t value) { return Scalar(value); }
bool TemplateReader::number_unsigned(number_unsigned_t value) { return Scalar(value); }
bool TemplateReader::number_float(number_float_t value, const string_t&) { return Scalar(value); }
// The parser rebuilds its token buffer for every token, so the string can be taken.
bool TemplateReader::string(string_t& value) { return Scalar(std::move(value)); }
bool TemplateReader::binary(binary_t& value) { return Scalar(Json::binary(std::move(value))); }
// The depth check comes first, and a false from it ends the parse before any frame is opened.
bool TemplateReader::start_object(std::size_t) { return EnterContainer() && StartContainer(Kind::Object); }
bool TemplateReader::start_array(std::size_t) { return EnterContainer() && StartContainer(Kind::Array); }
bool TemplateReader::end_object() {
  --containerDepth_;
  return EndContainer();
}
bool TemplateReader::end_array() {
  --containerDepth_;
  return EndContainer();
}

// Counts every open container in the event stream, including those being skipped or built. Going
// past the limit fails the whole document, unlike kMaxDepth, which counts nodes and leaves out
// just the one that is too deep.
bool TemplateReader::EnterContainer() {
  if (++containerDepth_ <= kMaxContainerDepth) return true;
  syntaxError_ = fmt::format("nested deeper than {0} levels", kMaxContainerDepth);
  return false;
}

// A key belongs to whichever state is active: ignored while skipping, handed to the builder inside
// a kept value, or else remembered in the open frame for Decide and Deliver.
bool TemplateReader::key(string_t& value) {
  if (skipping_ > 0) return true;
  if (builder_.Building()) {
    builder_.Key(value);
  } else {
    open_.back().key = value;
  }
  return true;
}

bool TemplateReader::parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
  syntaxError_ = error.what();
  return false;
}

bool TemplateReader::Scalar(Json value) {
  if (skipping_ > 0) return true;
  if (builder_.Building()) {
    if (builder_.Add(std::move(value))) Deliver(builder_.Take());
  } else if (Decide(Kind::Scalar) == Action::Take) {
    Deliver(std::move(value));
  }
  return true;
}

// Skipping and building are tested before Decide, because Decide may open frames and count list
// entries and so must run once for each value at the level of the frames.
bool TemplateReader::StartContainer(Kind kind) {
  if (skipping_ > 0) {
    // Counts the containers inside the skipped one so their ends can be matched. For a skipped
    // {"a": [1]} the count goes 1, 2, 1, 0, and reading resumes after the last end.
    ++skipping_;
    return true;
  }
  if (builder_.Building()) {
    builder_.Open(kind == Kind::Object ? Json::object() : Json::array());
    return true;
  }
  switch (Decide(kind)) {
    case Action::Take:
      builder_.Open(kind == Kind::Object ? Json::object() : Json::array());
      break;
    case Action::Skip:
      skipping_ = 1;
      break;
    case Action::Enter:
      break;  // Decide opened the frame
  }
  return true;
}

// Tests the states in the same order as StartContainer, so each end event reaches the state that
// took the matching start.
bool TemplateReader::EndContainer() {
  if (skipping_ > 0) {
    --skipping_;
    return true;
  }
  if (builder_.Building()) {
    if (builder_.Close()) Deliver(builder_.Take());
    return true;
  }
  const Open& top = open_.back();
  switch (top.frame) {
    case Frame::Node:
      // Nodes and components are finished by their own methods and return before the shared pop
      // below.
      EndNode();
      return true;
    case Frame::Component:
      EndComponent();
      return true;
    case Frame::Components: {
      TemplateNode& node = data_.nodes[top.node];
      // Components are appended to one shared array, so the count is the growth since the list was
      // entered: from 4 to 7 gives 3. Entries that were left out add nothing.
      node.componentCount = static_cast<uint32_t>(data_.components.size()) - node.firstComponent;
      break;
    }
    case Frame::Document:
    case Frame::Children:
    case Frame::Fields:
      break;
  }
  open_.pop_back();
  return true;
}

// Has side effects: for Enter it also opens the frame, and in lists it advances the count.
TemplateReader::Action TemplateReader::Decide(Kind kind) {
  if (open_.empty()) {  // the document itself
    // With documentIsObject_ still false, the parser refuses the document later.
    if (kind != Kind::Object) return Action::Skip;
    documentIsObject_ = true;
    open_.push_back({Frame::Document, 0});
    return Action::Enter;
  }
  Open& top = open_.back();
  switch (top.frame) {
    case Frame::Document:
      if (top.key == "root") {
        // A second "root" is skipped and the first one stays.
        if (kind != Kind::Object || rootSeen_) return Action::Skip;  // reported as no root
        rootSeen_ = true;
        BeginNode(-1, 0, 0);
        return Action::Enter;
      }
      return top.key == "format" || top.key == "version" ? Action::Take : Action::Skip;
    case Frame::Node:
      return DecideInNode(kind, top);
    case Frame::Children: {
      // Counted before the checks, so the number in a note is the place in the document even after
      // earlier children were left out.
      const int sibling = static_cast<int>(top.count++);
      const int depth = nodes_.back().depth + 1;
      if (kind != Kind::Object) {
        Note(LogLevel::Error, static_cast<int>(top.node), "is not an object; it is left out", sibling);
        return Action::Skip;
      }
      if (depth > kMaxDepth) {
        Note(LogLevel::Error, static_cast<int>(top.node),
             fmt::format("is deeper than {0} levels; it is left out", kMaxDepth), sibling);
        return Action::Skip;
      }
      BeginNode(static_cast<int>(top.node), sibling, depth);
      return Action::Enter;
    }
    case Frame::Components: {
      const size_t index = top.count++;
      if (kind != Kind::Object) {
        Note(LogLevel::Error, static_cast<int>(top.node),
             fmt::format("component {0} has no \"type\"; it is left out", index));
        return Action::Skip;
      }
      // One state object serves all components in turn, since they do not nest. It must be reset
      // here, or a component without a type would take over the last one's.
      ComponentState& component = component_;
      component.node = top.node;
      component.index = index;
      component.type = nullptr;
      component.hasId = component.hasEnabled = component.fieldsMalformed = false;
      component.fields.clear();
      open_.push_back({Frame::Component, top.node});
      return Action::Enter;
    }
    case Frame::Component:
      if (top.key == "fields") {
        if (kind == Kind::Object) {
          open_.push_back({Frame::Fields, top.node});
          return Action::Enter;
        }
        // The flag records the fault, and the rest of the component is still read.
        component_.fieldsMalformed = true;
        return Action::Skip;
      }
      return IsComponentMember(top.key) ? Action::Take : Action::Skip;
    case Frame::Fields:
      // Values of any kind are taken as they are, because "type" may come after "fields" and the
      // values cannot be interpreted until it is known.
      return Action::Take;
  }
  return Action::Skip;
}

TemplateReader::Action TemplateReader::DecideInNode(Kind kind, Open& top) {
  NodeState& state = nodes_.back();
  const bool children = top.key == "children";
  if (children || top.key == "components") {
    bool& seen = children ? state.seenChildren : state.seenComponents;
    const char* what = children ? "children" : "components";
    // `seen` is set only when a list is entered, so a proper list is still accepted after a value
    // of the wrong kind.
    if (kind != Kind::Array || seen) {
      Note(LogLevel::Error, static_cast<int>(state.index),
           seen ? fmt::format("\"{0}\" appears twice; the second is left out", what)
                : fmt::format("\"{0}\" must be a list; they are left out", what));
      return Action::Skip;
    }
    seen = true;
    // Taken when the list starts, not when the node does. If "children" came first and added 3
    // components, this node's range starts after those 3.
    if (!children) data_.nodes[state.index].firstComponent = static_cast<uint32_t>(data_.components.size());
    open_.push_back({children ? Frame::Children : Frame::Components, state.index});
    return Action::Enter;
  }
  // A name added to the table without its enum entry, or the reverse, stops the build here.
  static_assert(std::size(kNodeMembers) == kMemberCount);
  return NodeMemberOf(top.key) >= 0 ? Action::Take : Action::Skip;
}

void TemplateReader::Deliver(Json value) {
  Open& top = open_.back();
  switch (top.frame) {
    case Frame::Document:
      (top.key == "format" ? format_ : version_) = std::move(value);
      return;
    case Frame::Node: {
      // Cannot be -1, because DecideInNode takes only members found in the table; it is used as an
      // index unchecked.
      const int member = NodeMemberOf(top.key);
      NodeState& state = nodes_.back();
      state.members[member] = std::move(value);
      // Tells a member given as null from one that is absent. "id" is at position 2, so it sets
      // the bit with value 4.
      state.present = static_cast<uint16_t>(state.present | (1u << member));
      return;
    }
    case Frame::Component:
      if (top.key == "type") {
        component_.type = std::move(value);
      } else if (top.key == "id") {
        component_.id = std::move(value);
        component_.hasId = true;
      } else {
        // "enabled" is the one name left, since Decide takes no others in a component.
        component_.enabled = std::move(value);
        component_.hasEnabled = true;
      }
      return;
    case Frame::Fields:
      // Kept in document order under their raw names; a repeated name gives two entries.
      component_.fields.emplace_back(top.key, std::move(value));
      return;
    // Decide enters or skips the entries of these lists and takes none, so no value arrives here.
    case Frame::Children:
    case Frame::Components:
      return;
  }
}

// Notes are stored rather than logged, so the parser can check the header first and add the node's
// path when it writes them.
void TemplateReader::Note(LogLevel level, int node, std::string text, int sibling) {
  diagnostics_.push_back({level, node, sibling, std::move(text)});
}

}  // namespace pigmenta::detail
