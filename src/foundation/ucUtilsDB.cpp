/*
 * Opens PostgreSQL connections for callers, who own each one, and offers thin wrappers for
 * transactions and direct statements. The usual path picks an INI file from the application title,
 * reads host, database and port from it, and passes them to an attempt loop that retries while the
 * server is not ready. The loop reports through its output arguments; the overload above it turns
 * a failure into an exception or a dialog. The only state shared between calls is a replaceable
 * environment (clock, id source, dialog, time limit) kept under a mutex, which each user copies
 * first.
 */
#include "foundation/ucUtilsDB.h"

#include "foundation/ListaScriptsSistema.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucGlobalSistema.h"
#include "platform/DeploymentSettings.h"
#include "platform/EDatabaseError.h"
#include "platform/Exception.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <random>

namespace {

constexpr const char* kSecaoBanco = "BANCO DE DADOS";
constexpr const char* kErroConexao = "Erro ao conectar no banco de dados";

// Guards g_ambiente, which is copied in and out whole. Callbacks run on such a copy with the lock
// released, so a dialog may itself call Ambiente() without deadlock.
std::mutex g_ambienteMutex;
UtilsDBAmbiente g_ambiente;

int idAleatorio()
{
  // One generator per thread, so drawing an id needs no lock. Both bounds are included and ids may
  // repeat: they label log lines and are no unique key.
  thread_local std::mt19937 gerador{ std::random_device{}() };
  return std::uniform_int_distribution<int>(0, 999998)(gerador);
}

// The failures that mean the server is not reachable or not ready yet
// (refused, no route, unreachable, no socket, a name not resolved yet, a
// time-out, starting up), as libpq judges them; a refused login or a missing
// database fails at once.
bool deveTentarNovamente(const std::exception& erro)
{
  // The pointer form of the cast gives null for another exception type instead of raising, so an
  // error that did not come from the database is never retried.
  const auto* banco = dynamic_cast<const plat::EDatabaseError*>(&erro);
  return banco != nullptr && banco->serverNotReadyYet();
}

// The connection of one attempt. The password is derived here, handed to
// libpq and dropped with the options when this returns.
plat::PgConnection conecta(const std::string& servidor,
                           const std::string& banco,
                           const std::string& porta,
                           int tempoLimite)
{
  plat::PgConnectOptions opcoes;
  opcoes.host = servidor;
  opcoes.port = porta;
  opcoes.dbname = banco;
  opcoes.user = "postgres";
  opcoes.password = UtilsDB::SenhaBanco();
  opcoes.applicationName = plat::executableName();
  opcoes.connectTimeoutSeconds = tempoLimite;
  return plat::PgConnection::connect(opcoes);
}

} // namespace

// ---------------------------------------------------------------------------

std::string UtilsDB::SenhaBanco()
{
  const auto implantacao = plat::DeploymentSettings::load();
  return CodificaXorHex(implantacao.bancoTexto, implantacao.bancoChave);
}

void UtilsDB::DefineAmbiente(UtilsDBAmbiente ambiente)
{
  std::lock_guard lock(g_ambienteMutex);
  g_ambiente = std::move(ambiente);
}

UtilsDBAmbiente UtilsDB::Ambiente()
{
  std::lock_guard lock(g_ambienteMutex);
  return g_ambiente;
}

std::string UtilsDB::ArquivoIniConexao(std::string_view psTituloAplicacao)
{
  if (psTituloAplicacao == "BrantixPDV") {
    return plat::brantixPath("C:\\Brantix\\Conf\\PDV.ini");
  }
  const std::string aoLado =
    plat::resolveCaseInsensitive(plat::executableDir(), "Conf/" + GetNomeExecutavel() + ".ini");
  if (plat::pathExists(aoLado)) {
    return aoLado;
  }
  return plat::brantixPath("C:\\Brantix\\Conf\\PDVService.ini");
}

std::string UtilsDB::ArquivoIniConexao()
{
  return ArquivoIniConexao(TituloAplicacao());
}

std::unique_ptr<plat::PgConnection> UtilsDB::getConexao(std::string_view psOrigem)
{
  return getConexao(false, psOrigem);
}

std::unique_ptr<plat::PgConnection> UtilsDB::getConexao(bool vAbreConfigurador,
                                                        std::string_view psOrigem)
{
  const std::string caminhoIni = ArquivoIniConexao();
  std::unique_ptr<plat::PgConnection> conexao;
  bool conectado = false;
  std::string ultimoErro;
  {
    // USUARIO and SENHA are not read: the user is always "postgres" and the
    // password always the derived one.
    const plat::IniFile ini(caminhoIni);
    // Each default applies on its own: an INI that gives just IP still connects to "posto" on port
    // 5432.
    const std::string ip = ini.readString(kSecaoBanco, "IP", "localhost");
    const std::string base = ini.readString(kSecaoBanco, "NOME_BASE", "posto");
    const std::string porta = ini.readString(kSecaoBanco, "PORTA", "5432");
    try {
      // The loop handles the errors of connecting itself, so the catch below is for what is raised
      // around an attempt, such as by the id callback. The assignment has not happened then, and
      // with the dialog allowed the caller gets null.
      conexao = getConexao(conectado, ip, base, porta, psOrigem, &ultimoErro);
    } catch (const std::exception& e) {
      if (!vAbreConfigurador) {
        throw plat::Exception(std::string(kErroConexao) + ": " + e.what());
      }
      GravaLog(std::string(kErroConexao) + ":" + e.what());
      if (const auto dialogo = Ambiente().abreConfigurador) {
        dialogo(caminhoIni);
      }
      return conexao;
    }
  }
  if (!conectado) {
    GravaLog(kErroConexao);
    if (!vAbreConfigurador) {
      throw EConexaoBanco(kErroConexao, ultimoErro);
    }
    if (const auto dialogo = Ambiente().abreConfigurador) {
      dialogo(caminhoIni);
    }
  }
  // Closing the dialog starts no new attempt. After a failure this is null or an unconnected
  // object, so a caller that passed True must test it before use.
  return conexao;
}

std::unique_ptr<plat::PgConnection> UtilsDB::getConexao(bool& conectado,
                                                        const std::string& Server,
                                                        const std::string& DataBase,
                                                        const std::string& Port,
                                                        std::string_view psOrigem,
                                                        std::string* psUltimoErro)
{
  // One copy serves the whole loop, so a DefineAmbiente() call during it affects later calls only.
  // The clock is held by plain pointer and must outlive the loop.
  const UtilsDBAmbiente ambiente = Ambiente();
  plat::Clock& relogio = ambiente.relogio ? *ambiente.relogio : plat::systemClock();

  conectado = false;
  std::string ultimoErro;
  std::unique_ptr<plat::PgConnection> resultado;
  int i = 0;
  while (i < kMaxTentativas && !conectado) {
    ++i;
    auto conexao = std::make_unique<plat::PgConnection>();
    conexao->setTag(ambiente.novoIdConexao ? ambiente.novoIdConexao() : idAleatorio());
    GravaLog("conexao_banco - Tentativa " + std::to_string(i) + "/" +
             std::to_string(kMaxTentativas) + " - Criando nova conexao (id_conexao: " +
             std::to_string(conexao->tag()) + ") - " + std::string(psOrigem));
    try {
      // The id was logged before connecting, and the assignment replaces the object that carries
      // it. Saving it and setting it again keeps the later removal log line under the same id.
      const int id = conexao->tag();
      *conexao = conecta(Server, DataBase, Port, ambiente.tempoLimiteConexaoSegundos);
      conexao->setTag(id);
    } catch (const std::exception& e) {
      ultimoErro = e.what();
      GravaLog("Tentativa " + std::to_string(i) + " falhou ao conectar: " + ultimoErro);
      if (deveTentarNovamente(e)) {
        // The pause follows every retried failure, the tenth included: ten quick refusals take
        // about 30 s, and ten time-outs at the default 10 s limit about 130 s for a single
        // address. The attempt's connection is destroyed on continue, which leaves the result null
        // if no attempt is left.
        relogio.sleepFor(kEsperaTentativa);
        continue;
      }
      // Not retried: this attempt's unconnected connection goes to the caller.
      resultado = std::move(conexao);
      break;
    }
    if (conexao->isConnected()) {
      conectado = true;
      GravaLog("Conexão bem-sucedida na tentativa " + std::to_string(i));
      resultado = std::move(conexao);
    }
  }
  if (!conectado) {
    // The count is of attempts made, not allowed: a login refused at once logs 1, a server that
    // stays unreachable logs 10.
    GravaLog("Falha ao conectar após " + std::to_string(i) +
             " tentativas. Último erro: " + ultimoErro);
  }
  if (psUltimoErro) {
    *psUltimoErro = conectado ? std::string() : ultimoErro;
  }
  return resultado;
}

std::string UtilsDB::MotivoFalhaConexao(const std::exception& e)
{
  std::string motivo = e.what();
  // The second text is found only when the exception was caught by reference; a copy made as
  // std::exception would have lost it.
  if (const auto* conexao = dynamic_cast<const EConexaoBanco*>(&e)) {
    if (!conexao->UltimoErro().empty()) {
      motivo += " - " + conexao->UltimoErro();
    }
  }
  return motivo;
}

void UtilsDB::beginTransacao(plat::PgConnection& pConexao)
{
  pConexao.begin();
}

void UtilsDB::commit(plat::PgConnection& pConexao)
{
  pConexao.commit();
}

void UtilsDB::RollBack(plat::PgConnection& pConexao)
{
  pConexao.rollback();
}

int UtilsDB::ExecutarSqlDireto(const std::string& psSql, plat::PgConnection& conexao, bool pLog)
{
  if (pLog) {
    GravaLog(psSql);
  }
  return static_cast<int>(conexao.execCommand(psSql));
}

int UtilsDB::ExecutarSqlConteudoCampo(const std::string& psSql,
                                      plat::PgConnection& conexao,
                                      bool pLog)
{
  if (pLog) {
    GravaLog(psSql);
  }
  try {
    const plat::PgResult resultado = conexao.exec(psSql);
    // The row and column counts are tested first because cell (0, 0) exists only when both are
    // above zero.
    if (resultado.rowCount() == 0 || resultado.columnCount() == 0 || resultado.isNull(0, 0)) {
      return 0;
    }
    return resultado.asInt32(0, 0);
  } catch (const std::exception& e) {
    // The caller cannot tell this 0 from a stored 0, NULL or no row; only the log shows the error.
    // Inside a transaction PostgreSQL refuses further statements after a failed one until a
    // rollback, so the caller's next statement may be the first to raise.
    GravaLogErro("SqlErro1 " + psSql + " - " + e.what());
    return 0;
  }
}

bool UtilsDB::RemoveConexao(const plat::PgConnection& pConexao)
{
  GravaLogErro("conexao_banco - Remove conexao - (id_conexao: " + std::to_string(pConexao.tag()) +
               ") ");
  return true;
}

void CarregaScriptsSistema(plat::PgConnection& /*pConexao*/, std::vector<std::string>& pvLista)
{
  const auto lista = ListaScriptsSistema();
  // Makes room for old and new entries in one step. A script's position shifts by what the list
  // already holds: script 0 lands at 0 in an empty list, but at 1756 after 1756 entries, so a
  // caller that uses positions as script ids must pass an empty list.
  pvLista.reserve(pvLista.size() + lista.size());
  for (const auto script : lista) {
    pvLista.emplace_back(script);
  }
}
