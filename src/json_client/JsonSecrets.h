#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// Masking of secrets (access and refresh tokens, passwords, Authorization values)
/// in JSON texts, so that a text can be shown in a log line or an error message.
/// Works on any text, also on malformed or truncated JSON.
namespace ujson {

/// What stands in place of a secret.
inline constexpr std::string_view kSecretMask = "***";

/// Whether the values of a member with this name are secret: the name contains
/// "token", "senha", "password", "secret" or "authorization", ignoring case.
bool isSecretKey(std::string_view key) noexcept;

/// A byte range [begin, end) of a text.
struct TextRange
{
  std::size_t begin = 0;
  std::size_t end = 0;
};

/// The byte ranges, in order, of the values that follow a secret key and a ':' or
/// '=' (quoted or bare values; the text between the quotes of a quoted value, up to
/// the end of the line when the quote is not closed).
std::vector<TextRange> findSecretValues(std::string_view text);

/// `text` with every secret value replaced by kSecretMask.
std::string maskJsonSecrets(std::string_view text);

/// Appends text[begin, end) to `out` with every secret value, or part of one, in
/// that span replaced by kSecretMask. `secrets` comes from findSecretValues(text).
void appendMasked(std::string& out,
                  std::string_view text,
                  std::size_t begin,
                  std::size_t end,
                  const std::vector<TextRange>& secrets);

} // namespace ujson
