#pragma once

#include "platform/FieldType.h"
#include "platform/Variant.h"

#include <string>
#include <string_view>
#include <vector>

namespace plat {

/// One named parameter of a request: a type and a value (null when unset).
struct Param
{
  std::string Name;
  FieldType DataType = FieldType::Unknown;
  Variant Value;

  bool IsNull() const { return VarIsNull(Value); }
  /// The value as a field of DataType reads it (FieldValue.h).
  std::string AsString() const;
  double AsFloat() const;
  std::int64_t AsLargeInt() const;
  bool AsBoolean() const;
  double AsDateTime() const;
};

/// An ordered list of parameters.
class Params
{
public:
  /// Appends a parameter; the value is kept as a field of `type` keeps it.
  Param& Add(std::string name, FieldType type, const Variant& value = {});
  /// The parameter of that name (ASCII case ignored), nullptr when none.
  Param* FindParam(std::string_view name);
  const Param* FindParam(std::string_view name) const;
  /// The same; EDatabaseError "Parameter 'X' not found" when none.
  Param& ParamByName(std::string_view name);
  void Clear() { m_params.clear(); }
  int Count() const { return static_cast<int>(m_params.size()); }
  Param& operator[](int i) { return m_params.at(static_cast<std::size_t>(i)); }
  const Param& operator[](int i) const { return m_params.at(static_cast<std::size_t>(i)); }
  auto begin() { return m_params.begin(); }
  auto end() { return m_params.end(); }
  auto begin() const { return m_params.begin(); }
  auto end() const { return m_params.end(); }

private:
  std::vector<Param> m_params;
};

} // namespace plat
