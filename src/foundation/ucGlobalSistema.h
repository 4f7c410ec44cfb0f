#pragma once

// Routines of ucGlobal that reach outside the process: the self-restart and
// the service manager's recovery settings, the service that runs an
// executable, the machine's identity on the network, and two look-ups on a
// database connection. Unless said otherwise they raise nothing and give an
// empty text or False on failure.

#include "platform/PgConnection.h"
#include "platform/ProcessTable.h"

#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

/// The application title (caption of the program's message boxes; chooses
/// between the stations' INI files): the executable's file name up to its
/// first ".", every letter after the first in lower case
/// ("ZelvaroMovipagIntegracao" -> "Zelvaromovipagintegracao").
std::string TituloAplicacao();

// ---------------------------------------------------------------------------
// Restart and service manager

/// True when the program's arguments (its path left out) start it in a mode
/// with a window: the mode is chosen by the first argument alone, and only
/// "CONFIG" (exact, case-sensitive), the configurator, has one.
bool ArgumentosAbremJanela(const std::vector<std::string>& argumentos);

/// Why ReiniciaProcesso() ends the process.
enum class MotivoReinicio
{
  /// A restart the program chose (the cycle limit, an update): it ends at
  /// once with exit code 0.
  Planejado,
  /// A fault: the environment's `aoFalhar` gets the cause first, and the exit
  /// code is 1, so the service manager sees a failure.
  Falha,
};

/// What ReiniciaProcesso() uses of the system; tests replace parts of it.
struct ReiniciaProcessoAmbiente
{
  /// Where the process list is read.
  std::string raizProcessos = "/proc";
  /// The calling process; 0: getpid().
  pid_t processoProprio = 0;
  /// The user whose processes may be ended; -1: getuid().
  uid_t usuario = static_cast<uid_t>(-1);
  /// Ends another process; empty: SIGKILL through a pidfd, sent only while the
  /// process still runs the same executable as the same user with the same
  /// command line (plat::signalProcess).
  std::function<bool(const plat::ProcessInfo&)> encerra;
  /// Ends the calling process with that exit code; empty: _exit().
  std::function<void(int codigo)> sair;
  /// For a fault, runs after the other processes were ended and before the
  /// calling one ends, with the fault's cause; empty: nothing. The service
  /// mode makes the cause known and waits there.
  std::function<void(const std::string& causa)> aoFalhar;
};

/// Ends every process of the program that runs without a window, the calling
/// one last, so that the service manager starts the service again: logs
/// "Reinicia Processo!" and writes the log out, ends (SIGKILL) every other
/// process that runs the same executable file (same resolved path, also when
/// it was replaced since) as the same user, then ends the calling process —
/// also when the process list cannot be read: a planned restart at once with
/// exit code 0, a fault after the environment's `aoFalhar` (given `causa`)
/// with exit code 1. A process whose command line starts a window
/// (ArgumentosAbremJanela: an open configurator) is never ended, nor one
/// whose command line cannot be read, since it cannot be told apart from
/// one. `psExe` empty (every caller) means the running executable; a name
/// without folder means that file beside it. When `psExe` names another
/// executable, the calling process goes on.
void ReiniciaProcesso(std::string_view psExe = "");
void ReiniciaProcesso(std::string_view psExe,
                      const ReiniciaProcessoAmbiente& ambiente,
                      MotivoReinicio motivo = MotivoReinicio::Planejado,
                      const std::string& causa = {});

/// Shows a failure to the user: caption and text. The configurator passes its
/// message box; without one the text is logged.
using AvisoErroSistema = std::function<void(const std::string& titulo, const std::string& texto)>;

/// Sets the service's recovery actions: a drop-in
/// "<unit folder>/<unit>.d/10-recuperacao.conf" with Restart=always,
/// RestartSec=500ms and StartLimitIntervalSec=0, then "systemctl
/// daemon-reload" (plat::systemdUnitDir(), plat::systemctlProgram()). An
/// empty `psServico` does nothing. On failure `aviso` gets the application
/// title and "Não foi possivel colocar as configurações de Recuperação." CR
/// LF "Favor fazer manualmente.". True when the actions are in place.
bool ConfiguraRecuperacaoServico(std::string_view psServico, const AvisoErroSistema& aviso = {});

/// The name (without ".service") of the first running systemd service whose
/// command line contains `psExe` (ignoring case), the service of the calling
/// process first; empty when none, also for an empty `psExe`. Logs each step
/// ("GetServiceNameByExe: INICIO - exe=...", ... "GetServiceNameByExe: FIM -
/// Resultado=...").
std::string GetServiceNameByExe(std::string_view psExe);

// ---------------------------------------------------------------------------
// Identity on the network

/// The machine's host name; empty when the system gives none.
std::string GetNomeComputador();

/// An IPv4 address of this machine in dotted form: the last one of an
/// interface that is up, loopback addresses only when there is no other;
/// empty when none.
std::string GetIPLocal();

/// The public IPv4 address as the echo endpoint of the deployment settings
/// (SERVICOS / URL_IP_PUBLICO) answers it, with 2000 ms connect and read time
/// limits. Only a valid dotted IPv4 address (blanks around it allowed) counts:
/// any failure or other answer gives an empty text.
std::string GetIPPublico();

/// The hardware address of the adapter at `piIndice` (from 0, interface index
/// order, loopback left out) as upper-case hexadecimal pairs joined by "-"
/// ("00-1A-2B-3C-4D-5E"); "-----" when there is no such adapter or it has no
/// hardware address (none, or all zeros).
std::string GetMacAddress(int piIndice);
/// The same, reading the adapters under `psRaizSys` instead of /sys/class/net.
std::string GetMacAddress(int piIndice, const std::string& psRaizSys);

/// True when the machine has a default route through an interface that is up.
bool IsConectadoInternet();
/// The same, reading the routing tables under `psRaizProcNet` instead of /proc/net.
bool IsConectadoInternet(const std::string& psRaizProcNet);

// ---------------------------------------------------------------------------
// Database look-ups

/// True when information_schema lists a table of exactly that name (the name
/// is sent as a bound parameter, compared as stored: pass lower case for
/// tables created without quotes). Any failure gives False.
bool TabelaExiste(plat::PgConnection& pConexao, std::string_view psTabela);

/// The value of one connection parameter, named exactly but ignoring case:
/// "Server", "Database", "Port", "User_Name", "DriverID" ("PG"),
/// "ApplicationName"; at most 100 characters. Empty for any other name, for a
/// connection that is not up, and always for the password.
std::string GetParametroConexao(const plat::PgConnection& pConexao, std::string_view psNome);
