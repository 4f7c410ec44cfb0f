#pragma once

// The JSON text that the dataset and converter routines write (the JSON client
// dataset, the dataset/JSON utilities, the object/JSON/dataset converters), and
// the text of values they read back:
// - strings in the escaped form: \" \\ \/ \b \t \n \f \r, and \uXXXX in
//   upper-case hexadecimal for every other character outside 32..127 (UTF-16
//   pairs above U+FFFF; ill-formed UTF-8 as \uFFFD);
// - integers in decimal; floats in the 15-digit general format with "." (3.0
//   gives 3, 1E20 gives 1E20); NaN and infinities as null;
// - no blanks, or, in the indented form, 2 blanks per level, "name": value and
//   CR LF line ends.

#include "json_client/JsonDom.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace jsondom {

/// Appends a JSON string (quotes included) in the escaped form.
void appendString(std::string& out, std::string_view text);

/// Appends a float in the general format ("null" when not finite).
void appendFloat(std::string& out, double value);

/// The compact escaped text of a value.
std::string write(const Json& value);

/// The indented escaped text of a value.
std::string writeIndented(const Json& value);

/// A value's text as the converters read one: a string's own text, anything
/// else its escaped JSON text.
std::string valueText(const Json& value);

/// Writes JSON token by token into a text, with the commas where they belong:
///
///   std::string out;
///   jsondom::Writer w(out);
///   w.beginObject();
///   w.key("RET");
///   w.number(std::int64_t{ 0 });
///   w.endObject(); // out == {"RET":0}
class Writer
{
public:
  explicit Writer(std::string& out)
    : m_out(out)
  {}

  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  /// A member name; the value follows.
  void key(std::string_view name);
  void string(std::string_view text);
  void number(std::int64_t value);
  void number(double value);
  void boolean(bool value);
  void null();
  /// A value given as JSON text already (copied as it is).
  void raw(std::string_view json);
  void value(const Json& value);

private:
  void separate();

  std::string& m_out;
  std::vector<bool> m_first; // per open container: nothing written in it yet
  bool m_afterKey = false;
};

/// A reader of JSON token by token (the platform reader's SAX events) that takes
/// no notice of any event and stops at nesting deeper than kMaxDepth; readers
/// override the events they need (calling start_object/start_array of this class
/// keeps the depth cap).
class SaxReader : public nlohmann::json_sax<Json>
{
public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return leave(); }
  bool start_array(std::size_t) override { return enter(); }
  bool end_array() override { return leave(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override
  {
    m_errorPosition = position;
    return false;
  }

  /// The read stopped because the text nests deeper than kMaxDepth.
  bool tooDeep() const { return m_tooDeep; }
  /// Where the text stopped being JSON (0 when it did not).
  std::size_t errorPosition() const { return m_errorPosition; }

protected:
  bool enter()
  {
    if (++m_depth > kMaxDepth) {
      m_tooDeep = true;
      return false;
    }
    return true;
  }
  bool leave()
  {
    --m_depth;
    return true;
  }

private:
  int m_depth = 0;
  bool m_tooDeep = false;
  std::size_t m_errorPosition = 0;
};

/// The floats of a parsed text as they were written there, so that a value read
/// back as text keeps its written form ("1.50" stays "1.50", not "1.5"):
///
///   const auto value = jsondom::parse(text);
///   const jsondom::WrittenNumbers numbers(text, *value);
///   numbers.text(value->at("A"));
class WrittenNumbers
{
public:
  /// `value` is what jsondom::parse made of `text`; both must outlive this.
  WrittenNumbers(std::string_view text, const Json& value);
  /// A value's text: a string's own text, anything else its escaped JSON text
  /// (as valueText gives it) with the floats of the text as written.
  std::string text(const Json& value) const;
  /// The compact JSON text of a value of the text (a member, an element), its
  /// floats as written.
  std::string compact(const Json& value) const;

private:
  void appendCompact(std::string& out, const Json& value) const;

  std::unordered_map<const Json*, std::string> m_texts;
};

} // namespace jsondom
