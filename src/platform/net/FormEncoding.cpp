/*
 * Builds form bodies byte by byte; names and values are escaped separately, so an "&" or "="
 * inside them cannot pass for a separator.
 */
#include "platform/net/FormEncoding.h"

namespace pv {

std::string FormEncodeComponent(std::string_view text) {
  static const char* HEX = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Unsigned, so that c >> 4 stays within 0..15: "/" is 0x2F and becomes %2F.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
        c == '.' || c == '_') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

std::string FormEncode(const HttpRequest::Fields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Even an empty first pair leaves "=" in out, so the next one gets its "&".
    if (!out.empty()) out += '&';
    out += FormEncodeComponent(name);
    out += '=';
    out += FormEncodeComponent(value);
  }
  return out;
}

}  // namespace pv
