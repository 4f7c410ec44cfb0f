/*
 * Writes JSON text from a whole value or token by token, and can print floats as they stood in the
 * text they were parsed from. writeValue recurses through a value and is behind write,
 * writeIndented, WrittenNumbers::text and Writer::value; its strings pass through appendString,
 * and its floats through appendFloat unless a written form is known. WrittenNumbers reads the
 * source text a second time and ties each float's spelling to the address of its node. Writer
 * appends to the caller's string and keeps only the comma state between calls.
 */
#include "json_client/JsonText.h"

#include "platform/ValueConversion.h"

#include <cmath>

namespace jsondom {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void appendUnit(std::string& out, std::uint32_t unit)
{
  const char esc[6] = { '\\', 'u', kHex[(unit >> 12) & 15], kHex[(unit >> 8) & 15],
                        kHex[(unit >> 4) & 15], kHex[unit & 15] };
  out.append(esc, 6);
}

/// The code point of the UTF-8 sequence at `i` (advanced past it); U+FFFD and one
/// byte for an ill-formed sequence.
char32_t decode(std::string_view s, std::size_t& i)
{
  const auto b0 = static_cast<unsigned char>(s[i]);
  int len = 0;
  char32_t cp = 0;
  // Lead bytes C0 and C1 could only start overlong forms and F5 and above would pass U+10FFFF, so
  // they fall to the else branch together with stray continuation bytes.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + static_cast<std::size_t>(len) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC. On a bad byte
  // only the lead byte is consumed, so a valid character that follows is still read.
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<std::size_t>(len);
  return cp;
}

using NumberTexts = std::unordered_map<const Json*, std::string>;

void writeValue(std::string& out, const Json& value, int indent, int level, const NumberTexts* numbers = nullptr)
{
  const auto newline = [&](int l) {
    out += "\r\n";
    out.append(static_cast<std::size_t>(indent * l), ' ');
  };
  if (value.is_object()) {
    if (value.empty()) {
      out += "{}";
      return;
    }
    out += '{';
    bool first = true;
    for (const auto& [name, member] : value.items()) {
      if (!first) {
        out += ',';
      }
      first = false;
      if (indent > 0) {
        newline(level + 1);
      }
      appendString(out, name);
      out += indent > 0 ? ": " : ":";
      writeValue(out, member, indent, level + 1, numbers);
    }
    if (indent > 0) {
      newline(level);
    }
    out += '}';
  } else if (value.is_array()) {
    if (value.empty()) {
      out += "[]";
      return;
    }
    out += '[';
    bool first = true;
    for (const auto& element : value) {
      if (!first) {
        out += ',';
      }
      first = false;
      if (indent > 0) {
        newline(level + 1);
      }
      writeValue(out, element, indent, level + 1, numbers);
    }
    if (indent > 0) {
      newline(level);
    }
    out += ']';
  } else if (value.is_string()) {
    appendString(out, value.get_ref<const std::string&>());
  } else if (value.is_number_float()) {
    const auto written = numbers != nullptr ? numbers->find(&value) : NumberTexts::const_iterator();
    if (numbers != nullptr && written != numbers->end()) {
      out += written->second;
    } else {
      appendFloat(out, value.get<double>());
    }
  } else {
    out += compact(value);
  }
}

/// Collects the text of every float of a JSON text, in order.
class FloatTexts : public SaxReader
{
public:
  std::vector<std::string> texts;

  bool number_float(number_float_t, const string_t& s) override
  {
    texts.push_back(s);
    return true;
  }
};

/// The floats of a value in document order.
void collectFloats(const Json& value, std::vector<const Json*>& out)
{
  // The order of this walk must match the order in the text, because the WrittenNumbers
  // constructor pairs floats and spellings by index; ordered_json keeps members in the order they
  // were added.
  if (value.is_object()) {
    for (const auto& [name, member] : value.items()) {
      collectFloats(member, out);
    }
  } else if (value.is_array()) {
    for (const auto& element : value) {
      collectFloats(element, out);
    }
  } else if (value.is_number_float()) {
    out.push_back(&value);
  }
}

} // namespace

// The map is keyed by node address, so it serves only the very tree passed in: a copied value
// finds no written forms, and changing the tree can leave stale addresses.
WrittenNumbers::WrittenNumbers(std::string_view text, const Json& value)
{
  std::vector<const Json*> floats;
  collectFloats(value, floats);
  if (floats.empty()) {
    return; // nothing to keep: the text need not be read again
  }
  FloatTexts collector;
  try {
    if (!Json::sax_parse(text.begin(), text.end(), &collector)) {
      return;
    }
  } catch (const std::exception&) {
    return;
  }
  if (floats.size() != collector.texts.size()) {
    return; // not the value of this text: plain texts then
  }
  for (std::size_t i = 0; i < floats.size(); ++i) {
    m_texts.emplace(floats[i], std::move(collector.texts[i]));
  }
}

std::string WrittenNumbers::text(const Json& value) const
{
  if (value.is_string()) {
    return value.get_ref<const std::string&>();
  }
  std::string out;
  writeValue(out, value, 0, 0, &m_texts);
  return out;
}

std::string WrittenNumbers::compact(const Json& value) const
{
  std::string out;
  appendCompact(out, value);
  return out;
}

// Differs from writeValue in leaving names and strings to jsondom::compact instead of
// appendString, so the two may escape the same string differently. Wrapping a name in a Json makes
// compact print it as a quoted string.
void WrittenNumbers::appendCompact(std::string& out, const Json& value) const
{
  if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [name, member] : value.items()) {
      out += first ? "" : ",";
      first = false;
      out += jsondom::compact(Json(name));
      out += ':';
      appendCompact(out, member);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    bool first = true;
    for (const auto& element : value) {
      out += first ? "" : ",";
      first = false;
      appendCompact(out, element);
    }
    out += ']';
  } else if (const auto it = m_texts.find(&value); it != m_texts.end()) {
    out += it->second;
  } else {
    out += jsondom::compact(value);
  }
}

void appendString(std::string& out, std::string_view text)
{
  out += '"';
  std::size_t i = 0;
  std::size_t run = 0; // start of the characters that go out as they are
  const auto flush = [&] {
    out.append(text.data() + run, i - run);
  };
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 32 && c < 128 && c != '"' && c != '\\' && c != '/') {
      ++i;
      continue;
    }
    // Pending plain characters must go out before the escape, and run must restart after it:
    // "ab/c" flushes ab, adds \/ and leaves c to the last flush.
    flush();
    if (c >= 32 && c < 128) {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c < 32) {
      switch (c) {
        case '\b':
          out += "\\b";
          break;
        case '\t':
          out += "\\t";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\r':
          out += "\\r";
          break;
        default:
          appendUnit(out, c);
          break;
      }
      ++i;
    } else {
      const char32_t cp = decode(text, i);
      if (cp >= 0x10000) {
        // UTF-16 splits the code point into two units: U+1F600 gives v = 0xF600, whose upper bits
        // 0x3D make D83D and whose lower bits 0x200 make DE00.
        const std::uint32_t v = static_cast<std::uint32_t>(cp) - 0x10000;
        appendUnit(out, 0xD800 + (v >> 10));
        appendUnit(out, 0xDC00 + (v & 0x3FF));
      } else {
        appendUnit(out, static_cast<std::uint32_t>(cp));
      }
    }
    run = i;
  }
  flush();
  out += '"';
}

void appendFloat(std::string& out, double value)
{
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  out += plat::FloatToStrGeneral(value, '.');
}

std::string write(const Json& value)
{
  std::string out;
  writeValue(out, value, 0, 0);
  return out;
}

std::string writeIndented(const Json& value)
{
  std::string out;
  writeValue(out, value, 2, 0);
  return out;
}

std::string valueText(const Json& value)
{
  return value.is_string() ? value.get_ref<const std::string&>() : write(value);
}

// Runs before each key, value or opening bracket and decides on the comma. For {"A":1,"B":2}, key
// A finds the container empty and adds none, the value 1 only clears m_afterKey, and key B adds
// the comma. At top level m_first is empty, so no comma is written there.
void Writer::separate()
{
  if (m_afterKey) {
    m_afterKey = false;
    return;
  }
  if (!m_first.empty()) {
    if (!m_first.back()) {
      m_out += ',';
    }
    m_first.back() = false;
  }
}

void Writer::beginObject()
{
  separate();
  m_out += '{';
  // Pushed after separate, so the comma goes by the parent's state and the new container starts
  // empty.
  m_first.push_back(true);
}

// Needs a matching beginObject, since pop_back on an empty vector is undefined. Whether the open
// container is an object or an array is not checked.
void Writer::endObject()
{
  m_out += '}';
  m_first.pop_back();
}

void Writer::beginArray()
{
  separate();
  m_out += '[';
  m_first.push_back(true);
}

void Writer::endArray()
{
  m_out += ']';
  m_first.pop_back();
}

void Writer::key(std::string_view name)
{
  separate();
  appendString(m_out, name);
  m_out += ':';
  m_afterKey = true;
}

void Writer::string(std::string_view text)
{
  separate();
  appendString(m_out, text);
}

void Writer::number(std::int64_t value)
{
  separate();
  m_out += std::to_string(value);
}

void Writer::number(double value)
{
  separate();
  appendFloat(m_out, value);
}

void Writer::boolean(bool value)
{
  separate();
  m_out += value ? "true" : "false";
}

void Writer::null()
{
  separate();
  m_out += "null";
}

// The text must be one complete JSON value, as it is not checked; the comma logic counts it as a
// single value.
void Writer::raw(std::string_view json)
{
  separate();
  m_out += json;
}

void Writer::value(const Json& value)
{
  separate();
  writeValue(m_out, value, 0, 0);
}

} // namespace jsondom
