#pragma once

#include "platform/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct pg_result;

namespace plat {

/// The column types the program tells apart; everything else is `Other` (its
/// value is still readable as text).
enum class PgType
{
  Bool,
  Int16,
  Int32,
  Int64,
  Numeric,
  Float4,
  Float8,
  Text,
  Varchar,
  Char, ///< char(n), blank-padded
  Name,
  Date,
  Time,
  TimeTz,
  Timestamp,
  TimestampTz,
  Bytea,
  Json,
  Jsonb,
  Uuid,
  Other,
};

/// The rows a statement returned (or none, for a command), owned: move-only,
/// freed with the object. Fields are addressed by row and column index from 0,
/// or by row and column name.
///
/// Typed reads convert the server's text form (the session runs with
/// DateStyle ISO): a NULL reads as the zero of the type ("", 0, false, day 0),
/// so test `isNull` where NULL means something. A text that is not of the asked
/// type raises EConvertError naming the field. A row or column index out of
/// range raises std::out_of_range; an unknown column name raises EDatabaseError
/// "Field 'name' not found".
class PgResult
{
public:
  /// An empty result: no rows, no columns.
  PgResult() = default;
  /// Takes ownership of a libpq result.
  explicit PgResult(pg_result* result) noexcept;
  ~PgResult();
  PgResult(PgResult&& other) noexcept;
  PgResult& operator=(PgResult&& other) noexcept;
  PgResult(const PgResult&) = delete;
  PgResult& operator=(const PgResult&) = delete;

  int rowCount() const noexcept { return m_rows; }
  int columnCount() const noexcept { return m_columns; }

  /// Rows inserted, updated, deleted, selected... as the command tag counts
  /// them; 0 for statements that count nothing (DDL, SET, BEGIN).
  std::int64_t rowsAffected() const noexcept;

  /// The server's command tag: "INSERT 0 1", "UPDATE 3", "ROLLBACK".
  std::string commandTag() const;

  const char* columnName(int column) const;
  PgType columnType(int column) const;
  /// The type's oid, for types that `PgType` does not name.
  unsigned columnTypeOid(int column) const;
  /// Declared length of a varchar(n) or char(n) column; 0 for other columns.
  int columnSize(int column) const;
  /// Declared precision and scale of a numeric(p,s) column; both 0 for an
  /// unconstrained numeric and for other columns.
  int columnPrecision(int column) const;
  int columnScale(int column) const;

  /// Index of a column by name: an exact match first, else the first name equal
  /// ignoring ASCII case; -1 when there is none.
  int findColumn(std::string_view name) const noexcept;
  /// The same, raising EDatabaseError "Field 'name' not found" when missing.
  int columnIndex(std::string_view name) const;

  bool isNull(int row, int column) const;
  bool isNull(int row, std::string_view name) const { return isNull(row, columnIndex(name)); }

  /// The server's text of the value; "" for NULL.
  std::string asText(int row, int column) const;
  std::string asText(int row, std::string_view name) const
  {
    return asText(row, columnIndex(name));
  }

  /// An integer text in the 32-bit range; a numeric or floating value only when
  /// it has no fraction ("12.00").
  std::int32_t asInt32(int row, int column) const;
  std::int32_t asInt32(int row, std::string_view name) const
  {
    return asInt32(row, columnIndex(name));
  }

  std::int64_t asInt64(int row, int column) const;
  std::int64_t asInt64(int row, std::string_view name) const
  {
    return asInt64(row, columnIndex(name));
  }

  /// Also "NaN", "Infinity" and "-Infinity" as the server writes them.
  double asDouble(int row, int column) const;
  double asDouble(int row, std::string_view name) const { return asDouble(row, columnIndex(name)); }

  /// "t"/"f" as the server writes booleans; also "true"/"false" (any case)
  /// and "1"/"0".
  bool asBool(int row, int column) const;
  bool asBool(int row, std::string_view name) const { return asBool(row, columnIndex(name)); }

  /// Date, time and timestamp texts as days since 1899-12-30, rounded to the
  /// millisecond. A time zone offset in the text is ignored: the value is the
  /// wall-clock time of the session's time zone. "infinity" and dates BC raise.
  /// `asDate` keeps only the day, `asTime` only the time of day.
  TDateTime asDateTime(int row, int column) const;
  TDateTime asDateTime(int row, std::string_view name) const
  {
    return asDateTime(row, columnIndex(name));
  }
  TDate asDate(int row, int column) const;
  TDate asDate(int row, std::string_view name) const { return asDate(row, columnIndex(name)); }
  TTime asTime(int row, int column) const;
  TTime asTime(int row, std::string_view name) const { return asTime(row, columnIndex(name)); }

  /// The bytes of a bytea value.
  std::vector<std::uint8_t> asBytes(int row, int column) const;
  std::vector<std::uint8_t> asBytes(int row, std::string_view name) const
  {
    return asBytes(row, columnIndex(name));
  }

  /// The server's text of the value after the range checks, not copied (it lives
  /// as long as the result); nullptr for NULL. With the conversions below, a
  /// reader of many values fetches each text once.
  const char* text(int row, int column) const;

  /// The typed reads above of a value's text fetched with `text` (not NULL);
  /// `column` names the field when the text does not convert.
  std::int64_t toInt64(int column, const char* text) const;
  double toDouble(int column, const char* text) const;
  bool toBool(int column, const char* text) const;
  TDateTime toDateTime(int column, const char* text) const;
  TDate toDate(int column, const char* text) const;
  TTime toTime(int column, const char* text) const;

private:
  pg_result* m_result = nullptr;
  // A result never changes: its size is read once, not at every value's range check.
  int m_rows = 0;
  int m_columns = 0;
};

} // namespace plat
