/*
 * Builds the ordered list of field definitions and searches it by linear scan.
 */
#include "platform/FieldDef.h"

#include "platform/AsciiCase.h"

namespace plat {

FieldDef& FieldDefList::Add(std::string name, FieldType type, int size, bool required)
{
  FieldDef def;
  def.Name = std::move(name);
  def.DataType = type;
  def.Size = size;
  def.Required = required;
  m_defs.push_back(std::move(def));
  // The reference points into the vector, so a later Add may leave it dangling.
  return m_defs.back();
}

const FieldDef* FieldDefList::Find(std::string_view name) const
{
  const int i = IndexOf(name);
  return i < 0 ? nullptr : &m_defs[static_cast<std::size_t>(i)];
}

int FieldDefList::IndexOf(std::string_view name) const
{
  for (std::size_t i = 0; i < m_defs.size(); ++i) {
    // With duplicate names, the first one added is found.
    if (equalsIgnoringAsciiCase(m_defs[i].Name, name)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

} // namespace plat
