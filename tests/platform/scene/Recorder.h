/*
 * Gives lifecycle tests a shared, ordered log: each callback appends the component's label, a dot
 * and the callback's name to one static list. The list outlives a test, so it has to be cleared
 * before a new sequence is compared.
 */
#pragma once
// A component that writes every callback it receives into a shared list, so tests compare orders.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace pv::test {

// The inline function's static is one object across the files that include this header.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Recorder : public Component {
 public:
  Recorder() = default;
  explicit Recorder(std::string l) : label(std::move(l)) {}
  std::string label = "r";
  void Awake() override { Calls().push_back(label + ".Awake"); }
  void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
  void Start() override { Calls().push_back(label + ".Start"); }
  void FixedUpdate() override { Calls().push_back(label + ".FixedUpdate"); }
  void Update() override { Calls().push_back(label + ".Update"); }
  void LateUpdate() override { Calls().push_back(label + ".LateUpdate"); }
  void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
};

inline Recorder* AddRecorder(GameObject* o, const std::string& label) {
  // The label goes to the constructor, so Awake, which runs during AddComponent on an active
  // object, already records it.
  return o->AddComponent<Recorder>(label);
}

}  // namespace pv::test
