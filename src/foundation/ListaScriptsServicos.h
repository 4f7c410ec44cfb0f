#pragma once

#include <cstddef>
#include <span>
#include <string_view>

/// Number of statements in the services list.
inline constexpr std::size_t kQuantidadeScriptsServicos = 297;

/// The legacy services list: the schema changes of the station's services,
/// applied in order from the counter empresa.IDSCRIPTSERVICOS on by
/// AtualizaScriptsServicos (ucUtilsDB.h). Entry i is the statement at position
/// i; positions are permanent, like the ids of the current script list: the
/// list only grows at its end and no entry changes in meaning. Each entry runs
/// as one text on its own, in autocommit mode.
///
/// The texts are static data, valid for the life of the process.
std::span<const std::string_view> ListaScriptsServicos();
