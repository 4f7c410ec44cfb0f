#pragma once

#include "data/Variant.h"
#include "foundation/ucGlobal.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/PgConnection.h"
#include "platform/ServiceManager.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>

class TSistemaDispositivo;

/// What system management takes from outside; tests replace it with
/// TSistemaGerenciamento::DefineAmbiente() so that pauses of seconds and the
/// process's end happen without waiting or dying.
struct SistemaGerenciamentoAmbiente
{
  /// Time of the registration and exception rows and of the spool file names,
  /// the pause between cycles, the intervals of the device registration and
  /// the update check, and the waits of IniciarServico/PararServico; null: the
  /// system clock.
  plat::Clock* relogio = nullptr;
  /// How the process ends itself (ReiniciaProcesso): ending the other
  /// processes of the program and the calling one, planned (the cycle limit, a
  /// swapped executable) or for a fault (an escaped error, a failed
  /// connection, with its cause for `aoFalhar`). The default ends them for
  /// real; the service mode adds `aoFalhar`, tests replace `encerra` and `sair`.
  ReiniciaProcessoAmbiente reinicio;
};

/// System management of the service: schema update and registration of the
/// run at start, pacing and the cycle limit, the device registration and the
/// self-update in the cycle, the run's end time at a clean stop, and the
/// last-resort handling of an error (log, spool file, restart). One
/// process-wide instance (Instancia()).
///
/// The worker thread drives it:
///
///     auto& sg = TSistemaGerenciamento::Instancia(&conexaoDoWorker);
///     if (sg.ServicoIniciar(false)) {
///       while (!parar) {
///         if (sg.ServicoProcessar(3, 100)) { /* transaction step */ }
///       }
///       sg.ServicoFinalizar();
///     }
///     // any error escaping the above: sg.ServicoGerouException(e);
///
/// Every method runs on its caller's thread and uses the manager's connection,
/// which is not shared with other threads while a method runs.
class TSistemaGerenciamento
{
public:
  /// Chooses the log writer and fills the application descriptor. The queued
  /// logger is used unless the argument "LOGANTIGO" is given and Pdv.ini
  /// [CONFIGURAÇÃO] LOGANTIGO is exactly "SIM"; the choice is logged
  /// ("SistemaGerenciamento - LOGRAPIDO = SIM" / "= NAO"). Aplicacao is
  /// created and filled when missing or without FileVersion. Calling it again
  /// (every service start does) is harmless.
  static void InicializarSistema();

  /// The process-wide instance, created by the first call (safe from several
  /// threads at once; later arguments are ignored) on `pConexao`, or, when
  /// none is given, on a connection of its own (UtilsDB::getConexao with the
  /// origin "SistemaGerenciamento"). When that connection cannot be made the
  /// message is logged and the process ends for a fault (ReiniciaProcesso).
  static TSistemaGerenciamento& Instancia(plat::PgConnection* pConexao = nullptr);

  /// Frees the process-wide instance (at exit; tests between cases).
  static void LiberaInstancia();

  /// Replaces the clock and the process ending for every instance.
  static void DefineAmbiente(SistemaGerenciamentoAmbiente ambiente);
  static SistemaGerenciamentoAmbiente Ambiente();

  /// A manager on the caller's connection, which it never closes; makes sure
  /// that the table sistema_dispositivo exists (ValidaEstrutura()).
  explicit TSistemaGerenciamento(plat::PgConnection& pConexao);
  ~TSistemaGerenciamento();
  TSistemaGerenciamento(const TSistemaGerenciamento&) = delete;
  TSistemaGerenciamento& operator=(const TSistemaGerenciamento&) = delete;

  // -------------------------------------------------------------------------
  // Hooks of the service's worker thread

  /// The service's start: InicializarSistema(), the service name, the schema
  /// update (TSistemaScriptBusiness::AtualizaEstruturaBanco), the run's
  /// registration (RegistrarAplicacao(false)) and the client-code width. With
  /// `pbVerificaInicializado` on a manager that started already: False at
  /// once. Otherwise True.
  bool ServicoIniciar(bool pbVerificaInicializado);

  /// One cycle: the device registration when due, a pause of
  /// `piSeguntosWait` seconds before every cycle but the first, the cycle
  /// count (above `piMaxProcessamentos` the process ends itself) and the
  /// update check when due. Always True: the transaction step may run.
  bool ServicoProcessar(int piSeguntosWait, int piMaxProcessamentos);

  /// The clean stop: writes the run's end time and frees the queued logger
  /// (its lines are written out first). Always True.
  bool ServicoFinalizar();

  /// An error that escaped the worker: logs class and message, spools it
  /// (RegistrarExceptionLOG) when the run is registered, and ends the process
  /// for a fault, the log line's text its cause.
  void ServicoGerouException(const std::exception& E);

  // -------------------------------------------------------------------------
  // Hooks of an interactive program

  /// Start of an interactive program: as the service's start, registered as
  /// an application, plus the device registration. Always True.
  bool AplicacaoIniciar();
  /// End of an interactive program: end time, queued logger, client-code
  /// width. Always True.
  bool AplicacaoFinalizar();

  // -------------------------------------------------------------------------
  // Run registration and exceptions

  /// Runs a statement on the manager's connection (logged first when `pLog`);
  /// the rows affected. Errors raise.
  int ExecutaSql(const std::string& psSql, bool pLog);

  /// Inserts this run's sistema_registro row under the highest code + 1, in up
  /// to five attempts (a program registering at the same moment takes the
  /// code: the next attempt takes the following one), each logged. Sets
  /// Aplicacao->CodigoRegistroSistema (0 when all fail) and RegistraException.
  /// The service (`pbAplicacao` False) records version "26.04.5.1" and makes
  /// it the descriptor's version. Values are cut to their columns' widths.
  void RegistrarAplicacao(bool pbAplicacao);

  /// Writes the end time of this run's row (nothing without a row). Never raises.
  void GravaEmcerramentoAplicacao();

  /// Writes the user (first 30 characters) of this run's row. Never raises.
  void RegistrarUsuario(const std::string& psUsuario);

  /// When the run is registered: writes a spool file
  /// "LogRegSis_yyyymmdd_hhnnsszzz.log" (mode 0600, in the folder
  /// C:\BRANTIX\LOG\PDV\ of mode 0700) holding the sistema_exception insert of
  /// the exception, for GravarExceptionLOGs() to load. Class, unit, window and
  /// component are cut to 200 characters, each CR LF of the description
  /// becomes a blank. Never raises; always False.
  bool RegistrarExceptionLOG(const std::string& psTipo,
                             const std::string& psDescricao,
                             const std::string& psClasse,
                             const std::string& psUnit,
                             const std::string& psFormulario,
                             const std::string& psComponente);

  /// Loads the spool files into sistema_exception. A file runs only when it
  /// holds exactly one insert of the spooled form, and is deleted only after
  /// that insert succeeded; any other file is left in place and logged as
  /// refused. Then RegistraException follows the registration. Never raises.
  void GravarExceptionLOGs();

  /// When the run is registered: inserts the sistema_exception row directly.
  /// Errors are ignored; no exception is registered while one is being
  /// registered.
  void RegistrarException(const std::string& psTipo,
                          const std::string& psDescricao,
                          const std::string& psClasse,
                          const std::string& psUnit,
                          const std::string& psFormulario,
                          const std::string& psComponente);

  /// Creates the table sistema_dispositivo when missing. Never raises.
  void ValidaEstrutura();

  /// The folder of the spool files: C:\BRANTIX\LOG\PDV\ under the
  /// installation root, with a trailing "/".
  static std::string PastaExceptionLOG();

  // -------------------------------------------------------------------------
  // State

  /// Exceptions may be spooled: this run has its registration row.
  bool RegistraException() const { return FRegistraException; }
  void SetRegistraException(bool valor) { FRegistraException = valor; }

  /// ServicoIniciar() has run.
  bool ServicoInicializado() const { return FServicoInicializado; }
  void SetServicoInicializado(bool valor) { FServicoInicializado = valor; }

  /// Result of the last service start (True) or stop (False) through this manager.
  bool servicoStartado = false;
  /// Service cycles begun since the service's start.
  int iProcessamentos = 0;
  /// Start of the last update check; 0 until the first.
  plat::TDateTime HoraAtualizacaoSistema;
  /// Start of the last device registration; 0 until the first.
  plat::TDateTime HoraProcessamentoDispositivo;

  // -------------------------------------------------------------------------
  // Device registration

  /// At most every 1800 s (the first call at once): inserts or refreshes this
  /// program's row of sistema_dispositivo for this machine (internal name and
  /// MAC address of the first adapter; computer name, version, database, local,
  /// database-server and public addresses, each cut to its column; a failed
  /// public-address look-up stores "") and registers it with the web service
  /// (RegistrarSistemaDispositivoWEB). Logs and swallows every error.
  void RegistrarSistemaDispositivo();

  /// Posts the row of `dispositivo` as {"dispositivoSistema":{...}} to
  /// "BRANTIX_PDV/REGISTRO_SISTEMA_DISPOSITIVO" (RequisitarRest, 5000 ms). A
  /// row that had a device code is marked integrated once the send returns; a
  /// row without one stores the code of a successful reply ("OBJ" /
  /// "SID_CD_SISTEMA_DISPOSITIVO", an integer above 0) and is marked
  /// integrated; any other reply changes nothing and is logged. Errors (the
  /// send, the updates) reach the caller.
  void RegistrarSistemaDispositivoWEB(const TSistemaDispositivo& dispositivo);

  // -------------------------------------------------------------------------
  // Self-update and service control

  /// One value of the sistema_versao row of `psIdentificador`: the version
  /// text, the link, the mandatory flag (a Boolean) or the notice. No row, or
  /// an error (logged "Exception SistemaVersaoBuscaDado: ..."), gives "" or False.
  data::Variant SistemaVersaoBuscaDado(const std::string& psIdentificador, TTipoVersao Tipo);

  /// At most every 600 s (the first call at once): compares the program's
  /// version with sistema_versao by the numbers between the dots ("26.04.10.1"
  /// is newer than "26.04.5.1"; a version that is no such list is logged and
  /// ignored) and, for a newer mandatory one, BaixarAtualizacao(). Always True.
  bool ServicoVerificaAtualizacao();

  /// Downloads the listed executable (siv_ds_link, else the file server
  /// SERVICOS URL_ARQUIVOS + internal name) over https (plain http only to
  /// loopback) with connect and idle time-outs and a size cap, and its detached
  /// Ed25519 signature (address + ".sig", 64 raw bytes); checks the signature
  /// with the key ATUALIZACAO CHAVE_PUBLICA and that the file is an executable
  /// for this machine; then keeps the running executable as "<exe>_BKP" (hard
  /// link, else rename), gives the new one its run bits and renames it over the
  /// executable (same file system), and ends the process so that the service
  /// manager starts the new one. Without a key nothing is downloaded. Any
  /// failure is logged, leaves the running executable as it was and does not
  /// end the process.
  void BaixarAtualizacao();

  /// Asks systemd to start the service `schService` and waits while it is
  /// starting, polling every second for at most 60 s; servicoStartado becomes
  /// True when it runs. Never raises; reports through the log.
  void IniciarServico();

  /// Asks systemd to stop `schService` and waits while it is stopping (at most
  /// 60 s); servicoStartado becomes False when it stopped. Never raises.
  void PararServico();

  /// The service that IniciarServico and PararServico control (a unit name,
  /// ".service" implied).
  std::string schService;
  /// The last status they read.
  plat::ServiceStatus ssStatus;

private:
  // This run's registration row under `codigo`: the insert and the values it
  // carries, for the log.
  struct SqlRegistro
  {
    std::string sql;
    std::string app;
    std::string versao;
    std::string flag;
  };
  SqlRegistro MontarSqlRegistro(bool pbAplicacao, int codigo);
  // The sistema_exception insert of an exception, as spooled and as run.
  std::string MontarSqlException(const std::string& psTipo,
                                 const std::string& psDescricao,
                                 const std::string& psClasse,
                                 const std::string& psUnit,
                                 const std::string& psFormulario,
                                 const std::string& psComponente);
  // Aplicacao->UsaCodigoClienteNovo from the width of clientes.cli_cod_a.
  void AtualizaCodigoClienteNovo();
  // Ends the process (ReiniciaProcesso with the environment's ending).
  static void EncerraProcesso(MotivoReinicio motivo, const std::string& causa = {});

  plat::PgConnection* FConexao;
  std::unique_ptr<plat::PgConnection> FConexaoPropria; // made by Instancia()
  bool FRegistraException = false;
  bool FServicoInicializado = false;
};
