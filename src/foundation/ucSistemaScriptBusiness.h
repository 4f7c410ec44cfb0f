#pragma once

// The versioned schema update shared by the programs of the station: an
// ordered list of statements whose position is the script's permanent id, and
// two registry tables in the database (sistema_script, one row per script id,
// and sistema_script_historico, one row per attempt). A run starts after the
// highest id recorded, attempts every later statement once, in order, and
// records each outcome; a failing statement never stops the run.

#include "platform/PgConnection.h"
#include "platform/PgResult.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Name of the file beside the executable whose lines replace the script list
/// in debug mode (lines starting with "--" are skipped, "FIM" ends the list).
inline constexpr const char* kArquivoTesteScript = "TESTE_SCRIPT.txt";

/// The failure recorded for a script text that holds no statement, which is
/// never sent to the server.
inline constexpr const char* kFalhaScriptVazio = "Script vazio: nada a executar";

/// True when `psScript` holds no statement: nothing but blanks, line breaks,
/// semicolons and "--" comments (the server would run such a text as a
/// statement that did nothing, and it would count as applied).
bool ScriptVazio(std::string_view psScript) noexcept;

/// One run of the versioned script runner over a list of statements.
///
/// Every statement runs on its own on the caller's connection, in autocommit
/// mode (the runner opens no transaction: the first entry of the current list
/// builds an index concurrently). The registry rows are written with bound
/// parameters, so no statement text or server message can change them.
class TSistemaScriptBusiness
{
public:
  /// Brings the database of `pconexao` up to date: logs "-->
  /// AtualizaEstruturaBanco", then runs every script of `pvLista` (none: the
  /// current list, CarregaScriptsSistema) that the registry does not record
  /// yet. Never raises; when the registry tables cannot be created or the
  /// next id cannot be read, it logs an "ERRO->" line and returns.
  static void AtualizaEstruturaBanco(plat::PgConnection& pconexao,
                                     const std::vector<std::string>* pvLista = nullptr) noexcept;

  /// A runner on the caller's open connection and a copy of `pvLista` (none:
  /// an empty list).
  TSistemaScriptBusiness(plat::PgConnection& pConexao, const std::vector<std::string>* pvLista);

  TSistemaScriptBusiness(const TSistemaScriptBusiness&) = delete;
  TSistemaScriptBusiness& operator=(const TSistemaScriptBusiness&) = delete;

  /// One run: the debug test list, the next id, every script from there to the
  /// end of the list, then the consistency check of the point-of-sale program.
  /// Raises only when the test list, the registry tables or the next id fail.
  void Executar();

  /// Runs a statement that returns no rows; the rows affected. Errors raise.
  int ExecutaComando(const std::string& psSql);
  /// The same with $1, $2... bound to `params`.
  int ExecutaComando(const std::string& psSql, const plat::PgParams& params);

  /// Runs a query and keeps its result for reading (Consulta()); the number of
  /// rows. Errors raise.
  int ExecutaConsulta(const std::string& psSql);

  /// The result of the last ExecutaConsulta().
  const plat::PgResult& Consulta() const { return qryConsulta; }

  /// Creates the registry tables and the origin column when missing and gives
  /// the next script id: the highest recorded id (rows of every program count)
  /// plus 1, or 0 for an empty registry. Errors raise.
  int ProximoScript();

  /// Runs one script and records the outcome: a new sistema_script row
  /// (`pbAtualizar` False) or an update of every row of the id (True), then a
  /// history row. True when the statement itself ran. A failing statement is
  /// logged ("Script NÃO executado: ...") and recorded with its message; a
  /// failing registry write is logged ("Script falha ao registra
  /// sistema_script: ...") and its history row is skipped. Never raises.
  bool ExecutaScript(int piId, const std::string& psScript, bool pbAtualizar);

  /// For the point-of-sale program "BrantixPDV" below version 26.04.1.1 only:
  /// runs again every script whose recorded text differs from the list, and
  /// every script without a row of that origin. Does nothing (and sends no
  /// query) for any other program.
  void VerificaInconsistencias();
  /// The same for the application title given (the title of this program is
  /// TituloAplicacao()).
  void VerificaInconsistencias(std::string_view psTituloAplicacao);

  /// In debug mode (IsDebug(false)), when TESTE_SCRIPT.txt beside the
  /// executable is not empty: the list becomes its lines.
  void CarregaScriptTeste();

  /// The statements of this run; entry i is script id i.
  const std::vector<std::string>& Lista() const { return vLista; }

  /// The caller's connection; the runner never closes it.
  plat::PgConnection& FConexao;
  /// Number of the last script; kept for callers, not used by the runner.
  std::int32_t FNumeroUltimoScript = 0;

private:
  std::vector<std::string> vLista;
  plat::PgResult qryConsulta;
};

/// True when the table (any schema) has the column; names compared in lower
/// case. False on any error.
bool ColunaExiste(plat::PgConnection& pConexao,
                  std::string_view psTabela,
                  std::string_view psColuna);

/// Adds the origin column scr_bl_origem_pdv to sistema_script when it is
/// missing and marks the rows already there as rows of this family of
/// programs (all but those of the payment program "ZelvaroPay" and those
/// without a program name). Never raises.
void AcertaColunaOrigemPdv(plat::PgConnection& pConexao) noexcept;
