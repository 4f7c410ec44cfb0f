/*
 * Turns a query result into a data packet: field definitions first, then the rows as variants.
 * fieldDefsOf maps each column through fieldDefOfColumn and makes the names unique.
 * packetFromResult then hands the chosen field type to resultCell for every cell, so the
 * definitions must exist before the first row is read, and position c of a row belongs to field c.
 * A cell that does not convert throws, and no packet is returned.
 */
#include "platform/PgResultData.h"

#include "platform/AsciiCase.h"

#include <string>

namespace plat {

FieldDef fieldDefOfColumn(const PgResult& result, int column)
{
  FieldDef def;
  def.Name = result.columnName(column);
  // The switch names every PgType and has no default, so a compiler that warns about unhandled
  // enum values points here when a type is added.
  switch (result.columnType(column)) {
    case PgType::Bool:
      def.DataType = FieldType::Boolean;
      break;
    case PgType::Int16:
      def.DataType = FieldType::SmallInt;
      break;
    case PgType::Int32:
      def.DataType = FieldType::Integer;
      break;
    case PgType::Int64:
      def.DataType = FieldType::LargeInt;
      break;
    case PgType::Numeric:
      def.DataType = FieldType::FMTBcd;
      // For a numeric, Size holds the digits after the point: numeric(10,2) gives Size 2 and
      // Precision 10.
      def.Size = result.columnScale(column);
      def.Precision = result.columnPrecision(column);
      break;
    case PgType::Float4:
    case PgType::Float8:
      def.DataType = FieldType::Float;
      break;
    case PgType::Text:
    case PgType::Json:
    case PgType::Jsonb:
      def.DataType = FieldType::WideMemo;
      break;
    case PgType::Date:
      def.DataType = FieldType::Date;
      break;
    case PgType::Time:
    case PgType::TimeTz:
      def.DataType = FieldType::Time;
      break;
    case PgType::Timestamp:
    case PgType::TimestampTz:
      def.DataType = FieldType::DateTime;
      break;
    case PgType::Bytea:
      def.DataType = FieldType::Blob;
      break;
    case PgType::Varchar:
    case PgType::Char:
    case PgType::Name:
    case PgType::Uuid:
    case PgType::Other:
      def.DataType = FieldType::WideString;
      // Only varchar and char have a declared length; for name, uuid and the other types here, and
      // for a varchar without a length, this is 0.
      def.Size = result.columnSize(column);
      break;
  }
  return def;
}

std::vector<FieldDef> fieldDefsOf(const PgResult& result)
{
  std::vector<FieldDef> defs;
  const int n = result.columnCount();
  defs.reserve(static_cast<std::size_t>(n));
  // Compares without regard to ASCII case, so "id" and "ID" count as the same field name.
  const auto taken = [&](std::string_view name) {
    for (const FieldDef& d : defs) {
      if (equalsIgnoringAsciiCase(d.Name, name)) {
        return true;
      }
    }
    return false;
  };
  for (int c = 0; c < n; ++c) {
    FieldDef def = fieldDefOfColumn(result, c);
    if (taken(def.Name)) {
      const std::string base = def.Name;
      // Tries suffixes until one is free among the fields before it: a, a, a become a, a_1, a_2. A
      // later column really named a_1 then finds its name taken and becomes a_1_1.
      for (int k = 1;; ++k) {
        def.Name = base + "_" + std::to_string(k);
        if (!taken(def.Name)) {
          break;
        }
      }
    }
    defs.push_back(std::move(def));
  }
  return defs;
}

Variant resultCell(const PgResult& result, int row, int column, FieldType type)
{
  // This test has to come first: the typed reads below turn NULL into 0, false or day 0, which
  // could not be told from real values.
  if (result.isNull(row, column)) {
    return {};
  }
  switch (type) {
    case FieldType::Boolean:
      return result.asBool(row, column);
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
      // All integer widths are read as 64 bits, so the variant holds the same type whatever the
      // size of the column.
      return result.asInt64(row, column);
    case FieldType::FMTBcd:
    case FieldType::Float:
      return result.asDouble(row, column);
    case FieldType::Date:
      return TDateTime{ result.asDate(row, column).value };
    case FieldType::Time:
      return TDateTime{ result.asTime(row, column).value };
    case FieldType::DateTime:
      return result.asDateTime(row, column);
    case FieldType::Blob:
      return result.asBytes(row, column);
    default: {
      std::string text = result.asText(row, column);
      // For text fields an empty string becomes the null variant, just like NULL.
      return text.empty() ? Variant{} : Variant(std::move(text));
    }
  }
}

DataPacket packetFromResult(const PgResult& result)
{
  DataPacket packet;
  packet.Fields = fieldDefsOf(result);
  const int rows = result.rowCount();
  const int columns = result.columnCount();
  packet.Rows.reserve(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    std::vector<Variant> values;
    values.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      values.push_back(resultCell(result, r, c, packet.Fields[static_cast<std::size_t>(c)].DataType));
    }
    packet.Rows.push_back(std::move(values));
  }
  return packet;
}

} // namespace plat
