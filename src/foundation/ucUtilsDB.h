#pragma once

// Every PostgreSQL connection of the program is made here, and the few
// operations callers run on a connection directly go through here.

#include "platform/Clock.h"
#include "platform/PgConnection.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// What UtilsDB takes from outside; tests and the configurator replace parts of
/// it with UtilsDB::DefineAmbiente().
struct UtilsDBAmbiente
{
  /// Makes the pauses between connection attempts; null: the system clock.
  plat::Clock* relogio = nullptr;
  /// Gives the id of a new connection, 0 to 999998; empty: pseudo-random.
  std::function<int()> novoIdConexao;
  /// Shows the connection dialog modally on the connection INI of that path
  /// (the configurator sets it); empty: no dialog is shown.
  std::function<void(const std::string& caminhoIni)> abreConfigurador;
  /// libpq's connect_timeout of each attempt, in seconds (at least 2 take
  /// effect), so that a server that accepts and never answers fails in time.
  int tempoLimiteConexaoSegundos = 10;
};

/// Opens the database connections and wraps begin, commit, rollback and direct
/// statements. Keeps no connection and no state of its own: every connection
/// belongs to the caller that asked for it. Connections are made with user
/// "postgres" and the password derived from the deployment settings, which
/// is built for each attempt and never logged or kept.
class UtilsDB
{
public:
  /// Attempts of the attempt loop.
  static constexpr int kMaxTentativas = 10;
  /// Pause after an attempt that failed because the server is not reachable yet.
  static constexpr std::chrono::milliseconds kEsperaTentativa{ 3000 };

  /// getConexao(false, psOrigem).
  static std::unique_ptr<plat::PgConnection> getConexao(std::string_view psOrigem);

  /// Reads "IP" (default "localhost"), "NOME_BASE" ("posto") and "PORTA"
  /// ("5432") from section "BANCO DE DADOS" of the connection INI
  /// (ArquivoIniConexao()) and runs the attempt loop. Not connected: logs
  /// "Erro ao conectar no banco de dados" and, with `vAbreConfigurador` False,
  /// raises plat::Exception with that text; with True it shows the connection
  /// dialog on that INI file and returns what the loop returned (maybe null).
  static std::unique_ptr<plat::PgConnection> getConexao(bool vAbreConfigurador,
                                                        std::string_view psOrigem);

  /// The attempt loop: up to 10 attempts, each logged under `psOrigem` and a
  /// new connection id (the connection's tag). After the failures that mean
  /// the server is not reachable yet (the message holds "starting up",
  /// "connection refused" or "could not connect") it waits 3000 ms and tries
  /// again; any other failure ends the loop and its unconnected connection is
  /// the result. Null when the tenth attempt failed with a retried failure.
  /// Raises nothing; `conectado` tells the outcome.
  static std::unique_ptr<plat::PgConnection> getConexao(bool& conectado,
                                                        const std::string& Server,
                                                        const std::string& DataBase,
                                                        const std::string& Port,
                                                        std::string_view psOrigem);

  static void beginTransacao(plat::PgConnection& pConexao);
  /// Raises when the transaction does not commit, also when the server ends an
  /// aborted transaction with ROLLBACK.
  static void commit(plat::PgConnection& pConexao);
  static void RollBack(plat::PgConnection& pConexao);

  /// Runs `psSql` as written (logged first when `pLog`); the rows affected.
  /// Errors reach the caller.
  static int ExecutarSqlDireto(const std::string& psSql, plat::PgConnection& conexao, bool pLog);

  /// The first column of the first row of `psSql` as an integer; 0 for no row
  /// or NULL. Any error is logged as "ERRO->SqlErro1 <sql> - <message>" and
  /// gives 0.
  static int ExecutarSqlConteudoCampo(const std::string& psSql,
                                      plat::PgConnection& conexao,
                                      bool pLog);

  /// Logs the removal of a connection under its id; neither closes nor frees
  /// it (its owner does). Always True.
  static bool RemoveConexao(const plat::PgConnection& pConexao);

  /// The connection INI: for the application title "BrantixPDV",
  /// C:\Brantix\Conf\PDV.ini; otherwise "<executable folder>/Conf/<executable
  /// name>.ini" when it exists, else C:\Brantix\Conf\PDVService.ini (under the
  /// installation root).
  static std::string ArquivoIniConexao(std::string_view psTituloAplicacao);
  /// The same for this program's own title.
  static std::string ArquivoIniConexao();

  /// The derived password of the station databases (from the deployment
  /// settings), for a program that must hand it on (the database-creation
  /// script gets it in its environment). Never log or show it.
  static std::string SenhaBanco();

  /// Replaces the environment (clock, ids, dialog, time limit) for every
  /// thread; set it before connections are asked for.
  static void DefineAmbiente(UtilsDBAmbiente ambiente);
  static UtilsDBAmbiente Ambiente();
};

/// Appends the current script list of the versioned script runner
/// (ListaScriptsSistema()) to `pvLista`, in order, without clearing it. The
/// connection is not used: the list is the program's own data.
void CarregaScriptsSistema(plat::PgConnection& pConexao, std::vector<std::string>& pvLista);
