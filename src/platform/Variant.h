#pragma once

#include "platform/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace plat {

class DataPacket;

/// Raw bytes of a blob or bytes field.
using Bytes = std::vector<std::uint8_t>;

/// The records of a nested dataset held in one cell. The packet is never changed
/// once made, so copies of a cell may share it.
struct NestedData
{
  std::shared_ptr<const DataPacket> packet;
  friend bool operator==(const NestedData& a, const NestedData& b) { return a.packet == b.packet; }
};

/// A value as a dataset cell, a database field or a caller's key carries it: null,
/// Boolean, integer, float, UTF-8 text, date-time (days since 1899-12-30), bytes,
/// or a nested dataset.
using Variant = std::variant<std::monostate,
                             bool,
                             std::int64_t,
                             double,
                             std::string,
                             TDateTime,
                             Bytes,
                             NestedData>;

inline bool VarIsNull(const Variant& v)
{
  return std::holds_alternative<std::monostate>(v);
}

/// The text of a value: "" for null, "True"/"False", decimal integers, floats in
/// the general format with ".", date-times as "dd/mm/yyyy hh:nn:ss" (the date
/// alone at midnight) with the process's separators, bytes as they are, "" for a
/// nested dataset.
std::string VarToStr(const Variant& v);

/// "Null", "Boolean", "Int64", "Double", "UnicodeString", "Date", "Array of Byte",
/// "DataSet": the name of a value's type in conversion errors.
const char* VarTypeName(const Variant& v) noexcept;

} // namespace plat
