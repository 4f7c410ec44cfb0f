/*
 * Compiles a filter text into a tree of nodes once and then tests records against that tree. A
 * recursive-descent parser reads one token ahead, resolves field names to indices and converts
 * each literal to its field's storage form, so a bad text fails in the constructor with an
 * EDatabaseError giving the position. Nodes lie in one vector and refer to each other by index.
 * Because they keep field indices and not names, the records given to matches must hold their
 * values in the order of the fields given to the constructor.
 */
#include "platform/DataSetFilter.h"

#include "platform/AsciiCase.h"
#include "platform/EDatabaseError.h"
#include "platform/FieldValue.h"

#include <string>

namespace plat {

namespace {

enum class Tok
{
  End,
  Name,
  Text,
  Number,
  Op,
  Open,
  Close,
};

struct Token
{
  Tok kind = Tok::End;
  std::string text;
  std::size_t pos = 0; // from 1
};

// Every byte from 0x80 up counts as a letter, so names in UTF-8 pass without being decoded. The
// parameter is unsigned because a plain char may be negative for these bytes.
bool isNameStart(unsigned char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

bool isNameChar(unsigned char c)
{
  return isNameStart(c) || (c >= '0' && c <= '9');
}

bool isDigit(char c)
{
  return c >= '0' && c <= '9';
}

class Parser
{
public:
  Parser(std::string_view text, const std::vector<FieldDef>& fields, std::vector<DataSetFilter::Node>& nodes)
    : m_text(text)
    , m_fields(fields)
    , m_nodes(nodes)
  {
    // Loads the first token, since every parse method expects its first token to be in m_tok
    // already. A bad first character therefore throws from here.
    advance();
  }

  int parse()
  {
    const int root = parseOr(0);
    // A complete expression must use up the whole text: "A = 1 B" stops here with position 7.
    if (m_tok.kind != Tok::End) {
      fail(m_tok.pos, "unexpected '" + m_tok.text + "'");
    }
    return root;
  }

private:
  [[noreturn]] void fail(std::size_t pos, const std::string& what) const
  {
    throw EDatabaseError("Invalid filter at position " + std::to_string(pos) + ": " + what);
  }

  void advance()
  {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
    // skipped as blanks.
    while (m_pos < m_text.size() && static_cast<unsigned char>(m_text[m_pos]) <= ' ') {
      ++m_pos;
    }
    m_tok = Token{};
    m_tok.pos = m_pos + 1;
    if (m_pos >= m_text.size()) {
      m_tok.kind = Tok::End;
      m_tok.text = "end of text";
      return;
    }
    const char c = m_text[m_pos];
    if (c == '(' || c == ')') {
      m_tok.kind = c == '(' ? Tok::Open : Tok::Close;
      m_tok.text = std::string(1, c);
      ++m_pos;
    } else if (c == '\'') {
      m_tok.kind = Tok::Text;
      ++m_pos;
      for (;;) {
        if (m_pos >= m_text.size()) {
          fail(m_tok.pos, "the text is not closed with a quote");
        }
        if (m_text[m_pos] == '\'') {
          // A doubled quote stands for one quote inside the text, so 'it''s' gives it's; a single
          // quote ends it.
          if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\'') {
            m_tok.text += '\'';
            m_pos += 2;
            continue;
          }
          ++m_pos;
          break;
        }
        m_tok.text += m_text[m_pos++];
      }
    } else if (isDigit(c) || ((c == '-' || c == '+' || c == '.') && m_pos + 1 < m_text.size() &&
                              (isDigit(m_text[m_pos + 1]) || m_text[m_pos + 1] == '.'))) {
      m_tok.kind = Tok::Number;
      const std::size_t start = m_pos;
      if (c == '-' || c == '+') {
        ++m_pos;
      }
      // The scan only finds where the number ends and accepts several points; the text is
      // converted later, according to the field's type.
      while (m_pos < m_text.size() && (isDigit(m_text[m_pos]) || m_text[m_pos] == '.')) {
        ++m_pos;
      }
      if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
        ++m_pos;
        if (m_pos < m_text.size() && (m_text[m_pos] == '-' || m_text[m_pos] == '+')) {
          ++m_pos;
        }
        while (m_pos < m_text.size() && isDigit(m_text[m_pos])) {
          ++m_pos;
        }
      }
      m_tok.text = std::string(m_text.substr(start, m_pos - start));
    } else if (isNameStart(static_cast<unsigned char>(c))) {
      m_tok.kind = Tok::Name;
      const std::size_t start = m_pos;
      while (m_pos < m_text.size() && isNameChar(static_cast<unsigned char>(m_text[m_pos]))) {
        ++m_pos;
      }
      m_tok.text = std::string(m_text.substr(start, m_pos - start));
    } else if (c == '=' || c == '<' || c == '>') {
      m_tok.kind = Tok::Op;
      m_tok.text = std::string(1, c);
      ++m_pos;
      // Takes the longest operator, so "<=" is one token. With a blank between, "< =" gives two,
      // and the parser then misses its value.
      if (m_pos < m_text.size() &&
          ((c == '<' && (m_text[m_pos] == '=' || m_text[m_pos] == '>')) ||
           (c == '>' && m_text[m_pos] == '='))) {
        m_tok.text += m_text[m_pos++];
      }
    } else {
      fail(m_tok.pos, std::string("unexpected character '") + c + "'");
    }
  }

  // Only unquoted words can be keywords; the quoted text 'OR' has kind Text and remains a value.
  bool isKeyword(const char* word) const
  {
    return m_tok.kind == Tok::Name && equalsIgnoringAsciiCase(m_tok.text, word);
  }

  // Children are added before their parent, so the root is the last node: "A = 1 AND B = 2" gives
  // comparisons 0 and 1 and the And node 2. Indices stay valid when the vector grows, where
  // pointers would not.
  int add(DataSetFilter::Node node)
  {
    m_nodes.push_back(std::move(node));
    return static_cast<int>(m_nodes.size()) - 1;
  }

  // A chain such as "a OR b OR c" becomes one node with three children and uses no nesting level.
  // Operands come from parseAnd, which makes AND bind tighter than OR.
  int parseOr(int depth)
  {
    const int first = parseAnd(depth);
    if (!isKeyword("OR")) {
      return first;
    }
    DataSetFilter::Node node;
    node.kind = DataSetFilter::Node::Kind::Or;
    node.children.push_back(first);
    while (isKeyword("OR")) {
      advance();
      node.children.push_back(parseAnd(depth));
    }
    return add(std::move(node));
  }

  int parseAnd(int depth)
  {
    const int first = parseNot(depth);
    if (!isKeyword("AND")) {
      return first;
    }
    DataSetFilter::Node node;
    node.kind = DataSetFilter::Node::Kind::And;
    node.children.push_back(first);
    while (isKeyword("AND")) {
      advance();
      node.children.push_back(parseNot(depth));
    }
    return add(std::move(node));
  }

  // Called before each NOT and each opening parenthesis, the two places where the parser recurses.
  // The limit bounds the stack used here and also in eval, which follows the same nesting.
  void enter(int depth) const
  {
    if (depth >= DataSetFilter::kMaxDepth) {
      fail(m_tok.pos, "nested deeper than " + std::to_string(DataSetFilter::kMaxDepth) + " levels");
    }
  }

  int parseNot(int depth)
  {
    if (isKeyword("NOT")) {
      enter(depth);
      advance();
      DataSetFilter::Node node;
      node.kind = DataSetFilter::Node::Kind::Not;
      // The operand is another NOT or a primary, so "NOT A = 1 AND B = 2" negates only the first
      // comparison.
      node.children.push_back(parseNot(depth + 1));
      return add(std::move(node));
    }
    return parsePrimary(depth);
  }

  int parsePrimary(int depth)
  {
    if (m_tok.kind == Tok::Open) {
      enter(depth);
      advance();
      const int inner = parseOr(depth + 1);
      if (m_tok.kind != Tok::Close) {
        fail(m_tok.pos, "')' expected instead of '" + m_tok.text + "'");
      }
      advance();
      return inner;
    }
    if (m_tok.kind != Tok::Name || isKeyword("AND") || isKeyword("OR") || isKeyword("NOT") ||
        isKeyword("IS") || isKeyword("NULL")) {
      fail(m_tok.pos, "a field name expected instead of '" + m_tok.text + "'");
    }
    DataSetFilter::Node node;
    node.field = fieldIndex(m_tok);
    advance();
    if (isKeyword("IS")) {
      advance();
      node.op = DataSetFilter::Op::IsNull;
      if (isKeyword("NOT")) {
        node.op = DataSetFilter::Op::IsNotNull;
        advance();
      }
      if (!isKeyword("NULL")) {
        fail(m_tok.pos, "NULL expected instead of '" + m_tok.text + "'");
      }
      advance();
      return add(std::move(node));
    }
    if (m_tok.kind != Tok::Op) {
      fail(m_tok.pos, "a comparison expected instead of '" + m_tok.text + "'");
    }
    node.op = opOf(m_tok.text);
    advance();
    if (m_tok.kind != Tok::Text && m_tok.kind != Tok::Number) {
      fail(m_tok.pos, "a value expected instead of '" + m_tok.text + "'");
    }
    const FieldDef& def = m_fields[static_cast<std::size_t>(node.field)];
    try {
      // Quoted and plain values both go in as text and the field's type decides, so 5 and '5' give
      // the same literal. Converting here spares doing it for each record.
      node.literal = toFieldStorage(def.DataType, Variant(m_tok.text), def.Name);
    } catch (const std::exception& e) {
      // The current token is still the literal, because advance comes after the conversion; the
      // reported position thus points at the value.
      fail(m_tok.pos, e.what());
    }
    advance();
    return add(std::move(node));
  }

  // With repeated names the first field wins.
  int fieldIndex(const Token& tok) const
  {
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
      if (equalsIgnoringAsciiCase(m_fields[i].Name, tok.text)) {
        return static_cast<int>(i);
      }
    }
    fail(tok.pos, "Field '" + tok.text + "' not found");
  }

  static DataSetFilter::Op opOf(const std::string& op)
  {
    if (op == "=")
      return DataSetFilter::Op::Eq;
    if (op == "<>")
      return DataSetFilter::Op::Ne;
    if (op == "<")
      return DataSetFilter::Op::Lt;
    if (op == "<=")
      return DataSetFilter::Op::Le;
    if (op == ">")
      return DataSetFilter::Op::Gt;
    // The tokenizer yields just six operators, so what is left is ">=".
    return DataSetFilter::Op::Ge;
  }

  std::string_view m_text;
  const std::vector<FieldDef>& m_fields;
  std::vector<DataSetFilter::Node>& m_nodes;
  std::size_t m_pos = 0;
  Token m_tok;
};

} // namespace

DataSetFilter::DataSetFilter(std::string_view text, const std::vector<FieldDef>& fields)
{
  Parser parser(text, fields, m_nodes);
  m_root = parser.parse();
}

bool DataSetFilter::matches(const std::vector<Variant>& record) const
{
  return eval(m_root, record);
}

// Works with true and false only, without SQL's unknown. For a null A, "A <> 1" is false, and so
// is "A = 1", which makes "NOT A = 1" true.
bool DataSetFilter::eval(int index, const std::vector<Variant>& record) const
{
  const Node& node = m_nodes[static_cast<std::size_t>(index)];
  switch (node.kind) {
    case Node::Kind::And:
      for (const int child : node.children) {
        if (!eval(child, record)) {
          return false;
        }
      }
      return true;
    case Node::Kind::Or:
      for (const int child : node.children) {
        if (eval(child, record)) {
          return true;
        }
      }
      return false;
    case Node::Kind::Not:
      return !eval(node.children.front(), record);
    case Node::Kind::Compare:
      break;
  }
  // Static, so the reference below has an object to bind to when the record is shorter than the
  // field list; missing values count as null.
  static const Variant kNull;
  const auto field = static_cast<std::size_t>(node.field);
  const Variant& value = field < record.size() ? record[field] : kNull;
  switch (node.op) {
    case Op::IsNull:
      return VarIsNull(value);
    case Op::IsNotNull:
      return !VarIsNull(value);
    default:
      break;
  }
  // A literal that converted to null turns "=" into a null test and "<>" into its opposite; the
  // ordering operators match nothing.
  if (VarIsNull(node.literal)) {
    return node.op == Op::Eq ? VarIsNull(value) : (node.op == Op::Ne && !VarIsNull(value));
  }
  if (VarIsNull(value)) {
    return false;
  }
  const int c = compareFieldValues(value, node.literal);
  switch (node.op) {
    case Op::Eq:
      return c == 0;
    case Op::Ne:
      return c != 0;
    case Op::Lt:
      return c < 0;
    case Op::Le:
      return c <= 0;
    case Op::Gt:
      return c > 0;
    default:
      return c >= 0;
  }
}

} // namespace plat
