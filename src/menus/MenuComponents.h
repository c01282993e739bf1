#pragma once
// Registers the menu components and their fields, so scene files can place and configure them.
namespace pv {
void RegisterMenuComponents();
}  // namespace pv
