/*
 * Parses a lenient JSON dialect into a tree of owned values, gives typed access to it and prints
 * it as compact or indented text. A container built from text wraps it in a JSONTokener, whose
 * check() refuses oversized or malformed input; the container's parse and readValue then call each
 * other for nested values, sharing the tokenizer's position, depth count, key budget and scratch
 * stacks. Containers own their values, and a null pointer is an empty slot, distinct from a JSON
 * null object. Keys match ignoring case and the first match wins, in lookups as in printing.
 */
#include "json_client/uJSON.h"

#include "json_client/JsonNumbers.h"
#include "json_client/JsonSecrets.h"
#include "json_client/Utf8.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <unordered_map>
#include <utility>

namespace ujson {
namespace {

constexpr std::string_view kNotImplemented = "Rotina Não Implementada";

/// Bytes that end a bare token: controls and the twelve stop characters.
constexpr std::array<bool, 256> makeTokenStops()
{
  std::array<bool, 256> table{};
  for (int c = 0; c < 32; ++c) {
    table[static_cast<std::size_t>(c)] = true;
  }
  // The blank is not among the stops, so an unquoted text such as hello world is read as one
  // token; readValue trims the blanks at its end.
  for (unsigned char c : std::string_view(",:]}/\\\"[{;=#")) {
    table[c] = true;
  }
  return table;
}
constexpr std::array<bool, 256> kTokenStop = makeTokenStops();

/// Bytes that interrupt the plain run of a string quoted with `quote`.
constexpr std::array<bool, 256> makeStringStops(char quote)
{
  std::array<bool, 256> table{};
  // NUL, line feed and carriage return are here because readString must refuse them inside a
  // string; the backslash starts an escape and the quote ends the string.
  table[0] = true;
  table['\n'] = true;
  table['\r'] = true;
  table['\\'] = true;
  table[static_cast<unsigned char>(quote)] = true;
  return table;
}
constexpr std::array<bool, 256> kDoubleQuoteStop = makeStringStops('"');
constexpr std::array<bool, 256> kSingleQuoteStop = makeStringStops('\'');

/// Bytes that quote() must look at.
constexpr std::array<bool, 256> makeQuoteSpecials()
{
  std::array<bool, 256> table{};
  for (int c = 0; c < 32; ++c) {
    table[static_cast<std::size_t>(c)] = true;
  }
  table['"'] = true;
  table['\\'] = true;
  // The slash is only a candidate: appendQuoted escapes it after '<' and leaves it alone
  // elsewhere.
  table['/'] = true;
  return table;
}
constexpr std::array<bool, 256> kQuoteSpecial = makeQuoteSpecials();

bool isContinuation(char c) noexcept
{
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Folds only `a`, so `b` must already be lower-case ASCII. The callers pass literals such as
// "true".
bool asciiEqualsIgnoreCase(std::string_view a, std::string_view b) noexcept
{
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'A' && x <= 'Z') {
      x = static_cast<char>(x + 32);
    }
    if (x != b[i]) {
      return false;
    }
  }
  return true;
}

void appendQuoted(std::string& out, std::string_view s)
{
  if (s.empty()) {
    out += "\"\"";
    return;
  }
  out += '"';
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (!kQuoteSpecial[b]) {
      continue;
    }
    // Only the slash of "</" is escaped, giving "<\/", so that printed text cannot close an HTML
    // script element. A path such as a/b stays as it is.
    if (b == '/' && (i == 0 || s[i - 1] != '<')) {
      continue;
    }
    // Copies the plain run before the special byte in one go; `start` then skips that byte,
    // because the switch writes its escaped form.
    out.append(s.data() + start, i - start);
    start = i + 1;
    switch (b) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '/':
        out += "\\/";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default: {
        static constexpr char kHex[] = "0123456789ABCDEF";
        out += "\\u00";
        out += kHex[b >> 4];
        out += kHex[b & 15];
      }
    }
  }
  out.append(s.data() + start, s.size() - start);
  out += '"';
}

void appendSpaces(std::string& out, int count)
{
  if (count > 0) {
    out.append(static_cast<std::size_t>(count), ' ');
  }
}

/// Rounds to the nearest integer, halves to the even neighbour.
std::int32_t roundToInt(double value)
{
  // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. Rounding comes before the range
  // test, while the error text shows the value as it was given.
  const double rounded = std::nearbyint(value);
  std::int32_t result = 0;
  if (!numbers::tryTruncate(rounded, result)) {
    std::string text;
    numbers::appendFloat(text, value);
    throw plat::EConvertError(numbers::invalidInteger(text));
  }
  return result;
}

std::int32_t truncateToInt(double value)
{
  // Drops the fraction, so 2.9 gives 2 and -2.9 gives -2; a value that tryTruncate refuses raises
  // EConvertError instead of wrapping.
  std::int32_t result = 0;
  if (!numbers::tryTruncate(value, result)) {
    std::string text;
    numbers::appendFloat(text, value);
    throw plat::EConvertError(numbers::invalidInteger(text));
  }
  return result;
}

/// The text of a conversion error about a member's value, with the value masked
/// when the member holds a secret.
std::string shownValue(std::string_view key, const std::string& value)
{
  // Conversion errors quote the offending text, so the value of a secret key has to be masked
  // before it reaches an exception message.
  return isSecretKey(key) ? std::string(kSecretMask) : value;
}

/// Reads a text as a number the way getDouble does.
double readDouble(const std::string& text, std::string_view shown)
{
  double value = 0.0;
  if (!numbers::tryParseFloat(text, value)) {
    throw plat::EConvertError(numbers::invalidFloat(shown));
  }
  return value;
}

/// The Boolean meaning of a value: 1 true, 0 false, -1 none.
int booleanOf(const TZAbstractObject& value)
{
  // Only a Boolean or the texts "true" and "false" in whatever case have a meaning. Numbers and
  // other texts give -1, which getBoolean turns into an exception and optBoolean into the default.
  if (value.kind() == Kind::Boolean) {
    return static_cast<const Boolean_&>(value).fvalue ? 1 : 0;
  }
  if (value.kind() == Kind::String) {
    const auto& text = static_cast<const String_&>(value);
    if (asciiEqualsIgnoreCase(text.fvalue, "false")) {
      return 0;
    }
    if (asciiEqualsIgnoreCase(text.fvalue, "true")) {
      return 1;
    }
  }
  return -1;
}

bool optBooleanOf(const TZAbstractObject* value, bool defaultValue)
{
  if (value == nullptr) {
    return defaultValue;
  }
  const int meaning = booleanOf(*value);
  return meaning < 0 ? defaultValue : meaning == 1;
}

double optDoubleOf(const TZAbstractObject* value, double defaultValue)
{
  if (value == nullptr) {
    return defaultValue;
  }
  // Numbers are converted directly; other kinds go through their text, so a string "1.5" can serve
  // as a number. Text that does not parse gives the default and no exception.
  if (value->isNumber()) {
    return static_cast<const Number_*>(value)->doubleValue();
  }
  double result = 0.0;
  return numbers::tryParseFloat(value->toString(), result) ? result : defaultValue;
}

std::int32_t optIntOf(const TZAbstractObject* value, std::int32_t defaultValue)
{
  // A JSON null counts as absent here and returns the default before its text is tried.
  if (value == nullptr || value->kind() == Kind::Null) {
    return defaultValue;
  }
  if (value->isNumber()) {
    if (value->kind() == Kind::Integer) {
      return static_cast<const Integer_*>(value)->fvalue;
    }
    // A double is truncated as in intValue, but one that does not fit gives the default where
    // intValue would throw.
    std::int32_t result = 0;
    return numbers::tryTruncate(static_cast<const Double_*>(value)->fvalue, result) ? result
                                                                                    : defaultValue;
  }
  std::int32_t result = 0;
  return numbers::tryParseInt(value->toString(), result) ? result : defaultValue;
}

/// Appends the text of a value as a member value (valueToString).
void writeValue(std::string& out, const TZAbstractObject* value);
// Declared ahead of its definition because the printers and this function call each other.
// `indentFactor` is the number of blanks added per level and `indent` the level of the line the
// value starts on.
void writeValue(std::string& out, const TZAbstractObject* value, int indentFactor, int indent);

/// Builds the parse error for byte `offset` of `text` (size()+1 once past the end).
ParseException buildSyntaxError(std::string_view message, std::string_view text, std::size_t offset)
{
  const std::size_t consumed = std::min(offset, text.size());
  // Positions count characters from 1. Offset 2 of "abc" gives 3, and offset 4, one past the end,
  // gives 1 + 3 + 1 = 5.
  const std::size_t position =
    1 + utf8::countChars(text.substr(0, consumed)) + (offset > text.size() ? 1 : 0);
  // The secrets are located in the whole text and the same ranges mask both the full quotation and
  // the short excerpt, since an excerpt alone could start in the middle of a secret.
  const auto secrets = findSecretValues(text);
  std::string full(message);
  full += " at character ";
  numbers::appendInt(full, static_cast<std::int64_t>(position));
  full += " of ";
  appendMasked(full, text, 0, text.size(), secrets);
  full += " próximo a : ";
  std::size_t begin = consumed;
  while (begin < text.size() && isContinuation(text[begin])) {
    ++begin; // the position is after a character read only in part
  }
  // The excerpt holds up to ten characters from the error position. Once the end has been read
  // there is nothing left to show.
  if (offset <= text.size()) {
    appendMasked(full, text, begin, utf8::advanceChars(text, begin, 10), secrets);
  }
  return ParseException(full, position);
}

} // namespace

// ---------------------------------------------------------------------------
// Errors and values

ParseException::ParseException(std::string_view message, std::size_t index)
  : plat::Exception([&] {
    // The index is added to the text inside a lambda because the base class needs the complete
    // message before m_index is set.
    std::string full(message);
    full += "\n\r erro no caracter : ";
    numbers::appendInt(full, static_cast<std::int64_t>(index));
    return full;
  }())
  , m_index(index)
{}

bool TZAbstractObject::equals(const TZAbstractObject* value) const
{
  // Identity is the default. Types with a value of their own, such as String_, override this to
  // compare contents.
  return value == this;
}

std::unique_ptr<TZAbstractObject> TZAbstractObject::Clone() const
{
  // A type that does not override Clone throws here, so copying through a base pointer can fail at
  // run time. The containers' copy constructors use deepCopy instead.
  throw NotImplmentedFeature(std::string(kNotImplemented));
}

std::string TZAbstractObject::toString() const
{
  char buf[128];
  std::snprintf(buf, sizeof buf, "%s <%p>", className(), static_cast<const void*>(this));
  return buf;
}

int TZAbstractObject::hash() const noexcept
{
  // Hashes the address, which agrees with the identity comparison in equals: two separate objects
  // with the same content generally differ.
  return static_cast<int>(std::hash<const void*>{}(this));
}

const char* TZAbstractObject::className() const noexcept
{
  switch (m_kind) {
    case Kind::Tokener:
      return "JSONTokener";
    case Kind::Object:
      return "TJSONObject";
    case Kind::Array:
      return "TJSONArray";
    case Kind::Integer:
      return "_Integer";
    case Kind::Double:
      return "_Double";
    case Kind::Boolean:
      return "_Boolean";
    case Kind::String:
      return "_String";
    case Kind::Null:
      return "NULL";
  }
  return "TZAbstractObject";
}

Integer_::Integer_(std::string_view text)
  : Number_(Kind::Integer)
  , fvalue(0)
{
  // A failed parse throws from the constructor, so an Integer_ built from text holds a parsed
  // number or does not exist.
  if (!numbers::tryParseInt(text, fvalue)) {
    throw plat::EConvertError(numbers::invalidInteger(text));
  }
}

std::unique_ptr<TZAbstractObject> Integer_::Clone() const
{
  return std::make_unique<Integer_>(fvalue);
}

std::string Integer_::toString() const
{
  std::string out;
  numbers::appendInt(out, fvalue);
  return out;
}

std::int32_t Integer_::parseInt(std::string_view text, int radix)
{
  std::int32_t value = 0;
  switch (radix) {
    case 8:
    case 10:
      if (!numbers::tryParseInt(text, value)) {
        throw plat::EConvertError(numbers::invalidInteger(text));
      }
      return value;
    case 16:
      if (!numbers::tryParseHex(text, value)) {
        throw plat::EConvertError(numbers::invalidInteger(text));
      }
      return value;
    // A radix other than 8, 10 and 16 yields 0 without reading the text; only a failed parse
    // throws.
    default:
      return 0;
  }
}

std::int32_t Integer_::parseInt(const String_& text)
{
  return parseInt(text.fvalue, 10);
}

std::string Integer_::toHexString(char32_t c)
{
  char buf[16];
  // Two digits are the minimum, not a limit: 0x0A gives "0A" and 0x1F600 gives "1F600".
  std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(c));
  return buf;
}

Double_::Double_(std::string_view text)
  : Number_(Kind::Double)
  , fvalue(0.0)
{
  if (!numbers::tryParseFloat(text, fvalue)) {
    throw plat::EConvertError(numbers::invalidFloat(text));
  }
}

Double_::Double_(const String_& text)
  : Double_(std::string_view(text.fvalue))
{}

std::unique_ptr<TZAbstractObject> Double_::Clone() const
{
  return std::make_unique<Double_>(fvalue);
}

std::string Double_::toString() const
{
  std::string out;
  numbers::appendFloat(out, fvalue);
  return out;
}

std::int32_t Double_::intValue() const
{
  return truncateToInt(fvalue);
}

bool Boolean_::equals(const TZAbstractObject* value) const
{
  // The kind test must come before the cast, because static_cast does not check what the pointer
  // refers to.
  return value != nullptr && value->kind() == Kind::Boolean &&
         static_cast<const Boolean_*>(value)->fvalue == fvalue;
}

std::unique_ptr<TZAbstractObject> Boolean_::Clone() const
{
  return std::make_unique<Boolean_>(fvalue);
}

bool String_::equals(const TZAbstractObject* value) const
{
  return value != nullptr && value->kind() == Kind::String &&
         static_cast<const String_*>(value)->fvalue == fvalue;
}

bool String_::equalsIgnoreCase(std::string_view text) const noexcept
{
  return utf8::equalsIgnoreCase(fvalue, text);
}

std::unique_ptr<TZAbstractObject> String_::Clone() const
{
  return std::make_unique<String_>(fvalue);
}

bool NULL_::equals(const TZAbstractObject* value) const
{
  // A null pointer and a JSON null object compare equal, so an empty slot and a written null are
  // the same to this test.
  return value == nullptr || value->kind() == Kind::Null;
}

// ---------------------------------------------------------------------------
// Printing

namespace {

/// Calls f(i, j) for each member i with j the member whose value the printers show
/// for it: the first member whose key equals i's ignoring case.
template<class Members, class F>
void forEachPrinted(const Members& members, F&& f)
{
  const std::size_t n = members.size();
  // Small objects compare keys pairwise, which needs no allocation; at 16 members that is at most
  // 120 comparisons. Larger ones use a map of folded keys so that the cost does not grow with the
  // square of the size.
  if (n <= 16) {
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t first = i;
      for (std::size_t k = 0; k < i; ++k) {
        if (utf8::equalsIgnoreCase(members[k].key, members[i].key)) {
          first = k;
          break;
        }
      }
      f(i, first);
    }
    return;
  }
  std::unordered_map<std::string, std::size_t> firsts;
  firsts.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    // try_emplace leaves an existing entry alone, so a repeated key gets the index of its first
    // occurrence. For members a=1 and A=2 the calls are f(0, 0) and f(1, 0), and both print 1.
    const auto found = firsts.try_emplace(utf8::foldCase(members[i].key), i);
    f(i, found.first->second);
  }
}

void writeValue(std::string& out, const TZAbstractObject* value)
{
  if (value == nullptr) {
    // An empty slot prints as null, just like a JSON null, so the difference is lost once the text
    // is parsed again.
    out += "null";
    return;
  }
  switch (value->kind()) {
    case Kind::Null:
      out += "null";
      break;
    case Kind::Integer:
      numbers::appendInt(out, static_cast<const Integer_*>(value)->fvalue);
      break;
    case Kind::Double:
      numbers::appendFloat(out, static_cast<const Double_*>(value)->fvalue);
      break;
    case Kind::Boolean:
      out += static_cast<const Boolean_*>(value)->fvalue ? "true" : "false";
      break;
    case Kind::String:
      appendQuoted(out, static_cast<const String_*>(value)->fvalue);
      break;
    case Kind::Object:
    case Kind::Array:
      out += value->toString();
      break;
    case Kind::Tokener:
      // A tokenizer has no JSON form, so its description is written as a quoted string.
      appendQuoted(out, value->toString());
      break;
  }
}

} // namespace

namespace {

/// Roughly the length of the compact text of a value, so that printing reserves
/// its output once instead of growing it step by step.
std::size_t estimatedSize(const TZAbstractObject* value) noexcept
{
  if (value == nullptr) {
    return 4;
  }
  switch (value->kind()) {
    case Kind::String:
      return static_cast<const String_*>(value)->fvalue.size() + 2;
    case Kind::Integer:
      return 6;
    case Kind::Double:
      return 10;
    case Kind::Object: {
      const auto* object = static_cast<const TJSONObject*>(value);
      std::size_t size = 2;
      for (int i = 0; i < object->length(); ++i) {
        // The 4 stands for the two quotes of the key, the colon and the comma. Escapes are not
        // counted; the output string still grows when the estimate is too low.
        size += object->keyAt(i).size() + 4 + estimatedSize(object->valueAt(i));
      }
      return size;
    }
    case Kind::Array: {
      const auto* array = static_cast<const TJSONArray*>(value);
      std::size_t size = 2;
      for (int i = 0; i < array->length(); ++i) {
        size += 1 + estimatedSize(array->opt(i));
      }
      return size;
    }
    default:
      return 5;
  }
}

} // namespace

void TJSONObject::write(std::string& out) const
{
  out += '{';
  // Each member prints under its own spelling of the key but with the value of the first member of
  // that key, so the text agrees with what opt() returns.
  forEachPrinted(m_members, [&](std::size_t i, std::size_t first) {
    if (i > 0) {
      out += ',';
    }
    appendQuoted(out, m_members[i].key);
    out += ':';
    const TZAbstractObject* value = m_members[first].value.get();
    // Nested containers write straight into the same buffer. Going through writeValue would call
    // toString, which estimates the size again and builds a temporary string at each level.
    if (value != nullptr && value->kind() == Kind::Object) {
      static_cast<const TJSONObject*>(value)->write(out);
    } else if (value != nullptr && value->kind() == Kind::Array) {
      static_cast<const TJSONArray*>(value)->write(out);
    } else {
      writeValue(out, value);
    }
  });
  out += '}';
}

void TJSONArray::write(std::string& out) const
{
  out += '[';
  bool firstElement = true;
  // An empty slot passes the two kind tests and reaches writeValue, which prints null, so later
  // elements keep their positions.
  for (const auto& value : m_values) {
    if (!firstElement) {
      out += ',';
    }
    firstElement = false;
    if (value != nullptr && value->kind() == Kind::Object) {
      static_cast<const TJSONObject*>(value.get())->write(out);
    } else if (value != nullptr && value->kind() == Kind::Array) {
      static_cast<const TJSONArray*>(value.get())->write(out);
    } else {
      writeValue(out, value.get());
    }
  }
  out += ']';
}

namespace {

void writeValue(std::string& out, const TZAbstractObject* value, int indentFactor, int indent)
{
  // Containers take the indented path and other values fall back to the compact writer, since a
  // single value has no lines to indent.
  if (value != nullptr && value->kind() == Kind::Object) {
    out += static_cast<const TJSONObject*>(value)->toString(indentFactor, indent);
  } else if (value != nullptr && value->kind() == Kind::Array) {
    out += static_cast<const TJSONArray*>(value)->toString(indentFactor, indent);
  } else {
    writeValue(out, value);
  }
}

} // namespace

void TJSONObject::write(std::string& out, int indentFactor, int indent) const
{
  const std::size_t n = m_members.size();
  if (n == 0) {
    out += "{}";
    return;
  }
  out += '{';
  // A single member stays on the line of its brace, as in {"a": 1}. Its value therefore gets
  // `indent` and not a deeper level.
  if (n == 1) {
    appendQuoted(out, m_members[0].key);
    out += ": ";
    writeValue(out, m_members[0].value.get(), indentFactor, indent);
    out += '}';
    return;
  }
  // With indentFactor 2 and indent 0, two members print on lines indented by 2 and the closing
  // brace returns to column 0. A nested object then starts with indent 2.
  const int inner = indentFactor + indent;
  forEachPrinted(m_members, [&](std::size_t i, std::size_t first) {
    if (i > 0) {
      out += ',';
    }
    out += '\n';
    appendSpaces(out, inner);
    appendQuoted(out, m_members[i].key);
    out += ": ";
    writeValue(out, m_members[first].value.get(), indentFactor, inner);
  });
  out += '\n';
  appendSpaces(out, indent);
  out += '}';
}

void TJSONArray::write(std::string& out, int indentFactor, int indent) const
{
  const std::size_t n = m_values.size();
  if (n == 0) {
    out += "[]";
    return;
  }
  out += '[';
  // As with objects, a lone element shares the line of its brackets and keeps the current indent.
  if (n == 1) {
    writeValue(out, m_values[0].get(), indentFactor, indent);
    out += ']';
    return;
  }
  out += '\n';
  const int inner = indentFactor + indent;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) {
      out += ",\n";
    }
    appendSpaces(out, inner);
    writeValue(out, m_values[i].get(), indentFactor, inner);
  }
  out += '\n';
  appendSpaces(out, indent);
  out += ']';
}

std::string TJSONObject::toString() const
{
  std::string out;
  // The estimate walks the whole tree once, here at the top; the nested write calls add to this
  // buffer without measuring again.
  out.reserve(estimatedSize(this));
  write(out);
  return out;
}

std::string TJSONObject::toString(int indentFactor, int indent) const
{
  std::string out;
  write(out, indentFactor, indent);
  return out;
}

std::string TJSONArray::toString() const
{
  std::string out;
  out.reserve(estimatedSize(this));
  write(out);
  return out;
}

std::string TJSONArray::toString(int indentFactor, int indent) const
{
  std::string out;
  write(out, indentFactor, indent);
  return out;
}

std::string TJSONObject::quote(std::string_view s)
{
  std::string out;
  out.reserve(s.size() + 2);
  appendQuoted(out, s);
  return out;
}

std::string TJSONObject::numberToString(const Number_* n)
{
  std::string out;
  // A null pointer gives an empty text here, whereas valueToString gives "null".
  if (n != nullptr) {
    writeValue(out, n);
  }
  return out;
}

std::string TJSONObject::valueToString(const TZAbstractObject* value)
{
  std::string out;
  writeValue(out, value);
  return out;
}

std::string TJSONObject::valueToString(const TZAbstractObject* value, int indentFactor, int indent)
{
  std::string out;
  writeValue(out, value, indentFactor, indent);
  return out;
}

// ---------------------------------------------------------------------------
// Object

TJSONObject::TJSONObject(std::string_view text)
  : TJSONObject()
{
  // The tokenizer only borrows the text, which is enough because it lives no longer than this
  // constructor. parse stops at the closing brace, so what follows the object is not parsed.
  JSONTokener x(JSONTokener::Borrowed{}, text);
  parse(x);
}

TJSONObject::TJSONObject(JSONTokener& x)
  : TJSONObject()
{
  parse(x);
}

TJSONObject::TJSONObject(std::vector<std::pair<std::string, Value>> members)
  : TJSONObject()
{
  // Takes the members as they come, without the checks of put: repeated or empty keys and null
  // values stay in the list.
  m_members.reserve(members.size());
  for (auto& member : members) {
    m_members.push_back({ std::move(member.first), std::move(member.second) });
  }
}

TJSONObject::TJSONObject(const TJSONObject& jo, const std::vector<std::string>& names)
  : TJSONObject()
{
  for (const auto& name : names) {
    // Names that `jo` lacks are skipped. The values are cloned because both objects own theirs,
    // and a repeated name just replaces its own earlier copy.
    if (const TZAbstractObject* value = jo.opt(name)) {
      put(name, value->Clone());
    }
  }
}

TJSONObject::TJSONObject(const TJSONObject& other)
  : TZAbstractObject(other)
{
  m_members.reserve(other.m_members.size());
  for (const auto& member : other.m_members) {
    // Members are copied one by one, repeated keys included, so order and key spelling survive. A
    // null value stays null.
    m_members.push_back({ member.key, member.value ? member.value->deepCopy() : nullptr });
  }
}

TJSONObject& TJSONObject::operator=(const TJSONObject& other)
{
  if (this != &other) {
    // The copy is finished before the old members are released. If copying throws, this object is
    // unchanged, and `other` may even be an object nested inside this one.
    TJSONObject copy(other);
    m_members = std::move(copy.m_members);
  }
  return *this;
}

std::ptrdiff_t TJSONObject::indexOf(std::string_view key) const noexcept
{
  // Searches in order and returns the first match, which decides which of several equal keys
  // counts. The cost grows with the number of members, and each typed getter pays it at least
  // once.
  for (std::size_t i = 0; i < m_members.size(); ++i) {
    if (utf8::equalsIgnoreCase(m_members[i].key, key)) {
      return static_cast<std::ptrdiff_t>(i);
    }
  }
  return -1;
}

std::ptrdiff_t TJSONObject::lookUp(std::string_view key) const
{
  // Lookups that return a value refuse an empty key. has() and remove() go to indexOf directly and
  // do not throw for it; a parsed text can contain such a key.
  if (key.empty()) {
    throw NullPointerException("Null key");
  }
  return indexOf(key);
}

bool TJSONObject::has(std::string_view key) const
{
  return indexOf(key) >= 0;
}

std::vector<std::string> TJSONObject::keys() const
{
  // The keys are copied, so a caller may change the object while walking the list. Repeated keys
  // appear as often as they were read.
  std::vector<std::string> result;
  result.reserve(m_members.size());
  for (const auto& member : m_members) {
    result.push_back(member.key);
  }
  return result;
}

std::unique_ptr<TJSONArray> TJSONObject::names() const
{
  // An object without members gives nullptr, not an empty array, so callers must test the result.
  if (m_members.empty()) {
    return nullptr;
  }
  auto result = std::make_unique<TJSONArray>();
  for (const auto& member : m_members) {
    result->put(std::string_view(member.key));
  }
  return result;
}

const TZAbstractObject* TJSONObject::opt(std::string_view key) const
{
  const auto i = lookUp(key);
  // The pointer stays owned by this object and is valid only until the member is replaced, removed
  // or destroyed with it.
  return i < 0 ? nullptr : m_members[static_cast<std::size_t>(i)].value.get();
}

TZAbstractObject* TJSONObject::opt(std::string_view key)
{
  const auto i = lookUp(key);
  return i < 0 ? nullptr : m_members[static_cast<std::size_t>(i)].value.get();
}

const TZAbstractObject& TJSONObject::get(std::string_view key) const
{
  const TZAbstractObject* value = opt(key);
  // Only a missing member or an empty slot throws. A JSON null is a real value object and is
  // returned.
  if (value == nullptr) {
    throw NoSuchElementException("TJSONObject[" + quote(key) + "] not found.");
  }
  return *value;
}

TZAbstractObject& TJSONObject::get(std::string_view key)
{
  // Reuses the const lookup. Casting const away is allowed because this overload is called on a
  // non-const object that owns the value.
  return const_cast<TZAbstractObject&>(std::as_const(*this).get(key));
}

std::string TJSONObject::getString(std::string_view key) const
{
  // Works for other kinds than strings too: the number 5 gives "5" and a nested object gives its
  // compact text.
  return get(key).toString();
}

bool TJSONObject::getBoolean(std::string_view key) const
{
  const int meaning = booleanOf(get(key));
  if (meaning < 0) {
    throw ClassCastException("TJSONObject[" + quote(key) + "] is not a Boolean.");
  }
  return meaning == 1;
}

double TJSONObject::getDouble(std::string_view key) const
{
  const TZAbstractObject& value = get(key);
  if (value.isNumber()) {
    return static_cast<const Number_&>(value).doubleValue();
  }
  if (value.kind() == Kind::String) {
    const auto& text = static_cast<const String_&>(value).fvalue;
    // readDouble parses the real text but puts the shown one in its error, so a secret that is not
    // a number is not quoted.
    return readDouble(text, shownValue(key, text));
  }
  throw NumberFormatException("TJSONObject[" + quote(key) + "] is not a number.");
}

std::int32_t TJSONObject::getInt(std::string_view key) const
{
  const TZAbstractObject& value = get(key);
  if (value.isNumber()) {
    return static_cast<const Number_&>(value).intValue();
  }
  // Reached for text values, which are rounded: "2.7" gives 3. A stored double takes the branch
  // above and is truncated, so 2.7 gives 2.
  return roundToInt(getDouble(key));
}

const TJSONObject& TJSONObject::getJSONObject(std::string_view key) const
{
  const TZAbstractObject& value = get(key);
  if (value.kind() != Kind::Object) {
    throw NoSuchElementException("TJSONObject[" + quote(key) + "] is not a TJSONObject.");
  }
  return static_cast<const TJSONObject&>(value);
}

TJSONObject& TJSONObject::getJSONObject(std::string_view key)
{
  return const_cast<TJSONObject&>(std::as_const(*this).getJSONObject(key));
}

const TJSONArray& TJSONObject::getJSONArray(std::string_view key) const
{
  // Uses opt() so that a missing member and one of another kind give the same message;
  // getJSONObject reports a missing member through get().
  const TZAbstractObject* value = opt(key);
  if (value == nullptr || value->kind() != Kind::Array) {
    throw NoSuchElementException("TJSONObject[" + quote(key) + "] is not a TJSONArray.");
  }
  return static_cast<const TJSONArray&>(*value);
}

TJSONArray& TJSONObject::getJSONArray(std::string_view key)
{
  return const_cast<TJSONArray&>(std::as_const(*this).getJSONArray(key));
}

bool TJSONObject::isNull(std::string_view key) const
{
  const TZAbstractObject* value = opt(key);
  // True for a missing member as well as for a JSON null; has() tells the two apart.
  return value == nullptr || value->kind() == Kind::Null;
}

bool TJSONObject::optBoolean(std::string_view key, bool defaultValue) const
{
  return optBooleanOf(opt(key), defaultValue);
}

double TJSONObject::optDouble(std::string_view key, double defaultValue) const
{
  return optDoubleOf(opt(key), defaultValue);
}

std::int32_t TJSONObject::optInt(std::string_view key, std::int32_t defaultValue) const
{
  return optIntOf(opt(key), defaultValue);
}

std::string TJSONObject::optString(std::string_view key, std::string_view defaultValue) const
{
  const TZAbstractObject* value = opt(key);
  // The default is used only when no value is found. A JSON null is a value, so its own text is
  // returned.
  return value == nullptr ? std::string(defaultValue) : value->toString();
}

const TJSONObject* TJSONObject::optJSONObject(std::string_view key) const
{
  const TZAbstractObject* value = opt(key);
  // A missing member and one of another kind both give nullptr, so the caller needs a single test.
  // Text is not parsed into an object here.
  return value != nullptr && value->kind() == Kind::Object ? static_cast<const TJSONObject*>(value)
                                                           : nullptr;
}

TJSONObject* TJSONObject::optJSONObject(std::string_view key)
{
  return const_cast<TJSONObject*>(std::as_const(*this).optJSONObject(key));
}

const TJSONArray* TJSONObject::optJSONArray(std::string_view key) const
{
  const TZAbstractObject* value = opt(key);
  return value != nullptr && value->kind() == Kind::Array ? static_cast<const TJSONArray*>(value)
                                                          : nullptr;
}

TJSONArray* TJSONObject::optJSONArray(std::string_view key)
{
  return const_cast<TJSONArray*>(std::as_const(*this).optJSONArray(key));
}

TJSONObject& TJSONObject::put(std::string_view key, Value value)
{
  if (key.empty()) {
    throw NullPointerException("Null key.");
  }
  const auto i = indexOf(key);
  // Putting a null pointer removes the member, or does nothing if there is none. To store a JSON
  // null the caller passes a NULL_ object.
  if (value == nullptr) {
    if (i >= 0) {
      m_members.erase(m_members.begin() + i);
    }
  } else if (i >= 0) {
    // Only the value changes: the member keeps its place and its first spelling. Putting "ID" over
    // an existing "id" still prints "id".
    m_members[static_cast<std::size_t>(i)].value = std::move(value);
  } else {
    m_members.push_back({ std::string(key), std::move(value) });
  }
  return *this;
}

TJSONObject& TJSONObject::put(std::string_view key, bool value)
{
  return put(key, std::make_unique<Boolean_>(value));
}

TJSONObject& TJSONObject::put(std::string_view key, std::int32_t value)
{
  return put(key, std::make_unique<Integer_>(value));
}

TJSONObject& TJSONObject::put(std::string_view key, double value)
{
  return put(key, std::make_unique<Double_>(value));
}

TJSONObject& TJSONObject::put(std::string_view key, std::string_view value)
{
  return put(key, std::make_unique<String_>(std::string(value)));
}

TJSONObject& TJSONObject::put(std::string_view key, std::string&& value)
{
  // Moves the text into the new value instead of copying it, which saves a copy for long texts.
  return put(key, std::make_unique<String_>(std::move(value)));
}

TJSONObject& TJSONObject::putOpt(std::string_view key, Value value)
{
  // A null pointer leaves an existing member as it was, where put would remove it.
  if (value != nullptr) {
    put(key, std::move(value));
  }
  return *this;
}

// Collects values under one key: the first is stored plainly, the second turns the member into an
// array and later ones are appended. Adding 1, 2 and 3 gives 1, then [1,2], then [1,2,3].
TJSONObject& TJSONObject::accumulate(std::string_view key, Value value)
{
  TZAbstractObject* current = opt(key);
  if (current == nullptr) {
    return put(key, std::move(value));
  }
  // A member that is already an array is extended even if it was first stored as an array, so the
  // new value becomes one more element of it.
  if (current->kind() == Kind::Array) {
    static_cast<TJSONArray*>(current)->put(std::move(value));
    return *this;
  }
  auto array = std::make_unique<TJSONArray>();
  // The member still owns the current value, so the array receives a clone. The final put replaces
  // the member and frees the original, after which `current` must not be used.
  array->put(current->Clone());
  array->put(std::move(value));
  return put(key, std::move(array));
}

Value TJSONObject::remove(std::string_view key)
{
  const auto i = indexOf(key);
  if (i < 0) {
    return nullptr;
  }
  // The value is moved out before the erase, which would otherwise destroy it; the caller becomes
  // its owner. Only the first match is taken, so a repeated key is then found at its next
  // occurrence.
  Value value = std::move(m_members[static_cast<std::size_t>(i)].value);
  m_members.erase(m_members.begin() + i);
  return value;
}

std::unique_ptr<TJSONArray> TJSONObject::toJSONArray(const TJSONArray* names) const
{
  if (names == nullptr || names->length() == 0) {
    return nullptr;
  }
  auto result = std::make_unique<TJSONArray>();
  for (int i = 0; i < names->length(); ++i) {
    const TZAbstractObject* value = opt(names->getString(i));
    // A name without a member leaves an empty slot, so result i always belongs to name i. The
    // values are deep copies and outlive this object.
    result->put(value != nullptr ? value->deepCopy() : nullptr);
  }
  return result;
}

void TJSONObject::assignTo(TJSONObject& json) const
{
  // Walks a copied list of keys, so putting into the target cannot disturb the loop. Members of
  // the target with other keys stay as they are.
  for (const auto& key : keys()) {
    json.put(key, get(key).Clone());
  }
}

std::unique_ptr<TZAbstractObject> TJSONObject::Clone() const
{
  // Copies by printing and parsing again, so the result follows the rules of the text: a repeated
  // key takes the first value and an empty slot becomes a JSON null. deepCopy keeps both as they
  // are.
  return std::make_unique<TJSONObject>(toString());
}

std::unique_ptr<TZAbstractObject> TJSONObject::deepCopy() const
{
  return std::make_unique<TJSONObject>(*this);
}

// ---------------------------------------------------------------------------
// Array

TJSONArray::TJSONArray(std::string_view text)
  : TJSONArray()
{
  JSONTokener x(JSONTokener::Borrowed{}, text);
  parse(x);
}

TJSONArray::TJSONArray(JSONTokener& x)
  : TJSONArray()
{
  parse(x);
}

TJSONArray::TJSONArray(std::vector<Value> values) noexcept
  : TJSONArray()
{
  // Takes over the values without looking at them; null pointers among them count as empty slots.
  m_values = std::move(values);
}

TJSONArray::TJSONArray(const TJSONArray& other)
  : TZAbstractObject(other)
{
  m_values.reserve(other.m_values.size());
  for (const auto& value : other.m_values) {
    m_values.push_back(value ? value->deepCopy() : nullptr);
  }
}

TJSONArray& TJSONArray::operator=(const TJSONArray& other)
{
  if (this != &other) {
    // Builds the full copy before letting go of the old elements, so a failed copy changes nothing
    // and `other` may be nested in this array.
    TJSONArray copy(other);
    m_values = std::move(copy.m_values);
  }
  return *this;
}

const TZAbstractObject* TJSONArray::opt(int index) const noexcept
{
  // An index outside the array gives nullptr, the same answer as an empty slot. The negative test
  // comes first because the cast would turn -1 into a huge number.
  if (index < 0 || static_cast<std::size_t>(index) >= m_values.size()) {
    return nullptr;
  }
  return m_values[static_cast<std::size_t>(index)].get();
}

TZAbstractObject* TJSONArray::opt(int index) noexcept
{
  return const_cast<TZAbstractObject*>(std::as_const(*this).opt(index));
}

const TZAbstractObject& TJSONArray::getChecked(int index) const
{
  const TZAbstractObject* value = opt(index);
  // Out of range and empty slot end in the same exception. Only a present value, which may be a
  // JSON null, gets through.
  if (value == nullptr) {
    throw NoSuchElementException("TJSONArray[" + std::to_string(index) + "] not found.");
  }
  return *value;
}

const TZAbstractObject& TJSONArray::get(int index) const
{
  return getChecked(index);
}

TZAbstractObject& TJSONArray::get(int index)
{
  return const_cast<TZAbstractObject&>(getChecked(index));
}

std::string TJSONArray::getString(int index) const
{
  return get(index).toString();
}

bool TJSONArray::getBoolean(int index) const
{
  const int meaning = booleanOf(get(index));
  if (meaning < 0) {
    throw ClassCastException("TJSONArray[" + std::to_string(index) + "] not a Boolean.");
  }
  return meaning == 1;
}

double TJSONArray::getDouble(int index) const
{
  const TZAbstractObject& value = get(index);
  if (value.isNumber()) {
    return static_cast<const Number_&>(value).doubleValue();
  }
  if (value.kind() == Kind::String) {
    return Double_(static_cast<const String_&>(value)).fvalue;
  }
  throw NumberFormatException("TJSONArray[" + std::to_string(index) + "] is not a number.");
}

std::int32_t TJSONArray::getInt(int index) const
{
  const TZAbstractObject& value = get(index);
  if (value.isNumber()) {
    return static_cast<const Number_&>(value).intValue();
  }
  // A text element is converted to a double and truncated, so "2.7" gives 2; the getInt of an
  // object rounds the same text to 3.
  return truncateToInt(getDouble(index));
}

const TJSONObject& TJSONArray::getJSONObject(int index) const
{
  const TZAbstractObject& value = get(index);
  if (value.kind() != Kind::Object) {
    throw NoSuchElementException("TJSONArray[" + std::to_string(index) +
                                 "] is not a TJSONObject is " + value.className());
  }
  return static_cast<const TJSONObject&>(value);
}

TJSONObject& TJSONArray::getJSONObject(int index)
{
  return const_cast<TJSONObject&>(std::as_const(*this).getJSONObject(index));
}

const TJSONArray& TJSONArray::getJSONArray(int index) const
{
  const TZAbstractObject& value = get(index);
  if (value.kind() != Kind::Array) {
    throw NoSuchElementException("TJSONArray[" + std::to_string(index) + "] is not a TJSONArray.");
  }
  return static_cast<const TJSONArray&>(value);
}

TJSONArray& TJSONArray::getJSONArray(int index)
{
  return const_cast<TJSONArray&>(std::as_const(*this).getJSONArray(index));
}

bool TJSONArray::isNull(int index) const noexcept
{
  // Also true for an index outside the array, so it does not prove that the element exists.
  const TZAbstractObject* value = opt(index);
  return value == nullptr || value->kind() == Kind::Null;
}

bool TJSONArray::optBoolean(int index, bool defaultValue) const
{
  return optBooleanOf(opt(index), defaultValue);
}

double TJSONArray::optDouble(int index, double defaultValue) const
{
  return optDoubleOf(opt(index), defaultValue);
}

std::int32_t TJSONArray::optInt(int index, std::int32_t defaultValue) const
{
  return optIntOf(opt(index), defaultValue);
}

std::string TJSONArray::optString(int index, std::string_view defaultValue) const
{
  const TZAbstractObject* value = opt(index);
  return value == nullptr ? std::string(defaultValue) : value->toString();
}

const TJSONObject* TJSONArray::optJSONObject(int index) const noexcept
{
  const TZAbstractObject* value = opt(index);
  return value != nullptr && value->kind() == Kind::Object ? static_cast<const TJSONObject*>(value)
                                                           : nullptr;
}

TJSONObject* TJSONArray::optJSONObject(int index) noexcept
{
  return const_cast<TJSONObject*>(std::as_const(*this).optJSONObject(index));
}

const TJSONArray* TJSONArray::optJSONArray(int index) const noexcept
{
  const TZAbstractObject* value = opt(index);
  return value != nullptr && value->kind() == Kind::Array ? static_cast<const TJSONArray*>(value)
                                                          : nullptr;
}

TJSONArray* TJSONArray::optJSONArray(int index) noexcept
{
  return const_cast<TJSONArray*>(std::as_const(*this).optJSONArray(index));
}

TJSONArray& TJSONArray::put(Value value)
{
  // A null pointer is accepted and appends an empty slot; in an object the same argument would
  // remove a member.
  m_values.push_back(std::move(value));
  return *this;
}

TJSONArray& TJSONArray::put(bool value)
{
  return put(Value(std::make_unique<Boolean_>(value)));
}

TJSONArray& TJSONArray::put(std::int32_t value)
{
  return put(Value(std::make_unique<Integer_>(value)));
}

TJSONArray& TJSONArray::put(double value)
{
  return put(Value(std::make_unique<Double_>(value)));
}

TJSONArray& TJSONArray::put(std::string_view value)
{
  return put(Value(std::make_unique<String_>(std::string(value))));
}

TJSONArray& TJSONArray::put(std::string&& value)
{
  return put(Value(std::make_unique<String_>(std::move(value))));
}

TJSONArray& TJSONArray::put(int index, Value value)
{
  if (index < 0) {
    throw NoSuchElementException("TJSONArray[" + std::to_string(index) + "] not found.");
  }
  // Writing at an index refuses a null pointer, unlike appending, so this overload cannot clear an
  // existing element.
  if (value == nullptr) {
    throw NullPointerException("");
  }
  const auto i = static_cast<std::size_t>(index);
  if (i < m_values.size()) {
    m_values[i] = std::move(value);
  } else {
    // Fills the gap with empty slots so that the new value lands exactly at `index`: putting at 3
    // into an array of one element resizes it to 3 and then appends, leaving slots 1 and 2 empty.
    m_values.resize(i);
    m_values.push_back(std::move(value));
  }
  return *this;
}

TJSONArray& TJSONArray::put(int index, bool value)
{
  return put(index, Value(std::make_unique<Boolean_>(value)));
}

TJSONArray& TJSONArray::put(int index, std::int32_t value)
{
  return put(index, Value(std::make_unique<Integer_>(value)));
}

TJSONArray& TJSONArray::put(int index, double value)
{
  return put(index, Value(std::make_unique<Double_>(value)));
}

TJSONArray& TJSONArray::put(int index, std::string_view value)
{
  return put(index, Value(std::make_unique<String_>(std::string(value))));
}

std::string TJSONArray::join(std::string_view separator) const
{
  std::string out;
  for (std::size_t i = 0; i < m_values.size(); ++i) {
    if (i > 0) {
      out += separator;
    }
    // Elements are written as JSON, so strings keep their quotes: "a" and 1 joined with "-" give
    // "a"-1. Empty slots print as null.
    writeValue(out, m_values[i].get());
  }
  return out;
}

std::unique_ptr<TJSONObject> TJSONArray::toJSONObject(const TJSONArray* names) const
{
  if (names == nullptr || names->length() == 0 || m_values.empty()) {
    return nullptr;
  }
  auto result = std::make_unique<TJSONObject>();
  for (int i = 0; i < names->length(); ++i) {
    // Pairs name i with element i. Surplus elements are ignored, and a name without an element
    // passes a null pointer to put, which adds no member.
    const TZAbstractObject* value = opt(i);
    result->put(names->getString(i), value != nullptr ? value->deepCopy() : nullptr);
  }
  return result;
}

std::vector<Value> TJSONArray::toList() const
{
  std::vector<Value> result;
  result.reserve(m_values.size());
  for (const auto& value : m_values) {
    // The list is independent of the array; empty slots stay in it so that the indexes match.
    result.push_back(value ? value->deepCopy() : nullptr);
  }
  return result;
}

std::unique_ptr<TZAbstractObject> TJSONArray::deepCopy() const
{
  return std::make_unique<TJSONArray>(*this);
}

// ---------------------------------------------------------------------------
// Tokenizer

/// Counts the containers being parsed and refuses to go deeper than kMaxDepth, so
/// that hostile nesting ends in a ParseException instead of a stack overflow.
class JSONTokener::DepthGuard
{
public:
  explicit DepthGuard(JSONTokener& x)
    : m_x(x)
  {
    // Throws before counting. A constructor that throws has no destructor call, so the count stays
    // balanced and the outer guards undo only their own steps.
    if (x.myDepth >= kMaxDepth) {
      throw x.syntaxError("Nesting too deep.");
    }
    ++x.myDepth;
  }
  ~DepthGuard() { --m_x.myDepth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

private:
  JSONTokener& m_x;
};

JSONTokener::JSONTokener(std::string s)
  : TZAbstractObject(Kind::Tokener)
  , myOwnText(std::move(s))
  , mySource(myOwnText)
{
  check();
}

// Keeps only a view of the text, so the caller must keep the characters alive and unchanged as
// long as the tokenizer is used.
JSONTokener::JSONTokener(Borrowed, std::string_view text)
  : TZAbstractObject(Kind::Tokener)
  , mySource(text)
{
  check();
}

// The copy holds its own text even if the other one borrowed it, and its view points to that text.
// The reading position is kept, the depth starts at 0 because no container is being parsed in the
// copy, and the text was already checked.
JSONTokener::JSONTokener(const JSONTokener& other)
  : TZAbstractObject(other)
  , myOwnText(other.mySource)
  , mySource(myOwnText)
  , myIndex(other.myIndex)
  , myDepth(0)
{}

void JSONTokener::check()
{
  myKeyBudget = mySource.size();
  // The size is tested before the UTF-8 scan, and its message gives only the two sizes, so an
  // oversized text is neither scanned nor quoted.
  if (mySource.size() > kMaxTextBytes) {
    std::string message = "Text of ";
    numbers::appendInt(message, static_cast<std::int64_t>(mySource.size()));
    message += " bytes is larger than the limit of ";
    numbers::appendInt(message, static_cast<std::int64_t>(kMaxTextBytes));
    message += " bytes.";
    throw ParseException(message, 1);
  }
  // The decoding steps of the tokenizer do not validate, so they depend on this check. `bad` also
  // fits the sanitized text, because the bytes before the first bad one are unchanged.
  const std::size_t bad = utf8::findInvalid(mySource);
  if (bad != std::string::npos) {
    // Shown with the bad bytes replaced, so that the message is valid text.
    throw buildSyntaxError("Text is not valid UTF-8.", utf8::sanitize(mySource), bad);
  }
}

int JSONTokener::nextByte() noexcept
{
  if (myIndex < mySource.size()) {
    return static_cast<unsigned char>(mySource[myIndex++]);
  }
  // Reading the end returns 0 and moves one past it, once, so that backByte can undo this read
  // like another. A NUL in the text gives the same 0, so callers treat it as the end.
  if (myIndex == mySource.size()) {
    ++myIndex;
  }
  return 0;
}

void JSONTokener::backByte() noexcept
{
  if (myIndex > 0) {
    --myIndex;
  }
}

bool JSONTokener::more() const noexcept
{
  // Stays true while the position is at the end but the end itself has not been read; it turns
  // false after a read has returned the end mark.
  return myIndex <= mySource.size();
}

char32_t JSONTokener::next() noexcept
{
  if (myIndex < mySource.size()) {
    return utf8::decode(mySource, myIndex);
  }
  if (myIndex == mySource.size()) {
    ++myIndex;
  }
  return 0;
}

void JSONTokener::back() noexcept
{
  if (myIndex == 0) {
    return;
  }
  // Undoes one next(). From one past the end it goes back to the end and stops there; inside the
  // text it goes on to the lead byte, so the next read decodes a whole character.
  --myIndex;
  while (myIndex > 0 && myIndex < mySource.size() && isContinuation(mySource[myIndex])) {
    --myIndex;
  }
}

char32_t JSONTokener::next(char32_t c)
{
  // The character is consumed before it is compared, so a mismatch is reported at the position
  // after it.
  const char32_t n = next();
  if (n != c) {
    std::string message = "Expected ";
    utf8::append(message, c);
    message += " and instead saw ";
    utf8::append(message, n);
    message += ".";
    throw syntaxError(message);
  }
  return n;
}

std::string JSONTokener::next(int n)
{
  if (n < 0) {
    return {};
  }
  // The position plus n must not pass the length: at least one character must
  // follow the n characters read.
  const std::size_t start = std::min(myIndex, mySource.size());
  const std::size_t end = utf8::advanceChars(mySource, start, static_cast<std::size_t>(n));
  // For "abc" at the start, next(2) succeeds and next(3) throws, as nothing would follow. The
  // position moves only after this test, so the error points to where the read began.
  if (myIndex > mySource.size() || end >= mySource.size()) {
    throw syntaxError("Substring bounds error");
  }
  myIndex = end;
  return std::string(mySource.substr(start, end - start));
}

void JSONTokener::skipLine() noexcept
{
  int c;
  // Consumes the line break too. A 0 also stops the loop, otherwise a comment on the last line
  // would never end.
  do {
    c = nextByte();
  } while (c != '\n' && c != '\r' && c != 0);
}

int JSONTokener::nextCleanByte()
{
  const std::size_t size = mySource.size();
  const char* data = mySource.data();
  for (;;) {
    // The unsigned subtraction covers the range with one test: 32 gives 31 and is skipped, 33
    // gives 32 and is not, and 0 wraps to a huge number, so NUL ends the loop.
    while (myIndex < size && static_cast<unsigned char>(data[myIndex]) - 1u < 32u) {
      ++myIndex; // codes 1 to 32
    }
    const int c = nextByte();
    if (c == '#') {
      skipLine();
      continue;
    }
    if (c != '/') {
      return c;
    }
    const int d = nextByte();
    if (d == '*') {
      for (;;) {
        const int e = nextByte();
        if (e == 0) {
          throw syntaxError("Unclosed comment.");
        }
        if (e == '*') {
          if (nextByte() == '/') {
            break;
          }
          backByte();
        }
      }
    } else if (d == '/') {
      skipLine();
    } else {
      // The slash starts no comment, so it is returned as an ordinary character and the byte after
      // it stays unread.
      backByte();
      return '/';
    }
  }
}

char32_t JSONTokener::nextClean()
{
  const int c = nextCleanByte();
  if (c < 0x80) {
    return static_cast<char32_t>(c);
  }
  // nextCleanByte has moved one byte into a multi-byte character; the step back returns to its
  // lead byte, from which decode reads it whole.
  --myIndex; // read the whole character, not only its first byte
  return utf8::decode(mySource, myIndex);
}

// Reads what follows a backslash that the caller has already consumed and appends the resulting
// character to `out`.
void JSONTokener::readEscape(std::string& out)
{
  const int c = nextByte();
  switch (c) {
    case 'f':
      out += '\f';
      return;
    case 'n':
      out += '\n';
      return;
    case 'r':
      out += '\r';
      return;
    case 't':
      out += '\t';
      return;
    case 'u': {
      const std::string hex = next(4);
      // Accepts exactly four digits. The extra search refuses the prefix characters $, x and X,
      // which the hexadecimal parser might otherwise take as part of a number.
      auto code = [](std::string_view digits, std::int32_t& value) {
        return digits.size() == 4 && numbers::tryParseHex(digits, value) &&
               digits.find_first_of("$xX") == std::string_view::npos;
      };
      std::int32_t value = 0;
      if (!code(hex, value)) {
        // The digits are part of a string, which may be a secret.
        bool inSecret = false;
        for (const TextRange& r : findSecretValues(mySource)) {
          // The position is now just behind the digits, so they belong to a secret when it lies
          // after the start of a range and not beyond its end.
          inSecret = inSecret || (r.begin < myIndex && myIndex <= r.end);
        }
        throw plat::EConvertError(
          numbers::invalidInteger("$" + (inSecret ? std::string(kSecretMask) : hex)));
      }
      auto c32 = static_cast<char32_t>(value);
      if (c32 >= 0xD800 && c32 <= 0xDBFF) {
        // UTF-16 escapes of one character: a high surrogate and a low one.
        std::int32_t low = 0;
        // Looks ahead without consuming: the position moves only when a complete low surrogate
        // follows. Otherwise the high one becomes U+FFFD and the next escape is read on its own.
        if (myIndex + 6 <= mySource.size() && mySource[myIndex] == '\\' &&
            mySource[myIndex + 1] == 'u' && code(mySource.substr(myIndex + 2, 4), low) &&
            low >= 0xDC00 && low <= 0xDFFF) {
          myIndex += 6;
          // For D83D and DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
          c32 = 0x10000 + ((c32 - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
        } else {
          c32 = utf8::kReplacement;
        }
      } else if (c32 >= 0xDC00 && c32 <= 0xDFFF) {
        c32 = utf8::kReplacement;
      }
      utf8::append(out, c32);
      return;
    }
    default:
      // Characters such as the quote, the backslash and the slash stand for themselves. Non-ASCII
      // ones are decoded again from their lead byte so that no partial character is appended.
      if (c >= 0x80) {
        --myIndex;
        utf8::append(out, utf8::decode(mySource, myIndex));
      } else {
        out += static_cast<char>(c);
      }
  }
}

// Reads up to the closing quote and consumes it; the opening quote must already be consumed. Plain
// runs are copied as blocks, and multi-byte characters pass through untouched because the stop
// bytes are ASCII.
void JSONTokener::readString(int quote, std::string& out)
{
  const char* data = mySource.data();
  const std::size_t size = mySource.size();
  const std::array<bool, 256>* stops = quote == '"'    ? &kDoubleQuoteStop
                                       : quote == '\'' ? &kSingleQuoteStop
                                                       : nullptr;
  for (;;) {
    const std::size_t start = myIndex;
    if (stops != nullptr) {
      while (myIndex < size && !(*stops)[static_cast<unsigned char>(data[myIndex])]) {
        ++myIndex;
      }
    } else {
      while (myIndex < size) {
        const int b = static_cast<unsigned char>(data[myIndex]);
        if (b == 0 || b == '\n' || b == '\r' || b == '\\' || b == quote) {
          break;
        }
        ++myIndex;
      }
    }
    if (myIndex > start) {
      out.append(data + start, myIndex - start);
    }
    const int c = nextByte();
    // A raw line break ends the string with an error, as the end of the text does, so a forgotten
    // quote is reported on its own line instead of swallowing the rest.
    if (c == 0 || c == '\n' || c == '\r') {
      throw syntaxError("Unterminated string");
    }
    if (c == '\\') {
      readEscape(out);
    } else if (c == quote) {
      return;
    } else {
      out += static_cast<char>(c); // unreachable with an ASCII quote
    }
  }
}

std::string JSONTokener::nextString(char32_t quote)
{
  std::string out;
  // An ASCII quote can be searched for by byte. Another quote character is compared as a whole
  // code point below, since single bytes of it may occur in other characters.
  if (quote < 0x80) {
    readString(static_cast<int>(quote), out);
    return out;
  }
  for (;;) {
    const char32_t c = next();
    if (c == 0 || c == '\n' || c == '\r') {
      throw syntaxError("Unterminated string");
    }
    if (c == '\\') {
      readEscape(out);
    } else if (c == quote) {
      return out;
    } else {
      utf8::append(out, c);
    }
  }
}

namespace {

std::string trimmed(std::string_view s)
{
  std::size_t b = 0;
  std::size_t e = s.size();
  // The cast matters where char is signed: without it the bytes of non-ASCII characters would be
  // negative and be trimmed as blanks.
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') {
    ++b;
  }
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') {
    --e;
  }
  return std::string(s.substr(b, e - b));
}

} // namespace

std::string JSONTokener::nextTo(char32_t d)
{
  std::string read;
  for (;;) {
    const char32_t c = next();
    if (c == d || c == 0 || c == '\n' || c == '\r') {
      // The delimiter or line break is put back, so the next read returns it. The end is not, so
      // more() is false afterwards.
      if (c != 0) {
        back();
      }
      return trimmed(read);
    }
    utf8::append(read, c);
  }
}

char32_t JSONTokener::nextTo(std::string_view delimiters)
{
  std::u32string stops;
  // The delimiters are decoded first, so that each one is compared as a whole character and not
  // byte by byte.
  for (std::size_t i = 0; i < delimiters.size();) {
    stops.push_back(utf8::decode(delimiters, i));
  }
  std::string read;
  for (;;) {
    const char32_t c = next();
    if (stops.find(c) != std::u32string::npos || c == 0 || c == '\n' || c == '\r') {
      if (c != 0) {
        back();
      }
      const std::string text = trimmed(read);
      // The result is the first character of the trimmed text, or 0 if only blanks came before the
      // stop. For " ab," with the delimiter "," it is 'a', and the comma is read next.
      if (text.empty()) {
        return 0;
      }
      std::size_t i = 0;
      return utf8::decode(text, i);
    }
    utf8::append(read, c);
  }
}

Value JSONTokener::nextValue()
{
  return readValue();
}

Value JSONTokener::readValue()
{
  const int c = nextCleanByte();
  switch (c) {
    case '"':
    case '\'': {
      std::string text;
      readString(c, text);
      return std::make_unique<String_>(std::move(text));
    }
    case '{':
      // The bracket is put back because the container's parse reads and checks its own opening
      // character.
      backByte();
      return std::make_unique<TJSONObject>(*this);
    case '[':
      backByte();
      return std::make_unique<TJSONArray>(*this);
    default:
      break;
  }

  // A bare token: everything up to a control or stop character, blanks included.
  if (kTokenStop[static_cast<unsigned char>(c)]) {
    backByte();
    throw syntaxError("Missing value.");
  }
  const char* data = mySource.data();
  const std::size_t size = mySource.size();
  // The first byte has already been read, so the token starts one before the position. It is
  // neither a blank nor a stop, so the token cannot be empty and token[0] below exists.
  const std::size_t start = myIndex - 1;
  while (myIndex < size && !kTokenStop[static_cast<unsigned char>(data[myIndex])]) {
    ++myIndex;
  }
  std::size_t end = myIndex;
  while (end > start && static_cast<unsigned char>(data[end - 1]) <= ' ') {
    --end;
  }
  const std::string_view token(data + start, end - start);

  // The length test spares the three comparisons for tokens that cannot match.
  if ((token.size() == 4 || token.size() == 5)) {
    if (asciiEqualsIgnoreCase(token, "true")) {
      return std::make_unique<Boolean_>(true);
    }
    if (asciiEqualsIgnoreCase(token, "false")) {
      return std::make_unique<Boolean_>(false);
    }
    if (asciiEqualsIgnoreCase(token, "null")) {
      return std::make_unique<NULL_>();
    }
  }
  const char first = token[0];
  // A token that does not start like a number is kept as a string, which makes unquoted text a
  // legal value.
  if (!((first >= '0' && first <= '9') || first == '.' || first == '-' || first == '+')) {
    return std::make_unique<String_>(std::string(token));
  }
  std::int32_t integer = 0;
  if (first == '0') {
    // 0x1F becomes 31. If the hexadecimal digits do not parse, the token falls through to the
    // tests below.
    if (token.size() >= 3 && (token[1] == 'x' || token[1] == 'X')) {
      if (numbers::tryParseHex(token.substr(2), integer)) {
        return std::make_unique<Integer_>(integer);
      }
    } else if (numbers::tryParseInt(token, integer)) {
      return std::make_unique<Integer_>(integer);
    }
  }
  // A token with a point is left to the float parser. An integer that the 32-bit parser refuses
  // also goes on to it and becomes a double.
  if (token.find_first_of(".,") == std::string_view::npos && numbers::tryParseInt(token, integer)) {
    return std::make_unique<Integer_>(integer);
  }
  double real = 0.0;
  if (numbers::tryParseFloat(token, real)) {
    return std::make_unique<Double_>(real);
  }
  // Looks like a number at first but no parser took it, so the token is kept as text and not
  // refused.
  return std::make_unique<String_>(std::string(token));
}

char32_t JSONTokener::skipTo(char32_t to)
{
  const std::size_t start = myIndex;
  char32_t c;
  do {
    c = next();
    if (c == 0) {
      // If the character is not found, the position is restored, so the call has no effect apart
      // from its result of 0.
      myIndex = start;
      return 0;
    }
  } while (c != to);
  back();
  return c;
}

void JSONTokener::skipPast(std::string_view to)
{
  // The position can be one past the end, which find is not meant to start from, hence the limit.
  // If nothing is found, reading continues at the end of the text.
  const std::size_t found = mySource.find(to, std::min(myIndex, mySource.size()));
  myIndex = found == std::string::npos ? mySource.size() : found + to.size();
}

ParseException JSONTokener::syntaxError(std::string_view message) const
{
  return buildSyntaxError(message, mySource, myIndex);
}

std::size_t JSONTokener::position() const noexcept
{
  const std::size_t consumed = std::min(myIndex, mySource.size());
  // The same count as in buildSyntaxError: 1 before the first read and one more once the end has
  // been read.
  return 1 + utf8::countChars(mySource.substr(0, consumed)) + (myIndex > mySource.size() ? 1 : 0);
}

std::string JSONTokener::toString() const
{
  std::string out = " at character ";
  numbers::appendInt(out, static_cast<std::int64_t>(position()));
  out += " of ";
  // The description quotes the whole source, so its secrets are masked before it can reach a log
  // or a message.
  out += maskJsonSecrets(mySource);
  return out;
}

std::unique_ptr<TZAbstractObject> JSONTokener::deepCopy() const
{
  return std::make_unique<JSONTokener>(*this);
}

std::string JSONTokener::unescape(std::string_view s)
{
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < s.size() &&
               dehexchar(static_cast<unsigned char>(s[i + 1])) >= 0 &&
               dehexchar(static_cast<unsigned char>(s[i + 2])) >= 0) {
      const int code = dehexchar(static_cast<unsigned char>(s[i + 1])) * 16 +
                       dehexchar(static_cast<unsigned char>(s[i + 2]));
      // The two digits form one code point, so %E9 is appended as U+00E9 in its two-byte UTF-8
      // form.
      utf8::append(out, static_cast<char32_t>(code));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

int JSONTokener::dehexchar(char32_t c) noexcept
{
  if (c >= '0' && c <= '9') {
    return static_cast<int>(c - '0');
  }
  if (c >= 'A' && c <= 'F') {
    return static_cast<int>(c - 'A' + 10);
  }
  if (c >= 'a' && c <= 'f') {
    return static_cast<int>(c - 'a' + 10);
  }
  // Returns -1 for a character that is not a digit, so callers have to test the sign before
  // calculating with the result.
  return -1;
}

// ---------------------------------------------------------------------------
// Parsers

/// The members or elements that one container has read so far: the top of one of
/// the tokenizer's stacks, taken off again however the container's parse ends.
template<class T>
class JSONTokener::Scratch
{
public:
  // Remembers where this container's items begin. If an outer array has read two elements, a
  // nested one starts at base 2 and leaves the first two alone.
  explicit Scratch(std::vector<T>& stack)
    : m_stack(stack)
    , m_base(stack.size())
  {}
  // Drops this container's items whether they were moved out or an exception ended the parse, so
  // the enclosing container finds its own items on top again.
  ~Scratch() { m_stack.resize(m_base); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  void push(T item) { m_stack.push_back(std::move(item)); }
  /// Moves the items read into `target`, sized exactly.
  void moveTo(std::vector<T>& target)
  {
    // The final size is known here, so the target allocates once, while the shared stack keeps its
    // capacity for the next container.
    target.reserve(target.size() + (m_stack.size() - m_base));
    for (std::size_t i = m_base; i < m_stack.size(); ++i) {
      target.push_back(std::move(m_stack[i]));
    }
  }

private:
  std::vector<T>& m_stack;
  // An index and not an iterator, because nested containers push to the same vector and may make
  // it reallocate.
  std::size_t m_base;
};

void TJSONObject::parse(JSONTokener& x)
{
  // Created before a character is read, so that each nested container is counted before the
  // recursion goes deeper.
  JSONTokener::DepthGuard guard(x);
  if (x.nextCleanByte() != '{') {
    throw x.syntaxError("A TJSONObject must begin with \"{\"");
  }
  JSONTokener::Scratch<Member> read(x.myMembers);
  for (;;) {
    int c = x.nextCleanByte();
    if (c == 0) {
      throw x.syntaxError("A TJSONObject must end with \"}\"");
    }
    // Only an empty object ends here; after a separator the closing brace is already looked for
    // further down.
    if (c == '}') {
      break;
    }
    std::string key;
    if (c == '"' || c == '\'') {
      x.readString(c, key);
    } else {
      // Puts the byte back so that readValue sees the key from its start. An unquoted key takes
      // the normal value rules: 0x10 becomes the key "16".
      x.backByte();
      const Value keyValue = x.readValue();
      key = keyValue->toString(); // a key is the text of any value
      if (keyValue->kind() == Kind::Object || keyValue->kind() == Kind::Array) {
        // Quoting doubles the escapes at each level of objects used as keys
        // inside keys, so a few hundred bytes could ask for gigabytes: the keys
        // made of containers may not add up to more than the text itself.
        if (key.size() > x.myKeyBudget) {
          throw x.syntaxError("Key too long.");
        }
        // The budget belongs to the tokenizer, so it is shared by the objects at all levels of one
        // text and is not renewed for nested ones.
        x.myKeyBudget -= key.size();
      }
    }
    c = x.nextCleanByte();
    // Accepts = and => in place of the colon; a byte after = that is not > is put back as the
    // start of the value.
    if (c == '=') {
      if (x.nextByte() != '>') {
        x.backByte();
      }
    } else if (c != ':') {
      throw x.syntaxError("Expected a \":\" after a key");
    }
    Value value = x.readValue();
    // Repeated keys are not merged here. They stay in the order read, and lookups and printing use
    // the first one.
    read.push({ std::move(key), std::move(value) });
    c = x.nextCleanByte();
    if (c == ',' || c == ';') {
      // Allows a separator before the closing brace, as in {"a":1,}. Another character is put back
      // because it starts the next key.
      if (x.nextCleanByte() == '}') {
        break;
      }
      x.backByte();
    } else if (c == '}') {
      break;
    } else {
      throw x.syntaxError("Expected a \",\" or \"}\"");
    }
  }
  // The members are handed over only once the closing brace was found; an error before that leaves
  // m_members as it was.
  read.moveTo(m_members);
}

void TJSONArray::parse(JSONTokener& x)
{
  JSONTokener::DepthGuard guard(x);
  if (x.nextCleanByte() != '[') {
    throw x.syntaxError("A TJSONArray must start with \"[\"");
  }
  JSONTokener::Scratch<Value> read(x.myElements);
  for (;;) {
    // Reading the next clean character again after putting it back gives it again,
    // so one read serves the end test, the empty-slot test and the value.
    const int first = x.nextCleanByte();
    // Also ends an array with a separator before its bracket, so [1,] has one element.
    if (first == ']') {
      break;
    }
    x.backByte();
    if (first == ',') {
      // The comma stays unread and is taken by the separator test below. Thus [1,,2] gives 1, an
      // empty slot and 2.
      read.push(nullptr); // an empty slot: [,1]
    } else {
      read.push(x.readValue());
    }
    const int c = x.nextCleanByte();
    if (c == ']') {
      break;
    }
    if (c != ',' && c != ';') {
      throw x.syntaxError("Expected a \",\" or \"]\"");
    }
  }
  // Has to run before `read` is destroyed, because its destructor cuts this array's elements off
  // the shared stack.
  read.moveTo(m_values);
}

} // namespace ujson
