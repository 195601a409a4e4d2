#pragma once
// Recorder: a component that writes each hook it receives into a shared journal, so tests
// can assert the exact order of lifecycle calls.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace pigmenta::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
  PG_COMPONENT(Recorder)
 public:
  // Where recorders without their own journal write (set by a fixture), so a recorder
  // added to a live object journals its Awake and OnEnable too.
  static inline Journal* sink = nullptr;
  Journal* journal = nullptr;
  std::string label;

  void Bind(Journal& j, std::string name) {
    journal = &j;
    label = std::move(name);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const char* hook) {
    Journal* target = journal ? journal : sink;
    if (target) target->push_back((label.empty() ? GetGameObject().Name() : label) + "." + hook);
  }
};

/// Keeps only the entries that mention `hook` (e.g. "Awake"), for order checks.
inline Journal Only(const Journal& journal, const std::string& hook) {
  Journal out;
  for (const auto& line : journal) {
    if (line.size() > hook.size() && line.compare(line.size() - hook.size(), hook.size(), hook) == 0) out.push_back(line);
  }
  return out;
}

}  // namespace pigmenta::test
