#include "data/ValueConversion.h"

#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace data {

namespace {

std::string quotedSeparator(char c)
{
  // Separators are copied literally, whatever letter they might be.
  return c == '"' ? std::string("'\"'") : std::string("\"") + c + "\"";
}

const char* variantTypeName(const Variant& v)
{
  switch (v.index()) {
    case 0:
      return "Null";
    case 1:
      return "Boolean";
    case 2:
      return "Int64";
    case 3:
      return "Double";
    case 4:
      return "UnicodeString";
    default:
      return "Date";
  }
}

const char* targetTypeName(const PropertyInfo& prop)
{
  switch (prop.declared()) {
    case DeclaredType::TDateTime:
    case DeclaredType::TDate:
    case DeclaredType::TTime:
      return "Date";
    default:
      break;
  }
  switch (prop.Kind) {
    case TypeKind::Integer:
      return "Integer";
    case TypeKind::Int64:
      return "Int64";
    case TypeKind::Float:
      return "Double";
    case TypeKind::Text:
      return "UnicodeString";
    case TypeKind::Enumeration:
      return "Boolean";
    case TypeKind::Bytes:
      return "Array of Byte";
    case TypeKind::Object:
      return "Object";
  }
  return "Unknown";
}

[[noreturn]] void castError(const Variant& from, const PropertyInfo& to)
{
  throw EVariantTypeCastError(std::string("Could not convert variant of type (") +
                              variantTypeName(from) + ") into type (" + targetTypeName(to) + ")");
}

[[noreturn]] void overflowError(const Variant& from, const PropertyInfo& to)
{
  throw EVariantOverflowError(std::string("Overflow while converting variant of type (") +
                              variantTypeName(from) + ") into type (" + targetTypeName(to) + ")");
}

template<typename I>
std::optional<I> parseInteger(std::string_view text)
{
  if (text.empty()) {
    return std::nullopt;
  }
  std::string_view digits = text;
  if (digits.front() == '+') {
    digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '-') {
      return std::nullopt;
    }
  }
  I value{};
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

[[noreturn]] void notInteger(std::string_view text)
{
  throw plat::EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

bool isDigit(char c)
{
  return c >= '0' && c <= '9';
}

// Reads an unsigned number of at most `maxDigits` digits at `pos`.
std::optional<int> readNumber(std::string_view s, std::size_t& pos, int maxDigits)
{
  const std::size_t start = pos;
  int value = 0;
  while (pos < s.size() && isDigit(s[pos]) && static_cast<int>(pos - start) < maxDigits) {
    value = value * 10 + (s[pos] - '0');
    ++pos;
  }
  if (pos == start) {
    return std::nullopt;
  }
  return value;
}

// "hh:nn[:ss[.zzz]]" from `pos` to the end.
bool readTime(std::string_view s, std::size_t pos, char sep, plat::DateTimeParts& parts)
{
  const auto h = readNumber(s, pos, 2);
  if (!h || pos >= s.size() || s[pos] != sep) {
    return false;
  }
  ++pos;
  const auto n = readNumber(s, pos, 2);
  if (!n) {
    return false;
  }
  int sec = 0;
  int ms = 0;
  if (pos < s.size() && s[pos] == sep) {
    ++pos;
    const auto ss = readNumber(s, pos, 2);
    if (!ss) {
      return false;
    }
    sec = *ss;
    if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
      ++pos;
      const std::size_t start = pos;
      const auto frac = readNumber(s, pos, 3);
      if (!frac) {
        return false;
      }
      ms = *frac;
      for (std::size_t d = pos - start; d < 3; ++d) {
        ms *= 10;
      }
      while (pos < s.size() && isDigit(s[pos])) {
        ++pos; // finer than milliseconds: dropped
      }
    }
  }
  if (pos != s.size()) {
    return false;
  }
  parts.hour = *h;
  parts.minute = *n;
  parts.second = sec;
  parts.millisecond = ms;
  return true;
}

std::optional<double> encode(const plat::DateTimeParts& parts)
{
  try {
    return plat::encodeDateTime(parts);
  } catch (const plat::EConvertError&) {
    return std::nullopt;
  }
}

// A date in the order of the short date format ("dd/mm/yyyy", "yyyy-mm-dd"...).
bool readDate(std::string_view s,
              std::size_t& pos,
              char sep,
              std::string_view order,
              plat::DateTimeParts& parts)
{
  int values[3] = { 0, 0, 0 };
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (pos >= s.size() || s[pos] != sep) {
        return false;
      }
      ++pos;
    }
    const auto v = readNumber(s, pos, order[i] == 'y' ? 4 : 2);
    if (!v) {
      return false;
    }
    values[i] = *v;
  }
  for (int i = 0; i < 3; ++i) {
    switch (order[i]) {
      case 'd':
        parts.day = values[i];
        break;
      case 'm':
        parts.month = values[i];
        break;
      default:
        parts.year = values[i] < 100 ? 2000 + values[i] : values[i];
        break;
    }
  }
  return true;
}

std::string dateOrder(const std::string& shortDateFormat)
{
  std::string order;
  for (char c : shortDateFormat) {
    const char l = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos) {
      order += l;
    }
  }
  return order.size() == 3 ? order : std::string("dmy");
}

std::optional<double> parseDateTime(std::string_view s,
                                    char dateSep,
                                    char timeSep,
                                    std::string_view order)
{
  plat::DateTimeParts parts;
  std::size_t pos = 0;
  // A time alone.
  {
    plat::DateTimeParts t;
    if (readTime(s, 0, timeSep, t)) {
      return encode(t);
    }
  }
  if (!readDate(s, pos, dateSep, order, parts)) {
    return std::nullopt;
  }
  if (pos == s.size()) {
    return encode(parts);
  }
  if (s[pos] != ' ' && s[pos] != 'T') {
    return std::nullopt;
  }
  while (pos < s.size() && (s[pos] == ' ' || s[pos] == 'T')) {
    ++pos;
  }
  if (!readTime(s, pos, timeSep, parts)) {
    return std::nullopt;
  }
  return encode(parts);
}

} // namespace

std::string FloatToStrGeneral(double value, char decimalSeparator)
{
  if (std::isnan(value)) {
    return "NAN";
  }
  if (std::isinf(value)) {
    return value < 0 ? "-INF" : "INF";
  }
  if (value == 0.0) {
    return "0";
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", value);
  // buf: [-]d.dddddddddddddde[+-]xx
  std::string text(buf);
  const bool negative = text.front() == '-';
  if (negative) {
    text.erase(0, 1);
  }
  const std::size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }
  std::string out = negative ? "-" : "";
  if (exponent >= 15 || exponent < -5) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
      out += decimalSeparator;
      out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exponent);
    return out;
  }
  if (exponent < 0) {
    out += '0';
    out += decimalSeparator;
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  const auto intDigits = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= intDigits) {
    out += digits;
    out.append(intDigits - digits.size(), '0');
  } else {
    out += digits.substr(0, intDigits);
    out += decimalSeparator;
    out += digits.substr(intDigits);
  }
  return out;
}

std::int32_t StrToInt(std::string_view text)
{
  const auto v = parseInteger<std::int32_t>(text);
  if (!v) {
    notInteger(text);
  }
  return *v;
}

std::int64_t StrToInt64(std::string_view text)
{
  const auto v = parseInteger<std::int64_t>(text);
  if (!v) {
    notInteger(text);
  }
  return *v;
}

std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback)
{
  return parseInteger<std::int32_t>(text).value_or(fallback);
}

std::int64_t StrToInt64Def(std::string_view text, std::int64_t fallback)
{
  return parseInteger<std::int64_t>(text).value_or(fallback);
}

std::optional<double> TryStrToFloat(std::string_view text, char decimalSeparator)
{
  std::string s(text);
  if (s.empty()) {
    return std::nullopt;
  }
  for (char& c : s) {
    if (c == decimalSeparator) {
      c = '.';
    } else if (c == '.') {
      return std::nullopt; // a "." that is not the decimal mark
    }
  }
  // Only what a decimal number may hold: no hexadecimal, no "inf"/"nan".
  for (char c : s) {
    if (!(isDigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
      return std::nullopt;
    }
  }
  const char* begin = s.c_str();
  if (*begin == '+') {
    ++begin;
  }
  double value = 0;
  const auto [end, ec] = std::from_chars(begin, s.c_str() + s.size(), value);
  if (ec != std::errc() || end != s.c_str() + s.size()) {
    return std::nullopt;
  }
  return value;
}

std::optional<double> TryStrToDateTime(std::string_view text)
{
  const auto settings = plat::formatSettings().get();
  const std::string s = Trim(text);
  if (s.empty()) {
    return std::nullopt;
  }
  if (auto v = parseDateTime(
        s, settings.dateSeparator, settings.timeSeparator, dateOrder(settings.shortDateFormat))) {
    return v;
  }
  return parseDateTime(s, '-', ':', "ymd");
}

std::string FormatDiaMesAnoHora(double days)
{
  const auto& fs = plat::formatSettings();
  const std::string d = quotedSeparator(fs.dateSeparator());
  const std::string t = quotedSeparator(fs.timeSeparator());
  return plat::formatDateTime("dd" + d + "mm" + d + "yyyy hh" + t + "nn" + t + "ss", days);
}

std::string FormatDiaMesAno(double days)
{
  const std::string d = quotedSeparator(plat::formatSettings().dateSeparator());
  return plat::formatDateTime("dd" + d + "mm" + d + "yyyy", days);
}

std::string DateToStr(double days)
{
  const plat::FormatSettings::Values s = plat::formatSettings().get();
  std::string pattern;
  for (const char c : s.shortDateFormat) {
    pattern += c == '/' ? quotedSeparator(s.dateSeparator) : std::string(1, c);
  }
  return plat::formatDateTime(pattern, days);
}

std::string FormatHora(double days)
{
  const std::string t = quotedSeparator(plat::formatSettings().timeSeparator());
  return plat::formatDateTime("hh" + t + "nn" + t + "ss", days);
}

std::string Trim(std::string_view text)
{
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') {
    ++b;
  }
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') {
    --e;
  }
  return std::string(text.substr(b, e - b));
}

namespace {

// Date-times as the process writes them: the date alone at midnight.
std::string dateTimeToText(double days)
{
  const double whole = std::floor(days);
  if (days == whole) {
    return FormatDiaMesAno(days);
  }
  return FormatDiaMesAnoHora(days);
}

} // namespace

std::string VarToStr(const Variant& v)
{
  switch (v.index()) {
    case 0:
      return {};
    case 1:
      return std::get<bool>(v) ? "True" : "False";
    case 2:
      return std::to_string(std::get<std::int64_t>(v));
    case 3:
      return FloatToStrGeneral(std::get<double>(v), '.');
    case 4:
      return std::get<std::string>(v);
    default:
      return dateTimeToText(std::get<plat::TDateTime>(v).value);
  }
}

std::string PropertyValueToText(const PropertyInfo& prop, const PropertyValue& value)
{
  switch (prop.declared()) {
    case DeclaredType::TDateTime:
      return dateTimeToText(dateTimeDays(value));
    case DeclaredType::TDate:
      return FormatDiaMesAno(dateTimeDays(value));
    case DeclaredType::TTime:
      return FormatHora(dateTimeDays(value));
    default:
      break;
  }
  return std::visit(
    [](const auto& v) -> std::string {
      using V = std::decay_t<decltype(v)>;
      if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>) {
        return std::to_string(v);
      } else if constexpr (std::is_same_v<V, double>) {
        return FloatToStrGeneral(v, plat::formatSettings().decimalSeparator());
      } else if constexpr (std::is_same_v<V, std::string>) {
        return v;
      } else if constexpr (std::is_same_v<V, bool>) {
        return v ? "True" : "False";
      } else if constexpr (std::is_same_v<V, TBytes>) {
        return std::string(v.begin(), v.end());
      } else if constexpr (std::is_same_v<V, TObjectRef>) {
        return std::string();
      } else {
        return dateTimeToText(v.value);
      }
    },
    value);
}

PropertyValue ZeroValue(const PropertyInfo& prop)
{
  switch (prop.declared()) {
    case DeclaredType::TDateTime:
      return plat::TDateTime{};
    case DeclaredType::TDate:
      return plat::TDate{};
    case DeclaredType::TTime:
      return plat::TTime{};
    default:
      break;
  }
  switch (prop.Kind) {
    case TypeKind::Integer:
      return std::int32_t{ 0 };
    case TypeKind::Int64:
      return std::int64_t{ 0 };
    case TypeKind::Float:
      return 0.0;
    case TypeKind::Text:
      return std::string();
    case TypeKind::Enumeration:
      return false;
    case TypeKind::Bytes:
      return TBytes();
    case TypeKind::Object:
      return TObjectRef();
  }
  return std::int32_t{ 0 };
}

PropertyValue ConvertForProperty(const PropertyInfo& prop, const Variant& value)
{
  if (VarIsNull(value)) {
    return ZeroValue(prop);
  }
  const DeclaredType declared = prop.declared();
  if (declared == DeclaredType::TDateTime || declared == DeclaredType::TDate ||
      declared == DeclaredType::TTime) {
    double days = 0;
    if (const auto* dt = std::get_if<plat::TDateTime>(&value)) {
      days = dt->value;
    } else if (const auto* f = std::get_if<double>(&value)) {
      days = *f;
    } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
      days = static_cast<double>(*i);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
      const auto parsed = TryStrToDateTime(*s);
      if (!parsed) {
        throw plat::EConvertError("'" + *s + "' is not a valid date and time");
      }
      days = *parsed;
    } else {
      castError(value, prop);
    }
    if (declared == DeclaredType::TDate)
      return plat::TDate{ days };
    if (declared == DeclaredType::TTime)
      return plat::TTime{ days };
    return plat::TDateTime{ days };
  }

  switch (prop.Kind) {
    case TypeKind::Integer:
    case TypeKind::Int64: {
      std::int64_t v = 0;
      if (const auto* i = std::get_if<std::int64_t>(&value)) {
        v = *i;
      } else if (const auto* f = std::get_if<double>(&value)) {
        const double r = std::nearbyint(*f); // halves to even
        if (!std::isfinite(r) || r < -9223372036854775808.0 || r >= 9223372036854775808.0) {
          overflowError(value, prop);
        }
        v = static_cast<std::int64_t>(r);
      } else if (const auto* b = std::get_if<bool>(&value)) {
        v = *b ? 1 : 0;
      } else if (const auto* s = std::get_if<std::string>(&value)) {
        v = prop.Kind == TypeKind::Integer ? StrToInt(Trim(*s)) : StrToInt64(Trim(*s));
      } else {
        castError(value, prop);
      }
      if (prop.Kind == TypeKind::Int64) {
        return v;
      }
      if (v < std::numeric_limits<std::int32_t>::min() ||
          v > std::numeric_limits<std::int32_t>::max()) {
        overflowError(value, prop);
      }
      return static_cast<std::int32_t>(v);
    }
    case TypeKind::Float: {
      double v = 0;
      if (const auto* f = std::get_if<double>(&value)) {
        v = *f;
      } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
        v = static_cast<double>(*i);
      } else if (const auto* b = std::get_if<bool>(&value)) {
        v = *b ? 1.0 : 0.0;
      } else if (const auto* dt = std::get_if<plat::TDateTime>(&value)) {
        v = dt->value;
      } else if (const auto* s = std::get_if<std::string>(&value)) {
        // The process's separator, or the "." of the database's own text.
        auto parsed = TryStrToFloat(Trim(*s), plat::formatSettings().decimalSeparator());
        if (!parsed) {
          parsed = TryStrToFloat(Trim(*s), '.');
        }
        if (!parsed) {
          throw plat::EConvertError("'" + *s + "' is not a valid floating point value");
        }
        v = *parsed;
      }
      return v;
    }
    case TypeKind::Text:
      if (const auto* s = std::get_if<std::string>(&value)) {
        return *s;
      }
      if (const auto* f = std::get_if<double>(&value)) {
        return FloatToStrGeneral(*f, plat::formatSettings().decimalSeparator());
      }
      return VarToStr(value);
    case TypeKind::Enumeration: {
      if (const auto* b = std::get_if<bool>(&value)) {
        return *b;
      }
      if (const auto* i = std::get_if<std::int64_t>(&value)) {
        return *i != 0;
      }
      if (const auto* f = std::get_if<double>(&value)) {
        return *f != 0.0;
      }
      if (const auto* s = std::get_if<std::string>(&value)) {
        const std::string t = LowerAscii(Trim(*s));
        if (t == "true" || t == "t")
          return true;
        if (t == "false" || t == "f")
          return false;
        if (const auto i = parseInteger<std::int64_t>(t))
          return *i != 0;
        throw plat::EConvertError("'" + *s + "' is not a valid boolean value");
      }
      castError(value, prop);
    }
    case TypeKind::Bytes:
    case TypeKind::Object:
      castError(value, prop);
  }
  castError(value, prop);
}

} // namespace data
