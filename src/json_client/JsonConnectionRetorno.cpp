// Reply inspection and the question dialogue of TJsonConnection.

#include "json_client/JsonConnection.h"
#include "json_client/JsonDom.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <cstring>

namespace {

/// Longest header name a question may choose.
constexpr std::size_t kMaxNomeCabecalho = 128;

bool caractereDeToken(unsigned char c)
{
  // strchr also finds the terminating NUL of its list, so without the c != 0 test a zero byte
  // would pass as a token character.
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c != 0 && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr);
}

bool tokenValido(std::string_view nome)
{
  // all_of is true for an empty range, so emptiness needs its own test.
  return !nome.empty() && nome.size() <= kMaxNomeCabecalho &&
         std::all_of(nome.begin(), nome.end(), [](char c) {
           return caractereDeToken(static_cast<unsigned char>(c));
         });
}

// Headers that an answer must never replace: the identity and credentials the
// connection presents, and what frames the request.
bool cabecalhoReservado(std::string_view nome)
{
  static constexpr std::string_view kReservados[] = {
    "servidorPerfil", "db",     "Authorization",     "Proxy-Authorization",
    "Host",           "Cookie", "Transfer-Encoding", "Connection",
  };
  for (const auto reservado : kReservados) {
    if (plat::equalsIgnoringAsciiCase(nome, reservado)) {
      return true;
    }
  }
  // A prefix test, so "Content-Type" and "content-length" are both refused; a name shorter than
  // eight characters cannot match.
  return nome.size() >= 8 && plat::equalsIgnoringAsciiCase(nome.substr(0, 8), "Content-");
}

/// A name the service chose for an answer, as it may be shown in an error text.
std::string nomeVisivel(std::string_view nome)
{
  if (tokenValido(nome)) {
    return std::string(nome);
  }
  // The cut to kMaxNomeCabecalho comes before the encoding, so the text shown can be longer than
  // that limit.
  return plat::percentEncode(nome.substr(0, kMaxNomeCabecalho));
}

/// The request must not lose one of its own parameters to the answer.
void verificarNomeDaResposta(const TRestRequest& request,
                             std::string_view nome,
                             plat::ParamKind tipo,
                             bool cabecalho)
{
  // A header name must be a token and not reserved; a query name only has to be non-empty.
  const bool valido = cabecalho ? tokenValido(nome) && !cabecalhoReservado(nome) : !nome.empty();
  // A parameter of the same name and kind is no conflict, so a question may reuse a name already
  // answered; only a different kind is refused.
  const auto* existente = valido ? request.findParameter(nome) : nullptr;
  if (!valido || (existente != nullptr && existente->kind != tipo)) {
    throw plat::Exception("O serviço pediu a resposta da pergunta sob um nome não permitido: \"" +
                          nomeVisivel(nome) + "\".");
  }
}

} // namespace

std::string RespostaPergunta(plat::DialogResult botao)
{
  switch (botao) {
    case plat::DialogResult::Ok:
      return "OK";
    case plat::DialogResult::Abort:
      return "ABORT";
    case plat::DialogResult::Retry:
      return "RETRY";
    case plat::DialogResult::Ignore:
      return "IGNORE";
    case plat::DialogResult::Yes:
      return "S";
    case plat::DialogResult::No:
      return "N";
    // Cancel also lands here, but both callers return on Cancel before they ask for the text.
    default:
      return {};
  }
}

// Returns true when the reply stands as the result, otherwise what the chosen handler returns. The
// first match wins: status, then headers, then body members, so a reply with both LIS and TAG is
// treated as an option list.
bool TJsonConnection::InspecionarRetorno(TRestRequest& RestRequest)
{
  const auto& response = *RestRequest.Response;
  if (!response.isSuccess()) {
    // Called only for its report to OnSetErro. Its result is dropped, so a failed status stays a
    // failure even when the body says RET 0.
    TratarRetorno(RestRequest);
    return false;
  }
  if (!response.headers.value(cabecalho::InputType).empty()) {
    return TratarInput(RestRequest);
  }
  if (!response.headers.value(cabecalho::PerguntaTag).empty()) {
    return TratarPerguntaHeader(RestRequest);
  }
  const auto resposta = jsondom::parse(response.body);
  // An empty body or one that is not JSON has nothing to inspect and is accepted.
  if (!resposta) {
    return true;
  }
  if (jsondom::findNotNull(*resposta, membro::LIS) != nullptr) {
    return TratarOpcao(RestRequest);
  }
  if (jsondom::findNotNull(*resposta, membro::TAG) != nullptr) {
    return TratarPerguntaPacote(RestRequest, *resposta);
  }
  if (jsondom::findNotNull(*resposta, membro::DET) != nullptr ||
      jsondom::findNotNull(*resposta, membro::MEN) != nullptr) {
    return TratarRetorno(RestRequest);
  }
  return true;
}

bool TJsonConnection::TratarRetorno(TRestRequest& RestRequest)
{
  // With this tag the reply is refused without calling OnSetErro, whatever RET holds.
  if (RestRequest.tag == 1) {
    return false;
  }
  const auto& response = *RestRequest.Response;
  const auto resposta = jsondom::parse(response.body);
  // A null "RET" is a member all the same: its text is no integer, which is an
  // error, never the reply's acceptance.
  const auto* ret = resposta ? jsondom::find(*resposta, membro::RET) : nullptr;
  if (ret != nullptr) {
    // Text counts as well as a number, so "0" and 0 both accept the reply; a value that is no
    // integer throws EConvertError.
    const int n = jsondom::toInt(*ret);
    // RET 1 reports DET, 0 and 3 report MEN; other codes report nothing and still return false
    // below. With 0 the message is delivered although the reply is accepted.
    const char* nomeMensagem = n == 1 ? membro::DET : (n == 0 || n == 3) ? membro::MEN : nullptr;
    const auto* mensagem =
      nomeMensagem != nullptr ? jsondom::findNotNull(*resposta, nomeMensagem) : nullptr;
    if (mensagem != nullptr && OnSetErro) {
      OnSetErro(mensagem->is_array() ? jsondom::compact(*mensagem) : jsondom::text(*mensagem), n);
    }
    return n == 0;
  }
  if (OnSetErro) {
    // Without RET the whole body is the message and the HTTP status takes the place of the code.
    OnSetErro(response.body, response.status);
  }
  return response.status < 400;
}

bool TJsonConnection::TratarOpcao(TRestRequest& RestRequest)
{
  if (!OnSetOpcao) {
    return false;
  }
  std::string pacote = GetPacoteRequisicao(RestRequest);
  const std::string resposta = RestRequest.Content();
  bool confirmado = false;
  OnSetOpcao(pacote, resposta, confirmado);
  // The packet becomes the body even when the handler does not confirm; only the resend depends on
  // confirmado.
  RestRequest.setBody(std::move(pacote), "application/json");
  return confirmado && Reenviar(RestRequest);
}

bool TJsonConnection::TratarInput(TRestRequest& RestRequest)
{
  if (!OnSetInput) {
    return false;
  }
  bool confirmado = false;
  // The handler works on the request itself, so what it changes there is what Reenviar sends.
  OnSetInput(RestRequest, confirmado);
  return confirmado && Reenviar(RestRequest);
}

bool TJsonConnection::TratarPerguntaHeader(TRestRequest& RestRequest)
{
  const auto& response = *RestRequest.Response;
  std::int32_t flags = kConfigPerguntaPadrao;
  if (!jsondom::tryToInt(response.headers.value(cabecalho::PerguntaConfig), flags)) {
    // A missing or unreadable configuration falls back to the default, whatever the failed
    // conversion left in flags.
    flags = kConfigPerguntaPadrao;
  }
  const std::string nome = response.headers.value(cabecalho::PerguntaTag);
  // Checked before the dialogue, so the user is not asked a question whose answer could not be
  // sent.
  verificarNomeDaResposta(RestRequest, nome, plat::ParamKind::Header, true);

  const auto botao = plat::dialogs().messageBox(response.body, kTituloPerguntaCabecalho, flags);
  if (botao == plat::DialogResult::Cancel) {
    return false;
  }
  RestRequest.setHeader(nome, RespostaPergunta(botao));
  return Reenviar(RestRequest);
}

bool TJsonConnection::TratarPerguntaPacote(TRestRequest& RestRequest,
                                           const nlohmann::ordered_json& resposta)
{
  const auto* config = jsondom::findNotNull(resposta, membro::CONFIG);
  // Unlike the header form, a CONFIG that is present but no integer throws here; only a missing or
  // null one gives the default.
  const int flags = config != nullptr ? jsondom::toInt(*config) : kConfigPerguntaPadrao;
  const std::string pergunta = jsondom::text(jsondom::require(resposta, membro::PER));
  const std::string nome = jsondom::text(jsondom::require(resposta, membro::TAG));
  const bool delete_ = RestRequest.method == plat::HttpMethod::Delete;
  // Only DELETE also carries the answer as a query parameter, so only there can the name clash
  // with one of the request's own.
  if (delete_) {
    verificarNomeDaResposta(RestRequest, nome, plat::ParamKind::Query, false);
  }

  const auto botao = plat::dialogs().messageBox(pergunta, kTituloPerguntaPacote, flags);
  if (botao == plat::DialogResult::Cancel) {
    return false;
  }
  const std::string resposta_ = RespostaPergunta(botao);

  // The answer joins the packet that was sent, after an earlier answer of the same
  // name, which stays.
  // The rest of the packet goes back as it was sent: a re-print would change
  // how its numbers are written.
  std::string novoPacote;
  const std::string enviado = GetPacoteRequisicao(RestRequest);
  // The parsed copy only checks the shape; the text itself is edited. With name T and answer S,
  // {"a":1.50} becomes {"a":1.50,"T":"S"}, and in an array the first object takes the member. A
  // packet that does not parse, or is a bare scalar, leaves novoPacote empty and so the body too.
  if (auto pacote = jsondom::parse(enviado)) {
    if (pacote->is_array() && (pacote->empty() || !pacote->front().is_object())) {
      throw jsondom::EJSONException("The packet sent is an array whose first element is no "
                                    "object: the answer has no place in it");
    }
    if (pacote->is_object() || pacote->is_array()) {
      novoPacote = jsondom::appendMemberToText(enviado, nome, jsondom::Json(resposta_));
    }
  }
  RestRequest.setBody(std::move(novoPacote), "application/json");
  if (delete_) {
    RestRequest.addParameter(nome, resposta_, plat::ParamKind::Query);
  }
  return Reenviar(RestRequest);
}

bool TJsonConnection::Reenviar(TRestRequest& RestRequest)
{
  // m_dialogos counts the resends still in progress, nested through Request. The test precedes the
  // increment, so kMaxDialogos of them may be open and the next one throws.
  if (m_dialogos >= kMaxDialogos) {
    throw plat::Exception("O serviço repetiu perguntas além do limite de " +
                          std::to_string(kMaxDialogos) + " na mesma requisição.");
  }
  ++m_dialogos;
  // The destructor lowers the count on return and on an exception alike, so a failed request does
  // not use up the allowance of later ones.
  struct Volta
  {
    int& contador;
    ~Volta() { --contador; }
  } volta{ m_dialogos };
  return Request(RestRequest);
}
