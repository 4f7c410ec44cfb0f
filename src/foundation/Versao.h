#pragma once

#include <optional>
#include <string_view>

/// Compares two version texts by the numbers between their dots, so that
/// "26.04.10.1" is later than "26.04.5.1" (missing numbers count as 0: "27" equals "27.0"; blanks around the text
/// are ignored). Negative when `a` is older than `b`, 0 when equal, positive
/// when newer; nothing when either text is not numbers of at most nine digits
/// separated by single dots.
std::optional<int> CompararVersoes(std::string_view a, std::string_view b);
