#pragma once

// The mapping attributes: what an entity declares about its table, its key, how
// a new key is obtained and which property maps to which column. Entities write
// them in their property list (see ucEntity.h); the data-access object and the
// class-SQL translator read them in declaration order.

#include <string>
#include <string_view>

namespace data {

/// The kinds of mapping attribute.
enum class AttributeKind
{
  TableName,      ///< class: the table
  KeyField,       ///< class, several allowed: a key column
  GeneratedQry,   ///< class: query whose first value is the next key
  ReferenceField, ///< class: alternative look-up column of ReadReference
  FieldName,      ///< property: its column
  ForeingKey,     ///< property: an integer 0 is written as null
  ReadOnly,       ///< property: left out of the SET list of an update
  Truncar,        ///< property: decimals kept by an insert
  IdqField,       ///< property: read by nothing
  Secret,         ///< property: its values are masked in logged SQL copies
};

/// One attribute as written on a class or property. Names are stored with the
/// letters A to Z in lower case (nothing else changes), so "EMPRESA" names the
/// table `empresa`.
struct TAttribute
{
  AttributeKind Kind;
  std::string Name; ///< TableName, KeyField, GeneratedQry, ReferenceField, FieldName, IdqField
  int Casas = 0;    ///< Truncar
};

/// `text` with A to Z in lower case; every other character unchanged.
std::string LowerAscii(std::string_view text);

/// `text` with a to z in upper case; every other character unchanged.
std::string UpperAscii(std::string_view text);

} // namespace data

/// The table of an entity class.
data::TAttribute TableName(std::string_view aName);
/// A key column of an entity class (several make a composite key).
data::TAttribute KeyField(std::string_view aName);
/// The query that yields the next key value (first column of the first row).
data::TAttribute GeneratedQry(std::string_view aName);
/// The look-up column of ReadReference.
data::TAttribute ReferenceField(std::string_view aName);
/// The column of a property.
data::TAttribute FieldName(std::string_view aName);
/// An integer 0 of this property is written as null. Acts on an insert only
/// when it stands before the property's FieldName.
data::TAttribute ForeingKey();
/// This column is left out of an update's SET list.
data::TAttribute ReadOnly();
/// A float is cut to `aCasas` decimals before an insert writes it. Acts only
/// when it stands before the property's FieldName.
data::TAttribute Truncar(int aCasas);
/// Kept for the record; nothing reads it.
data::TAttribute IdqField(std::string_view aName);
/// The property holds a password, PIN, client secret or token: its values are
/// shown as '***' in the logged copy of a generated statement (the statement
/// that runs is unchanged).
data::TAttribute Secret();
