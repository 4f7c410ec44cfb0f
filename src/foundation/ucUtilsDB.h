#pragma once

// Every PostgreSQL connection of the program is made here, and the few
// operations callers run on a connection directly go through here.

#include "foundation/ListaScriptsPdv.h"
#include "foundation/ListaScriptsServicos.h"
#include "foundation/ListaScriptsSistema.h"
#include "platform/Clock.h"
#include "platform/Exception.h"
#include "platform/PgConnection.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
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

// ---------------------------------------------------------------------------
// The legacy schema migration: two fixed lists of statements whose progress is
// a counter column of `empresa` (IDSCRIPTSERVICOS, IDSCRIPTPDV), applied by
// the configurator before the versioned script runner (UtilsDB::AcertaBanco).

/// How the run of one legacy list ended.
enum class FimListaLegada
{
  NaoIniciada,        ///< not reached: an earlier step stopped the run
  Completa,           ///< every pending entry was attempted; the counter is the list's count
  EmDia,              ///< nothing was pending: the counter already stood at the list's count
  Adiante,            ///< the counter is above the list's count (a newer program of the
                      ///< family went further): nothing ran and the counter stays
  Assumida,           ///< the versioned runner has taken the database over: skipped
  LeituraFalhou,      ///< the counter or the take-over state could not be read: skipped
  ContadorNaoGravado, ///< stopped: the progress could not be written
  ConexaoPerdida,     ///< stopped: the connection was lost
};

/// What happened to one legacy list in a run.
struct ResultadoListaLegada
{
  FimListaLegada fim = FimListaLegada::NaoIniciada;
  int quantidade = 0;      ///< entries of the list
  int contadorInicial = 0; ///< the counter as read (0 when unreadable)
  int contadorFinal = 0;   ///< the counter as the run leaves it
  int executadas = 0;      ///< entries attempted in this run
  std::vector<int> falhas; ///< positions of the entries of this run that failed
  std::string motivo;      ///< why the list was skipped or stopped; empty otherwise

  /// True when the list is applied up to its end (Completa, EmDia, Adiante).
  bool EmDiaAoFim() const noexcept;
};

/// What UtilsDB::AcertaBanco did: each list, the steps around them, and the
/// failures that the log shows as "UtilsDB.AcertaBanco - ERRO - " lines.
struct ResultadoAcertaBanco
{
  ResultadoListaLegada servicos;
  ResultadoListaLegada pdv;
  /// The versioned script runner ran over the current script list.
  bool scriptsSistemaExecutados = false;
  /// The connection was lost: the run ended there.
  bool conexaoPerdida = false;
  /// One text per step that failed (counter writes, time zone, sequence
  /// realignments, pre-sale clean-up, lost connection), as logged.
  std::vector<std::string> erros;

  /// True when both lists are applied to their end, the versioned runner ran
  /// or the database needs no legacy list any more, and no step failed.
  bool Completo() const noexcept;
  /// One line for the log and the configurator: each list's state, position,
  /// count and failures, and the steps that failed.
  std::string Resumo() const;
};

/// The lists and the application title a legacy migration run uses: the
/// program's own unless a test gives others. The views must outlive the run.
struct ScriptsLegados
{
  /// The services list (progress in IDSCRIPTSERVICOS).
  std::span<const std::string_view> servicos = ListaScriptsServicos();
  /// The PDV list without its last part: positions 0 to 1755 (the first
  /// kInicioSegundaPartePdv of them are its first part).
  std::span<const std::string_view> pdv = ListaScriptsPdv();
  /// The current script list: the PDV list's last part, and the list the
  /// versioned runner applies afterwards.
  std::span<const std::string_view> sistema = ListaScriptsSistema();
  /// The application title; empty: this program's (TituloAplicacao()). The
  /// point-of-sale program "BrantixPDV" applies the PDV list also to a
  /// database that the versioned runner has taken over.
  std::string tituloAplicacao;
};

/// A column type change of a legacy list entry: "ALTER TABLE <table> ALTER
/// [COLUMN] <column> [SET DATA] TYPE <type>", unquoted names.
struct MudancaTipoColuna
{
  std::string tabela;   ///< as written, maybe schema-qualified
  std::string coluna;   ///< lower case, as the server reads an unquoted name
  std::string tipoNovo; ///< as written, without a closing semicolon
};

/// The type change `psEntrada` makes. Nothing for a text that changes no type;
/// an empty `tabela` for one that names a type change in any other form
/// (several actions or statements, quoted names, a block), which no guard can
/// judge. A clause after the type (USING, COLLATE) stays in `tipoNovo`.
std::optional<MudancaTipoColuna> MudancaTipoDe(std::string_view psEntrada);

/// True when type `psNovo` holds every value that type `psAtual` can hold, so
/// that changing a column from one to the other neither cuts, rounds nor refuses
/// a value: a longer or unbounded text (char(n) goes to varchar(n) or more, its
/// trailing blanks being no part of its value), a wider integer, a numeric with
/// no fewer integer digits and decimals, double precision from real, more
/// fractional digits of seconds. Names as the server writes them
/// (format_type) or as a statement does. Anything else, a type this does not
/// know included, is no widening.
bool TipoAlarga(std::string_view psAtual, std::string_view psNovo);

/// Why a legacy list entry must not run because it would narrow a column; empty
/// when it may run. Only a type change is judged: its column's current type is
/// read from the catalog, and the change runs only when TipoAlarga allows it. A
/// column that does not exist is the server's to report. Raises what the
/// catalog read raises.
std::string RecusaMudancaTipo(plat::PgConnection& pConexao, std::string_view psEntrada);

/// UtilsDB::getConexao() could not connect. The message is the usual fixed
/// text (and the class name that logs show is still "Exception"); the last
/// attempt's error, the server's own words on why, travels beside it for
/// whoever must name the cause.
class EConexaoBanco : public plat::Exception
{
public:
  EConexaoBanco(const std::string& mensagem, std::string ultimoErro)
    : plat::Exception(mensagem)
    , m_ultimoErro(std::move(ultimoErro))
  {}
  /// Empty when no attempt got as far as an error of its own.
  const std::string& UltimoErro() const noexcept { return m_ultimoErro; }

private:
  std::string m_ultimoErro;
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
  /// raises EConexaoBanco with that text and the last attempt's error; with True it shows the
  /// connection dialog on that INI file and returns what the loop returned (maybe null).
  static std::unique_ptr<plat::PgConnection> getConexao(bool vAbreConfigurador,
                                                        std::string_view psOrigem);

  /// The attempt loop: up to 10 attempts, each logged under `psOrigem` and a
  /// new connection id (the connection's tag). After the failures that mean
  /// the server is not reachable yet (the message holds "starting up",
  /// "connection refused" or "could not connect") it waits 3000 ms and tries
  /// again; any other failure ends the loop and its unconnected connection is
  /// the result. Null when the tenth attempt failed with a retried failure.
  /// Raises nothing; `conectado` tells the outcome, and `psUltimoErro`, when
  /// given, the last attempt's error (empty once connected).
  static std::unique_ptr<plat::PgConnection> getConexao(bool& conectado,
                                                        const std::string& Server,
                                                        const std::string& DataBase,
                                                        const std::string& Port,
                                                        std::string_view psOrigem,
                                                        std::string* psUltimoErro = nullptr);

  /// One line that names why a connection failed: the error's message and,
  /// for an EConexaoBanco, " - " and the last attempt's error.
  static std::string MotivoFalhaConexao(const std::exception& e);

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

  /// Brings a station database up to date the way the configurator does when
  /// its window opens: the services list, the database time zone and the
  /// discontinuity-sequence realignment (AtualizaScriptsServicos), the PDV list
  /// and the versioned script runner (AtualizaScriptsPdv), then the sequence
  /// realignments and the pre-sale clean-up (AcertaSequencias). Counters never
  /// go back and progress is written after every entry, so a run that breaks
  /// off resumes at the entry in flight. Never raises; logs a summary line and
  /// returns what happened, so the caller can show an incomplete update.
  static ResultadoAcertaBanco AcertaBanco(plat::PgConnection& pconexao) noexcept;
  /// The same over the lists and title given.
  static ResultadoAcertaBanco AcertaBanco(plat::PgConnection& pconexao,
                                          const ScriptsLegados& pScripts) noexcept;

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

// ---------------------------------------------------------------------------
// The steps of UtilsDB::AcertaBanco. Each records what it did in `pResultado`
// and raises nothing; none runs once the connection was lost.

/// The services list: reads IDSCRIPTSERVICOS (0 when null, without a company
/// row or without the column or table), and unless the database is taken over
/// or the counter is ahead, runs each pending entry on its own, unlogged,
/// writing the counter after each; then the database time zone ("GMT n", unless
/// taken over) and the realignment of the discontinuity sequence.
void AtualizaScriptsServicos(plat::PgConnection& pConexao,
                             ResultadoAcertaBanco& pResultado,
                             const ScriptsLegados& pScripts = {});

/// Builds the first part of the PDV list and hands it to AdicionaScriptsPdv.
void AtualizaScriptsPdv(plat::PgConnection& pConexao,
                        ResultadoAcertaBanco& pResultado,
                        const ScriptsLegados& pScripts = {});

/// Appends the second part of the PDV list and hands it to ExecutaScriptsPdv.
void AdicionaScriptsPdv(plat::PgConnection& pConexao,
                        std::vector<std::string>& pvLista,
                        ResultadoAcertaBanco& pResultado,
                        const ScriptsLegados& pScripts = {});

/// Appends the current script list to `pvLista` and applies it as the PDV
/// list (IDSCRIPTPDV; every entry logged before it runs), unless the database
/// is taken over and the title is not "BrantixPDV"; then, unless the list was
/// stopped or its state unreadable, the versioned script runner over the
/// current script list; then AcertaSequencias.
void ExecutaScriptsPdv(plat::PgConnection& pConexao,
                       std::vector<std::string>& pvLista,
                       ResultadoAcertaBanco& pResultado,
                       const ScriptsLegados& pScripts = {});

/// Four independent steps, each logged on failure: the order, driver-sale and
/// SAT-equipment sequences are moved up to their table's highest key when
/// behind (each check draws one value), and with
/// empresa.unn_cd_pre_venda_dias_aberta = N > 0 the pre-sales dated N or more
/// days ago and not in state 'C' are closed, items and heads in one
/// transaction.
void AcertaSequencias(plat::PgConnection& pConexao, ResultadoAcertaBanco& pResultado);

/// The point-of-sale program's version as a number: VERSAO_BRANTIXPDV of
/// `empresa` without its dots ("26.04.1.1" -> 260411); 2030 on any error or
/// for a text that is no number.
int GetVersaoPdv(plat::PgConnection& pConexao);

/// Always True; nothing else.
bool ValidaAtualizacaoBanco(plat::PgConnection& pConexao, bool pbValida);
