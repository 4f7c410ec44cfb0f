#pragma once

// Query results as dataset fields: the one mapping from PostgreSQL column types
// to field types that loading a dataset from a result, turning query rows into
// JSON and copying query rows into a dataset share.

#include "platform/DataPacket.h"
#include "platform/FieldDef.h"
#include "platform/PgResult.h"
#include "platform/Variant.h"

namespace plat {

/// The field of a column: bool -> Boolean; int2/int4/int8 -> SmallInt/Integer/
/// LargeInt; numeric -> FMTBcd (precision and scale of numeric(p,s)); float4,
/// float8 -> Float; varchar(n), char(n) -> WideString of size n; name, uuid and
/// other types -> WideString (the server's text); text, json, jsonb -> WideMemo;
/// date -> Date; time(tz) -> Time; timestamp(tz) -> DateTime; bytea -> Blob. The
/// name is the column's.
FieldDef fieldDefOfColumn(const PgResult& result, int column);

/// The fields of every column; a repeated column name becomes NAME_1, NAME_2...
std::vector<FieldDef> fieldDefsOf(const PgResult& result);

/// The value of one cell as a field of `type` keeps it; null for NULL.
Variant resultCell(const PgResult& result, int row, int column, FieldType type);

/// Every row of a result with fieldDefsOf's fields.
DataPacket packetFromResult(const PgResult& result);

} // namespace plat
