/*
 * Sends HTTP requests to a JSON web service and manages the identity and bearer token they carry.
 * A send enters through Requisitar or Request, or through their asynchronous forms, which run
 * Request on a detached thread and post the result to the main thread. Request checks the
 * addresses, lets Executar make the attempts, then hands the reply to InspecionarRetorno. Executar
 * settles the time-out before the base address, because GetUrlBase chooses by time-out, and turns
 * to ObterAccessToken when a token is due or was refused with 401. These steps share the
 * connection's token, clock and remembered host look-up without a lock.
 */
#include "json_client/JsonConnection.h"

#include "json_client/JsonDom.h"
#include "json_client/JsonSecrets.h"
#include "platform/AsciiCase.h"
#include "platform/HttpErrors.h"
#include "platform/MainThread.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <netdb.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <vector>

// ===========================================================================
// Identity and access token

void TAccessToken::SetExpiresIn(std::int32_t value, const plat::Clock& clock)
{
  FExpiresIn = value;
  // Added on the clock, not on the local day count, so that a change of daylight
  // saving time does not move the end of the lifetime.
  const auto until = clock.now() + std::chrono::seconds(static_cast<std::int64_t>(value) - 30);
  // A value of 3600 gives now plus 3570 seconds. The sum is made in 64 bits, so even the smallest
  // 32-bit value can lose 30 without overflow.
  FValidoAte = plat::TDateTime{ plat::toDateTime(until) };
}

bool TAccessToken::expired(const plat::Clock& clock) const
{
  // The comparison is strict: at the exact moment FValidoAte the token still counts as usable.
  return plat::toDateTime(clock.now()) > FValidoAte.value;
}

std::string TAccessToken::describe() const
{
  // Comparing with exactly 0.0 works because only an untouched record holds it: SetExpiresIn
  // stores a real moment even for a lifetime of 0, and such a record is printed in full.
  if (FAccessToken.empty() && FExpiresIn == 0 && FValidoAte.value == 0.0) {
    return "TAccessToken{none}";
  }
  std::string out = "TAccessToken{token=";
  out += FAccessToken.empty() ? std::string("(empty)") : std::string(ujson::kSecretMask);
  out += ", expires_in=" + std::to_string(FExpiresIn);
  out += ", valido_ate=" + plat::formatDateTime("yyyy-mm-dd hh:nn:ss", FValidoAte.value);
  out += "}";
  return out;
}

std::ostream& operator<<(std::ostream& out, const TAccessToken& token)
{
  return out << token.describe();
}

std::string TJsonToken::ToString() const
{
  // An ordered object keeps the order of insertion, so the order of the statements below is the
  // order of the pairs in the text sent.
  nlohmann::ordered_json identity = nlohmann::ordered_json::object();
  if (usuario != 0) {
    identity["TOK_CD_USUARIO"] = usuario;
  }
  if (unidade_negocio != 0) {
    identity["TOK_CD_UNIDADE_NEGOCIO"] = unidade_negocio;
  }
  if (!timezone_offset.empty()) {
    identity["TOK_DS_TIMEZONE_OFFSET"] = timezone_offset;
  }
  if (rede != 0) {
    identity["TOK_CD_REDE"] = rede;
  }
  if (perfil != 0) {
    identity["TOK_CD_PERFIL"] = perfil;
  }
  identity["TOK_FL_LOG"] = depuracao ? "S" : "N";
  if (maquina != 0) {
    identity["TOK_CD_MAQUINA"] = maquina;
  }
  if (!origemAuditoria.empty()) {
    identity["ORIGEM_AUDITORIA"] = origemAuditoria;
  }
  if (!refresh_token.empty()) {
    identity["TOK_DS_REFRESH_TOKEN"] = refresh_token;
  }
  // Texts that are not UTF-8 are sent with U+FFFD in place of the bad bytes
  // instead of failing the request.
  return identity.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool TJsonToken::needsAccessToken(const plat::Clock& clock) const
{
  // Without a refresh token the answer is false even for an expired access token: a token set by
  // hand goes out as it is until the service answers 401.
  return !refresh_token.empty() &&
         (access_token.FAccessToken.empty() || access_token.expired(clock));
}

std::string TJsonToken::describe() const
{
  auto text = [](const std::string& value) { return "\"" + value + "\""; };
  std::string out = "TJsonToken{";
  out += "usuario=" + std::to_string(usuario);
  out += ", nome_usuario=" + text(nome_usuario);
  out += ", unidade_negocio=" + std::to_string(unidade_negocio);
  out += ", nome_unidade=" + text(nome_unidade);
  out += ", rede=" + std::to_string(rede);
  out += ", nome_rede=" + text(nome_rede);
  out += ", perfil=" + std::to_string(perfil);
  out += ", origemAuditoria=" + text(origemAuditoria);
  out += ", nome_perfil=" + text(nome_perfil);
  out += std::string(", depuracao=") + (depuracao ? "true" : "false");
  out += std::string(", ramal=") + (ramal ? "true" : "false");
  out += ", servidor_perfil=" + std::to_string(servidor_perfil);
  out += ", timezone_offset=" + text(timezone_offset);
  out += ", db=" + std::to_string(db);
  out += ", maquina=" + std::to_string(maquina);
  out += ", access_token=" + access_token.describe();
  out += ", refresh_token=";
  out += refresh_token.empty() ? std::string("(empty)") : std::string(ujson::kSecretMask);
  out += "}";
  return out;
}

std::ostream& operator<<(std::ostream& out, const TJsonToken& token)
{
  return out << token.describe();
}

// ===========================================================================
// Connection

namespace {

constexpr const char* kMensagemLoop =
  "Requisições em loop. Talvez falte @RestController e @RequestMapping.";

// Whether a failure of a send is worth sending again: the connection could not be
// made or was lost. A reply that does not come in time is not retried: the
// service may be working on it.
bool falhaDeTransporte(const std::exception& e)
{
  // Executar catches by the base class, so the kind of failure is found from the dynamic type. Of
  // the time-outs only one in the connect phase counts, since the request had not yet reached the
  // service.
  if (dynamic_cast<const plat::EHttpTransportError*>(&e) != nullptr) {
    return true;
  }
  const auto* timeout = dynamic_cast<const plat::EHttpTimeoutError*>(&e);
  return timeout != nullptr && timeout->phase() == plat::HttpTimeoutPhase::Connect;
}

// The busy cursor for the time of one send; the dialogs decide where it shows.
class CursorOcupado
{
public:
  CursorOcupado() { plat::dialogs().busyCursor(true); }
  ~CursorOcupado()
  {
    // A destructor is noexcept by default: an exception leaving it would end the program.
    try {
      plat::dialogs().busyCursor(false);
    } catch (...) {
      // A cursor that cannot be reset must not replace the send's own outcome.
    }
  }
  CursorOcupado(const CursorOcupado&) = delete;
  CursorOcupado& operator=(const CursorOcupado&) = delete;
};

// The compact text of a valid JSON packet without the object members whose
// value is the empty text; nothing when none is there. Works on the text
// itself: every other token (numbers above all, which a re-print through
// doubles would round or rewrite) leaves exactly as it came.
std::optional<std::string> semTextosVazios(std::string_view texto)
{
  // One entry for each container still open, the innermost last. It tells whether members or plain
  // elements follow and whether a comma is due.
  struct Nivel
  {
    bool objeto;
    bool escreveu = false; // a member or element went out: the next needs a comma
  };
  std::vector<Nivel> niveis;
  std::string saida;
  saida.reserve(texto.size());
  bool removeu = false;
  std::size_t i = 0;

  const auto pulaBrancos = [&] {
    while (i < texto.size() &&
           (texto[i] == ' ' || texto[i] == '\t' || texto[i] == '\n' || texto[i] == '\r')) {
      ++i;
    }
  };
  // The end of the string token that starts at `inicio` (its opening quote).
  const auto fimDoTexto = [&](std::size_t inicio) {
    // A backslash skips two characters, so an escaped quote does not end the token. For "a\"b" the
    // index goes 1, 2, 4, 5 and the result is 6, one past the closing quote. A backslash at the
    // very end steps beyond the text, which the check below also catches.
    std::size_t k = inicio + 1;
    while (k < texto.size() && texto[k] != '"') {
      k += texto[k] == '\\' ? 2 : 1;
    }
    if (k >= texto.size()) {
      throw std::invalid_argument("unterminated string");
    }
    return k + 1;
  };
  // The end of a number or literal.
  const auto fimDoEscalar = [&](std::size_t inicio) {
    std::size_t k = inicio;
    while (k < texto.size() && std::string_view(",]} \t\r\n").find(texto[k]) == std::string_view::npos) {
      ++k;
    }
    return k;
  };
  // Commas of the input are dropped and written anew from this flag, so a removed member leaves no
  // stray comma, whether it stood first, in the middle or last.
  const auto separador = [&](Nivel& nivel) {
    if (nivel.escreveu) {
      saida += ',';
    }
    nivel.escreveu = true;
  };

  // One value at `i`: a container is opened (its contents follow in the loop),
  // anything else is copied.
  const auto valor = [&] {
    pulaBrancos();
    if (i >= texto.size()) {
      throw std::invalid_argument("value expected");
    }
    const char c = texto[i];
    if (c == '{' || c == '[') {
      saida += c;
      niveis.push_back({ c == '{' });
      ++i;
      return;
    }
    const std::size_t fim = c == '"' ? fimDoTexto(i) : fimDoEscalar(i);
    saida.append(texto.substr(i, fim - i));
    i = fim;
  };

  // Trace: {"a":"", "b":1.50} opens the object, drops "a" with its value, skips the comma and
  // copies "b" and 1.50 as text, giving {"b":1.50}. A scalar at the top opens no level, so the
  // loop does not run.
  valor();
  while (!niveis.empty()) {
    pulaBrancos();
    if (i >= texto.size()) {
      throw std::invalid_argument("unterminated container");
    }
    // valor() may push a level and move the vector's storage, which ends this reference. That is
    // why separador runs before valor() and nothing touches the reference afterwards.
    Nivel& nivel = niveis.back();
    const char c = texto[i];
    if (c == ',') {
      ++i;
      continue;
    }
    // The kind of bracket is not compared with the level: TratarPacote has already parsed the
    // packet. A container that lost its members stays, so {"a":{"b":""}} becomes {"a":{}}.
    if (c == '}' || c == ']') {
      saida += c;
      ++i;
      niveis.pop_back();
      continue;
    }
    // Empty texts that are array elements are kept, since dropping one would shift the positions
    // of those after it.
    if (!nivel.objeto) {
      separador(nivel);
      valor();
      continue;
    }
    // The key is remembered by position and written only once its value is known to stay, with its
    // escapes untouched.
    const std::size_t inicioChave = i;
    const std::size_t fimChave = fimDoTexto(i);
    i = fimChave;
    pulaBrancos();
    if (i >= texto.size() || texto[i] != ':') {
      throw std::invalid_argument("colon expected");
    }
    ++i;
    pulaBrancos();
    // Two quotes straight after the colon can only be the empty text, as a quote inside a string
    // would be escaped. At the end of the text substr gives less than two characters, and valor()
    // then raises.
    if (texto.substr(i, 2) == "\"\"") {
      i += 2;
      removeu = true;
      continue;
    }
    separador(nivel);
    saida.append(texto.substr(inicioChave, fimChave - inicioChave));
    saida += ':';
    valor();
  }
  if (!removeu) {
    return std::nullopt;
  }
  return saida;
}

} // namespace

TJsonConnection::TJsonConnection(std::string name)
  : Name(std::move(name))
  , m_token(std::make_unique<TJsonToken>())
  , m_clock(&plat::systemClock())
{}

TJsonConnection::~TJsonConnection() = default;

TJsonToken& TJsonConnection::Token()
{
  if (!m_token) {
    throw plat::Exception("Token não definido.");
  }
  return *m_token;
}

const TJsonToken& TJsonConnection::Token() const
{
  if (!m_token) {
    throw plat::Exception("Token não definido.");
  }
  return *m_token;
}

// The former token is destroyed here and references from Token() end with it. Executar holds one
// for the whole send, so the token must not be replaced while a send runs, for instance from
// OnBeforeRequest.
void TJsonConnection::setToken(std::unique_ptr<TJsonToken> token)
{
  m_token = std::move(token);
}

std::unique_ptr<plat::HttpClient> TJsonConnection::CreateRestClient() const
{
  return std::make_unique<plat::HttpClient>();
}

void TJsonConnection::AplicarTimeout(TRestRequest& RestRequest) const
{
  // The default is recognised by its value alone, so a caller who asks for exactly 30000 ms also
  // gets ReadTimeout.
  if (RestRequest.timeout == std::chrono::milliseconds(kTimeoutPadraoMs)) {
    RestRequest.timeout = std::chrono::milliseconds(static_cast<std::int64_t>(ReadTimeout) * 1000);
  }
}

std::string TJsonConnection::HostDoEndereco(std::string_view endereco)
{
  while (!endereco.empty() && (endereco.front() == ' ' || endereco.front() == '\t')) {
    endereco.remove_prefix(1);
  }
  if (const auto scheme = endereco.find("://"); scheme != std::string_view::npos) {
    endereco.remove_prefix(scheme + 3);
  }
  endereco = endereco.substr(0, endereco.find_first_of("/?#"));
  if (const auto at = endereco.rfind('@'); at != std::string_view::npos) {
    endereco.remove_prefix(at + 1);
  }
  // A bracketed IPv6 address holds colons of its own, so it is handled before the cut at the port:
  // "[::1]:8080" gives "::1". Without the closing bracket there is no host.
  if (endereco.starts_with('[')) {
    const auto close = endereco.find(']');
    return close == std::string_view::npos ? std::string()
                                           : std::string(endereco.substr(1, close - 1));
  }
  // Without a colon rfind gives npos, and substr then keeps the whole text.
  return std::string(endereco.substr(0, endereco.rfind(':')));
}

bool TJsonConnection::DnsRemotoResolve(const std::string& endereco)
{
  const std::string host = HostDoEndereco(endereco);
  if (host.empty()) {
    return false;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Naming one socket type keeps the look-up from listing each address once per type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // A temporary failure of the name service counts as not resolving, just like an unknown host.
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) {
    return false;
  }
  freeaddrinfo(found);
  return true;
}

std::string TJsonConnection::GetUrlBase(const TRestRequest& RestRequest)
{
  if (Servico != TServidor::servicoRemoto) {
    return Local;
  }
  // The first answer is kept for later sends, good or bad. Changing Servidor afterwards does not
  // start another look-up.
  if (!VerificadoDnsRemoto) {
    // A replaced look-up receives the bare host, whereas DnsRemotoResolve takes the address and
    // extracts the host itself.
    DnsRemotoResolvivel =
      m_resolvedor ? m_resolvedor(HostDoEndereco(Servidor)) : DnsRemotoResolve(Servidor);
    VerificadoDnsRemoto = true;
  }
  if (DnsRemotoResolvivel) {
    // The limit is inclusive: the default ReadTimeout of 179 seconds gives 179000 ms and still
    // qualifies, 180 seconds does not.
    const bool cabeNoCdn = RestRequest.timeout <= std::chrono::milliseconds(179000);
    return cabeNoCdn && !ServidorCloudFront.empty() ? ServidorCloudFront : Servidor;
  }
  // The reserve carries the identity and the access token to another host: only
  // over TLS, never in the clear.
  const bool reservaSegura =
    ServidorReserva.size() > 8 &&
    plat::equalsIgnoringAsciiCase(ServidorReserva.substr(0, 8), "https://");
  return reservaSegura ? ServidorReserva : Servidor;
}

int TJsonConnection::GetUtcOffsetMinutos()
{
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) {
    return 0;
  }
  // tm_gmtoff is in seconds east of UTC and includes daylight saving time in force now: -10800
  // gives -180.
  return static_cast<int>(local.tm_gmtoff / 60);
}

std::string TJsonConnection::GetTimezoneOffset()
{
  return GetTimezoneOffset(GetUtcOffsetMinutos());
}

std::string TJsonConnection::GetTimezoneOffset(int minutos)
{
  // The sign is written apart from the digits, because -30 / 60 is 0 and would lose it: -30 gives
  // "-0030" and -210 gives "-0330".
  const int absoluto = std::abs(minutos);
  char text[16];
  std::snprintf(text,
                sizeof text,
                "%c%.2d%.2d",
                minutos >= 0 ? '+' : '-',
                (absoluto / 60) % 100,
                absoluto % 60);
  return text;
}

std::string TJsonConnection::SemSegredos(std::string_view texto) const
{
  std::string out = ujson::maskJsonSecrets(texto);
  if (!m_token) {
    return out;
  }
  // Also a secret that the service echoes outside a JSON member.
  for (const std::string* segredo :
       { &m_token->refresh_token, &m_token->access_token.FAccessToken }) {
    // The minimum length also keeps out the empty text, which find would match at every position,
    // so the loop below would never end.
    if (segredo->size() < 8) {
      continue;
    }
    // The search resumes behind the inserted mask, so the mask itself is never searched.
    for (auto pos = out.find(*segredo); pos != std::string::npos; pos = out.find(*segredo, pos)) {
      out.replace(pos, segredo->size(), ujson::kSecretMask);
      pos += ujson::kSecretMask.size();
    }
  }
  return out;
}

void TJsonConnection::Esperar(int tentativa)
{
  // The wait grows by one second per retry: three retries wait 1, 2 and 3 seconds. It goes through
  // m_clock, so a manual clock decides how long it takes.
  m_clock->sleepFor(std::chrono::milliseconds(static_cast<std::int64_t>(tentativa) * 1000));
}

TAccessToken TJsonConnection::ObterAccessToken()
{
  const TJsonToken& token = Token();
  const auto client = CreateRestClient();

  TRestRequest request(plat::HttpMethod::Post, "access_token");
  request.acceptEncoding = plat::AcceptEncoding::Gzip;
  request.addParameter("code", token.ToString(), plat::ParamKind::FormField);
  // The form carries the refresh token: it never follows a redirect elsewhere.
  request.redirects = plat::Redirects::Return;
  AplicarTimeout(request);
  request.baseUrl = GetUrlBase(request);

  // Failed sends and replies without a token have separate counters, and neither is reset by the
  // other.
  int i = 0;
  int semToken = 0;
  for (;;) {
    plat::HttpResponse response;
    try {
      response = client->send(request);
    } catch (const plat::EHttpTransportError&) {
      // Retries here do not depend on TentarNovamente. With TentativaRequisicao at 3 there are at
      // most four failed sends before the error goes out.
      if (i >= TentativaRequisicao) {
        throw;
      }
      Esperar(++i);
      continue;
    } catch (const plat::EHttpTimeoutError&) {
      // Unlike in Executar, a time-out in any phase is retried, and it draws on the same counter
      // as transport errors.
      if (i >= TentativaRequisicao) {
        throw;
      }
      Esperar(++i);
      continue;
    }

    // Any other status ends the attempt at once, including server errors and the redirects that
    // are returned rather than followed. The reply body becomes the error text, so it is masked
    // first.
    if (response.status != 200) {
      throw plat::Exception(response.body.empty() ? "Falha ao obter o access token: HTTP " +
                                                      std::to_string(response.status)
                                                  : SemSegredos(response.body));
    }
    const auto reply = jsondom::parse(response.body);
    if (reply) {
      if (const auto* accessToken = jsondom::find(*reply, "access_token")) {
        TAccessToken result;
        result.SetAccessToken(jsondom::text(*accessToken));
        const auto* expiresIn = jsondom::findNotNull(*reply, "expires_in");
        // Without "expires_in" the lifetime is 0 and the end lies 30 seconds in the past: the
        // running send still uses the token, while the next one with a refresh token asks for a
        // new one.
        result.SetExpiresIn(expiresIn != nullptr ? jsondom::toInt(*expiresIn) : 0, *m_clock);
        return result;
      }
    }
    // These resends follow without a wait. With a limit of 3, the fourth such reply raises the
    // error.
    if (++semToken > kMaxReenviosAccessToken) {
      throw plat::Exception("O serviço não devolveu o access token (" + std::to_string(semToken) +
                            " respostas sem \"access_token\").");
    }
  }
}

void TJsonConnection::Executar(TRestRequest& RestRequest)
{
  TJsonToken& token = Token();
  // Filled in before any call to ObterAccessToken, because ToString sends it with the identity.
  // The value stays in the token for later sends.
  if (token.timezone_offset.empty()) {
    token.timezone_offset = GetTimezoneOffset();
  }
  const auto client = CreateRestClient();
  // A reused request must not show the reply of an earlier send when this one fails.
  RestRequest.Response.reset();
  RestRequest.acceptEncoding = plat::AcceptEncoding::Gzip;
  RestRequest.setHeader("servidorPerfil", std::to_string(token.servidor_perfil));
  AplicarTimeout(RestRequest);
  RestRequest.baseUrl = GetUrlBase(RestRequest);
  // The HTTP client drops the Authorization header at a hop to another origin.
  RestRequest.redirects = plat::Redirects::Follow;
  if (token.db != 0) {
    RestRequest.setHeader("db", std::to_string(token.db));
  }
  if (token.needsAccessToken(*m_clock)) {
    token.access_token = ObterAccessToken();
  }
  if (!token.access_token.FAccessToken.empty()) {
    RestRequest.setBearerToken(token.access_token.FAccessToken);
  }

  int i = 0; // retries after server and transport errors
  int j = 0; // re-authentications
  // Runs after the headers, base address and bearer token are set, so the handler sees them and
  // can change them. It is outside the loop, so retries do not call it again.
  if (OnBeforeRequest) {
    OnBeforeRequest(RestRequest);
  }
  for (;;) {
    try {
      RestRequest.Response = client->send(RestRequest);
      const auto& response = *RestRequest.Response;
      if (response.status == 401) {
        // Four 401 replies are each answered with a new token; the fifth raises. This path neither
        // waits nor uses up the retries counted in i.
        if (j >= kMaxReautenticacoes) {
          throw plat::Exception(kMensagemLoop);
        }
        token.access_token = ObterAccessToken();
        RestRequest.setBearerToken(token.access_token.FAccessToken);
        ++j;
        continue;
      }
      // Server errors are retried whatever TentarNovamente says. Once the retries are spent, or
      // when the error code header is present, the reply stays in Response and is returned for
      // inspection instead of raising.
      if (response.status >= 500 && i < TentativaRequisicao &&
          !response.headers.contains(cabecalho::ErroCodigo)) {
        Esperar(++i);
        continue;
      }
      return;
    } catch (const std::exception& e) {
      // This also receives what ObterAccessToken raises after a 401: a transport error there, its
      // own retries spent, can start another round here. The counter i is shared with the server
      // errors.
      if (!TentarNovamente || !falhaDeTransporte(e) || i >= TentativaRequisicao) {
        throw;
      }
    }
    Esperar(++i);
  }
}

void TJsonConnection::VerificarEnderecos() const
{
  if (Local.empty()) {
    throw plat::Exception("Endereço para serviço local não informado.");
  }
  if (Servidor.empty()) {
    throw plat::Exception("Endereço para serviço remoto não informado.");
  }
}

bool TJsonConnection::Request(TRestRequest& RestRequest)
{
  VerificarEnderecos();
  // The object needs its name: a temporary would be destroyed at once. It lives until Request
  // returns or raises, so the cursor also covers the inspection of the reply.
  const CursorOcupado cursor;
  Executar(RestRequest);
  if (!RestRequest.Response) {
    return false;
  }
  const bool resultado = InspecionarRetorno(RestRequest);
  // Not reached when the send or the inspection raises.
  if (OnSetAfterRequest) {
    OnSetAfterRequest();
  }
  return resultado;
}

bool TJsonConnection::Requisitar(TRestRequest& RestRequest)
{
  if (auto* body = RestRequest.body()) {
    // The body is replaced in the caller's own request, which keeps the cleaned text after the
    // send.
    body->value = TratarPacote(body->value);
  }
  return Request(RestRequest);
}

namespace {

std::unique_ptr<TRestRequest> requisicaoDePacote(const std::string& Pacote,
                                                 const std::string& Rotina,
                                                 const std::string& Funcao)
{
  auto request = std::make_unique<TRestRequest>(plat::HttpMethod::Post, "{rotina}/{funcao}");
  request->addParameter("rotina", Rotina, plat::ParamKind::UrlSegment);
  request->addParameter("funcao", Funcao, plat::ParamKind::UrlSegment);
  // The packet is cleaned here, so callers go on to Request and not to Requisitar, which would
  // clean it a second time.
  request->setBody(TJsonConnection::TratarPacote(Pacote), "application/json");
  request->accept = "application/json";
  return request;
}

} // namespace

bool TJsonConnection::Requisitar(const std::string& Pacote,
                                 const std::string& Rotina,
                                 const std::string& Funcao,
                                 std::string& Retorno)
{
  const auto request = requisicaoDePacote(Pacote, Rotina, Funcao);
  const bool resultado = Request(*request);
  Retorno = request->Content();
  return resultado;
}

void TJsonConnection::RequestAsync(TRestRequest& RestRequest, std::function<void(bool)> AoCompletar)
{
  VerificarEnderecos();
  plat::MainThread& principal = plat::mainThread();
  // The thread is detached and holds only references to the connection, the request and the
  // main-thread queue, so all three must outlive it.
  std::thread([this, &RestRequest, &principal, AoCompletar = std::move(AoCompletar)]() mutable {
    bool resultado = false;
    try {
      resultado = Request(RestRequest);
    } catch (...) {
      // An exception leaving a thread's function would end the program.
      resultado = false; // the completion hears of every failure as false
    }
    principal.post([AoCompletar = std::move(AoCompletar), resultado] {
      if (AoCompletar) {
        AoCompletar(resultado);
      }
    });
  }).detach();
}

void TJsonConnection::RequisitarAsync(TRestRequest& RestRequest,
                                      std::function<void(bool)> AoCompletar)
{
  if (auto* body = RestRequest.body()) {
    body->value = TratarPacote(body->value);
  }
  RequestAsync(RestRequest, std::move(AoCompletar));
}

void TJsonConnection::RequisitarAsync(const std::string& Pacote,
                                      const std::string& Rotina,
                                      const std::string& Funcao,
                                      std::function<void(bool, const std::string&)> FnRetorno)
{
  VerificarEnderecos();
  // Shared ownership passes from the thread to the completion, so here the caller has only the
  // connection to keep alive.
  std::shared_ptr<TRestRequest> request = requisicaoDePacote(Pacote, Rotina, Funcao);
  plat::MainThread& principal = plat::mainThread();
  std::thread([this, request, &principal, FnRetorno = std::move(FnRetorno)]() mutable {
    bool resultado = false;
    try {
      resultado = Request(*request);
    } catch (...) {
      resultado = false;
    }
    // The request goes with the completion and is freed once it has run.
    principal.post([FnRetorno = std::move(FnRetorno), request = std::move(request), resultado] {
      if (FnRetorno) {
        FnRetorno(resultado, request->Content());
      }
    });
  }).detach();
}

std::string TJsonConnection::TratarPacote(const std::string& Pacote)
{
  if (Pacote == "{}" || Pacote == "[]") {
    return Pacote;
  }
  try {
    const auto valor = jsondom::parse(Pacote);
    // Parsing comes first because semTextosVazios checks little of the grammar and relies on a
    // well-formed packet. A bare scalar is returned as it came.
    if (!valor || !(valor->is_object() || valor->is_array())) {
      return Pacote;
    }
    // A packet with nothing to remove goes as it came.
    return semTextosVazios(Pacote).value_or(Pacote);
  } catch (const std::exception&) {
    return Pacote;
  }
}

std::string TJsonConnection::GetPacoteRequisicao(const TRestRequest& RestRequest)
{
  const auto* body = RestRequest.body();
  return body != nullptr ? body->value : std::string();
}
