#include "service/TransacaoStep.h"

#include "data/ucAtribEntity.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "foundation/ucUtilsDB.h"
#include "platform/DateTime.h"
#include "platform/DeploymentSettings.h"
#include "platform/EDatabaseError.h"
#include "platform/Files.h"
#include "platform/FormatSettings.h"
#include "platform/HttpErrors.h"
#include "platform/JsonPath.h"
#include "platform/Paths.h"
#include "platform/TextEncoding.h"
#include "service/TransacaoBanco.h"

#include <cstdint>
#include <cstdio>
#include <malloc.h>
#include <utility>

namespace {

constexpr const char* kLogin = "INTEGRACAO/MOVIPAG_PISTA/auth/partners";
constexpr const char* kPendente = "INTEGRACAO/MOVIPAG_PISTA/TRANSACAO_PENDENTE";
constexpr const char* kLido = "INTEGRACAO/MOVIPAG_PISTA/{documentNumber}/{transactionId}/LIDO";

// A reply body for the log: whole when it is of a sensible size.
std::string corpoParaLog(const std::string& corpo)
{
  if (corpo.size() <= TransacaoStep::kTamanhoMaximoLog) {
    return corpo;
  }
  return corpo.substr(0, TransacaoStep::kTamanhoMaximoLog) + "... (" +
         std::to_string(corpo.size()) + " bytes)";
}

// The login reply as it may be logged: without its token, nor any other
// member that carries one (a refresh token, say).
plat::Json semTokens(plat::Json resposta)
{
  for (auto it = resposta.begin(); it != resposta.end();) {
    if (data::UpperAscii(it.key()).find("TOKEN") != std::string::npos) {
      it = resposta.erase(it);
    } else {
      ++it;
    }
  }
  return resposta;
}

constexpr const char* kReferenciaVenda = "mvpJsSaleData.transactionId";

// The sale id of a reply, when it is a JSON object with a text sale id.
std::optional<std::string> vendaDaResposta(std::string_view corpo)
{
  try {
    const plat::Json resposta = plat::parseJson(corpo);
    const plat::Json* venda = plat::findPath(resposta, kReferenciaVenda);
    if (venda && venda->is_string()) {
      return venda->get<std::string>();
    }
  } catch (const plat::Exception&) {
    // No sale id to name.
  }
  return std::nullopt;
}

// A sale id for the log: cut to a sensible length.
std::string vendaLegivel(const std::string& id)
{
  const std::string curto = plat::utf8Prefix(id, 200);
  return curto + (curto.size() < id.size() ? "..." : "");
}

// A reply too large to be read, by what is known of it.
std::string respostaGrande(const plat::EHttpSizeLimitError& e)
{
  if (const auto tamanho = e.announcedBytes()) {
    return "resposta de " + std::to_string(*tamanho) + " bytes";
  }
  return "resposta de mais de " + std::to_string(TransacaoStep::kTamanhoMaximoResposta) + " bytes";
}

// Gives the memory of a large reply back to the system: the heap keeps what
// was freed at its top, and a large reply on every poll would otherwise keep
// the process at its size between polls.
void devolveMemoria(std::size_t tamanho)
{
  if (tamanho >= 1024 * 1024) {
    ::malloc_trim(0);
  }
}

} // namespace

TransacaoStepAmbiente TransacaoStepAmbiente::DaImplantacao()
{
  const plat::DeploymentSettings settings = plat::DeploymentSettings::load();
  TransacaoStepAmbiente ambiente;
  ambiente.urlIntegracao = settings.integracaoUrl;
  ambiente.usuario = settings.integracaoUsuario;
  ambiente.senha = settings.integracaoSenha;
  return ambiente;
}

TransacaoStep::TransacaoStep(plat::PgConnection& pConexao,
                             const TEmpresa& pEmpresa,
                             TransacaoStepAmbiente ambiente)
  : vConexao(pConexao)
  , vEmpresa(pEmpresa)
  , m_ambiente(std::move(ambiente))
  , m_relogio(m_ambiente.relogio ? *m_ambiente.relogio : plat::systemClock())
  , vMovipagDao(pConexao, false)
  , vAbastecimentoPrePagoDao(pConexao, false)
  , MovipagPistaBusiness(pConexao, m_relogio, m_ambiente.esperaBloqueio)
{}

void TransacaoStep::Executa()
{
  // For the whole process: the fuelling match and the SQL literals are built
  // under these settings.
  plat::formatSettings().setShortDateFormat("dd/MM/yyyy");
  plat::formatSettings().setDecimalSeparator(',');
  ConsultarTransacaoPendente();
  ProcessarTransacoes();
  GravaLog("Pausa 3000ms");
}

void TransacaoStep::ObterTokenZelvaro(std::string& token)
{
  if (m_relogio.now() < vVencimentoTokenZelvaro) {
    token = vTokenZelvaro;
    return;
  }
  plat::HttpRequest login = requisicao(plat::HttpMethod::Post, kLogin);
  login.accept = "*/*";
  login.maxResponseBytes = kTamanhoMaximoLog;
  const plat::Json credenciais{ { "username", m_ambiente.usuario },
                                { "password", m_ambiente.senha } };
  login.setBody(credenciais.dump(), "application/json");
  const plat::HttpResponse resposta = enviar(login);
  if (resposta.status != 200) {
    return;
  }
  const plat::Json retorno = plat::parseJsonObject(resposta.body);
  GravaLog(plat::toJsonText(semTokens(retorno)));
  const plat::Json* valor = plat::findPath(retorno, "token");
  if (!valor) {
    throw plat::EJsonError("Value 'token' not found");
  }
  if (!valor->is_string()) {
    throw plat::EConvertError("Value 'token' is not a text");
  }
  vTokenZelvaro = valor->get<std::string>();
  token = vTokenZelvaro;
  vVencimentoTokenZelvaro = m_relogio.now() + kValidadeToken;
}

void TransacaoStep::ConsultarTransacaoPendente()
{
  GravaLog("Consulta Transacoes");
  std::string token;
  ObterTokenZelvaro(token);
  const std::string cnpj = vEmpresa.unn_ds_cnpj_sem_mascara();

  plat::HttpRequest consulta = requisicao(plat::HttpMethod::Get, kPendente);
  consulta.addParameter("documentNumber", cnpj, plat::ParamKind::Query);
  consulta.setBearerToken(token);
  consulta.maxResponseBytes = kTamanhoMaximoResposta;
  plat::HttpResponse resposta;
  try {
    resposta = enviar(consulta);
  } catch (const plat::EHttpSizeLimitError& e) {
    devolveMemoria(kTamanhoMaximoResposta);
    if (e.status() != 200) {
      throw; // no reply to store: a transport failure
    }
    GravaLog("StatusCode:200");
    registrarRecusa(respostaGrande(e), std::nullopt, {}, e);
    return;
  }

  GravaLog("StatusCode:" + std::to_string(resposta.status));
  GravaLog("Content:" + conteudoParaLog(resposta.body));

  if (resposta.status == 200) {
    armazenar(resposta.body);
  } else if (resposta.status != 404) {
    reiniciarProcesso("ConsultarTransacaoPendente - StatusCode:" + std::to_string(resposta.status));
  }
  const std::size_t tamanho = resposta.body.size();
  resposta = {};
  devolveMemoria(tamanho);
}

std::string TransacaoStep::conteudoParaLog(const std::string& corpo)
{
  // A reply handed out again and again (one that cannot be stored, a
  // re-delivery) would otherwise fill the log with the same text.
  const std::string impressao = ImpressaoDigital(corpo);
  if (m_conteudosVistos.obtem(impressao).second) {
    return corpoParaLog(corpo);
  }
  return "resposta " + impressao + " (" + std::to_string(corpo.size()) + " bytes), ja registrada";
}

std::string TransacaoStep::ImpressaoDigital(std::string_view corpo)
{
  std::uint64_t h = 14695981039346656037ULL;
  for (const char c : corpo) {
    h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  char texto[17];
  std::snprintf(texto, sizeof texto, "%016llx", static_cast<unsigned long long>(h));
  return texto;
}

std::string TransacaoStep::PastaRecusadas()
{
  return plat::joinPath(plat::dirName(GetArquivoLog()), "Recusadas");
}

void TransacaoStep::armazenar(const std::string& corpo)
{
  std::string venda;
  try {
    const plat::Json retorno = plat::parseJsonObject(corpo);
    MovipagPistaBusiness.IncluirMovipagPista(retorno);
    // As it was delivered: the stored reference may be escaped for the database.
    venda = plat::readString(retorno, kReferenciaVenda);
  } catch (const std::exception& e) {
    if (ConflitoDoMomento(e, vConexao)) {
      // Another session (the till) held what the store needed: rolled back and
      // not confirmed, the delivery comes again on a later cycle.
      GravaLogErro("ConsultarTransacaoPendente - venda " +
                   vendaLegivel(vendaDaResposta(corpo).value_or("")) +
                   " nao armazenada, tentada de novo no proximo ciclo: " + e.what() + " (" +
                   dynamic_cast<const plat::EDatabaseError&>(e).sqlState() + ")");
      return;
    }
    if (!ErroDoConteudo(e, vConexao)) {
      throw; // the session's, not the reply's
    }
    registrarRecusa("resposta " + ImpressaoDigital(corpo), vendaDaResposta(corpo), corpo, e);
    return;
  }
  if (!venda.empty()) {
    MarcarLido(venda);
  }
}

void TransacaoStep::registrarRecusa(const std::string& resposta,
                                    const std::optional<std::string>& venda,
                                    const std::string& corpo,
                                    const std::exception& e)
{
  const auto agora = m_relogio.now();
  auto [recusa, nova] = m_recusadas.obtem(resposta);
  if (nova) {
    recusa = { agora, 0 };
    const std::string classe = plat::exceptionClassName(e);
    const std::string descricao = resposta +
                                  (venda ? " (venda " + vendaLegivel(*venda) + ")" : "") +
                                  " nao armazenada nem marcada como lida: " + e.what();
    GravaLogErro("ConsultarTransacaoPendente - " + descricao + " (" + classe + ")");
    if (m_ambiente.registraErro) {
      m_ambiente.registraErro(classe, descricao);
    }
  } else {
    // The web service hands out again what was not confirmed: one short line
    // a minute says that it still comes.
    ++recusa.vezes;
    if (agora - recusa.ultimaLinha >= kIntervaloRecusa) {
      GravaLogErro("ConsultarTransacaoPendente - " + resposta + " recusada de novo, " +
                   std::to_string(recusa.vezes) + " vez(es) desde a ultima linha");
      recusa = { agora, 0 };
    }
  }
  if (!venda || venda->empty()) {
    return; // nothing to confirm it by
  }

  // A service that hands out the oldest unconfirmed transaction first would
  // hand out this one for ever, and nothing behind it: refused for long enough,
  // it is kept whole for the station and confirmed.
  const std::string chaveVenda = ImpressaoDigital(*venda);
  auto [vendaRecusada, primeira] = m_vendasRecusadas.obtem(chaveVenda);
  if (primeira) {
    vendaRecusada.primeira = agora;
  }
  ++vendaRecusada.vezes;
  if (vendaRecusada.vezes < kRecusasAteGuardar ||
      agora - vendaRecusada.primeira < kTempoAteGuardar) {
    return;
  }
  std::string arquivo;
  try {
    plat::createDirectories(PastaRecusadas(), 0750);
    arquivo = plat::joinPath(PastaRecusadas(),
                             plat::formatDateTime("yyyymmdd_hhnnsszzz", plat::localParts(agora)) +
                               "_" + ImpressaoDigital(corpo) + ".json");
    plat::writeFileAtomically(arquivo, corpo, 0640, plat::ModeRule::Force);
  } catch (const std::exception& falha) {
    if (agora - vendaRecusada.ultimaFalhaAoGuardar >= kIntervaloRecusa) {
      vendaRecusada.ultimaFalhaAoGuardar = agora;
      GravaLogErro("ConsultarTransacaoPendente - venda " + vendaLegivel(*venda) +
                   " recusada, nao guardada nem marcada como lida: " + falha.what());
    }
    return;
  }
  GravaLogErro(
    "ConsultarTransacaoPendente - venda " + vendaLegivel(*venda) + " recusada " +
    std::to_string(vendaRecusada.vezes) + " vezes desde " +
    plat::formatDateTime("yyyy-mm-dd hh:nn:ss", plat::localParts(vendaRecusada.primeira)) +
    ": resposta guardada em " + arquivo + " e marcada como lida");
  m_vendasRecusadas.esquece(chaveVenda);
  MarcarLido(*venda);
}

bool TransacaoStep::MarcarLido(const std::string& transactionId)
{
  GravaLog("MarcarLido:" + transactionId);
  std::string token;
  ObterTokenZelvaro(token);

  plat::HttpRequest lido = requisicao(plat::HttpMethod::Put, kLido);
  lido.addParameter(
    "documentNumber", vEmpresa.unn_ds_cnpj_sem_mascara(), plat::ParamKind::UrlSegment);
  lido.addParameter("transactionId", transactionId, plat::ParamKind::UrlSegment);
  lido.setBearerToken(token);
  lido.maxResponseBytes = kTamanhoMaximoLog;
  const plat::HttpResponse resposta = enviar(lido);
  if (resposta.status == 204) {
    return true;
  }
  GravaLog("Erro ao AtualizarInformaceosPdv");
  GravaLog(corpoParaLog(resposta.body));
  return false;
}

void TransacaoStep::ProcessarTransacoes()
{
  const auto rows = vMovipagDao.transcaoesNaoProcessadas();
  for (const auto& row : rows) {
    const int key = row->mvx_cd_movipag_pista();
    // Its lines are held until it is known whether they tell something new.
    RetemLog retidas;
    try {
      processarLinha(key);
      retidas.Escreve();
    } catch (const std::exception& e) {
      // A connection that is gone, or a transaction that could not be rolled
      // back, ends the step: every later row would fail the same way.
      if (SessaoPerdida(e, vConexao)) {
        retidas.Escreve();
        throw;
      }
      // A row that fails for what it holds fails the same way every step,
      // for as long as it stays in the window: once an hour says it.
      if (ErroDoConteudo(e, vConexao)) {
        const auto agora = m_relogio.now();
        auto [ultima, nova] = m_falhasProcessamento.obtem(std::to_string(key) + " " +
                                                          ImpressaoDigital(row->mvx_js_dados()));
        if (!nova && agora - ultima < kIntervaloFalhaProcessamento) {
          continue;
        }
        ultima = agora;
      }
      retidas.Escreve();
      GravaLogErro("ProcessarTransacoes mvx_cd_movipag_pista " + std::to_string(key) + ": " +
                   plat::exceptionClassName(e) + " - " + e.what());
    }
  }
}

void TransacaoStep::processarLinha(int key)
{
  TransacaoBanco transacao(vConexao, m_ambiente.esperaBloqueio);
  // Read again under a lock: another process may hold the row or have
  // processed it, and a re-delivery may have changed its text.
  const auto row = vMovipagDao.bloquearNaoProcessada(key);
  if (!row) {
    return;
  }
  for (const auto& pagamento : MovipagPistaBusiness.ProcessarTransacao(row->mvx_js_dados())) {
    vAbastecimentoPrePagoDao.incluir(*pagamento);
  }
  row->set_mvx_bl_processada(true);
  vMovipagDao.alterar(*row);
  transacao.commit();
}

plat::HttpRequest TransacaoStep::requisicao(plat::HttpMethod metodo, std::string recurso) const
{
  plat::HttpRequest r(m_ambiente.urlIntegracao, metodo, std::move(recurso));
  r.timeout = m_ambiente.tempoLimite;
  r.acceptEncoding = plat::AcceptEncoding::Gzip;
  return r;
}

plat::HttpResponse TransacaoStep::enviar(const plat::HttpRequest& requisicao) const
{
  plat::HttpResponse resposta = m_http.send(requisicao);
  if (resposta.status >= 500) {
    throw EIntegracaoHttpError("HTTP " + std::to_string(resposta.status) + " em " +
                               plat::httpMethodName(requisicao.method) + " " + requisicao.resource);
  }
  return resposta;
}

void TransacaoStep::reiniciarProcesso(const std::string& causa)
{
  if (m_ambiente.reiniciaProcesso) {
    m_ambiente.reiniciaProcesso(causa);
  } else {
    ReiniciaProcesso("", {}, MotivoReinicio::Falha, causa);
  }
  throw EReinicioProcesso("Reinicia Processo nao encerrou o processo");
}
