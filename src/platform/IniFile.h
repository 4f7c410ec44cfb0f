#pragma once

#include "platform/Exception.h"
#include "platform/TextEncoding.h"

#include <string>
#include <string_view>
#include <vector>

namespace plat {

/// A write to an INI file that could not be done (bad name, file not writable).
PLAT_DECLARE_EXCEPTION(EIniFileError, Exception);

/// Whether a new INI file may be read by others.
enum class IniFileAccess
{
  Shared,   ///< a new file gets mode 0644 (before umask)
  OwnerOnly ///< a new or rewritten file gets mode 0600: it holds secrets
};

/// An INI file of "[section]" lines and "key=value" lines, read the way the
/// Windows profile functions read them: section and key names trimmed and
/// compared without regard to case (ASCII and Latin-1 letters), values trimmed
/// and one pair of enclosing quotes removed, ";" starting a comment line, the
/// first of duplicate sections or keys winning, anything else ignored.
///
/// The file is read once, when the object is made (a missing or unreadable
/// file reads as empty), in UTF-8 with or without byte-order mark, UTF-16 with
/// byte-order mark, or else Windows-1252. Every write goes to the file at once:
/// the other lines stay as they are, the file keeps its encoding and line
/// ends, and the new content replaces the old through a temporary file and a
/// rename, so a reader never sees half a file. Not for sharing between threads.
class IniFile
{
public:
  explicit IniFile(std::string path, IniFileAccess access = IniFileAccess::Shared);

  const std::string& path() const { return m_path; }

  /// The value, or `defaultValue` when the section or key is missing.
  std::string readString(std::string_view section,
                         std::string_view key,
                         std::string_view defaultValue) const;

  /// The value as a decimal integer (leading "+"/"-" allowed, or "$"/"0x" for
  /// hexadecimal), or `defaultValue` when missing or not a number.
  int readInteger(std::string_view section, std::string_view key, int defaultValue) const;

  /// "0" is False, any other integer True; anything else gives `defaultValue`.
  bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;

  bool sectionExists(std::string_view section) const;
  bool valueExists(std::string_view section, std::string_view key) const;

  /// Names of the sections in file order (first of duplicates only).
  std::vector<std::string> sections() const;

  /// Names of the keys of a section in file order.
  std::vector<std::string> keys(std::string_view section) const;

  /// Sets a value, adding the key (and the section) when missing, and writes
  /// the file. Throws EIniFileError for a section or key that is empty or holds
  /// a line break, "=" in a key, "]" in a section, a value with a line break,
  /// or when the file cannot be written.
  void writeString(std::string_view section, std::string_view key, std::string_view value);
  void writeInteger(std::string_view section, std::string_view key, int value);
  void writeBool(std::string_view section, std::string_view key, bool value);

  /// Removes a key and writes the file; a missing key changes nothing.
  void deleteKey(std::string_view section, std::string_view key);

  /// Removes a whole section and writes the file; a missing one changes nothing.
  void eraseSection(std::string_view section);

private:
  struct Line
  {
    std::string text;  ///< the line as read, without its line end
    std::string name;  ///< trimmed section or key name; empty for other lines
    std::string value; ///< trimmed value without enclosing quotes (key lines)
    bool isSection = false;
  };

  static Line parseLine(std::string text);
  // Index of the first section line of that name, or npos.
  std::size_t findSection(std::string_view section) const;
  // Index one past the last line that belongs to the section starting at `at`.
  std::size_t sectionEnd(std::size_t at) const;
  std::size_t findKey(std::size_t sectionAt, std::string_view key) const;
  void save();

  std::string m_path;
  IniFileAccess m_access;
  std::vector<Line> m_lines;
  TextEncoding m_encoding = TextEncoding::Utf8;
  std::string m_newline = "\n";
  bool m_endsWithNewline = true;
};

} // namespace plat
