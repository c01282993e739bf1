#pragma once
// A one-line text entry. The text is UTF-8; the limit counts characters, not bytes, and a cut never
// splits a character.
#include <string>

#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace pv {

class Text;

class InputField : public Selectable {
 public:
  int characterLimit = 0;   // characters; 0 = no limit
  Ref<Text> textComponent;  // shows the text, when set
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  const std::string& GetText() const { return text; }
  // Cuts to the limit, mirrors into textComponent, notifies onValueChanged when it changed.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  // Typing by the player: appends when the field can be used.
  void Type(const std::string& utf8);
  // Removes the last character (the backspace key).
  void Backspace();
  // The player finished editing: notifies onEndEdit with the text.
  void EndEdit();

  void Awake() override;

  // Characters (code points) in a UTF-8 text; bytes that do not start a character are not counted.
  static size_t CharacterCount(const std::string& utf8);
  // The first `count` characters of a UTF-8 text.
  static std::string CutCharacters(const std::string& utf8, size_t count);

 private:
  friend void RegisterUIComponents();
  std::string Constrain(const std::string& v) const;
  // Keeps an already constrained text and mirrors it into textComponent.
  void Show(std::string constrained);
  std::string text;
};

}  // namespace pv
