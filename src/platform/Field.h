#pragma once

#include "platform/FieldType.h"
#include "platform/Variant.h"

#include <cstdint>
#include <string>

namespace plat {

class ClientDataSet;

/// One field of a dataset: its definition and access to its value in the
/// dataset's current record (or in the record being edited). Reading a field of
/// a dataset without a current record gives null. Writing needs the dataset in
/// Edit or Insert state ("Dataset not in edit or insert mode"); values convert by
/// the rules of toFieldStorage (FieldValue.h), and an empty text clears the field.
///
/// The setters are virtual so that a field kind can check what it is given.
class Field
{
public:
  Field(std::string fieldName, FieldType type, int size = 0, bool required = false);
  virtual ~Field() = default;
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  const std::string& FieldName() const { return m_name; }
  FieldType DataType() const { return m_type; }
  /// Declared width (see FieldDef::Size); never cuts a value.
  int Size = 0;
  /// Total digits of BCD fields.
  int Precision = 0;
  /// Post refuses a record where this field is null.
  bool Required = false;
  /// Free for the program (a blob field with Tag 1 holds JSON text).
  int Tag = 0;
  /// Formats for showing and editing numbers; kept, not applied to AsString.
  std::string DisplayFormat;
  std::string EditFormat;

  /// The dataset the field belongs to; nullptr for a field of none.
  ClientDataSet* DataSet() const { return m_dataSet; }
  /// Position among the dataset's fields, -1 without a dataset.
  int Index() const { return m_index; }

  bool IsNull() const;
  /// The value as kept (see FieldValue.h); null without a current record.
  const Variant& Value() const;
  std::string AsString() const;
  /// The value as a 32-bit integer; EConvertError when it does not fit.
  std::int32_t AsInteger() const;
  std::int64_t AsLargeInt() const;
  double AsFloat() const;
  double AsCurrency() const { return AsFloat(); }
  bool AsBoolean() const;
  /// Days since 1899-12-30.
  double AsDateTime() const;
  Bytes AsBytes() const;

  virtual void setValue(Variant value);
  virtual void setAsString(const std::string& value);
  void setAsInteger(std::int32_t value) { setValue(Variant(std::int64_t{ value })); }
  void setAsLargeInt(std::int64_t value) { setValue(Variant(value)); }
  void setAsFloat(double value) { setValue(Variant(value)); }
  void setAsCurrency(double value) { setValue(Variant(value)); }
  void setAsBoolean(bool value) { setValue(Variant(value)); }
  void setAsDateTime(double days) { setValue(Variant(TDateTime{ days })); }
  void setAsBytes(Bytes value) { setValue(Variant(std::move(value))); }
  /// Sets the field to null.
  void Clear() { setValue(Variant{}); }

private:
  friend class ClientDataSet;

  std::string m_name;
  FieldType m_type;
  ClientDataSet* m_dataSet = nullptr;
  int m_index = -1;
};

} // namespace plat
