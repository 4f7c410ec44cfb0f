#pragma once

// The line format shared by the fake systemctl and FakeSystemctl.h: fields
// separated by tabs, each with "\", tab and newline escaped.

#include <string>
#include <vector>

namespace testsupport::fields {

inline std::string escape(const std::string& s)
{
  std::string out;
  for (char c : s) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

inline std::vector<std::string> splitEscaped(const std::string& line)
{
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      fields.emplace_back();
    } else if (c == '\\' && i + 1 < line.size()) {
      const char n = line[++i];
      fields.back() += n == 't' ? '\t' : n == 'n' ? '\n' : n;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

} // namespace testsupport::fields
