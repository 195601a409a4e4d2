#include "engine/template/TemplateData.h"

namespace pigmenta::detail {

std::string NodePath(const TemplateData& data, uint32_t index) {
  // Walk down from the root through the child whose subtree holds `index`.
  std::string path = data.nodes.front().name;
  uint32_t current = 0;
  while (current != index) {
    uint32_t next = current + 1;
    while (next + data.nodes[next].subtreeSize <= index) next += data.nodes[next].subtreeSize;
    current = next;
    path += '/';
    path += data.nodes[current].name;
  }
  return path;
}

}  // namespace pigmenta::detail
