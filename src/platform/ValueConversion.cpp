/*
 * Turns text into numbers and date-times and back. Reading goes through small parsers that must
 * consume the whole text and report failure as an empty optional; the throwing and fallback
 * variants only wrap that result. Date-time reading moves one position along the text, fills a
 * DateTimeParts and encodes it at the end. Writing goes the other way: the value is split into
 * parts or digits, which are then laid out with the chosen separators.
 */
#include "platform/ValueConversion.h"

#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {

template<typename I>
std::optional<I> parseInteger(std::string_view text)
{
  if (text.empty()) {
    return std::nullopt;
  }
  std::string_view digits = text;
  if (digits.front() == '+') {
    digits.remove_prefix(1);
    // Without this check "+-5" would pass, as from_chars would see just "-5".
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
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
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
  // Digits beyond the cap stay unread, so the separator check in readTime refuses "123:00". The
  // cap also keeps value from overflowing.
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
bool readTime(std::string_view s, std::size_t pos, char sep, DateTimeParts& parts)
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
      // The fraction is scaled by the digits it had: ".5" reads as 5 and becomes 500, ".25"
      // becomes 250.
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
  // Parts are written only once the whole text has matched, so a failed attempt leaves them as
  // they were. Ranges are not checked here: an hour of 99 gets this far.
  parts.hour = *h;
  parts.minute = *n;
  parts.second = sec;
  parts.millisecond = ms;
  return true;
}

std::optional<double> encode(const DateTimeParts& parts)
{
  try {
    return encodeDateTime(parts);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

// A date in the order of the short date format ("dd/mm/yyyy", "yyyy-mm-dd"...).
bool readDate(std::string_view s,
              std::size_t& pos,
              char sep,
              std::string_view order,
              DateTimeParts& parts)
{
  // Numbers are collected by position and assigned by letter afterwards, which leaves parts
  // untouched on failure. The order needs three letters.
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
        // Any year below 100 gets 2000 added: 24 gives 2024 and 99 gives 2099.
        parts.year = values[i] < 100 ? 2000 + values[i] : values[i];
        break;
    }
  }
  return true;
}

// Keeps the first occurrence of each letter, ignoring case: "yyyy-mm-dd" gives "ymd". A format
// that lacks one of the three falls back to "dmy".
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

// Tries a time alone first, then a date with or without a time. When both separators are the same
// character, three short numbers therefore read as a time. The text must come without outer
// blanks, since neither end tolerates extra characters.
std::optional<double> parseDateTime(std::string_view s,
                                    char dateSep,
                                    char timeSep,
                                    std::string_view order)
{
  DateTimeParts parts;
  std::size_t pos = 0;
  // A time alone.
  {
    DateTimeParts t;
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
  // One digit before the point and 14 after make 15 significant ones. The exponent is read after
  // rounding, so 999999999999999.9 becomes 1.00000000000000e+15 and is written "1E15".
  const auto written =
    std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  // buf: [-]d.dddddddddddddde[+-]xx
  std::string text(buf, written.ptr);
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
  // The exponent plus one is the count of integer digits. 1500 has digits "15" and needs four, so
  // two zeros are appended; 1234.5 has "12345" and is split after the fourth.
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
  // from_chars reads only "." as the mark. With "," as the separator, "1,5" becomes "1.5", while
  // "1.234,5" is refused at its point.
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
  // The end check refuses what the character filter lets through, such as "1.2.3"; a magnitude
  // beyond double, such as "1e999", fails through ec.
  const auto [end, ec] = std::from_chars(begin, s.c_str() + s.size(), value);
  if (ec != std::errc() || end != s.c_str() + s.size()) {
    return std::nullopt;
  }
  return value;
}

std::optional<double> TryStrToDateTime(std::string_view text)
{
  const auto settings = formatSettings().get();
  const std::string s = Trim(text);
  if (s.empty()) {
    return std::nullopt;
  }
  if (auto v = parseDateTime(
        s, settings.dateSeparator, settings.timeSeparator, dateOrder(settings.shortDateFormat))) {
    return v;
  }
  // Second try in ISO form: under "dd/mm/yyyy", "2024-03-05" fails above because "/" is expected
  // after "20".
  return parseDateTime(s, '-', ':', "ymd");
}

namespace {

// Digits are produced last first and copied out in reverse. The width is a minimum and must not
// exceed the 16 places of buf: 7 at width 2 gives "07".
void appendDigits(std::string& out, int value, int width)
{
  char buf[16];
  int n = 0;
  unsigned v = static_cast<unsigned>(value < 0 ? -value : value);
  do {
    buf[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (n < width) {
    buf[n++] = '0';
  }
  while (n > 0) {
    out += buf[--n];
  }
}

void appendDate(std::string& out, const DateTimeParts& p, char sep)
{
  appendDigits(out, p.day, 2);
  out += sep;
  appendDigits(out, p.month, 2);
  out += sep;
  appendDigits(out, p.year, 4);
}

void appendTime(std::string& out, const DateTimeParts& p, char sep)
{
  appendDigits(out, p.hour, 2);
  out += sep;
  appendDigits(out, p.minute, 2);
  out += sep;
  appendDigits(out, p.second, 2);
}

} // namespace

std::string FormatDiaMesAnoHora(double days)
{
  const auto& fs = formatSettings();
  const DateTimeParts p = decodeDateTime(days);
  std::string out;
  out.reserve(19);
  appendDate(out, p, fs.dateSeparator());
  out += ' ';
  appendTime(out, p, fs.timeSeparator());
  return out;
}

std::string FormatDiaMesAno(double days)
{
  const DateTimeParts p = decodeDateTime(days);
  std::string out;
  out.reserve(10);
  appendDate(out, p, formatSettings().dateSeparator());
  return out;
}

std::string FormatHora(double days)
{
  const DateTimeParts p = decodeDateTime(days);
  std::string out;
  out.reserve(8);
  appendTime(out, p, formatSettings().timeSeparator());
  return out;
}

std::string Trim(std::string_view text)
{
  return std::string(TrimView(text));
}

std::string_view TrimView(std::string_view text)
{
  std::size_t b = 0;
  std::size_t e = text.size();
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 letters
  // at the ends would be trimmed.
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') {
    ++b;
  }
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') {
    --e;
  }
  return text.substr(b, e - b);
}

std::optional<std::int64_t> TryStrToInt64(std::string_view text)
{
  return parseInteger<std::int64_t>(text);
}

// With "," as the process's mark, "1.5" fails the first reading and succeeds in the second;
// "1.234" likewise reads as 1.234, not as a thousand.
std::optional<double> TryStrToFloatAny(std::string_view text)
{
  const std::string t = Trim(text);
  if (auto v = TryStrToFloat(t, formatSettings().decimalSeparator())) {
    return v;
  }
  return TryStrToFloat(t, '.');
}

std::string DateToStr(double days)
{
  const FormatSettings::Values s = formatSettings().get();
  std::string pattern;
  // Each separator goes into the pattern quoted: "dd/mm/yyyy" with "." gives dd"."mm"."yyyy. A
  // double quote as separator is put in single quotes instead.
  for (const char c : s.shortDateFormat) {
    if (c == '/') {
      // The separator is copied literally, whatever letter it might be.
      pattern += s.dateSeparator == '"' ? std::string("'\"'")
                                        : "\"" + std::string(1, s.dateSeparator) + "\"";
    } else {
      pattern += c;
    }
  }
  return formatDateTime(pattern, days);
}

std::string FormatDataHora(double days)
{
  // Any fraction of a day, however small, selects the long form.
  return days == std::floor(days) ? FormatDiaMesAno(days) : FormatDiaMesAnoHora(days);
}

} // namespace plat
