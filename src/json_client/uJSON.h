#pragma once

// uJSON: the small JSON object model with which the service builds request packets
// and reads the answer packets of the maker's general web service.
//
// It is deliberately lenient and order-preserving, unlike the platform's JSON
// reader and writer (nlohmann), with which it shares no code and no objects:
//
//  * Syntax: strings in double or single quotes, unquoted words as strings, keys of
//    any kind (a key is the text of whatever value stands in its place), ':', '='
//    or "=>" after a key, ',' or ';' between members, trailing separators, empty
//    array slots ([,1]), '#', "//" and "/* */" comments, 0x hexadecimal integers.
//  * Objects keep their members in the order read or added. Keys are compared
//    ignoring case (Latin, Greek and Cyrillic letters) by a linear scan; a text with
//    a key twice keeps both members and every look-up finds the first.
//  * Numbers: a whole number that fits in 32 bits is an Integer_, any other number a
//    Double_ (written with at most 15 significant digits, '.' as decimal separator).
//
// Ownership is plain RAII: a container owns its values (std::unique_ptr), values
// handed in are moved in, values handed out by get/opt stay owned by their
// container, and every copy is a deep copy. Nothing is shared between containers.
//
// Errors: a malformed text raises ParseException with the message, the position of
// the next unread character (characters are Unicode code points, counted from 1),
// the text and the ten characters from that position. Secret values (tokens,
// passwords) in the text are masked in that message. Texts that are not UTF-8,
// larger than kMaxTextBytes or nested deeper than kMaxDepth are refused with a
// ParseException too, and so are keys made of objects or arrays whose texts add
// up to more than the text itself (quoting nested keys would grow exponentially).
//
// One object, array or tokenizer is used by one thread at a time.
//
// Example:
//   const ujson::TJSONObject reply(text);               // ParseException when malformed
//   const int unit = reply.getInt("TOK_CD_UNIDADE_NEGOCIO");
//   const std::string men = reply.optString("MEN", "");
//   ujson::TJSONObject packet;
//   packet.put("VERSAO", "26.04.1.1").put("UNIDADE_NEGOCIO", unit);
//   const std::string body = packet.toString();       // {"VERSAO":"26.04.1.1",...}

#include "platform/Exception.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ujson {

/// Longest text the parser accepts, in bytes.
inline constexpr std::size_t kMaxTextBytes = 64 * 1024 * 1024;

/// Deepest nesting of objects and arrays the parser accepts.
inline constexpr int kMaxDepth = 512;

// ---------------------------------------------------------------------------
// Errors

/// The base of every error of this unit (named here so that the error macro can
/// inherit its constructors).
using BaseException = plat::Exception;

/// A syntax error; the message ends with a line feed, a carriage return and
/// " erro no caracter : " followed by the position.
class ParseException : public plat::Exception
{
public:
  ParseException(std::string_view message, std::size_t index);
  const char* className() const noexcept override { return "ParseException"; }
  /// Position (from 1) at which the error was found.
  std::size_t index() const noexcept { return m_index; }

private:
  std::size_t m_index;
};

/// A missing key or index, or a value of another container class than asked for.
PLAT_DECLARE_EXCEPTION(NoSuchElementException, BaseException);
/// A value that is no Boolean where one is asked for.
PLAT_DECLARE_EXCEPTION(ClassCastException, BaseException);
/// A value that is neither a number nor a text where a number is asked for.
PLAT_DECLARE_EXCEPTION(NumberFormatException, BaseException);
/// An empty key, or no value where one is required.
PLAT_DECLARE_EXCEPTION(NullPointerException, BaseException);
/// An operation the class does not have ("Rotina Não Implementada").
PLAT_DECLARE_EXCEPTION(NotImplmentedFeature, BaseException);

// ---------------------------------------------------------------------------
// Values

/// The concrete class of a value, for quick tests without dynamic_cast.
enum class Kind : std::uint8_t
{
  Tokener,
  Object,
  Array,
  Integer,
  Double,
  Boolean,
  String,
  Null,
};

/// Root of every value and of the tokenizer.
class TZAbstractObject
{
public:
  virtual ~TZAbstractObject() = default;

  /// Whether `value` is this very object (Strings, Booleans and nulls compare by value).
  virtual bool equals(const TZAbstractObject* value) const;
  /// A copy made the class's own way; classes without one (NULL_, TJSONArray,
  /// JSONTokener) raise NotImplmentedFeature.
  virtual std::unique_ptr<TZAbstractObject> Clone() const;
  /// Class name and address, "ClassName <0x...>"; the value classes override it.
  virtual std::string toString() const;
  /// A deep copy of this value; unlike Clone it works for every class.
  virtual std::unique_ptr<TZAbstractObject> deepCopy() const = 0;

  /// A hash of the object's identity.
  int hash() const noexcept;
  /// True when `value` is not null.
  bool instanceOf(const TZAbstractObject* value) const noexcept { return value != nullptr; }
  /// The class name as the messages of this unit show it ("_String", "TJSONObject").
  const char* className() const noexcept;

  Kind kind() const noexcept { return m_kind; }
  bool isNumber() const noexcept { return m_kind == Kind::Integer || m_kind == Kind::Double; }

protected:
  explicit TZAbstractObject(Kind kind) noexcept
    : m_kind(kind)
  {}
  TZAbstractObject(const TZAbstractObject&) = default;
  TZAbstractObject& operator=(const TZAbstractObject&) = default;

private:
  Kind m_kind;
};

using Value = std::unique_ptr<TZAbstractObject>;

class String_;

/// A number: an Integer_ or a Double_.
class Number_ : public TZAbstractObject
{
public:
  virtual double doubleValue() const = 0;
  /// The value as a 32-bit integer; raises plat::EConvertError when it is out of range.
  virtual std::int32_t intValue() const = 0;

protected:
  using TZAbstractObject::TZAbstractObject;
};

/// A signed 32-bit integer.
class Integer_ final : public Number_
{
public:
  explicit Integer_(std::int32_t value) noexcept
    : Number_(Kind::Integer)
    , fvalue(value)
  {}
  /// The decimal integer conversion of `text`; raises plat::EConvertError.
  explicit Integer_(std::string_view text);

  std::unique_ptr<TZAbstractObject> Clone() const override;
  std::unique_ptr<TZAbstractObject> deepCopy() const override { return Clone(); }
  std::string toString() const override;
  double doubleValue() const override { return fvalue; }
  std::int32_t intValue() const override { return fvalue; }

  /// Radix 8 and 10: the decimal conversion; 16: the hexadecimal conversion (upper
  /// case, an optional leading '$' or "0X", wrapping to 32 bits); other radixes give
  /// 0. Raises plat::EConvertError for a text that does not convert.
  static std::int32_t parseInt(std::string_view text, int radix);
  static std::int32_t parseInt(const String_& text);
  /// The character code in upper-case hexadecimal, at least two digits.
  static std::string toHexString(char32_t c);

  std::int32_t fvalue;
};

/// A 64-bit floating-point number.
class Double_ final : public Number_
{
public:
  explicit Double_(double value) noexcept
    : Number_(Kind::Double)
    , fvalue(value)
  {}
  /// Reads `text` with the unit's number format; raises plat::EConvertError.
  explicit Double_(std::string_view text);
  explicit Double_(const String_& text);

  std::unique_ptr<TZAbstractObject> Clone() const override;
  std::unique_ptr<TZAbstractObject> deepCopy() const override { return Clone(); }
  /// At most 15 significant digits, '.' as decimal separator, no trailing zeros.
  std::string toString() const override;
  double doubleValue() const override { return fvalue; }
  /// The value cut towards zero.
  std::int32_t intValue() const override;

  /// The unit's "not a number" default, which is 0.0.
  static constexpr double NaN() noexcept { return 0.0; }

  double fvalue;
};

/// true or false.
class Boolean_ final : public TZAbstractObject
{
public:
  explicit Boolean_(bool value) noexcept
    : TZAbstractObject(Kind::Boolean)
    , fvalue(value)
  {}

  /// Any Boolean_ of the same value.
  bool equals(const TZAbstractObject* value) const override;
  std::unique_ptr<TZAbstractObject> Clone() const override;
  std::unique_ptr<TZAbstractObject> deepCopy() const override { return Clone(); }
  std::string toString() const override { return fvalue ? "true" : "false"; }

  static std::unique_ptr<Boolean_> TRUE_() { return std::make_unique<Boolean_>(true); }
  static std::unique_ptr<Boolean_> FALSE_() { return std::make_unique<Boolean_>(false); }
  static std::unique_ptr<Boolean_> valueOf(bool b) { return std::make_unique<Boolean_>(b); }

  bool fvalue;
};

/// A text.
class String_ final : public TZAbstractObject
{
public:
  explicit String_(std::string value) noexcept
    : TZAbstractObject(Kind::String)
    , fvalue(std::move(value))
  {}

  /// Any String_ with exactly the same text.
  bool equals(const TZAbstractObject* value) const override;
  /// Equal after lower-casing both texts.
  bool equalsIgnoreCase(std::string_view text) const noexcept;
  std::unique_ptr<TZAbstractObject> Clone() const override;
  std::unique_ptr<TZAbstractObject> deepCopy() const override { return Clone(); }
  std::string toString() const override { return fvalue; }

  std::string fvalue;
};

/// The JSON null.
class NULL_ final : public TZAbstractObject
{
public:
  NULL_()
  noexcept
    : TZAbstractObject(Kind::Null)
  {}

  /// True for null and for any NULL_.
  bool equals(const TZAbstractObject* value) const override;
  std::unique_ptr<TZAbstractObject> deepCopy() const override { return std::make_unique<NULL_>(); }
  std::string toString() const override { return "null"; }
};

class JSONTokener;
class TJSONArray;

// ---------------------------------------------------------------------------
// Object

/// An ordered list of members (key and value) with case-insensitive keys.
class TJSONObject final : public TZAbstractObject
{
public:
  /// An empty object.
  TJSONObject() noexcept
    : TZAbstractObject(Kind::Object)
  {}
  /// Parses `text`; raises ParseException.
  explicit TJSONObject(std::string_view text);
  /// Parses one object from `x` and leaves `x` just after its closing brace.
  explicit TJSONObject(JSONTokener& x);
  /// The members in the order given; keys are taken as they are, twice if given twice.
  explicit TJSONObject(std::vector<std::pair<std::string, Value>> members);
  /// For each name of `names` that `jo` has, a Clone of its value under that name.
  TJSONObject(const TJSONObject& jo, const std::vector<std::string>& names);

  /// Deep copies.
  TJSONObject(const TJSONObject& other);
  TJSONObject& operator=(const TJSONObject& other);
  TJSONObject(TJSONObject&& other) noexcept = default;
  TJSONObject& operator=(TJSONObject&& other) noexcept = default;
  ~TJSONObject() override = default;

  /// Removes every member.
  void clean() noexcept { m_members.clear(); }
  int length() const noexcept { return static_cast<int>(m_members.size()); }
  /// Whether a member with this key exists (an empty key finds only a parsed empty key).
  bool has(std::string_view key) const;
  /// The keys in order.
  std::vector<std::string> keys() const;
  /// The keys as an array of String_, or null when the object is empty.
  std::unique_ptr<TJSONArray> names() const;

  /// The i-th member (0 to length()-1), also the second of a key given twice.
  std::string_view keyAt(int i) const { return m_members.at(static_cast<std::size_t>(i)).key; }
  const TZAbstractObject* valueAt(int i) const
  {
    return m_members.at(static_cast<std::size_t>(i)).value.get();
  }

  // Look-ups. Those that look a key up raise NullPointerException "Null key" for an
  // empty key. The values returned stay owned by this object.

  /// The value of the first member with this key, or null.
  const TZAbstractObject* opt(std::string_view key) const;
  TZAbstractObject* opt(std::string_view key);
  /// As opt; a missing key raises NoSuchElementException "TJSONObject["key"] not found.".
  const TZAbstractObject& get(std::string_view key) const;
  TZAbstractObject& get(std::string_view key);
  /// The value as text (toString of the value: a String_ gives its text).
  std::string getString(std::string_view key) const;
  /// A Boolean_ or the text "true"/"false" in any case; else ClassCastException.
  bool getBoolean(std::string_view key) const;
  /// A number, or a text read as a number (plat::EConvertError when it does not
  /// read); any other value raises NumberFormatException.
  double getDouble(std::string_view key) const;
  /// A number's intValue, or getDouble rounded to the nearest (halves to even).
  std::int32_t getInt(std::string_view key) const;
  /// The value when it is an object; else NoSuchElementException ("not found." for
  /// a missing key, "is not a TJSONObject." for another value).
  TJSONObject& getJSONObject(std::string_view key);
  const TJSONObject& getJSONObject(std::string_view key) const;
  /// The value when it is an array; else (a missing key too) NoSuchElementException
  /// "TJSONObject["key"] is not a TJSONArray.".
  TJSONArray& getJSONArray(std::string_view key);
  const TJSONArray& getJSONArray(std::string_view key) const;
  /// True when the key is missing or its value is a NULL_.
  bool isNull(std::string_view key) const;

  // Optional getters: the default for a missing key or a value that does not fit.

  bool optBoolean(std::string_view key, bool defaultValue = false) const;
  double optDouble(std::string_view key, double defaultValue = Double_::NaN()) const;
  std::int32_t optInt(std::string_view key, std::int32_t defaultValue = 0) const;
  std::string optString(std::string_view key, std::string_view defaultValue = {}) const;
  TJSONObject* optJSONObject(std::string_view key);
  const TJSONObject* optJSONObject(std::string_view key) const;
  TJSONArray* optJSONArray(std::string_view key);
  const TJSONArray* optJSONArray(std::string_view key) const;

  // Changes. put replaces the value of the first member with that key (keeping
  // the key's spelling) or appends a member; an empty key raises
  // NullPointerException "Null key.". put of a null value removes the member.

  TJSONObject& put(std::string_view key, Value value);
  TJSONObject& put(std::string_view key, std::nullptr_t) { return put(key, Value()); }
  TJSONObject& put(std::string_view key, bool value);
  TJSONObject& put(std::string_view key, std::int32_t value);
  TJSONObject& put(std::string_view key, double value);
  TJSONObject& put(std::string_view key, std::string_view value);
  TJSONObject& put(std::string_view key, const char* value)
  {
    return put(key, std::string_view(value));
  }
  TJSONObject& put(std::string_view key, std::string&& value);
  /// put when `value` is not null.
  TJSONObject& putOpt(std::string_view key, Value value);
  /// No member: put. A member holding an array: `value` is appended to it.
  /// Otherwise the member's value becomes an array of a Clone of the old value and
  /// `value` (a null old value raises NotImplmentedFeature).
  TJSONObject& accumulate(std::string_view key, Value value);
  /// Takes the first member with this key out and hands its value over; null when none.
  Value remove(std::string_view key);

  /// For each name of `names`, the value of that key (null for a missing key);
  /// null when `names` is null or empty.
  std::unique_ptr<TJSONArray> toJSONArray(const TJSONArray* names) const;
  /// json.put(key, Clone of get(key)) for each key in order.
  void assignTo(TJSONObject& json) const;

  /// A new object parsed from toString().
  std::unique_ptr<TZAbstractObject> Clone() const override;
  std::unique_ptr<TZAbstractObject> deepCopy() const override;

  /// Compact text: no blanks; a key given twice shows the first value both times.
  std::string toString() const override;
  /// Indented text, `indentFactor` blanks per level.
  std::string toString(int indentFactor) const { return toString(indentFactor, 0); }
  std::string toString(int indentFactor, int indent) const;

  /// A new NULL_ value.
  static Value NULL_() { return std::make_unique<ujson::NULL_>(); }
  /// `s` in double quotes with '"', '\', control characters and "</" escaped.
  static std::string quote(std::string_view s);
  /// Decimal text of an Integer_, the number format's text of a Double_, '' for null.
  static std::string numberToString(const Number_* n);
  /// The text of a value as a member value: "null", a number, true/false, the
  /// object's or array's own text, or the quoted text of anything else.
  static std::string valueToString(const TZAbstractObject* value);
  static std::string valueToString(const TZAbstractObject* value, int indentFactor, int indent);

private:
  friend class TJSONArray;
  friend class JSONTokener;
  struct Member
  {
    std::string key;
    Value value;
  };

  void parse(JSONTokener& x);
  std::ptrdiff_t indexOf(std::string_view key) const noexcept;
  std::ptrdiff_t lookUp(std::string_view key) const;
  void write(std::string& out) const;
  void write(std::string& out, int indentFactor, int indent) const;
  std::vector<std::size_t> printedValueIndexes() const;

  std::vector<Member> m_members;
};

// ---------------------------------------------------------------------------
// Array

/// An ordered list of values; a slot may be empty (null), printed as null.
class TJSONArray final : public TZAbstractObject
{
public:
  /// An empty array.
  TJSONArray() noexcept
    : TZAbstractObject(Kind::Array)
  {}
  /// Parses `text`; raises ParseException.
  explicit TJSONArray(std::string_view text);
  /// Parses one array from `x` and leaves `x` just after its closing bracket.
  explicit TJSONArray(JSONTokener& x);
  /// The given values in order (null entries are empty slots).
  explicit TJSONArray(std::vector<Value> values) noexcept;

  /// Deep copies.
  TJSONArray(const TJSONArray& other);
  TJSONArray& operator=(const TJSONArray& other);
  TJSONArray(TJSONArray&& other) noexcept = default;
  TJSONArray& operator=(TJSONArray&& other) noexcept = default;
  ~TJSONArray() override = default;

  int length() const noexcept { return static_cast<int>(m_values.size()); }

  /// The element, or null for an index out of range or an empty slot. The values
  /// returned stay owned by this array.
  const TZAbstractObject* opt(int index) const noexcept;
  TZAbstractObject* opt(int index) noexcept;
  /// As opt; null raises NoSuchElementException "TJSONArray[index] not found.".
  const TZAbstractObject& get(int index) const;
  TZAbstractObject& get(int index);
  std::string getString(int index) const;
  /// A Boolean_ or the text "true"/"false"; else ClassCastException.
  bool getBoolean(int index) const;
  /// A number, or a text read as a number; else NumberFormatException.
  double getDouble(int index) const;
  /// A number's intValue, or getDouble cut towards zero.
  std::int32_t getInt(int index) const;
  /// The element when it is an object; else NoSuchElementException
  /// "TJSONArray[index] is not a TJSONObject is <class name>".
  TJSONObject& getJSONObject(int index);
  const TJSONObject& getJSONObject(int index) const;
  /// The element when it is an array; else NoSuchElementException.
  TJSONArray& getJSONArray(int index);
  const TJSONArray& getJSONArray(int index) const;
  /// True for an empty slot, an index out of range and a NULL_.
  bool isNull(int index) const noexcept;

  bool optBoolean(int index, bool defaultValue = false) const;
  double optDouble(int index, double defaultValue = Double_::NaN()) const;
  std::int32_t optInt(int index, std::int32_t defaultValue = 0) const;
  std::string optString(int index, std::string_view defaultValue = {}) const;
  TJSONObject* optJSONObject(int index) noexcept;
  const TJSONObject* optJSONObject(int index) const noexcept;
  TJSONArray* optJSONArray(int index) noexcept;
  const TJSONArray* optJSONArray(int index) const noexcept;

  /// Appends (a null value appends an empty slot).
  TJSONArray& put(Value value);
  TJSONArray& put(std::nullptr_t) { return put(Value()); }
  TJSONArray& put(bool value);
  TJSONArray& put(std::int32_t value);
  TJSONArray& put(double value);
  TJSONArray& put(std::string_view value);
  TJSONArray& put(const char* value) { return put(std::string_view(value)); }
  TJSONArray& put(std::string&& value);

  /// Stores at `index`, replacing (and freeing) the element there, or appends empty
  /// slots up to `index` first. A negative index raises NoSuchElementException, a
  /// null value NullPointerException.
  TJSONArray& put(int index, Value value);
  TJSONArray& put(int index, bool value);
  TJSONArray& put(int index, std::int32_t value);
  TJSONArray& put(int index, double value);
  TJSONArray& put(int index, std::string_view value);
  TJSONArray& put(int index, const char* value) { return put(index, std::string_view(value)); }
  TJSONArray& put(int index, std::nullptr_t) { return put(index, Value()); }

  /// The elements' texts (valueToString; an empty slot gives null) joined by `separator`.
  std::string join(std::string_view separator) const;
  /// For each index i of `names`, put(names.getString(i), copy of opt(i)); null
  /// when `names` is null or empty or this array is empty.
  std::unique_ptr<TJSONObject> toJSONObject(const TJSONArray* names) const;
  /// Copies of the elements (empty slots stay null).
  std::vector<Value> toList() const;

  std::unique_ptr<TZAbstractObject> deepCopy() const override;

  /// "[" + join(",") + "]".
  std::string toString() const override;
  std::string toString(int indentFactor) const { return toString(indentFactor, 0); }
  std::string toString(int indentFactor, int indent) const;

private:
  friend class TJSONObject;
  void parse(JSONTokener& x);
  const TZAbstractObject& getChecked(int index) const;
  void write(std::string& out) const;
  void write(std::string& out, int indentFactor, int indent) const;

  std::vector<Value> m_values;
};

// ---------------------------------------------------------------------------
// Tokenizer

/// Reads one text from left to right. Positions count characters from 1; the text
/// reads as if followed by one character 0.
class JSONTokener final : public TZAbstractObject
{
public:
  /// Position 1 over `s`. Raises ParseException for a text that is not UTF-8 or is
  /// larger than kMaxTextBytes.
  explicit JSONTokener(std::string s);
  /// A copy reads its own copy of the text from the same position.
  JSONTokener(const JSONTokener& other);
  JSONTokener& operator=(const JSONTokener&) = delete;

  /// True while the position is at most the length of the text plus 1.
  bool more() const noexcept;
  /// The character at the position, advancing by one (0 at and past the end).
  char32_t next() noexcept;
  /// Moves back by one character, never before the start.
  void back() noexcept;
  /// Reads one character; raises "Expected c and instead saw x." when it differs.
  char32_t next(char32_t c);
  char32_t next(char c) { return next(static_cast<char32_t>(static_cast<unsigned char>(c))); }
  /// The next `n` characters; raises "Substring bounds error" when the position
  /// plus `n` is greater than the length of the text.
  std::string next(int n);
  /// The next character that is neither blank nor inside a comment; 0 at the end.
  char32_t nextClean();
  /// The rest of a quoted string whose opening `quote` has been read.
  std::string nextString(char32_t quote);
  /// Reads up to `d`, a line end or the end (not consumed) and returns the text
  /// read without leading and trailing blanks.
  std::string nextTo(char32_t d);
  /// The same with any character of `delimiters` as a stop; returns the first
  /// character of the trimmed text, or 0 when it is empty.
  char32_t nextTo(std::string_view delimiters);
  /// One value: a string, an object, an array, a literal, a number or a bare word.
  Value nextValue();
  /// Skips to `to` and returns it (it is the next character then); when the text
  /// lacks it, returns 0 and leaves the position where it was.
  char32_t skipTo(char32_t to);
  /// Moves just past the next occurrence of `to`, or to the end.
  void skipPast(std::string_view to);
  /// The parse error for the current position (built, not raised).
  ParseException syntaxError(std::string_view message) const;

  /// " at character N of <text>", secret values of the text masked.
  std::string toString() const override;
  std::unique_ptr<TZAbstractObject> deepCopy() const override;

  /// URL decoding: '+' gives a blank, "%hh" the character with that code (0-255).
  static std::string unescape(std::string_view s);
  /// 0-15 for a hexadecimal digit, else -1.
  static int dehexchar(char32_t c) noexcept;

  /// Position (from 1) of the next character to read.
  std::size_t position() const noexcept;
  std::string_view source() const noexcept { return mySource; }

private:
  friend class TJSONObject;
  friend class TJSONArray;
  class DepthGuard;
  template<class T>
  class Scratch;

  /// Reads a text that the caller keeps alive for the tokenizer's lifetime.
  struct Borrowed
  {};
  JSONTokener(Borrowed, std::string_view text);
  void check();

  int nextByte() noexcept;
  void backByte() noexcept;
  int nextCleanByte();
  void skipLine() noexcept;
  void readString(int quote, std::string& out);
  void readEscape(std::string& out);
  Value readValue();
  ParseException errorAt(std::string_view message, std::size_t offset) const;

  std::string myOwnText;
  std::string_view mySource;
  std::size_t myIndex = 0; ///< byte offset of the next byte; size()+1 once past the end
  int myDepth = 0;
  std::size_t myKeyBudget = 0; ///< bytes left for keys made of objects and arrays
  // Members and elements of the containers being parsed, so that each container
  // gets them in one allocation of the right size.
  std::vector<TJSONObject::Member> myMembers;
  std::vector<Value> myElements;
};

} // namespace ujson
