#include "service/TransacaoStep.h"

#include "data/ucAtribEntity.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucUtilsDB.h"
#include "platform/DeploymentSettings.h"
#include "platform/FormatSettings.h"
#include "platform/JsonPath.h"
#include "platform/TextEncoding.h"
#include "service/TransacaoBanco.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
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

// Tells one reply from another in the log: FNV-1a of its bytes, in hex.
std::string impressaoDigital(std::string_view corpo)
{
  std::uint64_t h = 14695981039346656037ULL;
  for (const char c : corpo) {
    h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  char texto[17];
  std::snprintf(texto, sizeof texto, "%016llx", static_cast<unsigned long long>(h));
  return texto;
}

// " (venda <sale id>)" when the reply is JSON with a text sale id; the id is
// cut to a sensible length for the log.
std::string vendaLegivel(std::string_view corpo)
{
  try {
    const plat::Json resposta = plat::parseJson(corpo);
    const plat::Json* venda = plat::findPath(resposta, kReferenciaVenda);
    if (venda && venda->is_string()) {
      const std::string& id = venda->get_ref<const std::string&>();
      const std::string curto = plat::utf8Prefix(id, 200);
      return " (venda " + curto + (curto.size() < id.size() ? "..." : "") + ")";
    }
  } catch (const plat::Exception&) {
    // No sale id to name.
  }
  return {};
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
  , MovipagPistaBusiness(pConexao, m_relogio)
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
  const plat::HttpResponse resposta = enviar(consulta);

  GravaLog("StatusCode:" + std::to_string(resposta.status));
  GravaLog("Content:" + corpoParaLog(resposta.body));

  if (resposta.status == 200) {
    armazenar(resposta.body);
  } else if (resposta.status != 404) {
    reiniciarProcesso("ConsultarTransacaoPendente - StatusCode:" + std::to_string(resposta.status));
  }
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
    if (!ErroDoConteudo(e, vConexao)) {
      throw; // the session's or the moment's, not the reply's
    }
    registrarRecusa(corpo, e);
    return;
  }
  if (!venda.empty()) {
    MarcarLido(venda);
  }
}

void TransacaoStep::registrarRecusa(const std::string& corpo, const std::exception& e)
{
  const std::string resposta = "resposta " + impressaoDigital(corpo);
  const auto agora = m_relogio.now();
  auto [recusa, nova] = m_recusadas.try_emplace(resposta);
  if (!nova) {
    // The web service hands out again what was not confirmed: one short line
    // a minute says that it still comes.
    ++recusa->second.vezes;
    if (agora - recusa->second.ultimaLinha >= kIntervaloRecusa) {
      GravaLogErro("ConsultarTransacaoPendente - " + resposta + " recusada de novo, " +
                   std::to_string(recusa->second.vezes) + " vez(es) desde a ultima linha");
      recusa->second = { agora, 0 };
    }
    return;
  }
  recusa->second = { agora, 0 };
  if (m_recusadas.size() > kMaxRecusadas) {
    m_recusadas.erase(
      std::min_element(m_recusadas.begin(), m_recusadas.end(), [](const auto& a, const auto& b) {
        return a.second.ultimaLinha < b.second.ultimaLinha;
      }));
  }
  const std::string classe = plat::exceptionClassName(e);
  const std::string descricao =
    resposta + vendaLegivel(corpo) + " nao armazenada nem marcada como lida: " + e.what();
  GravaLogErro("ConsultarTransacaoPendente - " + descricao + " (" + classe + ")");
  if (m_ambiente.registraErro) {
    m_ambiente.registraErro(classe, descricao);
  }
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
    try {
      processarLinha(key);
    } catch (const std::exception& e) {
      // A connection that is gone, or a transaction that could not be rolled
      // back, ends the step: every later row would fail the same way.
      if (SessaoPerdida(e, vConexao)) {
        throw;
      }
      GravaLogErro("ProcessarTransacoes mvx_cd_movipag_pista " + std::to_string(key) + ": " +
                   plat::exceptionClassName(e) + " - " + e.what());
    }
  }
}

void TransacaoStep::processarLinha(int key)
{
  TransacaoBanco transacao(vConexao);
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
