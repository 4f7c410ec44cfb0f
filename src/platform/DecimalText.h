#pragma once

// Decimal texts of doubles, for readers and writers of many values (a query's
// rows, a dataset's packet): the common short decimals take a short path, and
// anything else the standard conversions. The results are the standard ones.

namespace plat {

/// Reads "-123.45": an optional minus sign, digits, and a point followed by
/// digits, at most 15 digits in all, up to the end of the text (its NUL).
/// False for any other text, which std::from_chars then reads; where true, the
/// double is the one std::from_chars gives.
bool parsePlainDecimal(const char* text, double& out);

/// Writes `value` as std::to_chars(first, last, value) does (the shortest text
/// that reads back as the same double, "%f" style unless "%e" style is
/// shorter) and returns the end; `last - first` must be at least 32.
char* writeShortest(char* first, char* last, double value);

} // namespace plat
