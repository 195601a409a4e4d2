#pragma once
// TemplateReader: reads a template document as a stream of parse events (nlohmann's SAX
// interface) straight into TemplateData. Only field values and the small members of a
// node are built as JSON values; the tree itself never is, which makes a big picture
// template several times cheaper to load than through a JSON document.
//
// Members may come in any order (a document written by nlohmann::json has "children"
// before "name"), so a node is interpreted when it ends, and lines about nodes are kept
// as Diagnostics to be written once every name is known. A node left out (no name)
// takes its whole subtree, and the lines about it, with it. Ids are recorded as written;
// TemplateParser gives them slots and checks fields once the whole document is read.
// A document already parsed into JSON is fed through the same reader (Feed), which
// moves its values instead of copying them.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/template/JsonValueBuilder.h"
#include "engine/template/TemplateData.h"

namespace pigmenta::detail {

/// A line about the document, written after reading. `node` is the node it concerns
/// (-1: the document); with `sibling` >= 0 it concerns that child of `node` instead.
struct TemplateDiagnostic {
  LogLevel level;
  int node;
  int sibling;
  std::string text;
};

/// An id as the document wrote it.
struct TemplateRawId {
  bool present = false;
  int64_t id = 0;
};

class TemplateReader final : public nlohmann::json_sax<Json> {
 public:
  /// Nodes deeper than this are left out (readers and builders recurse per level).
  static constexpr int kMaxDepth = 256;
  /// Arrays and objects nested deeper than this, anywhere (a node level takes two: the node
  /// and its children; deeper nodes are skipped first), stop the read: the CBOR parser
  /// recurses once per level.
  static constexpr int kMaxContainerDepth = 4 * kMaxDepth;

  explicit TemplateReader(TemplateData& data) : data_(data) {}

  /// Reads a document that is already JSON, moving its values out.
  void Feed(Json& value);

  // What reading found, for TemplateParser.
  bool DocumentIsObject() const { return documentIsObject_; }
  const Json& Format() const { return format_; }
  const Json& Version() const { return version_; }
  bool RootSeen() const { return rootSeen_; }
  bool RootLeftOut() const { return rootLeftOut_; }
  const std::string& SyntaxError() const { return syntaxError_; }
  const std::vector<TemplateDiagnostic>& Diagnostics() const { return diagnostics_; }
  const std::vector<TemplateRawId>& NodeIds() const { return nodeIds_; }
  const std::vector<TemplateRawId>& ComponentIds() const { return componentIds_; }
  /// The node each component belongs to, by component index.
  const std::vector<uint32_t>& ComponentNodes() const { return componentNodes_; }

  // nlohmann::json_sax.
  bool null() override;
  bool boolean(bool value) override;
  bool number_integer(number_integer_t value) override;
  bool number_unsigned(number_unsigned_t value) override;
  bool number_float(number_float_t value, const string_t& text) override;
  bool string(string_t& value) override;
  bool binary(binary_t& value) override;
  bool start_object(std::size_t size) override;
  bool key(string_t& value) override;
  bool end_object() override;
  bool start_array(std::size_t size) override;
  bool end_array() override;
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) override;

 private:
  enum class Kind : uint8_t { Scalar, Object, Array };
  enum class Action : uint8_t { Take, Skip, Enter };
  enum class Frame : uint8_t { Document, Node, Children, Components, Component, Fields };
  struct Open {
    Open(Frame openFrame, uint32_t openNode) : frame(openFrame), node(openNode) {}
    Frame frame;
    uint32_t node;     // the node this frame belongs to (not for Document)
    size_t count = 0;  // elements seen, in array frames
    std::string key;   // the current member, in object frames
  };
  // The members of a node are kept until it ends: any may come after its children.
  enum NodeMember : uint8_t { kName, kTemplate, kId, kTag, kLayer, kActive, kPosition, kRotation, kScale, kMemberCount };
  struct NodeState {
    uint32_t index = 0;
    int parent = -1;
    int sibling = 0;
    int depth = 0;
    size_t componentsAtStart = 0;
    size_t fieldsAtStart = 0;
    size_t diagnosticsAtStart = 0;
    Json members[kMemberCount];
    uint16_t present = 0;  // bit per NodeMember
    bool seenChildren = false;
    bool seenComponents = false;
  };
  struct ComponentState {
    uint32_t node = 0;
    size_t index = 0;  // among its node's components
    Json type;
    Json id;
    Json enabled;
    bool hasId = false;
    bool hasEnabled = false;
    bool fieldsMalformed = false;
    std::vector<std::pair<std::string, Json>> fields;  // reused from component to component
  };

  Action Decide(Kind kind);
  Action DecideInNode(Kind kind, Open& top);
  bool Scalar(Json value);
  bool StartContainer(Kind kind);
  bool EndContainer();
  void Deliver(Json value);
  void BeginNode(int parent, int sibling, int depth);
  bool EnterContainer();
  void EndNode();
  void EndComponent();
  void LeaveOut(const NodeState& state);
  void Note(LogLevel level, int node, std::string text, int sibling = -1);

  TemplateData& data_;
  std::vector<Open> open_;
  std::vector<NodeState> nodes_;  // the nodes being read, outermost first
  ComponentState component_;
  JsonValueBuilder builder_;
  int skipping_ = 0;  // depth inside a value being skipped
  int containerDepth_ = 0;
  bool documentIsObject_ = false;
  bool rootSeen_ = false;
  bool rootLeftOut_ = false;
  Json format_;
  Json version_;
  std::string syntaxError_;
  std::vector<TemplateDiagnostic> diagnostics_;
  std::vector<TemplateRawId> nodeIds_;
  std::vector<TemplateRawId> componentIds_;
  std::vector<uint32_t> componentNodes_;
};

}  // namespace pigmenta::detail
