#pragma once
// An on/off switch, optionally one of a group in which at most one is on.
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace pv {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  Ref<ToggleGroup> group;  // set in the scene, or later through SetGroup
  UIEvent<bool> onValueChanged;

  bool IsOn() const { return isOn; }
  // Notifies onValueChanged when the value changes; switching on turns the group's others off.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // Leaves the current group and joins another (null for none).
  void SetGroup(ToggleGroup* newGroup);
  // A press by the player: flips the switch, except that the on toggle of a group that does not
  // allow switching off stays on. Returns whether the press was taken.
  bool Press();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterUIComponents();
  void Set(bool on, bool notify);
  bool isOn = false;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // The first toggle of the group that is on, or null.
  Toggle* ActiveToggle() const;
  bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
  // Turns every toggle off (notifying) when switching off is allowed.
  void SetAllTogglesOff();
  const std::vector<Ref<Toggle>>& Toggles() const { return toggles; }

 private:
  friend class Toggle;
  void Add(Toggle* t);
  void Remove(Toggle* t);
  void TurnOthersOff(Toggle* keep);
  std::vector<Ref<Toggle>> toggles;  // live members, in the order they were enabled
};

}  // namespace pv
