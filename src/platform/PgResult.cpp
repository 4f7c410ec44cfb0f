/*
 * Converts the fields of a libpq result from the server's text form into typed values. Numeric,
 * Boolean and date reads first call text, which checks the indexes and turns NULL into nullptr; a
 * null pointer then gives the zero of the type, and other texts go to the matching conversion,
 * which callers may also use directly. Failed conversions end in cannotConvert, which names the
 * field. Dates and times share one path: IsoParser splits the text, toDays makes a day number and
 * a fraction of it, and the callers pick or join the two. The cached row and column counts move
 * together with the owned handle.
 */
#include "platform/PgResult.h"

#include "platform/DecimalText.h"
#include "platform/EDatabaseError.h"
#include "platform/Exception.h"

#include <charconv>
#include <cmath>
#include <libpq-fe.h>
#include <limits>
#include <stdexcept>

namespace plat {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Type oids of the built-in types (pg_type.h); they are fixed across releases.
PgType typeOfOid(Oid oid)
{
  switch (oid) {
    case 16:
      return PgType::Bool;
    case 17:
      return PgType::Bytea;
    case 19:
      return PgType::Name;
    case 20:
      return PgType::Int64;
    case 21:
      return PgType::Int16;
    case 23:
      return PgType::Int32;
    case 25:
      return PgType::Text;
    case 114:
      return PgType::Json;
    case 700:
      return PgType::Float4;
    case 701:
      return PgType::Float8;
    case 1042:
      return PgType::Char;
    case 1043:
      return PgType::Varchar;
    case 1082:
      return PgType::Date;
    case 1083:
      return PgType::Time;
    case 1114:
      return PgType::Timestamp;
    case 1184:
      return PgType::TimestampTz;
    case 1266:
      return PgType::TimeTz;
    case 1700:
      return PgType::Numeric;
    case 2950:
      return PgType::Uuid;
    case 3802:
      return PgType::Jsonb;
    // An oid outside this list, such as that of an enum created in the database, ends here;
    // columnTypeOid still gives its number.
    default:
      return PgType::Other;
  }
}

bool isSpace(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// char(n) values come blank-padded.
std::string_view trimmed(std::string_view s)
{
  while (!s.empty() && isSpace(s.front())) {
    s.remove_prefix(1);
  }
  while (!s.empty() && isSpace(s.back())) {
    s.remove_suffix(1);
  }
  return s;
}

// Succeeds only when the text is one number from start to end: "42x" stops at the x and fails, and
// so do an empty text, a leading blank and a leading plus sign. A failed call may still have
// stored the leading number in `out`, so callers must test the return value before they use it.
template<typename T>
bool parseWhole(std::string_view s, T& out)
{
  const auto* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end && !s.empty();
}

// The range checks are inlined where every value is read; their messages are
// built out of line, so a read pays two comparisons each.
[[noreturn]] [[gnu::noinline]] void outOfRange(const char* what, int index, int count)
{
  // Index 5 of a three-column result reads "column 5 out of range (3 columns)".
  throw std::out_of_range(std::string(what) + " " + std::to_string(index) + " out of range (" +
                          std::to_string(count) + " " + what + "s)");
}

// An empty result has a count of 0, so every index throws here. Callers that check first therefore
// never pass a null result handle on to libpq.
inline void checkColumn(int column, int count)
{
  if (column < 0 || column >= count) {
    outOfRange("column", column, count);
  }
}

// Folds only A to Z, whatever the locale; bytes of multi-byte characters must match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') {
      x = static_cast<char>(x - 'A' + 'a');
    }
    if (y >= 'A' && y <= 'Z') {
      y = static_cast<char>(y - 'A' + 'a');
    }
    if (x != y) {
      return false;
    }
  }
  return true;
}

// A date and/or time text as the server writes it under DateStyle ISO:
// "YYYY-MM-DD", "HH:MM:SS[.ffffff]" or both joined by a blank, with an optional
// zone offset at the end. Dates BC and infinities are not representable.
struct IsoMoment
{
  bool hasDate = false;
  int year = 0;
  int month = 0;
  int day = 0;
  std::int64_t ms = 0; // time of day, may reach a whole day (24:00:00, rounding)
};

class IsoParser
{
public:
  explicit IsoParser(std::string_view s)
    : m_s(s)
  {}

  // Takes a date, a time or both, and must use up the whole text: anything left over fails the
  // parse. A date alone leaves ms at 0. After a failure `m` may be half filled, so it must not be
  // used.
  bool parse(IsoMoment& m)
  {
    if (looksLikeDate()) {
      m.hasDate = true;
      if (!number(4, 6, m.year) || !literal('-') || !number(2, 2, m.month) || !literal('-') ||
          !number(2, 2, m.day)) {
        return false;
      }
      if (atEnd()) {
        return true;
      }
      if (!literal(' ') && !literal('T')) {
        return false;
      }
    }
    return time(m.ms) && zone() && atEnd();
  }

private:
  // Looks ahead from the start of the text without moving m_i. Four or more digits followed by '-'
  // mean a date; "12:30:00" has only two digits before its colon and goes straight to time.
  bool looksLikeDate() const
  {
    std::size_t i = 0;
    while (i < m_s.size() && isDigit(m_s[i])) {
      ++i;
    }
    return i >= 4 && i < m_s.size() && m_s[i] == '-';
  }

  bool time(std::int64_t& ms)
  {
    int h = 0;
    int mi = 0;
    int s = 0;
    if (!number(2, 2, h) || !literal(':') || !number(2, 2, mi) || !literal(':') ||
        !number(2, 2, s)) {
      return false;
    }
    // Seven digits of the fraction in units of 100 ns, rounded to the millisecond.
    std::int64_t units = 0;
    if (literal('.')) {
      int digits = 0;
      while (m_i < m_s.size() && isDigit(m_s[m_i])) {
        // Digits after the seventh are stepped over but not counted in, so they neither overflow
        // `units` nor stay behind to fail atEnd.
        if (digits < 7) {
          units = units * 10 + (m_s[m_i] - '0');
        }
        ++digits;
        ++m_i;
      }
      if (digits == 0) {
        return false;
      }
      // A short fraction is scaled up to seven digits: ".5" becomes 5000000 units, which is 500
      // ms.
      for (; digits < 7; ++digits) {
        units *= 10;
      }
    }
    const std::int64_t whole = (h * 3600LL + mi * 60LL + s) * 1000LL;
    // 24:00:00 is allowed as the end of a day, but nothing after it: 24:00:00.5 fails. Seconds
    // stop at 59.
    if (mi > 59 || s > 59 || whole > kMsPerDay || (whole == kMsPerDay && units > 0)) {
      return false;
    }
    // Adding half a millisecond before the division rounds to nearest: ".1234567" gives 1239567 /
    // 10000 = 123 ms. Rounding can carry: 23:59:59.9996 gives 86399000 + 1000 = 86400000, a whole
    // day, which toDays has to handle.
    ms = whole + (units + 5000) / 10000;
    return true;
  }

  // Steps over an offset such as "+02", "+05:30" or one with seconds as well. Its digits are
  // checked for form and then dropped, so the time keeps its wall-clock value. No offset at all is
  // fine too.
  bool zone()
  {
    if (!literal('+') && !literal('-')) {
      return true;
    }
    int part = 0;
    if (!number(2, 2, part)) {
      return false;
    }
    for (int i = 0; i < 2 && literal(':'); ++i) {
      if (!number(2, 2, part)) {
        return false;
      }
    }
    return true;
  }

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  // Reads up to maxDigits digits and fails when there are fewer than minDigits. Further digits
  // stay for the next step, which then fails on them: in "2024-051" the month takes "05" and the
  // '-' is not found. The callers ask for six digits at most, so `out` cannot overflow.
  bool number(int minDigits, int maxDigits, int& out)
  {
    int n = 0;
    out = 0;
    while (n < maxDigits && m_i < m_s.size() && isDigit(m_s[m_i])) {
      out = out * 10 + (m_s[m_i++] - '0');
      ++n;
    }
    return n >= minDigits;
  }

  // Moves on only when the character matches, so a failed call can be followed by a test for
  // another character, as for ' ' or 'T' after a date.
  bool literal(char c)
  {
    if (m_i < m_s.size() && m_s[m_i] == c) {
      ++m_i;
      return true;
    }
    return false;
  }

  bool atEnd() const { return m_i == m_s.size(); }

  std::string_view m_s;
  std::size_t m_i = 0;
};

} // namespace

PgResult::PgResult(pg_result* result) noexcept
  : m_result(result)
  , m_rows(result ? PQntuples(result) : 0)
  , m_columns(result ? PQnfields(result) : 0)
{}

PgResult::~PgResult()
{
  PQclear(m_result);
}

PgResult::PgResult(PgResult&& other) noexcept
  : m_result(other.m_result)
  , m_rows(other.m_rows)
  , m_columns(other.m_columns)
{
  // The source must give up the handle, or both destructors would clear the same result. The zero
  // counts leave it as a valid empty result.
  other.m_result = nullptr;
  other.m_rows = 0;
  other.m_columns = 0;
}

PgResult& PgResult::operator=(PgResult&& other) noexcept
{
  // Without this test, assigning an object to itself would free the result and then keep the freed
  // pointer.
  if (this != &other) {
    PQclear(m_result);
    m_result = other.m_result;
    m_rows = other.m_rows;
    m_columns = other.m_columns;
    other.m_result = nullptr;
    other.m_rows = 0;
    other.m_columns = 0;
  }
  return *this;
}

std::int64_t PgResult::rowsAffected() const noexcept
{
  std::int64_t n = 0;
  // PQcmdTuples gives an empty text for commands that count nothing; parseWhole rejects it and the
  // answer is 0.
  return m_result && parseWhole(std::string_view(PQcmdTuples(m_result)), n) ? n : 0;
}

std::string PgResult::commandTag() const
{
  return m_result ? PQcmdStatus(m_result) : "";
}

const char* PgResult::columnName(int column) const
{
  checkColumn(column, columnCount());
  return PQfname(m_result, column);
}

PgType PgResult::columnType(int column) const
{
  return typeOfOid(columnTypeOid(column));
}

unsigned PgResult::columnTypeOid(int column) const
{
  columnName(column); // range check
  return PQftype(m_result, column);
}

// varchar(20) carries the modifier 24, which gives 20. A column declared without a length carries
// -1 and gives 0.
int PgResult::columnSize(int column) const
{
  const auto type = columnType(column);
  const int mod = PQfmod(m_result, column);
  // The type modifier of char(n) and varchar(n) is n plus the 4-byte header.
  return (type == PgType::Varchar || type == PgType::Char) && mod >= 4 ? mod - 4 : 0;
}

// numeric(10,2) carries ((10 << 16) | 2) + 4 = 655366; less the header, the upper half is 10 and
// the lower half, which columnScale returns, is 2.
int PgResult::columnPrecision(int column) const
{
  const int mod = PQfmod(m_result, column);
  // numeric(p,s) carries ((p << 16) | s) plus the 4-byte header.
  return columnType(column) == PgType::Numeric && mod >= 4 ? ((mod - 4) >> 16) & 0xFFFF : 0;
}

int PgResult::columnScale(int column) const
{
  const int mod = PQfmod(m_result, column);
  return columnType(column) == PgType::Numeric && mod >= 4 ? (mod - 4) & 0xFFFF : 0;
}

// The exact pass runs over all columns before the second one starts: with columns "ID" and "id",
// the name "id" finds the second column, while "Id" finds the first. Among equal names the lowest
// index wins.
int PgResult::findColumn(std::string_view name) const noexcept
{
  const int n = columnCount();
  for (int i = 0; i < n; ++i) {
    if (name == PQfname(m_result, i)) {
      return i;
    }
  }
  for (int i = 0; i < n; ++i) {
    if (equalsIgnoringCase(name, PQfname(m_result, i))) {
      return i;
    }
  }
  return -1;
}

int PgResult::columnIndex(std::string_view name) const
{
  const int index = findColumn(name);
  if (index < 0) {
    throw EDatabaseError("Field '" + std::string(name) + "' not found");
  }
  return index;
}

// The pointer belongs to the result and is invalid once the result is destroyed or assigned over.
// An empty string that is not NULL comes back as a pointer to "", never as nullptr, and isNull
// relies on that difference.
const char* PgResult::text(int row, int column) const
{
  checkColumn(column, columnCount());
  if (row < 0 || row >= rowCount()) {
    outOfRange("row", row, rowCount());
  }
  // A NULL reads as "" too: only an empty text asks whether it is one.
  const char* v = PQgetvalue(m_result, row, column);
  return *v == '\0' && PQgetisnull(m_result, row, column) ? nullptr : v;
}

bool PgResult::isNull(int row, int column) const
{
  return text(row, column) == nullptr;
}

std::string PgResult::asText(int row, int column) const
{
  const char* v = text(row, column);
  return v ? v : "";
}

namespace {

[[noreturn]] void cannotConvert(const char* field, std::string_view text, const char* what)
{
  throw EConvertError("Field '" + std::string(field) + "': '" + std::string(text) +
                      "' is not a valid " + what);
}

// An integer text, or a numeric/floating value without fraction. The column's
// name and type are looked up only when the text is no plain integer: a reader
// of many values pays for them only then.
template<typename T>
T readInteger(const PgResult& result, int column, std::string_view text, const char* what)
{
  const auto s = trimmed(text);
  std::int64_t whole = 0;
  // Parsing is done in 64 bits for both widths, so a value too large for 32 bits is seen by the
  // range check below instead of being cut off by the cast.
  if (parseWhole(s, whole)) {
    if constexpr (sizeof(T) < sizeof(std::int64_t)) {
      if (whole < std::numeric_limits<T>::min() || whole > std::numeric_limits<T>::max()) {
        cannotConvert(result.columnName(column), text, what);
      }
    }
    return static_cast<T>(whole);
  }
  const PgType type = result.columnType(column);
  if (type == PgType::Numeric || type == PgType::Float4 || type == PgType::Float8) {
    double d = 0;
    // 2^63 itself is out of range; every double below it converts exactly.
    if (parseWhole(s, d) && std::isfinite(d) && d == std::trunc(d) &&
        d >= static_cast<double>(std::numeric_limits<T>::min()) &&
        d < -static_cast<double>(std::numeric_limits<T>::min())) {
      return static_cast<T>(d);
    }
  }
  cannotConvert(result.columnName(column), text, what);
}

} // namespace

std::int32_t PgResult::asInt32(int row, int column) const
{
  const char* v = text(row, column);
  return v ? readInteger<std::int32_t>(*this, column, v, "32-bit integer value") : 0;
}

std::int64_t PgResult::asInt64(int row, int column) const
{
  const char* v = text(row, column);
  return v ? toInt64(column, v) : 0;
}

std::int64_t PgResult::toInt64(int column, const char* v) const
{
  return readInteger<std::int64_t>(*this, column, v, "64-bit integer value");
}

double PgResult::asDouble(int row, int column) const
{
  const char* v = text(row, column);
  return v ? toDouble(column, v) : 0.0;
}

double PgResult::toDouble(int column, const char* v) const
{
  double d = 0;
  // Texts that parsePlainDecimal does not take get a second try with from_chars, which also reads
  // exponents, "NaN" and "Infinity". Only when both fail is the text refused.
  if (!parsePlainDecimal(v, d) && !parseWhole(trimmed(v), d)) {
    cannotConvert(columnName(column), v, "floating point value");
  }
  return d;
}

bool PgResult::asBool(int row, int column) const
{
  const char* v = text(row, column);
  return v ? toBool(column, v) : false;
}

// The single letters must be lower case, the full words may be in any case. Other texts, "2" or an
// empty one included, raise EConvertError rather than count as false.
bool PgResult::toBool(int column, const char* v) const
{
  const auto s = trimmed(v);
  if (s == "t" || s == "1" || equalsIgnoringCase(s, "true")) {
    return true;
  }
  if (s == "f" || s == "0" || equalsIgnoringCase(s, "false")) {
    return false;
  }
  cannotConvert(columnName(column), v, "Boolean value");
}

namespace {

// Days since 1899-12-30 of the day and time parsed; the time fraction counts
// forward from midnight also before 1899-12-30, as encodeDateTime does.
struct Days
{
  double day = 0;      // whole day number
  double fraction = 0; // time of day
};

Days toDays(const PgResult& result, int column, std::string_view text)
{
  IsoMoment m;
  if (!IsoParser(trimmed(text)).parse(m)) {
    cannotConvert(result.columnName(column), text, "date or time");
  }
  Days d;
  if (m.hasDate) {
    // The parser checks only the form of a date. An impossible day such as 2023-02-30 is refused
    // by encodeDateTime, and its error is replaced by one that names the field and quotes the
    // text.
    try {
      d.day = encodeDateTime({ m.year, m.month, m.day, 0, 0, 0, 0 });
    } catch (const EConvertError&) {
      cannotConvert(result.columnName(column), text, "date");
    }
  }
  // A time without a date has no day to carry into, so there 24:00:00 stays a fraction of 1. With
  // a date, "2024-05-01 23:59:59.9996" becomes 2024-05-02 with fraction 0.
  if (m.hasDate && m.ms >= kMsPerDay) { // rounded up to the next midnight
    m.ms -= kMsPerDay;
    d.day += 1;
  }
  d.fraction = static_cast<double>(m.ms) / static_cast<double>(kMsPerDay);
  return d;
}

} // namespace

TDateTime PgResult::asDateTime(int row, int column) const
{
  const char* v = text(row, column);
  return v ? toDateTime(column, v) : TDateTime{};
}

TDateTime PgResult::toDateTime(int column, const char* v) const
{
  const Days d = toDays(*this, column, v);
  // Before day 0 the fraction is subtracted, because it grows away from zero there: 1899-12-29
  // 06:00 is day -1 with fraction 0.25, stored as -1.25. Adding would give -0.75.
  return { d.day < 0 ? d.day - d.fraction : d.day + d.fraction };
}

TDate PgResult::asDate(int row, int column) const
{
  const char* v = text(row, column);
  return v ? toDate(column, v) : TDate{};
}

// A text with only a time of day gives day 0.
TDate PgResult::toDate(int column, const char* v) const
{
  return TDate{ toDays(*this, column, v).day };
}

TTime PgResult::asTime(int row, int column) const
{
  const char* v = text(row, column);
  return v ? toTime(column, v) : TTime{};
}

TTime PgResult::toTime(int column, const char* v) const
{
  return TTime{ toDays(*this, column, v).fraction };
}

// NULL and a bytea of no bytes both give an empty vector; isNull tells them apart.
std::vector<std::uint8_t> PgResult::asBytes(int row, int column) const
{
  const char* v = text(row, column);
  if (!v) {
    return {};
  }
  std::size_t length = 0;
  // libpq allocates the decoded bytes itself, so they are copied into the vector and given back
  // with PQfreemem. A null return means the allocation failed.
  unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &length);
  if (!bytes) {
    throw std::bad_alloc();
  }
  std::vector<std::uint8_t> out(bytes, bytes + length);
  PQfreemem(bytes);
  return out;
}

} // namespace plat
