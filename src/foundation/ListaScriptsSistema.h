#pragma once

#include <cstddef>
#include <span>
#include <string_view>

/// Number of statements in the current script list.
inline constexpr std::size_t kQuantidadeScriptsSistema = 242;

/// The current script list of the versioned script runner: entry i is the
/// statement of script id i, in the station database's PostgreSQL dialect.
///
/// Ids are permanent: the list only grows at its end, and an entry that must no
/// longer act keeps its place as a text that fails. Some entries fail on purpose
/// on a database that already went through them (repeated column additions);
/// the runner records such a failure and goes on.
///
/// Every entry is one statement and must run on its own in autocommit mode:
/// entry 0 builds an index concurrently, which the server refuses inside a
/// transaction block. Every entry is a single line of text.
///
/// The texts are static data; the span and its views stay valid for the life of
/// the process, and the list is the same on every call.
std::span<const std::string_view> ListaScriptsSistema();
