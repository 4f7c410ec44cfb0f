/*
 * Builds the attribute records that entities list for their class and properties. Names are
 * lowered in A to Z as the record is made, so readers can compare them without regard to the case
 * in which an entity wrote them. The builders sit outside the namespace, which lets an entity
 * write them unqualified; they only fill a record and check nothing.
 */
#include "data/ucAtribEntity.h"

#include "platform/AsciiCase.h"

namespace data {

std::string LowerAscii(std::string_view text)
{
  return plat::toLowerAscii(text);
}

std::string UpperAscii(std::string_view text)
{
  return plat::toUpperAscii(text);
}

} // namespace data

using data::AttributeKind;
using data::LowerAscii;
using data::TAttribute;

TAttribute TableName(std::string_view aName)
{
  return { AttributeKind::TableName, LowerAscii(aName) };
}

TAttribute KeyField(std::string_view aName)
{
  return { AttributeKind::KeyField, LowerAscii(aName) };
}

TAttribute GeneratedQry(std::string_view aName)
{
  // The whole query text is lowered, quoted literals included: 'ABC' inside it becomes 'abc'. A
  // query that depends on upper-case letters cannot be given this way.
  return { AttributeKind::GeneratedQry, LowerAscii(aName) };
}

TAttribute ReferenceField(std::string_view aName)
{
  return { AttributeKind::ReferenceField, LowerAscii(aName) };
}

TAttribute FieldName(std::string_view aName)
{
  return { AttributeKind::FieldName, LowerAscii(aName) };
}

TAttribute ForeingKey()
{
  // A marker only: the kind carries the meaning, the name stays empty and Casas keeps its default
  // of 0.
  return { AttributeKind::ForeingKey, {} };
}

TAttribute ReadOnly()
{
  return { AttributeKind::ReadOnly, {} };
}

TAttribute Truncar(int aCasas)
{
  // The one builder that fills Casas; the number is stored as given, without a range check.
  return { AttributeKind::Truncar, {}, aCasas };
}

TAttribute IdqField(std::string_view aName)
{
  return { AttributeKind::IdqField, LowerAscii(aName) };
}

TAttribute Secret()
{
  return { AttributeKind::Secret, {} };
}
