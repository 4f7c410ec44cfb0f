/*
 * Sends packets and REST requests over one shared connection and keeps the identity and company
 * record they need. Requisitar runs the question loop on top of EnviarPacote, while RequisitarRest
 * sends a request built by its caller; both have ConfiguraConexaoWeb choose the server before the
 * send. ObterToken is itself a request through RequisitarComLimites and Requisitar, so these
 * routines nest on one thread and g_requisicao has to be recursive. g_objetos and g_empresaMutex
 * are taken inside g_requisicao, not the other way round. References handed out here end with
 * ReiniciaObjetosWeb.
 */
#include "service/ujsonUtils.h"

#include "data/EntidadesDados.h"
#include "data/ucEmpresaDao.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "foundation/ucUtilsDB.h"
#include "json_client/JsonDom.h"
#include "json_client/JsonSecrets.h"
#include "json_client/uJSON.h"
#include "platform/CommandLine.h"
#include "platform/DeploymentSettings.h"
#include "platform/Dialogs.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <memory>
#include <mutex>
#include <optional>

namespace {

// The process-wide objects; created under g_objetos, used under g_requisicao.
std::mutex g_objetos;
std::unique_ptr<TJsonConnection> g_conexao;
// Holds the address of the connection, so it is declared after g_conexao and therefore destroyed
// before it at exit.
std::unique_ptr<TPacoteJson> g_pacote;

// A lock of its own, so that the database read in GetEmpresa does not hold up callers who only
// need the connection.
std::mutex g_empresaMutex;
std::unique_ptr<TEmpresa> g_empresa;

// One request of the wrapper at a time: the connection serves one send at a time,
// and the decimal separator a packet loop switches belongs to the whole process.
std::recursive_mutex g_requisicao;

constexpr const char* kLocalPadrao = "http://localhost:8080/";

// The deployment settings are read here once, at creation; later changes to the production or
// reserve address take effect only after ReiniciaObjetosWeb.
std::unique_ptr<TJsonConnection> novaConexao()
{
  const auto settings = plat::DeploymentSettings::load();
  auto conexao = std::make_unique<TJsonConnection>("JsonConnection");
  conexao->Servidor = settings.urlProducao;
  conexao->ServidorReserva = settings.urlCdn;
  conexao->Local = kLocalPadrao;
  conexao->Servico = TServidor::servicoLocal;
  return conexao;
}

std::string primeiroArgumento()
{
  const auto args = plat::arguments();
  return args.empty() ? std::string() : args.front();
}

/// Holds the decimal separator at "." for the time of a packet loop and leaves it
/// at "," however the loop ends.
class SeparadorDecimalDoPacote
{
public:
  SeparadorDecimalDoPacote() = default;
  // Sets a fixed comma instead of the earlier value, so a nested request also leaves "," behind
  // for the outer one, which must call paraEnvio again before it sends.
  ~SeparadorDecimalDoPacote() { plat::formatSettings().setDecimalSeparator(','); }
  SeparadorDecimalDoPacote(const SeparadorDecimalDoPacote&) = delete;
  SeparadorDecimalDoPacote& operator=(const SeparadorDecimalDoPacote&) = delete;

  void paraEnvio() { plat::formatSettings().setDecimalSeparator('.'); }
};

/// Puts `resposta` under `nome` into the packet: into the first element of an
/// array, or into the object.
std::string comResposta(const std::string& pacote,
                        const std::string& nome,
                        const std::string& resposta)
{
  std::optional<ujson::TJSONArray> lista;
  try {
    // The array form is tried first and its parse error is the test for an object. With the answer
    // "S" under "X", {"A":1} becomes {"A":1,"X":"S"}, and [{"A":1},{"B":2}] changes in its first
    // element only. Text that is neither raises from the second parse.
    lista.emplace(pacote);
  } catch (const ujson::ParseException&) {
    ujson::TJSONObject objeto(pacote);
    objeto.put(nome, resposta);
    return objeto.toString();
  }
  lista->getJSONObject(0).put(nome, resposta);
  return lista->toString();
}

} // namespace

TEmpresa& GetEmpresa()
{
  // Held during the whole read, so threads that arrive together wait and then find the record
  // instead of reading it again.
  std::lock_guard lock(g_empresaMutex);
  if (g_empresa) {
    return *g_empresa;
  }
  RegistrarEntidadesDados();
  const auto conexao = UtilsDB::getConexao("ujsonUtils");
  std::unique_ptr<TEmpresa> empresa;
  try {
    TEmpresaDao dao(*conexao, false);
    empresa = dao.Read(data::Variant(std::int64_t{ 0 }));
  } catch (...) {
    // The connection is given back on both paths, and the DAO that refers to it has already gone
    // out of scope by then.
    UtilsDB::RemoveConexao(*conexao);
    throw;
  }
  UtilsDB::RemoveConexao(*conexao);
  // Kept only once read: a failed read is tried again by the next call instead of
  // announcing unit 0 for the rest of the process.
  g_empresa = std::move(empresa);
  return *g_empresa;
}

TJsonConnection& GetJsonConnection()
{
  std::lock_guard lock(g_objetos);
  if (!g_conexao) {
    g_conexao = novaConexao();
  }
  return *g_conexao;
}

TPacoteJson& GetPacoteJson()
{
  // Fetched before the lock is taken: GetJsonConnection locks g_objetos itself, and that mutex is
  // not recursive.
  TJsonConnection& conexao = GetJsonConnection();
  std::lock_guard lock(g_objetos);
  if (!g_pacote) {
    g_pacote = std::make_unique<TPacoteJson>("PacoteJson");
    g_pacote->JsonConnection = &conexao;
  }
  return *g_pacote;
}

int GetPerfilServidor()
{
  constexpr int kPerfilPadrao = 104;
  // An error while opening or reading the file also ends in the default, so callers get a usable
  // profile without handling exceptions.
  try {
    const plat::IniFile ini(plat::brantixPath("C:\\Brantix\\Conf\\Ip.ini"));
    std::int32_t perfil = kPerfilPadrao;
    return jsondom::tryToInt(ini.readString("SERVIDOR", "PERFIL", "104"), perfil) ? perfil
                                                                                  : kPerfilPadrao;
  } catch (...) {
    return kPerfilPadrao;
  }
}

void ConfiguraConexaoWeb()
{
  // Keeps the server fields from changing under a send that another thread has in progress.
  std::lock_guard lock(g_requisicao);
  TJsonConnection& conexao = GetJsonConnection();
  const std::string primeiro = primeiroArgumento();
  // Tested first, so EXECUTAR=DEBUG in Ip.ini wins even when the first argument is "HOMOLOGACAO".
  if (primeiro == "DEBUG" || LerIpIni("EXECUTAR", "", true) == "DEBUG") {
    conexao.Servico = TServidor::servicoLocal;
    conexao.Local = LerIpIni("URL_RETARGUARDA", "http://localhost:8080", true);
    GravaLog("conexaoWeb - servicoLocal - " + conexao.Local);
    return;
  }
  if (primeiro == "HOMOLOGACAO") {
    conexao.Servico = TServidor::servicoRemoto;
    conexao.Servidor = plat::DeploymentSettings::load().urlHomologacao;
    GravaLog("conexaoWeb - servicoRemoto - " + conexao.Servidor);
    return;
  }
  conexao.Servico = TServidor::servicoRemoto;
  // A profile of 0 is replaced by the one from Ip.ini, while 120 stays as the token gave it.
  if (conexao.Token().servidor_perfil < 100) {
    conexao.Token().servidor_perfil = GetPerfilServidor();
  }
}

void EnviarPacote(const std::string& psRotina,
                  const std::string& psFuncao,
                  const std::string& psPacote,
                  std::string& psRetorno)
{
  // The packet sender is shared, so the lock has to last from filling its fields until retorno is
  // copied; otherwise another thread could overwrite either.
  std::lock_guard lock(g_requisicao);
  ConfiguraConexaoWeb();
  TPacoteJson& pacote = GetPacoteJson();
  pacote.Funcao = psFuncao;
  pacote.Rotina = psRotina;
  pacote.Pacote = psPacote;
  pacote.Enviar(true);
  psRetorno = pacote.retorno;
}

void ObterToken(int piTentativas, int piTimeout)
{
  std::lock_guard lock(g_requisicao);
  TJsonToken& token = GetJsonConnection().Token();
  // A unit above 0 is the only mark of an identity already obtained, which makes repeated calls
  // before each request cheap.
  if (token.unidade_negocio > 0) {
    return;
  }
  const std::int32_t unidade = GetEmpresa().unn_cd_unidade_negocio();
  ujson::TJSONObject pedido;
  pedido.put("VERSAO", kVersaoPadraoAplicacao).put("UNIDADE_NEGOCIO", unidade);
  // From here on the token looks obtained although the reply is still to come. Each failure below
  // must therefore set the unit back to 0, or later requests would skip the token request and go
  // out without an identity.
  token.unidade_negocio = unidade;

  std::string retorno;
  try {
    // pbObterToken is false because this is the token request itself: with a unit of 0, asking for
    // the token again would call back here without end. The raw reply is wanted, so the loop does
    // not interpret it.
    RequisitarComLimites(
      "BRANTIX_PDV", "TOKEN_PDV", pedido.toString(), piTentativas, piTimeout, false, true, retorno);
  } catch (const std::exception& e) {
    token.unidade_negocio = 0;
    throw plat::Exception(e.what());
  }

  try {
    const ujson::TJSONObject resposta(retorno);
    // All seven are read before any is stored: an incomplete reply changes nothing
    // but the unit, which goes back to "not obtained".
    const auto rede = resposta.getInt("TOK_CD_REDE");
    const auto unidadeNegocio = resposta.getInt("TOK_CD_UNIDADE_NEGOCIO");
    const auto usuario = resposta.getInt("TOK_CD_USUARIO");
    const auto perfil = resposta.getInt("TOK_CD_PERFIL");
    const auto servidorPerfil = resposta.getInt("TOK_CD_PERFIL_SERVIDOR");
    const auto db = resposta.getInt("TOK_CD_BANCO_DADOS");
    auto refresh = resposta.getString("TOK_TX_REFRESH_TOKEN");
    token.rede = rede;
    // The unit from the reply replaces the announced one; if it is not above 0, the next request
    // asks for the token again.
    token.unidade_negocio = unidadeNegocio;
    token.usuario = usuario;
    token.perfil = perfil;
    token.origemAuditoria = "L";
    token.servidor_perfil = servidorPerfil;
    token.db = db;
    token.refresh_token = std::move(refresh);
  } catch (...) {
    token.unidade_negocio = 0;
    throw;
  }
}

void RequisitarComLimites(const std::string& psRotina,
                          const std::string& psFuncao,
                          const std::string& psPacote,
                          int piTentativas,
                          int piTimeout,
                          bool pbObterToken,
                          bool pbRetornoBruto,
                          std::string& psRetorno)
{
  std::lock_guard lock(g_requisicao);
  TJsonConnection& conexao = GetJsonConnection();
  struct Limites
  {
    // The order of the members matters: conexao is initialised first because the two values below
    // are read from it. The destructor puts them back on an exception too, and before the lock,
    // declared earlier, is released.
    TJsonConnection& conexao;
    int tentativas = conexao.TentativaRequisicao;
    int timeout = conexao.ReadTimeout;
    ~Limites()
    {
      conexao.TentativaRequisicao = tentativas;
      conexao.ReadTimeout = timeout;
    }
  } anteriores{ conexao };
  conexao.TentativaRequisicao = piTentativas;
  conexao.ReadTimeout = piTimeout;
  Requisitar(psRotina, psFuncao, psPacote, pbObterToken, pbRetornoBruto, true, psRetorno);
}

// Each pass sends the packet once and then returns, raises, or adds an answer and goes round
// again. Without pbRetornoBruto the reply is examined in a fixed order: RET, then LIS, then PER.
void Requisitar(const std::string& psRotina,
                const std::string& psFuncao,
                const std::string& psPacote,
                bool pbObterToken,
                bool pbRetornoBruto,
                bool pbPermitePergunta,
                std::string& psRetorno)
{
  std::lock_guard lock(g_requisicao);
  Logar("Rotina:" + psRotina);
  Logar("Função:" + psFuncao);
  Logar("Pacote:" + ujson::maskJsonSecrets(psPacote));

  SeparadorDecimalDoPacote separador;
  // A working copy that collects the answers: a second question is answered in a packet that still
  // carries the first answer.
  std::string pacote = psPacote;
  for (int perguntas = 0;; ++perguntas) {
    if (pbObterToken) {
      ObterToken(1, 5);
    }
    // Must follow ObterToken: the token request runs this same routine, and its end sets the
    // separator back to ",".
    separador.paraEnvio();
    EnviarPacote(psRotina, psFuncao, pacote, psRetorno);
    Logar("Retorno:" + ujson::maskJsonSecrets(psRetorno));
    if (pbRetornoBruto) {
      return;
    }

    std::optional<ujson::TJSONObject> resposta;
    try {
      resposta.emplace(psRetorno);
    } catch (const std::exception&) {
      return; // not a packet: the raw reply is the result
    }
    if (psFuncao != "TOKEN_PDV" && resposta->has("RET") && resposta->getString("RET") != "0") {
      throw plat::EAbort("Operation aborted");
    }
    if (!resposta->optString("LIS", "").empty()) {
      psRetorno.clear();
      return;
    }
    const std::string pergunta = resposta->optString("PER", "");
    // When questions are not allowed, the caller receives the question packet itself in psRetorno.
    if (pergunta.empty() || !pbPermitePergunta) {
      return;
    }
    // The count covers questions already answered in this call. With a limit of 3, three would be
    // asked and the fourth would raise.
    if (perguntas >= TJsonConnection::kMaxDialogos) {
      throw plat::Exception("O serviço repetiu perguntas além do limite de " +
                            std::to_string(TJsonConnection::kMaxDialogos) +
                            " na mesma requisição.");
    }
    const auto botao = plat::dialogs().messageBox(
      pergunta, kTituloPerguntaCabecalho, plat::mb::YesNo | plat::mb::IconQuestion);
    const std::string nome = resposta->getString("TAG");
    pacote = comResposta(pacote, nome, botao == plat::DialogResult::Yes ? "S" : "N");
  }
}

void RequisitarRest(const std::function<void(TRestRequest&)>& pConfigurar,
                    const std::function<void(const plat::HttpResponse&)>& pAoResponder)
{
  std::lock_guard lock(g_requisicao);
  // Comes before the server is chosen, because the token reply may bring a server profile under
  // 100, which ConfiguraConexaoWeb then replaces.
  ObterToken(1, 5);
  TRestRequest request;
  // Set before the caller's function runs, which can therefore choose another value.
  request.accept = "application/json";
  if (pConfigurar) {
    pConfigurar(request);
  }
  if (request.resource.empty()) {
    Logar("Recurso da requisição não definido.");
  }
  ConfiguraConexaoWeb();
  GetJsonConnection().Requisitar(request);
  // Runs with g_requisicao still held: other threads wait until the callback ends, while the
  // callback may itself send a request on this thread.
  if (pAoResponder && request.Response) {
    pAoResponder(*request.Response);
  }
}

void ReiniciaObjetosWeb()
{
  // Waits for a running request to finish before its objects are destroyed.
  std::lock_guard requisicao(g_requisicao);
  {
    std::lock_guard lock(g_objetos);
    // The packet sender goes first because it points to the connection.
    g_pacote.reset();
    g_conexao.reset();
  }
  std::lock_guard lock(g_empresaMutex);
  g_empresa.reset();
}
