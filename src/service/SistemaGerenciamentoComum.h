#pragma once

// What the source files of system management share (ucSistemaGerenciamento*.cpp):
// the injected clock and the texts of their SQL. Not for other units.

#include "foundation/ucGlobal.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace sistemagerenciamento {

/// The clock of TSistemaGerenciamento::DefineAmbiente(), else the system clock.
plat::Clock& relogio();

/// The application descriptor, created when missing.
TAplicacao& aplicacao();

/// An SQL string literal of `texto` as every session of the program reads it
/// (standard_conforming_strings on): quotes doubled, nothing else escaped.
/// Built without the server; bytes that are no UTF-8, and NUL, become U+FFFD.
std::string literal(std::string_view texto);

/// The first `n` characters (code points) of `texto`, as valid UTF-8.
std::string primeiros(std::string_view texto, std::size_t n);

/// The clock's current local time as days since 1899-12-30.
plat::TDateTime agoraLocal();

/// True when `inicio` is set (above 0) and the clock has not yet reached
/// `inicio` + `intervalo` (compared to the millisecond).
bool antesDoIntervalo(plat::TDateTime inicio, std::chrono::seconds intervalo);

} // namespace sistemagerenciamento
