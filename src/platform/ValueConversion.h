#pragma once

// Conversions between texts and values with the process's format settings: the
// ones every layer shares (dataset fields, entity properties, SQL literals).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

/// A number in the general format: up to 15 significant digits, the shortest
/// text, fixed notation for magnitudes from 1E-5 below 1E15, otherwise exponent
/// notation ("1E20", "1.5E-7"); `decimalSeparator` as the decimal mark, no
/// thousands separator. NaN and infinities give "NAN", "INF", "-INF".
std::string FloatToStrGeneral(double value, char decimalSeparator = '.');

/// `text` as a 32-bit decimal integer (optional sign, no blanks); throws
/// EConvertError "'text' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);
/// The same for 64 bits.
std::int64_t StrToInt64(std::string_view text);
/// StrToInt, or `fallback` when the text does not convert.
std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback);
/// StrToInt64, or `fallback`.
std::int64_t StrToInt64Def(std::string_view text, std::int64_t fallback);
/// StrToInt64 without the exception.
std::optional<std::int64_t> TryStrToInt64(std::string_view text);

/// A decimal number written with `decimalSeparator` as its decimal mark; no
/// thousands separators. nullopt when the text is no number.
std::optional<double> TryStrToFloat(std::string_view text, char decimalSeparator);

/// A number as people and the database write it: the process's decimal
/// separator first, then "." (the database's own text); blanks around it are
/// ignored. nullopt when neither reads.
std::optional<double> TryStrToFloatAny(std::string_view text);

/// A date and/or time written with the process's settings (short date format
/// and separators, "hh:nn[:ss[.zzz]]"), or in ISO form ("yyyy-mm-dd
/// hh:nn:ss", also with "T"), as days since 1899-12-30; nullopt when it does
/// not convert.
std::optional<double> TryStrToDateTime(std::string_view text);

/// Days since 1899-12-30 as "dd/mm/yyyy hh:nn:ss" with the process's date and
/// time separators.
std::string FormatDiaMesAnoHora(double days);
/// "dd/mm/yyyy" with the process's date separator.
std::string FormatDiaMesAno(double days);
/// "hh:nn:ss" with the process's time separator.
std::string FormatHora(double days);
/// A date-time as the process writes one: the date alone at midnight, else
/// FormatDiaMesAnoHora.
std::string FormatDataHora(double days);
/// The date in the process's short date format, each "/" of the format
/// written as the process's date separator.
std::string DateToStr(double days);

/// Removes the characters up to and including the blank (control characters
/// and blanks) at both ends.
std::string Trim(std::string_view text);
/// The same part of `text`, not copied.
std::string_view TrimView(std::string_view text);

} // namespace plat
