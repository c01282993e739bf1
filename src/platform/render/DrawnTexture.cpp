/*
 * Keeps drawing functions by texture name in one map, built on first use so that even static
 * initialisers can register; Find returns a stored function without running it.
 */
#include "platform/render/DrawnTexture.h"

#include <unordered_map>

namespace pv {

namespace {
std::unordered_map<std::string, DrawnTexture::Draw>& Drawings() {
  static std::unordered_map<std::string, DrawnTexture::Draw> drawings;
  return drawings;
}
}  // namespace

void DrawnTexture::Register(const std::string& name, Draw draw) {
  Drawings().try_emplace(name, std::move(draw));
}

const DrawnTexture::Draw* DrawnTexture::Find(const std::string& name) {
  auto it = Drawings().find(name);
  return it == Drawings().end() ? nullptr : &it->second;
}

}  // namespace pv
