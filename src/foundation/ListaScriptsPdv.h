#pragma once

#include <cstddef>
#include <span>
#include <string_view>

/// Number of statements in the PDV list before its last part, which is the
/// current script list (ListaScriptsSistema.h): PDV position
/// kQuantidadeScriptsPdv + i is script id i.
inline constexpr std::size_t kQuantidadeScriptsPdv = 1756;

/// Position of the first entry of the PDV list's second part; the first part
/// holds positions 0 to kInicioSegundaPartePdv - 1.
inline constexpr std::size_t kInicioSegundaPartePdv = 473;

/// The legacy PDV list up to position 1755: the accumulated schema history of
/// the station database, applied in order from the counter empresa.IDSCRIPTPDV
/// on by ExecutaScriptsPdv (ucUtilsDB.h). Entry i is the statement at position
/// i; positions are permanent: the list only grows at its end and no entry
/// changes in meaning. Some entries hold no statement or are written in the
/// dialect of the engine the station database ran on before; they fail and
/// are counted like any other. Each entry runs as one text on its own.
///
/// The texts are static data, valid for the life of the process.
std::span<const std::string_view> ListaScriptsPdv();
