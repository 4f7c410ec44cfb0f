/*
 * Keeps a program's life recorded in the database: a row in sistema_registro at start, its end
 * time at stop, and errors in sistema_exception. One shared TSistemaGerenciamento, made on first
 * use by Instancia, works on a single connection; the start methods set up logging, update the
 * database structure and then insert the row, whose code goes to Aplicacao->CodigoRegistroSistema.
 * That code and FRegistraException decide whether later updates and exception records are made,
 * and a code of 0 turns them off. Errors reach the database directly through RegistrarException,
 * or as files written by RegistrarExceptionLOG and loaded by GravarExceptionLOGs, which runs a
 * file's text only when it matches one fixed insert.
 */
#include "service/ucSistemaGerenciamento.h"

#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "foundation/ucSistemaScriptBusiness.h"
#include "foundation/ucUtilsDB.h"
#include "platform/Exception.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TextEncoding.h"
#include "platform/Version.h"
#include "service/SistemaGerenciamentoComum.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using sistemagerenciamento::aplicacao;
using sistemagerenciamento::literal;
using sistemagerenciamento::primeiros;
using sistemagerenciamento::relogio;

// The log texts of RegistrarAplicacao spell this limit out as "/5" and "após 5 tentativas", so a
// new value has to be carried into them too.
constexpr int kTentativasRegistro = 5;
// Counted in code points, not bytes, because the cut is made by primeiros. It applies to class,
// unit, form and component, while type and description go in uncut.
constexpr std::size_t kLarguraClasseException = 200;

// Returns the highest code in use, not the next one: RegistrarAplicacao adds 1. The coalesce turns
// the null of an empty table into 0, so the first code is 1.
constexpr const char* kSqlProximoCodigoRegistro =
  "select coalesce(max(sre_cd_registro),0) as sre_cd_registro from sistema_registro";

constexpr const char* kSqlLarguraCodigoCliente =
  "SELECT character_maximum_length FROM information_schema.columns WHERE table_name = "
  "'clientes' AND column_name = 'cli_cod_a';";

// The key is the pair of system and MAC address, so the table holds one row per system on a
// device; the serial sid_cd_codigo is not part of the key.
constexpr const char* kCriaSistemaDispositivo =
  "CREATE TABLE public.sistema_dispositivo ("
  "sid_cd_codigo SERIAL, "
  "sid_cd_sistema_dispositivo INTEGER, "
  "sid_ds_sistema VARCHAR(50), "
  "sid_ds_dispositivo_mac VARCHAR(250), "
  "sid_ds_dispositivo_nome VARCHAR(250), "
  "sid_ds_versao VARCHAR(20), "
  "sid_ts_cadastro TIMESTAMP WITHOUT TIME ZONE DEFAULT now(), "
  "sid_ts_interacao TIMESTAMP WITHOUT TIME ZONE DEFAULT now(), "
  "sid_ds_bd VARCHAR(50), "
  "sid_ds_ip_dispositivo VARCHAR(20), "
  "sid_ds_ip_bd VARCHAR(20), "
  "sid_ds_ip_real VARCHAR(20), "
  "sid_bl_integracao BOOLEAN, "
  "CONSTRAINT sistema_dispositivo_pkey PRIMARY KEY(sid_ds_sistema, sid_ds_dispositivo_mac));";

// The columns of a spooled exception, in the order of its values.
constexpr std::string_view kInicioInsertException =
  "insert into sistema_exception (sie_cd_registro, sie_ts_evento, sie_ds_tipo, sie_ds_classe, "
  "sie_ds_unit, sie_ds_formulario, sie_ds_componente, sie_ds_descricao) values (";

// Writer and loader share this prefix and the suffix below. Files already waiting in the folder
// under the former name would no longer be picked up after a change here.
constexpr std::string_view kPrefixoSpool = "LogRegSis_";
constexpr std::string_view kSufixoSpool = ".log";

// Guards g_ambiente alone. It is separate from g_instanciaMutex because Instancia can call
// EncerraProcesso, which reads the environment, while it still holds the instance lock.
std::mutex g_ambienteMutex;
SistemaGerenciamentoAmbiente g_ambiente;

std::mutex g_instanciaMutex;
std::unique_ptr<TSistemaGerenciamento> g_instancia;
// Published copy of g_instancia's pointer, which lets Instancia skip the mutex once the object is
// complete. It has to be set after g_instancia and cleared before it.
std::atomic<TSistemaGerenciamento*> g_instanciaPronta{ nullptr };

// 0 stands for "no registered row", whether Aplicacao is still null or the registration failed.
// Unlike aplicacao(), this does not create the object.
int codigoRegistro()
{
  return Aplicacao ? Aplicacao->CodigoRegistroSistema.load() : 0;
}

/// "yyyy-mm-dd hh:nn:ss" of the injected clock, local time.
std::string agora()
{
  return plat::formatDateTime("yyyy-mm-dd hh:nn:ss", plat::localParts(relogio().now()));
}

// Turns "/a/b//" into "/a/b" but leaves "/" alone, since the size test stops at one character.
std::string semBarraFinal(std::string pasta)
{
  while (pasta.size() > 1 && pasta.back() == '/') {
    pasta.pop_back();
  }
  return pasta;
}

// The length test comes first because std::equal reads as many characters from texto as prefixo
// has.
bool comecaSemCaixa(std::string_view texto, std::string_view prefixo)
{
  return texto.size() >= prefixo.size() &&
         std::equal(prefixo.begin(), prefixo.end(), texto.begin(), [](char a, char b) {
           // The cast matters for accented file names: tolower is undefined for a negative char,
           // which UTF-8 bytes above 127 are where char is signed.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

bool terminaSemCaixa(std::string_view texto, std::string_view sufixo)
{
  return texto.size() >= sufixo.size() &&
         comecaSemCaixa(texto.substr(texto.size() - sufixo.size()), sufixo);
}

/// The spool folder, created when missing: its parents closed to others
/// (0750, as the log's), itself only for this user (0700), since its files are
/// run as SQL.
void preparaPastaSpool(const std::string& pasta)
{
  // The trailing slash must go before the lstat below: for a path ending in "/" the system follows
  // a link, and the folder test would then see the link's target.
  const std::string caminho = semBarraFinal(pasta);
  plat::createDirectories(plat::dirName(caminho), 0750);
  // An existing entry is accepted here whatever its kind; the lstat that follows decides whether
  // it is a real folder.
  if (::mkdir(caminho.c_str(), 0700) != 0 && errno != EEXIST) {
    throw plat::Exception("Cannot create " + caminho + ": " + std::strerror(errno));
  }
  struct stat info
  {};
  // lstat describes the entry itself, so a link is refused even when it points to a folder.
  if (::lstat(caminho.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    throw plat::Exception(caminho + " is not a folder");
  }
  // Closes a folder of this user that has any group or other permission: 0755 & 077 gives 055, so
  // it becomes 0700, while 0700 gives 0 and is left alone.
  if (info.st_uid == ::geteuid() && (info.st_mode & 077) != 0) {
    ::chmod(caminho.c_str(), 0700);
  }
}

/// Writes a new spool file of mode 0600 (a file of that name is replaced; a
/// link in its place is not followed).
void gravaSpool(const std::string& arquivo, const std::string& conteudo)
{
  // A missing file is the normal case and not an error. Removing an old one first is what lets the
  // O_EXCL open below succeed.
  if (::unlink(arquivo.c_str()) != 0 && errno != ENOENT) {
    throw plat::Exception("Cannot delete " + arquivo + ": " + std::strerror(errno));
  }
  // O_EXCL makes the open fail if something took the name after the unlink, so the text goes into
  // a file created by this call.
  const int fd =
    ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    throw plat::Exception("Cannot create " + arquivo + ": " + std::strerror(errno));
  }
  // The mode passed to open is reduced by the umask; fchmod sets exactly 0600. When it fails,
  // nothing is written.
  const bool gravou = ::fchmod(fd, 0600) == 0 && plat::writeAll(fd, conteudo);
  // Saved at once, because close and unlink may overwrite errno before the message is built.
  const int erro = errno;
  ::close(fd);
  // A half-written file is removed so that the loader does not find a cut statement.
  if (!gravou) {
    ::unlink(arquivo.c_str());
    throw plat::Exception("Cannot write " + arquivo + ": " + std::strerror(erro));
  }
}

// ---------------------------------------------------------------------------
// The one statement a spool file may hold.

/// Reads "'...'" (quotes inside doubled) at `pos`; False when there is none.
bool leLiteral(std::string_view texto, std::size_t& pos)
{
  // For the text 'a''b' the scan starts after the first quote, skips the doubled pair as content
  // and ends with pos = 6, just past the closing quote. After False pos may stand anywhere inside,
  // so the caller has to give up.
  if (pos >= texto.size() || texto[pos] != '\'') {
    return false;
  }
  ++pos;
  while (pos < texto.size()) {
    if (texto[pos] == '\'') {
      // A quote followed by another is one quote of the content; a single quote ends the literal.
      if (pos + 1 < texto.size() && texto[pos + 1] == '\'') {
        pos += 2;
        continue;
      }
      ++pos;
      return true;
    }
    ++pos;
  }
  return false;
}

// Moves pos past esperado only on an exact, case-sensitive match. pos must not exceed the text's
// size, or substr throws; the readers keep this by advancing only over characters they have seen.
bool leTexto(std::string_view texto, std::size_t& pos, std::string_view esperado)
{
  if (texto.substr(pos, esperado.size()) != esperado) {
    return false;
  }
  pos += esperado.size();
  return true;
}

/// "'yyyy-mm-dd hh:nn:ss'" at `pos`.
bool leCarimbo(std::string_view texto, std::size_t& pos)
{
  constexpr std::string_view forma = "'0000-00-00 00:00:00'";
  // The form is 21 characters long, quotes included. The subtraction is unsigned and relies on pos
  // not being beyond the end.
  if (texto.size() - pos < forma.size()) {
    return false;
  }
  for (std::size_t i = 0; i < forma.size(); ++i) {
    const char c = texto[pos + i];
    // A '0' in the form stands for any digit and the other characters for themselves. This checks
    // the shape alone: a month of 99 passes here and is left to the database.
    const bool ok = forma[i] == '0' ? (c >= '0' && c <= '9') : c == forma[i];
    if (!ok) {
      return false;
    }
  }
  pos += forma.size();
  return true;
}

/// True when `texto` is exactly one insert of a spooled exception: the fixed
/// column list, a registration code, a time stamp and six quoted texts. Under
/// the sessions' settings nothing else can hide in such a text.
bool insertDeExceptionValido(std::string_view texto)
{
  // Text from literal passes this test, since NUL and broken UTF-8 were replaced there before the
  // file was written.
  if (texto.find('\0') != std::string_view::npos || !plat::isValidUtf8(texto)) {
    return false;
  }
  std::size_t pos = 0;
  if (!leTexto(texto, pos, kInicioInsertException)) {
    return false;
  }
  const std::size_t inicioCodigo = pos;
  while (pos < texto.size() && texto[pos] >= '0' && texto[pos] <= '9') {
    ++pos;
  }
  // At least one digit and at most ten, which is enough for the largest 32-bit code, 2147483647. A
  // sign is not accepted.
  if (pos == inicioCodigo || pos - inicioCodigo > 10) {
    return false;
  }
  if (!leTexto(texto, pos, ", ") || !leCarimbo(texto, pos)) {
    return false;
  }
  // The six texts are type, class, unit, form, component and description, in the order
  // MontarSqlException writes them. A column added there needs a new count here, or the new files
  // are refused.
  for (int i = 0; i < 6; ++i) {
    if (!leTexto(texto, pos, ", ") || !leLiteral(texto, pos)) {
      return false;
    }
  }
  // The closing parenthesis must be the last character: even a semicolon or line break after it
  // refuses the text, which is why the loader strips line ends first.
  return leTexto(texto, pos, ")") && pos == texto.size();
}

} // namespace

namespace sistemagerenciamento {

// The lock covers the choice, not the use: the reference outlives it, so an injected clock must
// stay alive while callers may still be using it.
plat::Clock& relogio()
{
  std::lock_guard lock(g_ambienteMutex);
  return g_ambiente.relogio ? *g_ambiente.relogio : plat::systemClock();
}

// Creates the application data on first use, so callers may change the result without a null test.
TAplicacao& aplicacao()
{
  if (!Aplicacao) {
    InicializaVariaveis();
  }
  return *Aplicacao;
}

// An SQL string literal of `texto` as every session of the program reads it
/// (standard_conforming_strings on): quotes doubled, nothing else escaped.
/// Built without the server, so an exception can be spooled when the database
/// is gone; bytes that are no UTF-8, and NUL, become U+FFFD.
std::string literal(std::string_view texto)
{
  // Cleaning comes before quoting, so the doubled quotes are counted on the final text. For
  // example, d'água becomes 'd''água'.
  const std::string limpo = plat::sanitizeUtf8(texto);
  std::string out;
  out.reserve(limpo.size() + 2);
  out += '\'';
  for (char c : limpo) {
    if (c == '\'') {
      out += '\'';
    }
    out += c;
  }
  out += '\'';
  return out;
}

/// The first `n` characters (code points) of `texto`, as valid UTF-8.
std::string primeiros(std::string_view texto, std::size_t n)
{
  // Cleaned before the cut, so replacement characters count towards n and no character is split in
  // the middle.
  return plat::utf8Prefix(plat::sanitizeUtf8(texto), n);
}

plat::TDateTime agoraLocal()
{
  return plat::TDateTime{ plat::toDateTime(relogio().now()) };
}

// A start that is zero, negative or not a number means there is nothing to wait for, and the
// answer is False.
bool antesDoIntervalo(plat::TDateTime inicio, std::chrono::seconds intervalo)
{
  if (!(inicio.value > 0)) {
    return false;
  }
  // Dates are fractions of a day, so both are rounded to whole milliseconds to keep floating-point
  // noise out of the comparison. With an interval of 60 seconds, 59999 ms after the start is still
  // inside and 60000 ms is not.
  const auto ms = [](double dias) { return std::llround(dias * 86400000.0); };
  return ms(agoraLocal().value) < ms(inicio.value) + intervalo.count() * 1000;
}

} // namespace sistemagerenciamento

// ---------------------------------------------------------------------------

void TSistemaGerenciamento::InicializarSistema()
{
  // The fast log is the default: it is given up only when the parameter LOGANTIGO exists and the
  // ini entry of that name reads exactly "SIM".
  bool rapido = !ExisteParametro("LOGANTIGO");
  if (!rapido) {
    rapido = LerIniPdv("CONFIGURAÇÃO", "LOGANTIGO", "") != "SIM";
  }
  // Stored before the log lines below, so that the choice is already in force when they are
  // written.
  LogRapidoAtivo.store(rapido);
  if (rapido) {
    IniciaLogRapido();
    GravaLog("SistemaGerenciamento - LOGRAPIDO = SIM");
  } else {
    GravaLog("SistemaGerenciamento - LOGRAPIDO = NAO");
  }
  if (!Aplicacao || Aplicacao->AppDef.FileVersion.empty()) {
    InicializaVariaveis();
  }
}

// pConexao counts only in the call that creates the object; later calls get the existing one and
// their argument is ignored. A connection passed in is not owned and must live until
// LiberaInstancia.
TSistemaGerenciamento& TSistemaGerenciamento::Instancia(plat::PgConnection* pConexao)
{
  // The acquire load pairs with the release store below, so a thread that sees the pointer also
  // sees the finished object.
  if (auto* pronta = g_instanciaPronta.load(std::memory_order_acquire)) {
    return *pronta;
  }
  std::lock_guard lock(g_instanciaMutex);
  // Tested again under the lock, because another thread may have created the object while this one
  // waited.
  if (g_instancia) {
    return *g_instancia;
  }
  GravaLog("SistemaGerenciamento - Criar");
  std::unique_ptr<plat::PgConnection> propria;
  if (!pConexao) {
    try {
      propria = UtilsDB::getConexao("SistemaGerenciamento");
      if (!propria) {
        throw plat::Exception("Erro ao conectar no banco de dados");
      }
    } catch (const std::exception& e) {
      GravaLog(e.what());
      EncerraProcesso(MotivoReinicio::Falha,
                      "SistemaGerenciamento - " + UtilsDB::MotivoFalhaConexao(e));
      // Reached if the restart request returns; the caller then gets the connection error instead
      // of an object without a connection.
      throw;
    }
    pConexao = propria.get();
  }
  auto nova = std::make_unique<TSistemaGerenciamento>(*pConexao);
  // Moving the unique_ptr does not move the connection itself, so the pointer the constructor
  // stored stays valid.
  nova->FConexaoPropria = std::move(propria);
  g_instancia = std::move(nova);
  g_instanciaPronta.store(g_instancia.get(), std::memory_order_release);
  return *g_instancia;
}

// The published pointer is withdrawn before the object is destroyed. References handed out earlier
// become invalid, so their users must have finished.
void TSistemaGerenciamento::LiberaInstancia()
{
  std::lock_guard lock(g_instanciaMutex);
  g_instanciaPronta.store(nullptr, std::memory_order_release);
  g_instancia.reset();
}

void TSistemaGerenciamento::DefineAmbiente(SistemaGerenciamentoAmbiente ambiente)
{
  std::lock_guard lock(g_ambienteMutex);
  g_ambiente = std::move(ambiente);
}

SistemaGerenciamentoAmbiente TSistemaGerenciamento::Ambiente()
{
  std::lock_guard lock(g_ambienteMutex);
  return g_ambiente;
}

// Ambiente() returns a copy and has released its mutex by the time ReiniciaProcesso runs, so an
// injected restart action may itself use the clock or the environment without a deadlock.
void TSistemaGerenciamento::EncerraProcesso(MotivoReinicio motivo, const std::string& causa)
{
  ReiniciaProcesso("", Ambiente().reinicio, motivo, causa);
}

// The connection is kept as a pointer and must outlive this object. ValidaEstrutura swallows its
// own failures, so a missing table does not prevent creation.
TSistemaGerenciamento::TSistemaGerenciamento(plat::PgConnection& pConexao)
  : FConexao(&pConexao)
{
  ValidaEstrutura();
}

TSistemaGerenciamento::~TSistemaGerenciamento() = default;

// ---------------------------------------------------------------------------

bool TSistemaGerenciamento::ServicoIniciar(bool pbVerificaInicializado)
{
  GravaLog("SistemaGerenciamento - ServicoIniciar - Inicio");
  // With pbVerificaInicializado a second start does nothing and returns False; without it the
  // whole sequence runs again and a new row is registered.
  if (pbVerificaInicializado && FServicoInicializado) {
    return false;
  }
  FServicoInicializado = true;
  GravaLog("SistemaGerenciamento - ServicoIniciar - InicializarSistema");
  InicializarSistema();

  TEXEVersionData& app = aplicacao().AppDef;
  // Looked up only when empty, so a name set earlier is kept.
  if (app.ServiceName.empty()) {
    app.ServiceName = GetServiceNameByExe(app.InternalName);
  }
  GravaLog("SistemaGerenciamento - ServicoIniciar - ServiceName = " + app.ServiceName);

  GravaLog("SistemaGerenciamento - ServicoIniciar - Processamentos");
  iProcessamentos = 0;
  HoraAtualizacaoSistema = {};
  HoraProcessamentoDispositivo = {};

  GravaLog("SistemaGerenciamento - ServicoIniciar - AtualizaEstruturaBanco");
  TSistemaScriptBusiness::AtualizaEstruturaBanco(*FConexao);

  GravaLog("SistemaGerenciamento - ServicoIniciar - RegistrarAplicacao");
  RegistrarAplicacao(false);

  GravaLog("SistemaGerenciamento - ServicoIniciar - Fim");
  // Runs after the structure update, so the column width it reads is the one that update left
  // behind.
  AtualizaCodigoClienteNovo();
  return true;
}

bool TSistemaGerenciamento::ServicoProcessar(int piSeguntosWait, int piMaxProcessamentos)
{
  GravaLog("SistemaGerenciamento - ServicoProcessar - Inicio");
  GravaLog("SistemaGerenciamento - ServicoProcessar - RegistrarSistemaDispositivo");
  RegistrarSistemaDispositivo();

  // The first cycle after a start runs without waiting, because the counter is still 0; later ones
  // wait here before doing their work.
  if (iProcessamentos > 0 && piSeguntosWait > 0) {
    GravaLog("SistemaGerenciamento - Servico aguardar " + std::to_string(piSeguntosWait) +
             " segundos");
    // Widened before multiplying: as int, more than 2147483 seconds would overflow once turned
    // into milliseconds.
    relogio().sleepFor(std::chrono::milliseconds(static_cast<long long>(piSeguntosWait) * 1000));
  }

  ++iProcessamentos;
  // The counter is raised first, so with a maximum of 3 the cycles 1 to 3 run normally and the
  // fourth asks for the planned restart.
  if (iProcessamentos > piMaxProcessamentos) {
    GravaLog("SistemaGerenciamento - Reiniciar numero maximo processamentos");
    EncerraProcesso(MotivoReinicio::Planejado);
  }
  GravaLog("SistemaGerenciamento - ServicoProcessar - " + std::to_string(iProcessamentos));

  GravaLog("SistemaGerenciamento - ServicoProcessar - ServicoVerificaAtualizacao");
  ServicoVerificaAtualizacao();
  return true;
}

bool TSistemaGerenciamento::ServicoFinalizar()
{
  GravaLog("SistemaGerenciamento - ServicoFinalizar");
  // The end time is written while the log still runs, so the lines about its success or failure
  // reach the log before it is closed.
  GravaEmcerramentoAplicacao();
  try {
    FinalizaLogRapido();
  } catch (...) {
    // The lines still queued may be lost; the stop goes on.
  }
  return true;
}

void TSistemaGerenciamento::ServicoGerouException(const std::exception& E)
{
  const std::string classe = plat::exceptionClassName(E);
  // No stack-trace source is installed: its text, after the line break, is empty.
  const std::string causa = "ServicoGerouException - " + classe + ": " + E.what();
  GravaLog(causa + "\r\n" + "");
  // Spooled to a file before the restart is requested, since nothing after that request can be
  // relied on to run and the database may be what failed.
  RegistrarExceptionLOG("Erro", E.what(), classe, "", "", "");
  EncerraProcesso(MotivoReinicio::Falha, causa);
}

bool TSistemaGerenciamento::AplicacaoIniciar()
{
  GravaLog("SistemaGerenciamento - IniciarAplicacao");
  InicializarSistema();
  HoraAtualizacaoSistema = {};
  HoraProcessamentoDispositivo = {};
  GravaLog("SistemaGerenciamento - AplicacaoIniciar - AtualizaEstruturaBanco");
  TSistemaScriptBusiness::AtualizaEstruturaBanco(*FConexao);
  GravaLog("SistemaGerenciamento - AplicacaoIniciar - RegistrarAplicacao");
  RegistrarAplicacao(true);
  GravaLog("SistemaGerenciamento - AplicacaoIniciar - RegistrarSistemaDispositivo");
  RegistrarSistemaDispositivo();
  return true;
}

bool TSistemaGerenciamento::AplicacaoFinalizar()
{
  GravaLog("SistemaGerenciamento - FinalizarAplicacao");
  GravaEmcerramentoAplicacao();
  try {
    FinalizaLogRapido();
  } catch (...) {
  }
  AtualizaCodigoClienteNovo();
  return true;
}

// RegistrarSistemaDispositivo and RegistrarSistemaDispositivoWEB:
// ucSistemaGerenciamentoDispositivo.cpp. The update check, the download and the
// service control: ucSistemaGerenciamentoAtualizacao.cpp.

// ---------------------------------------------------------------------------

int TSistemaGerenciamento::ExecutaSql(const std::string& psSql, bool pLog)
{
  return UtilsDB::ExecutarSqlDireto(psSql, *FConexao, pLog);
}

void TSistemaGerenciamento::AtualizaCodigoClienteNovo()
{
  try {
    // A width of 6 selects the new customer code; any other width that is read clears the flag.
    const int largura =
      UtilsDB::ExecutarSqlConteudoCampo(kSqlLarguraCodigoCliente, *FConexao, false);
    aplicacao().UsaCodigoClienteNovo = largura == 6;
  } catch (...) {
    // The width stays as it was.
  }
}

TSistemaGerenciamento::SqlRegistro TSistemaGerenciamento::MontarSqlRegistro(bool pbAplicacao,
                                                                            int codigo)
{
  TEXEVersionData& app = aplicacao().AppDef;
  std::string nome = app.InternalName;
  if (plat::trim(nome).empty()) {
    nome = GetNomeExecutavel();
  }
  std::string versao = app.FileVersion;
  if (versao == "1.0.0.0") {
    versao = kVersaoPadraoAplicacao;
  }
  if (!pbAplicacao) {
    // From here on the descriptor carries the service's own version.
    versao = plat::version::kFileVersion;
    // Changes the shared application data, not just this row: after a service registers, other
    // readers of AppDef.FileVersion see the service's version.
    if (app.FileVersion != versao) {
      app.FileVersion = versao;
    }
  }
  SqlRegistro r;
  // The cut name and version are kept in the result so that the log shows what was really sent to
  // the table.
  r.app = primeiros(nome, 50);
  r.versao = primeiros(versao, 50);
  r.flag = pbAplicacao ? "True" : "False";
  r.sql = "insert into sistema_registro (sre_cd_registro, sre_ts_inicio, sre_ds_ip, sre_ds_nomeip, "
          "sre_ds_app, sre_bl_aplicacao, sre_ds_versao) values (" +
          std::to_string(codigo) + ", " + literal(agora()) + ", " +
          literal(primeiros(GetIPLocal(), 20)) + ", " +
          literal(primeiros(GetNomeComputador(), 50)) + ", " + literal(r.app) + ", " + r.flag +
          ", " + literal(r.versao) + ")";
  return r;
}

void TSistemaGerenciamento::RegistrarAplicacao(bool pbAplicacao)
{
  GravaLog("SistemaGerenciamento - sistema_registro - gerar lançamento - INICIO");
  TAplicacao& app = aplicacao();
  // Cleared first, so that if no attempt succeeds the code stays 0 and the closing, user and
  // exception records are skipped.
  app.CodigoRegistroSistema = 0;
  try {
    // Code and insert are separate statements, so another process can register in between. Each
    // attempt therefore reads the maximum again: if 41 was the highest, 42 is tried, and after a
    // failed insert the next pass starts from the new maximum.
    for (int t = 1; t <= kTentativasRegistro; ++t) {
      const std::string tentativa = "tentativa=" + std::to_string(t) + "/5";
      GravaLog("[REGISTRO] " + tentativa + " - buscando próximo código...");
      int codigo = 0;
      try {
        codigo = UtilsDB::ExecutarSqlConteudoCampo(kSqlProximoCodigoRegistro, *FConexao, false) + 1;
        GravaLog("[REGISTRO] " + tentativa + " - próximo código=" + std::to_string(codigo));
      } catch (const std::exception& e) {
        GravaLog("[REGISTRO][ERRO] " + tentativa +
                 " - falha ao buscar código: " + plat::exceptionClassName(e) + " - " + e.what());
        // A failed look-up uses up one attempt, and no insert is tried with a code of 0.
        continue;
      }
      const SqlRegistro registro = MontarSqlRegistro(pbAplicacao, codigo);
      GravaLog("[REGISTRO] " + tentativa + " - insert app=" + registro.app +
               " versao=" + registro.versao + " aplicacaoFlag=" + registro.flag);
      try {
        ExecutaSql(registro.sql, false);
        app.CodigoRegistroSistema = codigo;
        GravaLog("[REGISTRO][OK] " + tentativa +
                 " - inserido sre_cd_registro=" + std::to_string(codigo));
        break;
      } catch (const std::exception& e) {
        GravaLog("[REGISTRO][ERRO] " + tentativa + " - insert falhou codigo=" +
                 std::to_string(codigo) + ": " + plat::exceptionClassName(e) + " - " + e.what());
        GravaLog("[REGISTRO][SQL] " + registro.sql);
      }
    }
    FRegistraException = app.CodigoRegistroSistema > 0;
    if (FRegistraException) {
      GravaLog("[REGISTRO] finalizado com sucesso - codigo=" +
               std::to_string(app.CodigoRegistroSistema.load()));
    } else {
      GravaLog("[REGISTRO][FALHA] não foi possível registrar após 5 tentativas");
    }
  } catch (const std::exception& e) {
    GravaLog("[REGISTRO][FATAL] falha inesperada: " + std::string(plat::exceptionClassName(e)) +
             " - " + e.what());
  }
  GravaLog("SistemaGerenciamento - sistema_registro - gerar lançamento - FIM");
}

void TSistemaGerenciamento::GravaEmcerramentoAplicacao()
{
  GravaLog("SistemaGerenciamento - sistema_registro - encerrar lançamento");
  const int codigo = codigoRegistro();
  // Without a registered row there is nothing to close.
  if (codigo == 0) {
    return;
  }
  try {
    ExecutaSql("update sistema_registro set sre_ts_fim = " + literal(agora()) +
                 " where sre_cd_registro = " + std::to_string(codigo),
               false);
    GravaLog("SistemaGerenciamento - sistema_registro - encerrar lançamento - ok");
  } catch (const std::exception& e) {
    GravaLog("SistemaGerenciamento - sistema_registro - encerrar lançamento - falha: " +
             std::string(e.what()));
  }
}

void TSistemaGerenciamento::RegistrarUsuario(const std::string& psUsuario)
{
  const int codigo = codigoRegistro();
  if (codigo == 0) {
    return;
  }
  try {
    // The name is cut to 30 characters before quoting; cutting afterwards could split a doubled
    // quote or lose the closing one.
    ExecutaSql("update sistema_registro set sre_ds_usuario = " + literal(primeiros(psUsuario, 30)) +
                 " where sre_cd_registro = " + std::to_string(codigo),
               false);
  } catch (const std::exception& e) {
    GravaLog("SistemaGerenciamento - sistema_registro - RegistrarUsuario - falha: " +
             std::string(e.what()));
  }
}

// ---------------------------------------------------------------------------

std::string TSistemaGerenciamento::PastaExceptionLOG()
{
  // Writer and loader both take the folder from here, so a change moves them together, but not the
  // files already waiting.
  return plat::brantixPath("C:\\BRANTIX\\LOG\\PDV\\");
}

std::string TSistemaGerenciamento::MontarSqlException(const std::string& psTipo,
                                                      const std::string& psDescricao,
                                                      const std::string& psClasse,
                                                      const std::string& psUnit,
                                                      const std::string& psFormulario,
                                                      const std::string& psComponente)
{
  // This text must match insertDeExceptionValido character by character, including the ", "
  // between values. It is both run directly and spooled, and a changed layout would make the
  // loader refuse the files.
  return std::string(kInicioInsertException) + std::to_string(codigoRegistro()) + ", " +
         literal(agora()) + ", " + literal(psTipo) + ", " +
         literal(primeiros(psClasse, kLarguraClasseException)) + ", " +
         literal(primeiros(psUnit, kLarguraClasseException)) + ", " +
         literal(primeiros(psFormulario, kLarguraClasseException)) + ", " +
         literal(primeiros(psComponente, kLarguraClasseException)) + ", " +
         literal(SubstituiTexto(psDescricao, "\r\n", " ")) + ")";
}

bool TSistemaGerenciamento::RegistrarExceptionLOG(const std::string& psTipo,
                                                  const std::string& psDescricao,
                                                  const std::string& psClasse,
                                                  const std::string& psUnit,
                                                  const std::string& psFormulario,
                                                  const std::string& psComponente)
{
  try {
    // Without a registration code the record could not be tied to a run of the program, so nothing
    // is spooled.
    if (!FRegistraException || codigoRegistro() == 0) {
      return false;
    }
    const std::string pasta = PastaExceptionLOG();
    preparaPastaSpool(pasta);
    const std::string arquivo = plat::joinPath(
      pasta,
      std::string(kPrefixoSpool) +
        plat::formatDateTime("yyyymmdd_hhnnsszzz", plat::localParts(relogio().now())) +
        std::string(kSufixoSpool));
    const std::string sql =
      MontarSqlException(psTipo, psDescricao, psClasse, psUnit, psFormulario, psComponente);
    gravaSpool(arquivo, sql + "\r\n");
  } catch (...) {
    // The error being reported is logged already; a lost spool file is all that happens.
  }
  return false;
}

void TSistemaGerenciamento::GravarExceptionLOGs()
{
  try {
    const std::string pasta = PastaExceptionLOG();
    std::vector<std::string> arquivos;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing: the loop just ends,
    // and whatever names were gathered are processed.
    for (auto it = std::filesystem::directory_iterator(pasta, ec);
         !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
      const std::string nome = it->path().filename().string();
      if (comecaSemCaixa(nome, kPrefixoSpool) && terminaSemCaixa(nome, kSufixoSpool)) {
        arquivos.push_back(it->path().string());
      }
    }
    // Oldest first: the names carry the time.
    std::sort(arquivos.begin(), arquivos.end());
    for (const auto& arquivo : arquivos) {
      try {
        struct stat info
        {};
        if (::lstat(arquivo.c_str(), &info) != 0) {
          continue; // gone meanwhile
        }
        std::string sql;
        // Anything but a regular file, a link included, leaves sql empty, and the check below then
        // refuses it without its content being read.
        if (S_ISREG(info.st_mode)) {
          sql = plat::decodeText(plat::readFileBytes(arquivo)).text;
          while (!sql.empty() && (sql.back() == '\n' || sql.back() == '\r')) {
            sql.pop_back();
          }
        }
        if (!insertDeExceptionValido(sql)) {
          GravaLogErro("GravarExceptionLOGs - arquivo recusado, não é um registro de exceção: " +
                       arquivo);
          // A refused file stays in the folder and is reported again at the next load.
          continue;
        }
        // The file is deleted only after the insert has succeeded. If the process ends between the
        // two, the row may be stored twice but is not lost.
        ExecutaSql(sql, false);
        ::unlink(arquivo.c_str());
      } catch (...) {
        // Kept: the next load tries it again.
      }
    }
  } catch (...) {
  }
  // Recording is switched on again after the load when this run has a registration code.
  FRegistraException = codigoRegistro() > 0;
}

void TSistemaGerenciamento::RegistrarException(const std::string& psTipo,
                                               const std::string& psDescricao,
                                               const std::string& psClasse,
                                               const std::string& psUnit,
                                               const std::string& psFormulario,
                                               const std::string& psComponente)
{
  if (!FRegistraException || codigoRegistro() == 0) {
    return;
  }
  // A failure while registering must not register another one.
  FRegistraException = false;
  try {
    ExecutaSql(
      MontarSqlException(psTipo, psDescricao, psClasse, psUnit, psFormulario, psComponente), false);
  } catch (...) {
  }
  // Recomputed from the code rather than simply set to true, so it is restored after success and
  // failure alike.
  FRegistraException = codigoRegistro() > 0;
}

void TSistemaGerenciamento::ValidaEstrutura()
{
  try {
    // The table is created only when absent; an existing one is left as it is, even if its columns
    // differ.
    if (!TabelaExiste(*FConexao, "sistema_dispositivo")) {
      ExecutaSql(kCriaSistemaDispositivo, false);
    }
  } catch (...) {
    GravaLog("SistemaGerenciamento - ValidaEstrutura - falha ");
  }
}
