#pragma once
// The checked-in descriptions are plain text, one statement a line: a keyword, positional words and
// key=value options; '#' starts a comment. Every statement remembers its file and line, so a wrong
// description is reported as "file:line: what".
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace contentgen {

class DescriptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Statement {
  std::string file;  // as shown in messages
  int line = 0;
  std::vector<std::string> words;              // keyword first
  std::map<std::string, std::string> options;  // key=value words

  std::string Where() const { return file + ":" + std::to_string(line); }
  [[noreturn]] void Fail(const std::string& what) const;
  // Positional word i (0 is the keyword), or a failure naming `what` is missing.
  const std::string& Word(size_t i, const std::string& what) const;
  double Number(size_t i, const std::string& what) const;
  int Integer(size_t i, const std::string& what) const;
  bool Has(const std::string& key) const { return options.count(key) > 0; }
  double NumberOption(const std::string& key, double fallback) const;
  int IntegerOption(const std::string& key, int fallback) const;
  std::string TextOption(const std::string& key, const std::string& fallback) const;
  // Fails on any option not in `known`.
  void OnlyOptions(const std::vector<std::string>& known) const;
};

// Splits a description into statements; `file` is the name used in messages.
std::vector<Statement> ParseStatements(const std::string& text, const std::string& file);
// Reads a whole file; a file that cannot be read fails with its name.
std::string ReadText(const std::string& path);
// A finite number, or a failure naming `what`.
double ParseNumber(const Statement& s, const std::string& word, const std::string& what);

}  // namespace contentgen
