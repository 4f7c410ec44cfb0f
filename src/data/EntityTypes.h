#pragma once

// The declared types an entity property may have, and the value that carries
// any of them through the generic code (JSON writer, window loader, SQL
// literals, row reading).

#include "platform/DateTime.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace data {

/// How a property is handled when its declared type name does not decide:
/// the storage kinds of the properties.
enum class TypeKind
{
  Integer,     ///< 32-bit signed
  Int64,       ///< 64-bit signed
  Float,       ///< double (also currency and the three date-time types)
  Text,        ///< UTF-8 text
  Enumeration, ///< Boolean
  Bytes,       ///< dynamic array of bytes
  Object,      ///< a reference to an object, not a value
};

using TBytes = std::vector<std::uint8_t>;

/// An object that a property refers to instead of holding a value (a blob
/// field of the data-access layer, say). Statements leave such a property out
/// while it is unset, refuse it when set, and rows never fill it.
class TObjeto
{
public:
  virtual ~TObjeto() = default;
};
using TObjectRef = std::shared_ptr<TObjeto>;

/// The value of one property, in the storage of its declared type.
using PropertyValue = std::variant<std::int32_t,
                                   std::int64_t,
                                   double,
                                   std::string,
                                   bool,
                                   plat::TDate,
                                   plat::TTime,
                                   plat::TDateTime,
                                   TBytes,
                                   TObjectRef>;

/// Declared types: the first argument of an entry of an entity's property
/// list. `name` is the declared type name that steers the value rules,
/// `kind` the storage kind, `storage` the C++ type of the field.
namespace entity_type {

template<typename S, TypeKind K>
struct Plain
{
  using storage = S;
  static constexpr TypeKind kind = K;
  static const storage& normalize(const storage& v) { return v; }
};

struct Integer : Plain<std::int32_t, TypeKind::Integer>
{
  static constexpr std::string_view typeName = "Integer";
};
struct Int64 : Plain<std::int64_t, TypeKind::Int64>
{
  static constexpr std::string_view typeName = "Int64";
};
struct String : Plain<std::string, TypeKind::Text>
{
  static constexpr std::string_view typeName = "string";
};
struct Double : Plain<double, TypeKind::Float>
{
  static constexpr std::string_view typeName = "Double";
};
struct Extended : Plain<double, TypeKind::Float>
{
  static constexpr std::string_view typeName = "Extended";
};
struct Real : Plain<double, TypeKind::Float>
{
  static constexpr std::string_view typeName = "Real";
};
/// Fixed point with four decimals, kept in a double rounded to them.
struct Currency : Plain<double, TypeKind::Float>
{
  static constexpr std::string_view typeName = "Currency";
  static double normalize(double v)
  {
    return std::isfinite(v) ? std::round(v * 10000.0) / 10000.0 : v;
  }
};
struct Boolean : Plain<bool, TypeKind::Enumeration>
{
  static constexpr std::string_view typeName = "Boolean";
};
struct TDate : Plain<plat::TDate, TypeKind::Float>
{
  static constexpr std::string_view typeName = "TDate";
};
struct TTime : Plain<plat::TTime, TypeKind::Float>
{
  static constexpr std::string_view typeName = "TTime";
};
struct TDateTime : Plain<plat::TDateTime, TypeKind::Float>
{
  static constexpr std::string_view typeName = "TDateTime";
};
struct Bytes : Plain<TBytes, TypeKind::Bytes>
{
  static constexpr std::string_view typeName = "TBytes";
};
/// A reference to a blob field object.
struct BlobField : Plain<TObjectRef, TypeKind::Object>
{
  static constexpr std::string_view typeName = "TBlobField";
};

} // namespace entity_type

/// The declared type names that the value rules test before the kind.
enum class DeclaredType
{
  Other,
  TDateTime,
  TDate,
  TTime,
  Boolean,
  Real,
  Integer,
};

/// The rule-steering meaning of a declared type name.
inline DeclaredType declaredType(std::string_view typeName)
{
  if (typeName == "TDateTime")
    return DeclaredType::TDateTime;
  if (typeName == "TDate")
    return DeclaredType::TDate;
  if (typeName == "TTime")
    return DeclaredType::TTime;
  if (typeName == "Boolean")
    return DeclaredType::Boolean;
  if (typeName == "Real")
    return DeclaredType::Real;
  if (typeName == "Integer")
    return DeclaredType::Integer;
  return DeclaredType::Other;
}

/// The days since 1899-12-30 of a date, time or date-time value.
inline double dateTimeDays(const PropertyValue& v)
{
  if (const auto* dt = std::get_if<plat::TDateTime>(&v))
    return dt->value;
  if (const auto* d = std::get_if<plat::TDate>(&v))
    return d->value;
  if (const auto* t = std::get_if<plat::TTime>(&v))
    return t->value;
  if (const auto* f = std::get_if<double>(&v))
    return *f;
  return 0.0;
}

} // namespace data
