/*
 * Classifies field types and names them for messages. storageOf is the central table: it maps each
 * type to the kind of value a field keeps, and the integer, text and date-time tests are derived
 * from it. The float and BCD tests list their types themselves, because both groups share one
 * storage kind.
 */
#include "platform/FieldType.h"

namespace plat {

// Decides which conversion toFieldStorage applies, so moving a type to another group changes what
// its fields accept and keep. Several types may share a storage kind and still differ in range or
// rounding, as SmallInt and LargeInt do.
FieldStorage storageOf(FieldType type) noexcept
{
  switch (type) {
    case FieldType::String:
    case FieldType::WideString:
    case FieldType::FixedChar:
    case FieldType::Memo:
    case FieldType::WideMemo:
    case FieldType::Guid:
      return FieldStorage::Text;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc:
    case FieldType::LargeInt:
      return FieldStorage::Integer;
    case FieldType::Boolean:
      return FieldStorage::Boolean;
    case FieldType::Float:
    case FieldType::Single:
    case FieldType::Extended:
    case FieldType::Currency:
    // BCD values are kept as double too, so they carry binary floating-point precision.
    case FieldType::BCD:
    case FieldType::FMTBcd:
      return FieldStorage::Float;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
    case FieldType::TimeStamp:
      return FieldStorage::DateTime;
    case FieldType::Bytes:
    case FieldType::VarBytes:
    case FieldType::Blob:
    case FieldType::Graphic:
      return FieldStorage::Bytes;
    case FieldType::DataSet:
      return FieldStorage::Nested;
    case FieldType::Variant:
      return FieldStorage::Any;
    // These two keep no value; a number that matches no enumerator ends at the same return.
    case FieldType::Unknown:
    case FieldType::Array:
      break;
  }
  return FieldStorage::None;
}

bool isIntegerField(FieldType type) noexcept
{
  return storageOf(type) == FieldStorage::Integer;
}

// Narrower than FieldStorage::Float: BCD and FMTBcd are stored as double as well but answer false
// here, so use storageOf to ask about storage.
bool isFloatField(FieldType type) noexcept
{
  return type == FieldType::Float || type == FieldType::Single || type == FieldType::Extended ||
         type == FieldType::Currency;
}

bool isBcdField(FieldType type) noexcept
{
  return type == FieldType::BCD || type == FieldType::FMTBcd;
}

bool isTextField(FieldType type) noexcept
{
  return storageOf(type) == FieldStorage::Text;
}

bool isDateTimeField(FieldType type) noexcept
{
  return storageOf(type) == FieldStorage::DateTime;
}

// The views refer to string literals, so they stay valid for the whole run and can be kept without
// copying.
std::string_view fieldTypeName(FieldType type) noexcept
{
  switch (type) {
    case FieldType::Unknown:
      return "ftUnknown";
    case FieldType::String:
      return "ftString";
    case FieldType::SmallInt:
      return "ftSmallint";
    case FieldType::Integer:
      return "ftInteger";
    case FieldType::Word:
      return "ftWord";
    case FieldType::Boolean:
      return "ftBoolean";
    case FieldType::Float:
      return "ftFloat";
    case FieldType::Currency:
      return "ftCurrency";
    case FieldType::BCD:
      return "ftBCD";
    case FieldType::Date:
      return "ftDate";
    case FieldType::Time:
      return "ftTime";
    case FieldType::DateTime:
      return "ftDateTime";
    case FieldType::Bytes:
      return "ftBytes";
    case FieldType::VarBytes:
      return "ftVarBytes";
    case FieldType::AutoInc:
      return "ftAutoInc";
    case FieldType::Blob:
      return "ftBlob";
    case FieldType::Memo:
      return "ftMemo";
    case FieldType::Graphic:
      return "ftGraphic";
    case FieldType::FixedChar:
      return "ftFixedChar";
    case FieldType::WideString:
      return "ftWideString";
    case FieldType::LargeInt:
      return "ftLargeint";
    case FieldType::Array:
      return "ftArray";
    case FieldType::DataSet:
      return "ftDataSet";
    case FieldType::Variant:
      return "ftVariant";
    case FieldType::Guid:
      return "ftGuid";
    case FieldType::TimeStamp:
      return "ftTimeStamp";
    case FieldType::FMTBcd:
      return "ftFMTBcd";
    case FieldType::WideMemo:
      return "ftWideMemo";
    case FieldType::Extended:
      return "ftExtended";
    case FieldType::Single:
      return "ftSingle";
  }
  // Reached only by a number cast to FieldType that matches no enumerator; it reads the same as
  // Unknown.
  return "ftUnknown";
}

} // namespace plat
