/*
 * Connects a field to the cells of its dataset. Reads fetch the cell through Value() and convert
 * it on each call with the FieldValue functions, while setters funnel into setValue(). The field
 * itself holds no value, only its dataset and index.
 */
#include "platform/Field.h"

#include "platform/ClientDataSet.h"
#include "platform/EDatabaseError.h"
#include "platform/Exception.h"
#include "platform/FieldValue.h"

#include <limits>

namespace plat {

namespace {

const Variant& nullValue()
{
  // Value() returns a reference, so the null it hands out must outlive the call.
  static const Variant v;
  return v;
}

} // namespace

Field::Field(std::string fieldName, FieldType type, int size, bool required)
  : Size(size)
  , Required(required)
  , m_name(std::move(fieldName))
  , m_type(type)
{}

const Variant& Field::Value() const
{
  return m_dataSet != nullptr ? m_dataSet->cellValue(m_index) : nullValue();
}

bool Field::IsNull() const
{
  return VarIsNull(Value());
}

std::string Field::AsString() const
{
  return fieldText(m_type, Value());
}

std::int32_t Field::AsInteger() const
{
  // Reading 64 bits first lets 3000000000 be refused here instead of wrapping.
  const std::int64_t v = AsLargeInt();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
    throw EConvertError(std::to_string(v) + " is not a valid value for field '" + m_name +
                        "'. The allowed range is -2147483648 to 2147483647");
  }
  return static_cast<std::int32_t>(v);
}

std::int64_t Field::AsLargeInt() const
{
  return fieldInteger(Value());
}

double Field::AsFloat() const
{
  return fieldFloat(Value());
}

bool Field::AsBoolean() const
{
  return fieldBoolean(Value());
}

double Field::AsDateTime() const
{
  return fieldDateTime(Value());
}

Bytes Field::AsBytes() const
{
  const Variant& v = Value();
  if (const auto* b = std::get_if<Bytes>(&v)) {
    return *b;
  }
  // Other kinds yield the characters of their text: integer 12 gives the two bytes of "12".
  const std::string text = AsString();
  return Bytes(text.begin(), text.end());
}

void Field::setValue(Variant value)
{
  if (m_dataSet == nullptr) {
    throw EDatabaseError("Field '" + m_name + "' has no dataset");
  }
  // The state is checked before converting, and converting ends before the cell is written, so a
  // refused value leaves the cell as it was.
  m_dataSet->checkEditable();
  m_dataSet->setCellValue(*this, toFieldStorage(m_type, std::move(value), m_name));
}

void Field::setAsString(const std::string& value)
{
  setValue(Variant(value));
}

} // namespace plat
