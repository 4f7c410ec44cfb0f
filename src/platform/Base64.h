#pragma once

#include "platform/Variant.h"

#include <string>
#include <string_view>

namespace plat {

/// How encoded text is cut into lines.
enum class Base64Lines
{
  Mime, ///< lines of 76 characters separated by CR LF (the MIME form)
  None, ///< one line (the dataset packets' form)
};

/// Base64 of `bytes` with "=" padding.
std::string encodeBase64(std::string_view bytes, Base64Lines lines = Base64Lines::Mime);
std::string encodeBase64(const Bytes& bytes, Base64Lines lines = Base64Lines::Mime);

/// The bytes of Base64 text; line breaks, blanks and tabs between the characters
/// are skipped. Throws EConvertError for any other character, a misplaced "="
/// or a length that is no whole number of groups.
Bytes decodeBase64(std::string_view text);

} // namespace plat
