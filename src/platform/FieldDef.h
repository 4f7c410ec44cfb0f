#pragma once

#include "platform/FieldType.h"

#include <string>
#include <string_view>
#include <vector>

namespace plat {

/// The definition of one field: what a dataset's structure and a data packet's
/// metadata hold.
struct FieldDef
{
  std::string Name;
  FieldType DataType = FieldType::Unknown;
  /// Declared width in characters of text fields, decimals of BCD fields, bytes of
  /// Bytes/VarBytes fields; it never cuts a value.
  int Size = 0;
  /// Total digits of BCD fields.
  int Precision = 0;
  bool Required = false;
  /// The fields of a nested dataset field.
  std::vector<FieldDef> ChildDefs;

  friend bool operator==(const FieldDef&, const FieldDef&) = default;
};

/// The field definitions of a dataset, in field order.
class FieldDefList
{
public:
  /// Appends a definition and returns it.
  FieldDef& Add(std::string name, FieldType type, int size = 0, bool required = false);
  void Add(FieldDef def) { m_defs.push_back(std::move(def)); }
  void Clear() { m_defs.clear(); }
  int Count() const { return static_cast<int>(m_defs.size()); }
  bool empty() const { return m_defs.empty(); }
  FieldDef& operator[](int i) { return m_defs.at(static_cast<std::size_t>(i)); }
  const FieldDef& operator[](int i) const { return m_defs.at(static_cast<std::size_t>(i)); }
  /// The definition of that name (ASCII case ignored), nullptr when none.
  const FieldDef* Find(std::string_view name) const;
  /// Position of the definition of that name, -1 when none.
  int IndexOf(std::string_view name) const;

  auto begin() const { return m_defs.begin(); }
  auto end() const { return m_defs.end(); }
  const std::vector<FieldDef>& items() const { return m_defs; }
  void assign(std::vector<FieldDef> defs) { m_defs = std::move(defs); }

private:
  std::vector<FieldDef> m_defs;
};

} // namespace plat
