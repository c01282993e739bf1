/*
 * Edits pass through Constrain, which applies the limit, and then Show, which stores the text and
 * copies it to the label. SetText adds the change event. Type and Backspace go through SetText, so
 * typing at the limit changes nothing and raises no event.
 */
#include "platform/ui/InputField.h"

#include <utility>

#include "platform/ui/Text.h"

namespace pv {

namespace {
bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}
}  // namespace

size_t InputField::CharacterCount(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8)
    if (!IsContinuation(c)) ++n;
  return n;
}

std::string InputField::CutCharacters(const std::string& utf8, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(utf8[i]))) continue;
    // Stops at the first byte of the next character, so the one before stays whole: "aéb" cut to 2
    // gives 3 bytes.
    if (seen == count) return utf8.substr(0, i);
    ++seen;
  }
  return utf8;
}

std::string InputField::Constrain(const std::string& v) const {
  if (characterLimit <= 0) return v;
  return CutCharacters(v, static_cast<size_t>(characterLimit));
}

void InputField::SetText(const std::string& value) {
  std::string c = Constrain(value);
  // Compared before Show, which overwrites the old text and empties c.
  bool changed = c != text;
  Show(std::move(c));
  if (changed) onValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  Show(Constrain(value));
}

void InputField::Show(std::string constrained) {
  text = std::move(constrained);
  if (textComponent) textComponent->text = text;
}

void InputField::Type(const std::string& utf8) {
  if (!IsInteractable() || utf8.empty()) return;
  SetText(text + utf8);
}

void InputField::Backspace() {
  if (!IsInteractable() || text.empty()) return;
  size_t n = CharacterCount(text);
  SetText(CutCharacters(text, n - 1));
}

void InputField::EndEdit() {
  onEndEdit.Invoke(text);
}

void InputField::Awake() {
  // Brings the starting text under the limit and into the label without an event.
  SetTextWithoutNotify(text);
}

}  // namespace pv
