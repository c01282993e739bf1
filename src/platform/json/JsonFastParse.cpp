#include "platform/json/JsonFastParse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace pv {
namespace {
using Json = nlohmann::json;

class FastReader {
 public:
  // The reader recurses, so past its own depth it leaves the text to the full parser as well.
  static constexpr int MAX_OWN_DEPTH = 512;

  FastReader(std::string_view text, int maxDepth)
      : p(text.data()), end(text.data() + text.size()), maxDepth(std::min(maxDepth, MAX_OWN_DEPTH)) {}

  bool Document(Json& out) {
    SkipSpace();
    if (!Value(out, 1)) return false;
    SkipSpace();
    return p == end;
  }

 private:
  void SkipSpace() {
    while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
  }

  bool Literal(std::string_view word) {
    if (static_cast<size_t>(end - p) < word.size() || std::string_view(p, word.size()) != word) return false;
    p += word.size();
    return true;
  }

  bool Value(Json& out, int depth) {
    if (p == end) return false;
    switch (*p) {
      case '{':
        return Object(out, depth);
      case '[':
        return Array(out, depth);
      case '"': {
        std::string s;
        if (!String(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't':
        return Literal("true") && ((out = true), true);
      case 'f':
        return Literal("false") && ((out = false), true);
      case 'n':
        return Literal("null") && ((out = nullptr), true);
      default:
        return Number(out);
    }
  }

  bool Object(Json& out, int depth) {
    if (depth > maxDepth) return false;
    ++p;
    out = Json::object();
    auto& members = out.get_ref<Json::object_t&>();
    SkipSpace();
    if (p < end && *p == '}') return ++p, true;
    for (;;) {
      if (p == end || *p != '"') return false;
      std::string key;
      if (!String(key)) return false;
      SkipSpace();
      if (p == end || *p != ':') return false;
      ++p;
      SkipSpace();
      // A repeated key is left to the full parser, whose rule for it then holds.
      auto [it, fresh] = members.try_emplace(std::move(key));
      if (!fresh || !Value(it->second, depth + 1)) return false;
      SkipSpace();
      if (p == end) return false;
      if (*p == '}') return ++p, true;
      if (*p != ',') return false;
      ++p;
      SkipSpace();
    }
  }

  bool Array(Json& out, int depth) {
    if (depth > maxDepth) return false;
    ++p;
    // The items gather on a stack that every array being read shares, so that each array is
    // allocated once, at its size, instead of growing item by item.
    const size_t mark = pending.size();
    SkipSpace();
    if (p < end && *p == ']') {
      ++p;
    } else {
      for (;;) {
        Json item;
        if (!Value(item, depth + 1)) return false;
        pending.push_back(std::move(item));
        SkipSpace();
        if (p == end) return false;
        if (*p == ']') {
          ++p;
          break;
        }
        if (*p != ',') return false;
        ++p;
        SkipSpace();
      }
    }
    out = Json::array();
    auto& items = out.get_ref<Json::array_t&>();
    items.reserve(pending.size() - mark);
    std::move(pending.begin() + static_cast<std::ptrdiff_t>(mark), pending.end(), std::back_inserter(items));
    pending.resize(mark);
    return true;
  }

  // ASCII only, and the escapes of one character; \u and any byte past 0x7f go to the full parser,
  // which checks UTF-8.
  bool String(std::string& out) {
    ++p;
    const char* run = p;
    for (;;) {
      if (p == end) return false;
      const auto c = static_cast<unsigned char>(*p);
      if (c == '"') {
        out.append(run, p);
        ++p;
        return true;
      }
      if (c < 0x20 || c >= 0x80) return false;
      if (c != '\\') {
        ++p;
        continue;
      }
      out.append(run, p);
      if (++p == end) return false;
      switch (*p) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        default:
          return false;
      }
      run = ++p;
    }
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // The grammar of JSON numbers; the value as nlohmann types it: without fraction or exponent an
  // unsigned integer, or a signed one after '-', else a double.
  bool Number(Json& out) {
    const char* start = p;
    const bool negative = *p == '-';
    if (negative) ++p;
    if (p == end || !Digit(*p)) return false;
    // The digits as one integer while they fit, for the short decimals most files hold.
    uint64_t digits = 0;
    int count = 0, fraction = 0;
    auto take = [&] {
      digits = digits * 10 + static_cast<uint64_t>(*p++ - '0');
      ++count;
    };
    if (*p == '0') {
      ++p;
    } else {
      while (p < end && Digit(*p)) take();
    }
    bool integral = true, exponent = false;
    if (p < end && *p == '.') {
      integral = false;
      if (++p == end || !Digit(*p)) return false;
      while (p < end && Digit(*p)) take(), ++fraction;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
      integral = false;
      exponent = true;
      if (++p < end && (*p == '+' || *p == '-')) ++p;
      if (p == end || !Digit(*p)) return false;
      while (p < end && Digit(*p)) ++p;
    }
    // An integer too large for its type, or a double that overflows or underflows, is left to
    // the full parser.
    if (integral && negative) {
      int64_t v = 0;
      auto [q, ec] = std::from_chars(start, p, v);
      if (ec != std::errc() || q != p) return false;
      out = Json::number_integer_t(v);
    } else if (integral) {
      uint64_t v = 0;
      auto [q, ec] = std::from_chars(start, p, v);
      if (ec != std::errc() || q != p) return false;
      out = Json::number_unsigned_t(v);
    } else if (!exponent && count <= 15 && fraction <= 22) {
      // Both exact doubles (below 2^53, a power of ten up to 1e22), so the one rounding of the
      // division gives the nearest double, as strtod does.
      const double v = static_cast<double>(digits) / POWERS_OF_TEN[fraction];
      out = Json::number_float_t(negative ? -v : v);
    } else {
      double v = 0;
      auto [q, ec] = std::from_chars(start, p, v);
      if (ec != std::errc() || q != p || !std::isfinite(v)) return false;
      out = Json::number_float_t(v);
    }
    return true;
  }

  static constexpr double POWERS_OF_TEN[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

  const char* p;
  const char* end;
  int maxDepth;
  std::vector<Json> pending;  // items of the arrays being read
};
}  // namespace

bool JsonFastParse(std::string_view text, int maxDepth, nlohmann::json& out) {
  return FastReader(text, maxDepth).Document(out);
}

}  // namespace pv
