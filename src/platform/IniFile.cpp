/*
 * Loads an INI file into a list of lines, answers look-ups from that list and rewrites the whole
 * file on a change. parseLine keeps a line's raw text beside the section or key it found, so
 * comments and unparsed lines survive a save. Look-ups go through findSection and findKey, which
 * settle on the first match and report a miss as npos. Writers change the list in memory, call
 * save() and put the old list back if that throws, so memory does not run ahead of the file.
 */
#include "platform/IniFile.h"

#include "platform/Files.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace plat {
namespace {

std::string_view untilNul(std::string_view s)
{
  const auto nul = s.find('\0');
  return nul == std::string_view::npos ? s : s.substr(0, nul);
}

std::string stripQuotes(std::string_view v)
{
  if (v.size() > 1 && (v.front() == '"' || v.front() == '\'') && v.front() == v.back()) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v);
}

bool hasLineBreak(std::string_view s)
{
  return s.find_first_of("\r\n") != std::string_view::npos;
}

void checkSection(std::string_view section)
{
  // A line break would split the header into two lines on the next load, and a NUL would cut off
  // its closing bracket, so that it would no longer parse as a section.
  if (trimView(section).empty() || hasLineBreak(section) ||
      section.find(']') != std::string_view::npos || section.find('\0') != std::string_view::npos) {
    throw EIniFileError("Invalid INI section name '" + std::string(section) + "'");
  }
}

void checkKey(std::string_view key)
{
  const auto t = trimView(key);
  // The refused forms would not load as this key again: "a=b" would become key "a", a leading ";"
  // a comment, and a leading "[" a section or plain text.
  if (t.empty() || hasLineBreak(key) || key.find('=') != std::string_view::npos ||
      t.front() == ';' || t.front() == '[' || key.find('\0') != std::string_view::npos) {
    throw EIniFileError("Invalid INI key name '" + std::string(key) + "'");
  }
}

} // namespace

IniFile::IniFile(std::string path, IniFileAccess access)
  : m_path(std::move(path))
  , m_access(access)
{
  std::string bytes;
  try {
    bytes = readFileBytes(m_path);
  } catch (const Exception&) {
    return; // a missing or unreadable file reads as empty
  }
  DecodedText decoded = decodeText(bytes);
  m_encoding = decoded.encoding;
  const std::string& text = decoded.text;
  const auto crlf = text.find("\r\n");
  const auto lf = text.find('\n');
  // The first line break decides for the whole file: in "a\nb\r\n" the LF is at 1 and the CRLF at
  // 3, so save() writes "\n" throughout.
  m_newline = crlf != std::string::npos && crlf < lf ? "\r\n" : "\n";
  // A final line break adds no empty entry to m_lines, so it is remembered here for save() to
  // restore.
  m_endsWithNewline = text.empty() || text.back() == '\n' || text.back() == '\r';
  std::size_t i = 0;
  while (i < text.size()) {
    const auto end = text.find_first_of("\r\n", i);
    if (end == std::string::npos) {
      m_lines.push_back(parseLine(text.substr(i)));
      break;
    }
    m_lines.push_back(parseLine(text.substr(i, end - i)));
    i = end + 1;
    // CR LF counts as one break; without this step a line ending in CRLF would be followed by an
    // extra empty one.
    if (text[end] == '\r' && i < text.size() && text[i] == '\n') {
      ++i;
    }
  }
}

IniFile::Line IniFile::parseLine(std::string text)
{
  Line line;
  const std::string_view t = trimView(untilNul(text));
  if (!t.empty() && t.front() == '[') {
    // The last bracket closes the name, so "[a]b]" names "a]b". A line that opens with "[" and
    // never closes is neither section nor key and stays as text.
    const auto close = t.rfind(']');
    if (close != std::string_view::npos) {
      line.isSection = true;
      line.name = trim(t.substr(1, close - 1));
    }
  } else if (!t.empty() && t.front() != ';') {
    const auto eq = t.find('=');
    if (eq != std::string_view::npos) {
      line.name = trim(t.substr(0, eq));
      // Trimming comes before unquoting, so blanks inside the quotes are kept.
      line.value = stripQuotes(trimView(t.substr(eq + 1)));
    }
  }
  line.text = std::move(text);
  return line;
}

std::size_t IniFile::findSection(std::string_view section) const
{
  const auto wanted = trimView(section);
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (m_lines[i].isSection && equalsIgnoringCase(m_lines[i].name, wanted)) {
      return i;
    }
  }
  return std::string::npos;
}

std::size_t IniFile::sectionEnd(std::size_t at) const
{
  std::size_t i = at + 1;
  while (i < m_lines.size() && !m_lines[i].isSection) {
    ++i;
  }
  return i;
}

std::size_t IniFile::findKey(std::size_t sectionAt, std::string_view key) const
{
  // Callers pass the result of findSection straight in; without this check npos + 1 would wrap to
  // 0 and the search would start at the first line.
  if (sectionAt == std::string::npos) {
    return std::string::npos;
  }
  const auto wanted = trimView(key);
  const std::size_t end = sectionEnd(sectionAt);
  for (std::size_t i = sectionAt + 1; i < end; ++i) {
    if (!m_lines[i].name.empty() && equalsIgnoringCase(m_lines[i].name, wanted)) {
      return i;
    }
  }
  return std::string::npos;
}

std::string IniFile::readString(std::string_view section,
                                std::string_view key,
                                std::string_view defaultValue) const
{
  const auto at = findKey(findSection(section), key);
  return at == std::string::npos ? std::string(defaultValue) : m_lines[at].value;
}

namespace {

// A Delphi-style integer: optional sign, decimal or "$"/"0x" hexadecimal, 32 bits.
std::optional<int> parseInteger(std::string_view t)
{
  bool negative = false;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  int base = 10;
  if (!t.empty() && t.front() == '$') {
    base = 16;
    t.remove_prefix(1);
  } else if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    base = 16;
    t.remove_prefix(2);
  }
  long long value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, base);
  // The whole text must be used up: "12abc" yields no number, and neither does the empty string
  // that a missing key reads as, so the caller's default applies.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
    return std::nullopt;
  }
  value = negative ? -value : value;
  // The range is checked after the sign is applied, so "-2147483648" passes though "2147483648"
  // does not. "$FFFFFFFF" is 4294967295 and is refused instead of wrapping to -1.
  if (value < INT32_MIN || value > INT32_MAX) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

} // namespace

int IniFile::readInteger(std::string_view section, std::string_view key, int defaultValue) const
{
  return parseInteger(readString(section, key, "")).value_or(defaultValue);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const
{
  const auto v = parseInteger(readString(section, key, ""));
  // "0" is false and another integer in range is true; a word such as "true" does not parse and
  // gives the default.
  return v ? *v != 0 : defaultValue;
}

bool IniFile::sectionExists(std::string_view section) const
{
  return findSection(section) != std::string::npos;
}

bool IniFile::valueExists(std::string_view section, std::string_view key) const
{
  return findKey(findSection(section), key) != std::string::npos;
}

std::vector<std::string> IniFile::sections() const
{
  std::vector<std::string> out;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    // Of several sections with the same name only the first is listed, as it is the one look-ups
    // reach.
    if (m_lines[i].isSection && findSection(m_lines[i].name) == i) {
      out.push_back(m_lines[i].name);
    }
  }
  return out;
}

std::vector<std::string> IniFile::keys(std::string_view section) const
{
  std::vector<std::string> out;
  const auto at = findSection(section);
  if (at == std::string::npos) {
    return out;
  }
  const std::size_t end = sectionEnd(at);
  for (std::size_t i = at + 1; i < end; ++i) {
    if (!m_lines[i].name.empty() && findKey(at, m_lines[i].name) == i) {
      out.push_back(m_lines[i].name);
    }
  }
  return out;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
  checkSection(section);
  checkKey(key);
  if (hasLineBreak(value) || value.find('\0') != std::string_view::npos) {
    throw EIniFileError("Invalid INI value for key '" + std::string(key) + "': line break");
  }
  std::vector<Line> before = m_lines;
  const auto sectionAt = findSection(section);
  const auto keyAt = findKey(sectionAt, key);
  if (keyAt != std::string::npos) {
    // The file's spelling of the key is kept but the line is rebuilt: "Port = 1" set to 2 becomes
    // "Port=2". Parsing it again keeps name, value and text in step.
    m_lines[keyAt] = parseLine(m_lines[keyAt].name + "=" + std::string(value));
  } else if (sectionAt != std::string::npos) {
    // After the section's last key, before the blank lines that part it from the next.
    std::size_t insertAt = sectionEnd(sectionAt);
    // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, insertAt goes
    // from 3 to 2. The lower bound stops it right below the header when the section holds only
    // blank lines.
    while (insertAt > sectionAt + 1 && trimView(m_lines[insertAt - 1].text).empty()) {
      --insertAt;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                   parseLine(trim(key) + "=" + std::string(value)));
  } else {
    if (!m_lines.empty() && !trimView(m_lines.back().text).empty()) {
      m_lines.push_back(parseLine(""));
    }
    m_lines.push_back(parseLine("[" + trim(section) + "]"));
    m_lines.push_back(parseLine(trim(key) + "=" + std::string(value)));
  }
  try {
    save();
  } catch (...) {
    m_lines = std::move(before);
    throw;
  }
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value)
{
  writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value)
{
  writeString(section, key, value ? "1" : "0");
}

void IniFile::deleteKey(std::string_view section, std::string_view key)
{
  const auto at = findKey(findSection(section), key);
  if (at == std::string::npos) {
    return;
  }
  std::vector<Line> before = m_lines;
  m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(at));
  try {
    save();
  } catch (...) {
    m_lines = std::move(before);
    throw;
  }
}

void IniFile::eraseSection(std::string_view section)
{
  const auto at = findSection(section);
  if (at == std::string::npos) {
    return;
  }
  std::vector<Line> before = m_lines;
  // Comments and blank lines up to the next header go with the section.
  m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(at),
                m_lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd(at)));
  try {
    save();
  } catch (...) {
    m_lines = std::move(before);
    throw;
  }
}

void IniFile::save()
{
  std::string text;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    text += m_lines[i].text;
    if (i + 1 < m_lines.size() || m_endsWithNewline) {
      text += m_newline;
    }
  }
  TextEncoding encoding = m_encoding;
  if (encoding == TextEncoding::Windows1252 && !fitsWindows1252(text)) {
    encoding = TextEncoding::Utf8; // rather than lose a character the code page lacks
  }
  const mode_t mode = m_access == IniFileAccess::OwnerOnly ? 0600 : 0644;
  try {
    writeFileAtomically(m_path,
                        encodeText(text, encoding),
                        mode,
                        m_access == IniFileAccess::OwnerOnly ? ModeRule::Force
                                                             : ModeRule::KeepExisting);
  } catch (const Exception& e) {
    throw EIniFileError(e.what());
  }
  // Set only once the write has succeeded, so a failed save leaves the encoding as it was. After a
  // switch to UTF-8, later saves stay in UTF-8.
  m_encoding = encoding;
}

} // namespace plat
