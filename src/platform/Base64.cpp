/*
 * Converts bytes to Base64 text and back. Both public encoders pass their bytes to one template,
 * and the decoder looks characters up in a table built at compile time from the same alphabet, so
 * the two directions stay in step. Malformed text raises EConvertError, so a caller gets no
 * partial result.
 */
#include "platform/Base64.h"

#include "platform/Exception.h"

#include <array>
#include <cstdint>

namespace plat {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> decodingTable()
{
  std::array<std::int8_t, 256> table{};
  for (auto& v : table) {
    v = -1;
  }
  // Stops at 64 so that the alphabet's terminating zero keeps -1, the mark of a character outside
  // the alphabet.
  for (int i = 0; i < 64; ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  }
  return table;
}

constexpr auto kDecoding = decodingTable();

template<typename Byte>
std::string encode(const Byte* data, std::size_t size, Base64Lines lines)
{
  std::string out;
  out.reserve((size + 2) / 3 * 4 + size / 57 * 2);
  int column = 0;
  // The break goes in just before a 77th character, so the text never ends with one. A full line
  // of 76 characters carries 57 bytes.
  const auto put = [&](char c) {
    if (lines == Base64Lines::Mime && column == 76) {
      out += "\r\n";
      column = 0;
    }
    out += c;
    ++column;
  };
  // Through unsigned char first: a negative char would otherwise sign-extend and spoil the other
  // bytes of the group.
  const auto at = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(data[i])); };
  std::size_t i = 0;
  for (; i + 2 < size; i += 3) {
    const unsigned v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
    put(kAlphabet[(v >> 18) & 63]);
    put(kAlphabet[(v >> 12) & 63]);
    put(kAlphabet[(v >> 6) & 63]);
    put(kAlphabet[v & 63]);
  }
  if (i < size) {
    const bool two = i + 1 < size;
    // One or two bytes are left, and the absent ones count as zero bits: the single byte 0x4D
    // gives indexes 19 and 16, hence "TQ==".
    const unsigned v = (at(i) << 16) | (two ? at(i + 1) << 8 : 0);
    put(kAlphabet[(v >> 18) & 63]);
    put(kAlphabet[(v >> 12) & 63]);
    put(two ? kAlphabet[(v >> 6) & 63] : '=');
    put('=');
  }
  return out;
}

[[noreturn]] void invalid(const char* why)
{
  throw EConvertError(std::string("Invalid Base64 text: ") + why);
}

} // namespace

std::string encodeBase64(std::string_view bytes, Base64Lines lines)
{
  return encode(bytes.data(), bytes.size(), lines);
}

std::string encodeBase64(const Bytes& bytes, Base64Lines lines)
{
  return encode(bytes.data(), bytes.size(), lines);
}

Bytes decodeBase64(std::string_view text)
{
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  unsigned group = 0;
  int count = 0;   // characters of the current group
  int padding = 0; // "=" seen
  for (const char c : text) {
    if (c == '\r' || c == '\n' || c == ' ' || c == '\t') {
      continue;
    }
    if (c == '=') {
      if (count < 2) {
        invalid("misplaced padding");
      }
      ++padding;
      ++count;
    } else {
      const int v = kDecoding[static_cast<unsigned char>(c)];
      if (v < 0) {
        invalid("character outside the alphabet");
      }
      if (padding > 0) {
        invalid("data after padding");
      }
      group = (group << 6) | static_cast<unsigned>(v);
      ++count;
    }
    if (count == 4) {
      // Moves the bits to where a full group has them: "TQ==" holds 1232, shifted by 12, and the
      // top byte is 77 (0x4D) again.
      group <<= 6 * padding;
      out.push_back(static_cast<std::uint8_t>(group >> 16));
      if (padding < 2) {
        out.push_back(static_cast<std::uint8_t>((group >> 8) & 0xFF));
      }
      if (padding < 1) {
        out.push_back(static_cast<std::uint8_t>(group & 0xFF));
      }
      if (padding > 0) {
        // With -1 a further "=" fails the count test and a letter the padding test; only blanks
        // and line ends still pass.
        count = -1; // nothing may follow a padded group
        continue;
      }
      group = 0;
      count = 0;
    }
  }
  // Both 0 (whole groups or empty text) and -1 (padded end) are complete.
  if (count > 0) {
    invalid("incomplete group");
  }
  return out;
}

} // namespace plat
