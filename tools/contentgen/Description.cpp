/*
 * Splits description text into statements and gives their words and options back as checked
 * values. ParseStatements stamps each statement with its file and line before reading its words,
 * so both the parser and the later accessors can report the exact place through Fail. The
 * accessors build on one another: Integer uses Number, which uses Word and ParseNumber.
 */
#include "Description.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace contentgen {

void Statement::Fail(const std::string& what) const {
  throw DescriptionError(Where() + ": " + what);
}

// The reference points into this statement and lasts as long as its words are unchanged. The
// message needs a keyword, which ParseStatements ensures by dropping lines without words.
const std::string& Statement::Word(size_t i, const std::string& what) const {
  if (i >= words.size()) Fail(words.front() + " needs " + what);
  return words[i];
}

double ParseNumber(const Statement& s, const std::string& word, const std::string& what) {
  const char* begin = word.c_str();
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it, so an old value would reject a good
  // number.
  errno = 0;
  double v = std::strtod(begin, &end);
  // The whole word has to be used up: "12m" fails at the m, "1e999" is out of range, and "inf" and
  // "nan" parse but are not finite.
  if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(v))
    s.Fail(what + " must be a number, not \"" + word + "\"");
  return v;
}

double Statement::Number(size_t i, const std::string& what) const {
  return ParseNumber(*this, Word(i, what), what);
}

int Statement::Integer(size_t i, const std::string& what) const {
  double v = Number(i, what);
  // The bound keeps the cast within a 32-bit int. "3.0" passes, 2.5 does not.
  if (v != std::floor(v) || std::fabs(v) > 1e9) Fail(what + " must be a whole number");
  return static_cast<int>(v);
}

double Statement::NumberOption(const std::string& key, double fallback) const {
  auto it = options.find(key);
  return it == options.end() ? fallback : ParseNumber(*this, it->second, key);
}

int Statement::IntegerOption(const std::string& key, int fallback) const {
  // The fallback goes through the same checks as a given value.
  double v = NumberOption(key, fallback);
  if (v != std::floor(v) || std::fabs(v) > 1e9) Fail(key + " must be a whole number");
  return static_cast<int>(v);
}

std::string Statement::TextOption(const std::string& key, const std::string& fallback) const {
  auto it = options.find(key);
  return it == options.end() ? fallback : it->second;
}

void Statement::OnlyOptions(const std::vector<std::string>& known) const {
  for (const auto& [key, value] : options) {
    bool ok = false;
    for (const auto& k : known) ok = ok || k == key;
    if (!ok) Fail(words.front() + " has no option \"" + key + "\"");
  }
}

std::vector<Statement> ParseStatements(const std::string& text, const std::string& file) {
  std::vector<Statement> out;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the number matches what an editor shows.
    ++number;
    // A comment starts with a '#' that begins a word ("#aa3300" inside an option is a colour).
    for (size_t i = 0; i < raw.size(); ++i)
      if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
        raw.erase(i);
        break;
      }
    std::istringstream words(raw);
    Statement s;
    s.file = file;
    s.line = number;
    std::string w;
    while (words >> w) {
      auto eq = w.find('=');
      // A first word with '=' stays the keyword. Later words split at their first '=', so "a=b=c"
      // is option a with value "b=c".
      if (eq != std::string::npos && !s.words.empty()) {
        std::string key = w.substr(0, eq);
        if (key.empty() || eq + 1 == w.size()) s.Fail("option \"" + w + "\" needs a name and a value");
        if (s.options.count(key)) s.Fail("option \"" + key + "\" is given twice");
        s.options[key] = w.substr(eq + 1);
      } else {
        s.words.push_back(w);
      }
    }
    if (!s.words.empty()) out.push_back(std::move(s));
  }
  return out;
}

std::string ReadText(const std::string& path) {
  // Binary mode keeps "\r\n" as it is; the '\r' is dropped later as white space when the words are
  // read.
  std::ifstream f(path, std::ios::binary);
  if (!f) throw DescriptionError(path + ": cannot be read");
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace contentgen
