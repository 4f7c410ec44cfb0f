#pragma once

#include "platform/FieldDef.h"
#include "platform/Variant.h"

#include <string_view>
#include <vector>

namespace plat {

/// A dataset filter, compiled once against the dataset's fields:
///   field op literal       op: = <> < <= > >=
///   field IS [NOT] NULL
///   AND, OR, NOT and parentheses
/// Field names ignore case; a text literal is 'x' with '' for a quote inside; a
/// number is written with ".". A literal converts as the field's AsString does.
/// A literal that converts to null (the empty text '') makes "=" match null
/// values and "<>" match the others; otherwise a null value matches no
/// comparison. Texts compare byte by byte, case-sensitively.
///
/// Anything else raises EDatabaseError naming its position (counted from 1) in
/// the text; so does nesting deeper than kMaxDepth.
class DataSetFilter
{
public:
  /// Parentheses and NOTs nested deeper than this are refused.
  static constexpr int kMaxDepth = 64;

  /// `fields` are the dataset's fields in record order.
  DataSetFilter(std::string_view text, const std::vector<FieldDef>& fields);

  /// Whether a record (one value per field, in field order) passes.
  bool matches(const std::vector<Variant>& record) const;

  enum class Op
  {
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    IsNull,
    IsNotNull,
  };

  struct Node
  {
    enum class Kind
    {
      And,
      Or,
      Not,
      Compare,
    };
    Kind kind = Kind::Compare;
    std::vector<int> children; ///< And, Or: two or more; Not: one
    int field = -1;            ///< Compare
    Op op = Op::Eq;
    Variant literal;
  };

private:
  bool eval(int node, const std::vector<Variant>& record) const;

  std::vector<Node> m_nodes;
  int m_root = -1;
};

} // namespace plat
