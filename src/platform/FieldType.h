#pragma once

#include <string_view>

namespace plat {

/// The type of a dataset field. The values from String to Graphic, Array and
/// Variant are the standard field-type codes of the dataset utilities' type-name
/// table; the other kinds take values outside it.
enum class FieldType : int
{
  Unknown = 0,
  String = 1,
  SmallInt = 2,
  Integer = 3,
  Word = 4,
  Boolean = 5,
  Float = 6,
  Currency = 7,
  BCD = 8,
  Date = 9,
  Time = 10,
  DateTime = 11,
  Bytes = 12,
  VarBytes = 13,
  AutoInc = 14,
  Blob = 15,
  Memo = 16,
  Graphic = 17,
  FixedChar = 23,
  WideString = 24,
  LargeInt = 25,
  Array = 27, ///< cannot be created
  DataSet = 29,
  Variant = 32,
  Guid = 35,
  TimeStamp = 36,
  FMTBcd = 37,
  WideMemo = 39,
  Extended = 45,
  Single = 51,
};

/// How a field keeps its value (the alternative of plat::Variant it holds).
enum class FieldStorage
{
  Text,     ///< std::string
  Integer,  ///< std::int64_t
  Boolean,  ///< bool
  Float,    ///< double
  DateTime, ///< TDateTime
  Bytes,    ///< Bytes
  Nested,   ///< NestedData
  Any,      ///< whatever was assigned (Variant fields)
  None,     ///< no value at all (Unknown, Array)
};

FieldStorage storageOf(FieldType type) noexcept;

/// SmallInt, Integer, Word, AutoInc or LargeInt.
bool isIntegerField(FieldType type) noexcept;
/// Float, Single, Extended or Currency.
bool isFloatField(FieldType type) noexcept;
/// BCD or FMTBcd.
bool isBcdField(FieldType type) noexcept;
/// String, WideString, FixedChar, Memo, WideMemo or Guid.
bool isTextField(FieldType type) noexcept;
/// Date, Time, DateTime or TimeStamp.
bool isDateTimeField(FieldType type) noexcept;

/// "ftString", "ftInteger"...: the name of a type in messages.
std::string_view fieldTypeName(FieldType type) noexcept;

} // namespace plat
