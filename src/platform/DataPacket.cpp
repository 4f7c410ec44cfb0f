/*
 * Converts a packet of field definitions and rows to XML text and back. Writing appends straight
 * to one string: the FIELD elements first, then a ROW element per record with its non-null values
 * as attributes. Reading parses the text with pugixml, checks its shape, rebuilds the definitions
 * and then reads each attribute by its field's type. The type tables and the value formats of both
 * directions must agree, so a change on one side needs its counterpart on the other. Errors in the
 * content are raised as EDataPacketError, with the field and record where they are known.
 */
#include "platform/DataPacket.h"

#include "platform/AsciiCase.h"
#include "platform/Base64.h"
#include "platform/DateTime.h"
#include "platform/DecimalText.h"
#include "platform/FieldValue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <unordered_map>

namespace plat {

namespace {

// --- Types ------------------------------------------------------------------

struct XmlType
{
  const char* fieldtype;
  const char* subtype; // nullptr: none
};

// Several types share a name: FixedChar and Guid are written as "string" and therefore come back
// as String. A type with no entry here cannot be written and throws.
XmlType xmlTypeOf(const FieldDef& def)
{
  switch (def.DataType) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Guid:
      return { "string", nullptr };
    case FieldType::WideString:
      return { "string.uni", nullptr };
    case FieldType::SmallInt:
      return { "i2", nullptr };
    case FieldType::Integer:
      return { "i4", nullptr };
    case FieldType::Word:
      return { "ui2", nullptr };
    case FieldType::LargeInt:
      return { "i8", nullptr };
    case FieldType::AutoInc:
      return { "i4", "Autoinc" };
    case FieldType::Boolean:
      return { "boolean", nullptr };
    case FieldType::Float:
      return { "r8", nullptr };
    case FieldType::Single:
      return { "r4", nullptr };
    case FieldType::Currency:
      return { "r8", "Money" };
    case FieldType::Extended:
      return { "r8", "Extended" };
    case FieldType::BCD:
      return { "fixed", nullptr };
    case FieldType::FMTBcd:
      return { "fixedFMT", nullptr };
    case FieldType::Date:
      return { "date", nullptr };
    case FieldType::Time:
      return { "time", nullptr };
    case FieldType::DateTime:
      return { "dateTime", nullptr };
    case FieldType::TimeStamp:
      return { "SQLdateTime", nullptr };
    case FieldType::Memo:
      return { "bin.hex", "Text" };
    case FieldType::WideMemo:
      return { "bin.hex", "WideText" };
    case FieldType::Blob:
      return { "bin.hex", "Binary" };
    case FieldType::Graphic:
      return { "bin.hex", "Graphics" };
    case FieldType::Bytes:
      return { "bin.hex", "Bytes" };
    case FieldType::VarBytes:
      return { "bin.hex", "VarBytes" };
    default:
      break;
  }
  throw EDataPacketError("Pacote XML: o campo '" + def.Name + "' do tipo " +
                         std::string(fieldTypeName(def.DataType)) +
                         " não pode ser gravado em um pacote");
}

// Reads more names than xmlTypeOf writes: "i1" widens to SmallInt, "ui1" to Word and "ui4" to
// LargeInt. `known` turns false for any pair without a match, and the caller reports it.
FieldType fieldTypeOfXml(std::string_view type, std::string_view subtype, bool& known)
{
  known = true;
  if (type == "string") {
    return FieldType::String;
  }
  if (type == "string.uni") {
    return FieldType::WideString;
  }
  if (type == "i1" || type == "i2") {
    return FieldType::SmallInt;
  }
  if (type == "ui1" || type == "ui2") {
    return FieldType::Word;
  }
  if (type == "i4") {
    return subtype == "Autoinc" ? FieldType::AutoInc : FieldType::Integer;
  }
  if (type == "ui4" || type == "i8") {
    return FieldType::LargeInt;
  }
  if (type == "boolean") {
    return FieldType::Boolean;
  }
  if (type == "r8") {
    if (subtype == "Money") {
      return FieldType::Currency;
    }
    return subtype == "Extended" ? FieldType::Extended : FieldType::Float;
  }
  if (type == "r4") {
    return FieldType::Single;
  }
  if (type == "fixed") {
    return FieldType::BCD;
  }
  if (type == "fixedFMT") {
    return FieldType::FMTBcd;
  }
  if (type == "date") {
    return FieldType::Date;
  }
  if (type == "time") {
    return FieldType::Time;
  }
  if (type == "dateTime") {
    return FieldType::DateTime;
  }
  if (type == "SQLdateTime") {
    return FieldType::TimeStamp;
  }
  if (type == "bin.hex") {
    if (subtype == "Text") {
      return FieldType::Memo;
    }
    if (subtype == "WideText") {
      return FieldType::WideMemo;
    }
    // Binary data without a subtype is taken as a plain Blob.
    if (subtype == "Binary" || subtype.empty()) {
      return FieldType::Blob;
    }
    if (subtype == "Graphics") {
      return FieldType::Graphic;
    }
    if (subtype == "Bytes") {
      return FieldType::Bytes;
    }
    if (subtype == "VarBytes") {
      return FieldType::VarBytes;
    }
  }
  known = false;
  return FieldType::Unknown;
}

// Tells both toXml and readFields which types carry their Size in WIDTH, so the two cannot
// disagree. BCD types are handled apart because they use WIDTH for the precision.
bool hasWidth(FieldType type)
{
  switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Guid:
    case FieldType::WideString:
    case FieldType::Bytes:
    case FieldType::VarBytes:
      return true;
    default:
      return false;
  }
}

// --- Writing ----------------------------------------------------------------

bool isNameStart(unsigned char c)
{
  // Bytes from 0x80 up are accepted without decoding, so a UTF-8 name such as "Código" passes.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool isNameChar(unsigned char c)
{
  return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Field names become attribute names of the ROW elements, so a name with a blank or a leading
// digit, such as "2nd", has to be refused.
bool isXmlName(std::string_view name)
{
  if (name.empty() || !isNameStart(static_cast<unsigned char>(name.front()))) {
    return false;
  }
  for (const char c : name) {
    if (!isNameChar(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

/// Appends an attribute value with &, <, >, " and control characters escaped, the
/// way pugixml escapes attributes. False for a NUL character, which no XML text
/// can carry.
constexpr std::array<bool, 256> escapedCharacters()
{
  std::array<bool, 256> table{};
  for (int c = 0; c < 32; ++c) {
    table[static_cast<std::size_t>(c)] = true;
  }
  for (const char c : { '&', '<', '>', '"' }) {
    table[static_cast<unsigned char>(c)] = true;
  }
  return table;
}

// Computed at compile time, so the check of each character is a single table lookup.
constexpr auto kEscaped = escapedCharacters();

// Copies the stretches between escaped characters whole. For "a&b" the stop at index 1 appends "a"
// and "&amp;", start becomes 2, and the last append adds "b". On false `out` already holds part of
// the text, so the caller must abandon it.
bool appendEscaped(std::string& out, std::string_view text)
{
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!kEscaped[c]) {
      continue;
    }
    const char* entity = nullptr;
    switch (c) {
      case '&':
        entity = "&amp;";
        break;
      case '<':
        entity = "&lt;";
        break;
      case '>':
        entity = "&gt;";
        break;
      case '"':
        entity = "&quot;";
        break;
      default:
        if (c >= 32) {
          continue;
        }
        if (c == 0) {
          return false;
        }
        break;
    }
    out.append(text.data() + start, i - start);
    if (entity != nullptr) {
      out += entity;
    } else {
      // Control characters go out as numeric references, a tab as "&#9;". An XML reader may turn a
      // raw tab or line break in an attribute into a blank, but keeps a reference.
      out += "&#";
      out += std::to_string(c);
      out += ';';
    }
    start = i + 1;
  }
  out.append(text.data() + start, text.size() - start);
  return true;
}

void appendNumber(std::string& out, std::int64_t v)
{
  // The longest value, the lowest int64, takes 20 characters.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Fills from the right and pads with zeros: 7 with width 3 gives "007". Digits beyond the width
// are lost, and the width must not exceed the 8 bytes of the buffer.
void appendDigits(std::string& out, int value, int width)
{
  char buf[8];
  for (int i = width - 1; i >= 0; --i) {
    buf[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(buf, static_cast<std::size_t>(width));
}

void appendDate(std::string& out, const DateTimeParts& p)
{
  appendDigits(out, p.year, 4);
  appendDigits(out, p.month, 2);
  appendDigits(out, p.day, 2);
}

void appendTime(std::string& out, const DateTimeParts& p)
{
  appendDigits(out, p.hour, 2);
  out += ':';
  appendDigits(out, p.minute, 2);
  out += ':';
  appendDigits(out, p.second, 2);
  // Milliseconds follow the seconds with no separator: 9:05:07 and 40 ms gives "09:05:07040", the
  // form readTime expects.
  appendDigits(out, p.millisecond, 3);
}

// Rows count from 0 in the code and from 1 in messages.
std::string rowLabel(std::size_t row)
{
  return "registro " + std::to_string(row + 1);
}

// Writes one non-null value in the form readValue accepts; toXml leaves nulls out before calling
// it. The value's own alternative picks the format, and the field's type matters only for dates
// and times.
void appendValue(std::string& out,
                 const FieldDef& def,
                 const Variant& value,
                 std::size_t row)
{
  // The case numbers are positions in the Variant type, so reordering its alternatives would break
  // this switch.
  switch (value.index()) {
    case 1:
      out += std::get<bool>(value) ? "TRUE" : "FALSE";
      return;
    case 2:
      appendNumber(out, std::get<std::int64_t>(value));
      return;
    case 3: {
      char buf[32];
      out.append(buf, writeShortest(buf, buf + sizeof buf, std::get<double>(value)));
      return;
    }
    case 4:
      if (!appendEscaped(out, std::get<std::string>(value))) {
        throw EDataPacketError("Pacote XML: o campo '" + def.Name + "' do " + rowLabel(row) +
                               " contém um caractere NUL");
      }
      return;
    case 5: {
      const DateTimeParts p = decodeDateTime(std::get<TDateTime>(value).value);
      if (def.DataType == FieldType::Time) {
        appendTime(out, p);
      } else if (def.DataType == FieldType::Date) {
        appendDate(out, p);
      } else {
        appendDate(out, p);
        out += 'T';
        appendTime(out, p);
      }
      return;
    }
    case 6:
      // Base64 without line breaks keeps the attribute on one line.
      out += encodeBase64(std::get<Bytes>(value), Base64Lines::None);
      return;
    default:
      throw EDataPacketError("Pacote XML: o campo '" + def.Name + "' do " + rowLabel(row) +
                             " não pode ser gravado em um pacote");
  }
}

// --- Reading ----------------------------------------------------------------

/// Deepest element nesting a packet has: DATAPACKET, METADATA, FIELDS, FIELD.
constexpr int kMaxDepth = 8;

[[noreturn]] void invalid(const std::string& why)
{
  throw EDataPacketError("Pacote XML inválido: " + why);
}

// Reads exactly `count` decimal digits. `ok` is only ever set to false, so one flag can collect
// the result of several calls; the 0 returned on failure means nothing by itself.
int digitsAt(std::string_view text, std::size_t pos, std::size_t count, bool& ok)
{
  if (pos + count > text.size()) {
    ok = false;
    return 0;
  }
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      ok = false;
      return 0;
    }
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

/// "hh:nn:ss" with optional "zzz", from `pos` to the end.
bool readTime(std::string_view text, std::size_t pos, DateTimeParts& p)
{
  bool ok = true;
  p.hour = digitsAt(text, pos, 2, ok);
  ok = ok && text.size() > pos + 2 && text[pos + 2] == ':';
  p.minute = digitsAt(text, pos + 3, 2, ok);
  ok = ok && text.size() > pos + 5 && text[pos + 5] == ':';
  p.second = digitsAt(text, pos + 6, 2, ok);
  // What is left after "hh:nn:ss". The min prevents an unsigned wrap for a short text, which has
  // already failed above. For "09:05:07040" it is 3, the milliseconds; 0 means there are none, and
  // any other length is refused.
  const std::size_t rest = text.size() - std::min(text.size(), pos + 8);
  if (rest == 3) {
    p.millisecond = digitsAt(text, pos + 8, 3, ok);
  } else if (rest != 0) {
    ok = false;
  }
  return ok;
}

// Reads the first eight characters as yyyymmdd and ignores what follows, so the caller checks the
// length or the "T".
bool readDate(std::string_view text, DateTimeParts& p)
{
  bool ok = true;
  p.year = digitsAt(text, 0, 4, ok);
  p.month = digitsAt(text, 4, 2, ok);
  p.day = digitsAt(text, 6, 2, ok);
  return ok;
}

// A Time field takes only a time. For the others "20240131" is a date alone and
// "20240131T09:05:07" has its "T" at index 8 and the time from index 9; a Date field refuses the
// longer form. No value means the text does not fit.
std::optional<double> packetDays(std::string_view text, FieldType type)
{
  DateTimeParts p;
  bool ok = false;
  if (type == FieldType::Time) {
    ok = readTime(text, 0, p);
  } else if (text.size() == 8) {
    ok = readDate(text, p);
  } else if (type != FieldType::Date && text.size() > 9 && text[8] == 'T') {
    ok = readDate(text, p) && readTime(text, 9, p);
  }
  if (!ok) {
    return std::nullopt;
  }
  try {
    // Digits can be well formed and still name no date, such as month 13; that error becomes an
    // empty result, so the caller reports the text itself.
    return encodeDateTime(p);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

// Turns an attribute's text into the storage form of the field's type. Throws EConvertError when
// the text does not fit; fromXml adds the field and record to the message.
Variant readValue(const FieldDef& def, const char* value)
{
  const std::string_view text = value; // a whole attribute's text, to its NUL
  switch (storageOf(def.DataType)) {
    case FieldStorage::Text:
      // An empty text reads as null, so an empty string and a null are the same after reading.
      return text.empty() ? Variant{} : Variant(std::string(text));
    case FieldStorage::Integer: {
      std::int64_t v = 0;
      const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
      // The number must use up the whole text: "12a" is refused, and so is an empty attribute.
      if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
      }
      return toFieldStorage(def.DataType, Variant(v), def.Name);
    }
    case FieldStorage::Float: {
      double v = 0;
      // from_chars gets the text only when parsePlainDecimal declines it, and must then consume
      // all of it, as for integers.
      if (!parsePlainDecimal(value, v)) {
        const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
          throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
        }
      }
      if (def.DataType == FieldType::Currency || def.DataType == FieldType::Single) {
        return toFieldStorage(def.DataType, Variant(v), def.Name);
      }
      return v;
    }
    case FieldStorage::Boolean:
      if (text == "TRUE" || text == "true") {
        return true;
      }
      if (text == "FALSE" || text == "false") {
        return false;
      }
      throw EConvertError("'" + std::string(text) + "' is not a valid boolean value");
    case FieldStorage::DateTime: {
      const auto days = packetDays(text, def.DataType);
      if (!days) {
        throw EConvertError("'" + std::string(text) + "' is not a valid date and time");
      }
      return TDateTime{ *days };
    }
    case FieldStorage::Bytes:
      return decodeBase64(text);
    default:
      throw EConvertError("no value can be read for this type");
  }
}

/// Nesting depth of the document, walked without recursion.
int depthOf(const pugi::xml_node& root)
{
  int depth = 0;
  int deepest = 0;
  pugi::xml_node node = root.first_child();
  while (node) {
    deepest = std::max(deepest, depth + 1);
    // Stops as soon as the limit is passed, so the result is exact only up to kMaxDepth.
    if (deepest > kMaxDepth) {
      return deepest;
    }
    if (node.first_child()) {
      node = node.first_child();
      ++depth;
      continue;
    }
    // Climbs until a node has a following sibling. Arriving back at the root means that the whole
    // tree has been seen.
    while (node && !node.next_sibling()) {
      node = node.parent();
      --depth;
      if (node == root) {
        return deepest;
      }
    }
    if (node) {
      node = node.next_sibling();
    }
  }
  return deepest;
}

// A missing FIELDS node is a null handle in pugixml, so the loop does not run and the packet has
// no fields.
std::vector<FieldDef> readFields(const pugi::xml_node& fieldsNode)
{
  std::vector<FieldDef> fields;
  int position = 0;
  for (pugi::xml_node node = fieldsNode.first_child(); node; node = node.next_sibling()) {
    ++position;
    if (node.type() != pugi::node_element) {
      continue;
    }
    if (std::strcmp(node.name(), "FIELD") != 0) {
      invalid(std::string("elemento inesperado em FIELDS: ") + node.name());
    }
    FieldDef def;
    def.Name = node.attribute("attrname").value();
    if (def.Name.empty()) {
      invalid("o campo " + std::to_string(position) + " não tem nome");
    }
    for (const FieldDef& other : fields) {
      // Field names ignore case in a dataset, so they do in a packet as well.
      if (equalsIgnoringAsciiCase(other.Name, def.Name)) {
        invalid("o campo '" + def.Name + "' aparece duas vezes");
      }
    }
    if (node.first_child()) {
      invalid("o campo '" + def.Name + "' tem campos aninhados, que não são lidos");
    }
    const std::string_view type = node.attribute("fieldtype").value();
    const std::string_view subtype = node.attribute("SUBTYPE").value();
    bool known = false;
    def.DataType = fieldTypeOfXml(type, subtype, known);
    if (!known) {
      invalid("o campo '" + def.Name + "' tem o tipo desconhecido '" + std::string(type) +
              (subtype.empty() ? "" : "/" + std::string(subtype)) + "'");
    }
    if (isBcdField(def.DataType)) {
      // For BCD types Size is the number of decimals and Precision the total width, mirroring
      // toXml. A missing attribute gives 0.
      def.Size = node.attribute("DECIMALS").as_int();
      def.Precision = node.attribute("WIDTH").as_int();
    } else if (hasWidth(def.DataType)) {
      def.Size = node.attribute("WIDTH").as_int();
    }
    // Only the exact text "true" counts; a missing attribute means not required.
    def.Required = std::string_view(node.attribute("required").value()) == "true";
    fields.push_back(std::move(def));
  }
  return fields;
}

} // namespace

std::string DataPacket::toXml() const
{
  return toXml(Fields, Rows.size(), [this](std::size_t i) -> const std::vector<Variant>& {
    return Rows[i];
  });
}

// Takes the rows through a function so that a dataset can write its records without copying them.
// The reference from `rowAt` must stay valid until that row is written. A field or value that
// cannot be written throws, and no partial text is returned.
std::string DataPacket::toXml(const std::vector<FieldDef>& Fields,
                              std::size_t rowCount,
                              const std::function<const std::vector<Variant>&(std::size_t)>& rowAt)
{
  std::string out;
  // A rough first guess to spare reallocations: 10 fields and 1000 rows reserve 256 + 640 + 1000 *
  // 256 = 256896 bytes.
  out.reserve(256 + Fields.size() * 64 + rowCount * (16 + Fields.size() * 24));
  out += R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)";
  for (const FieldDef& def : Fields) {
    if (!isXmlName(def.Name)) {
      throw EDataPacketError("Pacote XML: o nome de campo '" + def.Name + "' não é um nome XML");
    }
    const XmlType type = xmlTypeOf(def);
    out += R"(<FIELD attrname=")";
    // The name goes in unescaped, which is possible because isXmlName has ruled out quotes, "&"
    // and "<".
    out += def.Name;
    out += R"(" fieldtype=")";
    out += type.fieldtype;
    out += '"';
    if (type.subtype != nullptr) {
      out += R"( SUBTYPE=")";
      out += type.subtype;
      out += '"';
    }
    if (isBcdField(def.DataType)) {
      out += R"( DECIMALS=")";
      appendNumber(out, def.Size);
      out += R"(" WIDTH=")";
      appendNumber(out, def.Precision);
      out += '"';
    } else if (hasWidth(def.DataType)) {
      out += R"( WIDTH=")";
      appendNumber(out, def.Size);
      out += '"';
    }
    if (def.Required) {
      out += R"( required="true")";
    }
    out += "/>";
  }
  out += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
  // Built once so that the inner loop appends a ready piece for every cell.
  std::vector<std::string> prefixes; // ' NAME="' of every field
  prefixes.reserve(Fields.size());
  for (const FieldDef& def : Fields) {
    prefixes.push_back(" " + def.Name + "=\"");
  }
  const std::size_t head = out.size();
  for (std::size_t r = 0; r < rowCount; ++r) {
    // Done once, and only for more than 128 rows. If the first 64 rows took 12800 bytes, 200 each,
    // then 1000 rows reserve 200 * 936 plus a tenth, 205920, and 64 more.
    if (r == 64 && rowCount > 128) {
      // The first rows tell how long the rest will be.
      out.reserve(out.size() + (out.size() - head) / 64 * (rowCount - 64) * 11 / 10 + 64);
    }
    const auto& row = rowAt(r);
    out += "<ROW";
    // A row shorter than the field list is accepted; the fields it lacks are left out like nulls.
    for (std::size_t f = 0; f < Fields.size() && f < row.size(); ++f) {
      if (VarIsNull(row[f])) {
        continue;
      }
      out += prefixes[f];
      appendValue(out, Fields[f], row[f], r);
      out += '"';
    }
    out += "/>";
  }
  out += "</ROWDATA></DATAPACKET>";
  return out;
}

// Checks run from the cheapest and most general to the most detailed: size, syntax, DTD, depth,
// root, fields, rows. The packet is a local object until the end, so a failure gives the caller no
// half-read data.
DataPacket DataPacket::fromXml(std::string_view xml)
{
  if (xml.size() > kMaxXmlPacketBytes) {
    invalid("o pacote tem " + std::to_string(xml.size()) + " bytes, mais que o limite de " +
            std::to_string(kMaxXmlPacketBytes));
  }
  pugi::xml_document document;
  // parse_escapes resolves the entities and references that appendEscaped writes. parse_doctype
  // keeps a DOCTYPE as a node; without it pugixml would skip the DTD and the loop below could not
  // refuse it.
  const pugi::xml_parse_result parsed = document.load_buffer(
    xml.data(), xml.size(), pugi::parse_escapes | pugi::parse_doctype, pugi::encoding_utf8);
  if (!parsed) {
    invalid(std::string(parsed.description()) + " (posição " + std::to_string(parsed.offset) +
            ")");
  }
  for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_doctype) {
      invalid("um pacote não pode ter DTD");
    }
  }
  if (depthOf(document) > kMaxDepth) {
    invalid("aninhamento mais profundo que o de um pacote");
  }
  const pugi::xml_node root = document.child("DATAPACKET");
  if (!root) {
    invalid("DATAPACKET não encontrado");
  }
  DataPacket packet;
  packet.Fields = readFields(root.child("METADATA").child("FIELDS"));

  // The keys are views into the names in packet.Fields, so that vector must not change while the
  // index is in use.
  std::unordered_map<std::string_view, std::size_t> index;
  for (std::size_t f = 0; f < packet.Fields.size(); ++f) {
    index.emplace(packet.Fields[f].Name, f);
  }
  std::size_t r = 0;
  // A missing ROWDATA gives no iterations and so a packet without rows.
  for (pugi::xml_node row = root.child("ROWDATA").first_child(); row;
       row = row.next_sibling()) {
    if (row.type() != pugi::node_element) {
      continue;
    }
    if (std::strcmp(row.name(), "ROW") != 0) {
      invalid(std::string("elemento inesperado em ROWDATA: ") + row.name());
    }
    if (row.first_child()) {
      invalid("o " + rowLabel(r) + " tem elementos aninhados");
    }
    // Starts with a null for every field; attributes left out of the row stay null.
    std::vector<Variant> values(packet.Fields.size());
    // After a match at field 0 this is 1. If the next attribute belongs to field 2, the search of
    // fields 1 to 4 finds it and this becomes 3.
    std::size_t expected = 0; // attributes come in field order, some nulls left out
    for (pugi::xml_attribute a = row.first_attribute(); a; a = a.next_attribute()) {
      const std::string_view name = a.name();
      std::size_t field = packet.Fields.size();
      // Looks at four fields at most. A longer run of nulls, or attributes out of order, falls
      // through to the hash index, which costs more per attribute.
      for (std::size_t k = expected; k < packet.Fields.size() && k < expected + 4; ++k) {
        if (packet.Fields[k].Name == name) {
          field = k;
          break;
        }
      }
      if (field == packet.Fields.size()) {
        const auto found = index.find(name);
        if (found != index.end()) {
          field = found->second;
        }
      }
      if (field == packet.Fields.size()) {
        // Reached only when no field has this name, so a field called RowState is read as ordinary
        // data.
        if (name == "RowState") {
          const std::string_view state = a.value();
          if (state != "0" && state != "4") {
            invalid("o " + rowLabel(r) + " tem RowState " + std::string(state) +
                    "; só 0 e 4 são lidos");
          }
          continue;
        }
        invalid("o " + rowLabel(r) + " tem o atributo '" + std::string(name) +
                "', que não é um campo");
      }
      expected = field + 1;
      const FieldDef& def = packet.Fields[field];
      try {
        if (storageOf(def.DataType) == FieldStorage::Text) {
          const char* text = a.value();
          // An empty text leaves the value null, as readValue does.
          if (*text != '\0') {
            values[field].emplace<std::string>(text); // the common case, built in place
          }
        } else {
          values[field] = readValue(def, a.value());
        }
      } catch (const std::exception& e) {
        // Any conversion error, whatever its type, is raised again as an EDataPacketError that
        // names the field and the record.
        invalid("o campo '" + def.Name + "' do " + rowLabel(r) + ": " + e.what());
      }
    }
    packet.Rows.push_back(std::move(values));
    // Counts ROW elements only, so the record number in messages matches the row's place in the
    // packet.
    ++r;
  }
  return packet;
}

} // namespace plat
