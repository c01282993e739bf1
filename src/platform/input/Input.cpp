#include "platform/input/Input.h"

#include "platform/input/InputModule.h"

namespace pv {

namespace {
InputModule* M() {
  return InputModule::Current();
}
size_t I(Input::Key k) {
  return static_cast<size_t>(k);
}
size_t I(Input::MouseButton b) {
  return static_cast<size_t>(b);
}
size_t I(Input::PadButton b) {
  return static_cast<size_t>(b);
}
size_t I(Input::PadAxis a) {
  return static_cast<size_t>(a);
}
bool ValidKey(Input::Key k) {
  return k > Input::Key::NONE && k < Input::Key::COUNT;
}
const std::string EMPTY;
}  // namespace

bool Input::GetKey(Key key) {
  return ValidKey(key) && M() && M()->keys[I(key)].down;
}
bool Input::GetKeyDown(Key key) {
  return ValidKey(key) && M() && M()->Pressed(M()->keys[I(key)]);
}
bool Input::GetKeyUp(Key key) {
  return ValidKey(key) && M() && M()->Released(M()->keys[I(key)]);
}

bool Input::AnyKey() {
  if (!M()) return false;
  for (const auto& k : M()->keys)
    if (k.down) return true;
  return false;
}

bool Input::AnyKeyDown() {
  if (!M()) return false;
  for (const auto& k : M()->keys)
    if (M()->Pressed(k)) return true;
  return false;
}

const std::string& Input::InputString() {
  return M() ? M()->inputString : EMPTY;
}

float Input::GetAxis(const std::string& name) {
  return M() ? M()->SmoothAxis(name) : 0;
}
float Input::GetAxisRaw(const std::string& name) {
  return M() ? M()->RawAxis(name) : 0;
}

bool Input::HasGamepad() {
  return M() && (M()->gamepadConnected || M()->simulatedGamepad);
}
float Input::GamepadAxis(PadAxis axis) {
  return axis < PadAxis::COUNT && HasGamepad() ? M()->padAxes[I(axis)] : 0;
}
bool Input::GamepadButton(PadButton button) {
  return button < PadButton::COUNT && HasGamepad() && M()->padButtons[I(button)].down;
}
bool Input::GamepadButtonDown(PadButton button) {
  return button < PadButton::COUNT && HasGamepad() && M()->Pressed(M()->padButtons[I(button)]);
}
bool Input::GamepadButtonUp(PadButton button) {
  return button < PadButton::COUNT && HasGamepad() && M()->Released(M()->padButtons[I(button)]);
}

Vector2 Input::MousePosition() {
  return M() ? M()->mousePosition : Vector2(0);
}
bool Input::GetMouseButton(MouseButton b) {
  return b < MouseButton::COUNT && M() && M()->mouseButtons[I(b)].down;
}
bool Input::GetMouseButtonDown(MouseButton b) {
  return b < MouseButton::COUNT && M() && M()->Pressed(M()->mouseButtons[I(b)]);
}
bool Input::GetMouseButtonUp(MouseButton b) {
  return b < MouseButton::COUNT && M() && M()->Released(M()->mouseButtons[I(b)]);
}
float Input::MouseScroll() {
  return M() ? M()->mouseScroll : 0;
}

int Input::TouchCount() {
  return M() ? static_cast<int>(M()->touches.size()) : 0;
}
Input::Touch Input::GetTouch(int index) {
  if (!M() || index < 0 || index >= TouchCount()) return {};
  return M()->touches[static_cast<size_t>(index)];
}

void Input::SetVirtualAxis(const std::string& name, Vector2 value) {
  if (auto* m = InputModule::Ensure()) m->virtualAxes[name] = glm::clamp(value, Vector2(-1), Vector2(1));
}
Vector2 Input::GetVirtualAxis(const std::string& name) {
  if (!M()) return Vector2(0);
  auto it = M()->virtualAxes.find(name);
  return it == M()->virtualAxes.end() ? Vector2(0) : it->second;
}
void Input::SetVirtualButton(const std::string& name, bool down) {
  if (auto* m = InputModule::Ensure()) m->SetButton(m->virtualButtons[name], down);
}
bool Input::GetVirtualButton(const std::string& name) {
  if (!M()) return false;
  auto it = M()->virtualButtons.find(name);
  return it != M()->virtualButtons.end() && it->second.down;
}
bool Input::GetVirtualButtonDown(const std::string& name) {
  if (!M()) return false;
  auto it = M()->virtualButtons.find(name);
  return it != M()->virtualButtons.end() && M()->Pressed(it->second);
}

bool Input::GetBackKeyDown() {
  return GetKeyDown(Key::ESCAPE) || GetKeyDown(Key::BACK) || GamepadButtonDown(PadButton::BACK);
}

void Input::SimulateKey(Key key, bool down) {
  if (!ValidKey(key)) return;
  if (auto* m = InputModule::Ensure()) m->SetButton(m->keys[I(key)], down);
}
void Input::SimulateMouseButton(MouseButton button, bool down) {
  if (button >= MouseButton::COUNT) return;
  if (auto* m = InputModule::Ensure()) m->SetButton(m->mouseButtons[I(button)], down);
}
void Input::SimulateMousePosition(Vector2 position) {
  if (auto* m = InputModule::Ensure()) m->mousePosition = position;
}
void Input::SimulateGamepad(bool connected) {
  if (auto* m = InputModule::Ensure()) m->simulatedGamepad = connected;
}
void Input::SimulateGamepadAxis(PadAxis axis, float value) {
  if (axis >= PadAxis::COUNT) return;
  bool trigger = axis == PadAxis::TRIGGER_LEFT || axis == PadAxis::TRIGGER_RIGHT;
  if (auto* m = InputModule::Ensure()) m->padAxes[I(axis)] = math::Clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}
void Input::SimulateGamepadButton(PadButton button, bool down) {
  if (button >= PadButton::COUNT) return;
  if (auto* m = InputModule::Ensure()) m->SetButton(m->padButtons[I(button)], down);
}
void Input::SimulateTouch(int fingerId, Vector2 position, TouchPhase phase) {
  if (auto* m = InputModule::Ensure()) m->SetTouch(fingerId, position, phase);
}
void Input::SimulateText(const std::string& utf8) {
  if (auto* m = InputModule::Ensure()) m->AddText(utf8);
}
void Input::ResetAll() {
  if (auto* m = M()) m->ResetAll();
}

const char* Input::KeyName(Key key) {
  static const char* const NAMES[] = {
      "None",    "A",        "B",      "C",        "D",         "E",          "F",        "G",
      "H",       "I",        "J",      "K",        "L",         "M",          "N",        "O",
      "P",       "Q",        "R",      "S",        "T",         "U",          "V",        "W",
      "X",       "Y",        "Z",      "0",        "1",         "2",          "3",        "4",
      "5",       "6",        "7",      "8",        "9",         "Up",         "Down",     "Left",
      "Right",   "Space",    "Return", "Escape",   "Tab",       "Backspace",  "Delete",   "Insert",
      "Home",    "End",      "PageUp", "PageDown", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl",
      "LeftAlt", "RightAlt", "F1",     "F2",       "F3",        "F4",         "F5",       "F6",
      "F7",      "F8",       "F9",     "F10",      "F11",       "F12",        "Minus",    "Equals",
      "Comma",   "Period",   "Slash",  "Back"};
  static_assert(sizeof(NAMES) / sizeof(NAMES[0]) == static_cast<size_t>(Key::COUNT));
  return key < Key::COUNT ? NAMES[I(key)] : "None";
}

}  // namespace pv
