#pragma once

// The client of the maker's general JSON web services.

#include "json_client/RestRequest.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/HttpClient.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

// ===========================================================================
// Identity and access token
//
// Self-contained: they depend on nothing else of this unit. Both carry secrets (the
// refresh token and the access token): never log, show or put into an error text
// their fields or TJsonToken::ToString(); use describe() or operator<<, which mask
// them.
// ===========================================================================

/// The bearer access token that the service issued and the moment until which the
/// connection uses it. An all-zero record means that there is no access token.
struct TAccessToken
{
  /// Lifetime in seconds as the service gave it.
  std::int32_t FExpiresIn = 0;
  /// Local time until which the token is used: 30 seconds short of its lifetime.
  plat::TDateTime FValidoAte;
  /// The token text (secret).
  std::string FAccessToken;

  /// Stores the token text.
  void SetAccessToken(std::string token) { FAccessToken = std::move(token); }

  /// Stores the lifetime and sets FValidoAte to the current local time plus `value`
  /// less 30 seconds (a lifetime under 30 seconds gives a moment already past).
  void SetExpiresIn(std::int32_t value, const plat::Clock& clock = plat::systemClock());

  /// Whether the current local time is later than FValidoAte.
  bool expired(const plat::Clock& clock = plat::systemClock()) const;

  /// For log lines: whether a token is held (its text masked), its lifetime and
  /// the moment until which it is used.
  std::string describe() const;
};

/// Writes describe(): the token text never reaches a stream.
std::ostream& operator<<(std::ostream& out, const TAccessToken& token);

/// The identity that a connection presents to the maker's general web service.
/// Every field reads and writes directly; a new token has every number 0, every
/// text empty, both flags false and no access token.
class TJsonToken
{
public:
  std::int32_t usuario = 0;         ///< user code, "TOK_CD_USUARIO"
  std::string nome_usuario;         ///< user name, not sent
  std::int32_t unidade_negocio = 0; ///< business-unit code, "TOK_CD_UNIDADE_NEGOCIO"
  std::string nome_unidade;         ///< business-unit name, not sent
  std::int32_t rede = 0;            ///< network (chain) code, "TOK_CD_REDE"
  std::string nome_rede;            ///< network name, not sent
  std::int32_t perfil = 0;          ///< profile code, "TOK_CD_PERFIL"
  std::string origemAuditoria;      ///< audit origin, "ORIGEM_AUDITORIA"
  std::string nome_perfil;          ///< profile name, not sent
  bool depuracao = false;           ///< log flag, "TOK_FL_LOG" ("S"/"N")
  bool ramal = false;               ///< extension flag, not sent
  std::int32_t servidor_perfil = 0; ///< server profile, request header "servidorPerfil"
  std::string timezone_offset;      ///< "-0300", "+0000"; "TOK_DS_TIMEZONE_OFFSET"
  std::int32_t db = 0;              ///< database number, request header "db" when not 0
  std::int32_t maquina = 0;         ///< workstation code, "TOK_CD_MAQUINA"
  TAccessToken access_token;        ///< current access token (secret)
  std::string refresh_token;        ///< refresh token (secret), "TOK_DS_REFRESH_TOKEN"

  /// The identity as compact JSON, the pairs in a fixed order and each only when
  /// set ("TOK_FL_LOG" always): the text with which the connection asks for an
  /// access token. It holds the refresh token: send it, never log it.
  std::string ToString() const;

  /// Whether a new access token must be requested before the next request: a
  /// refresh token is set and there is no access token or it has expired.
  bool needsAccessToken(const plat::Clock& clock = plat::systemClock()) const;

  /// For log lines: every field, with the refresh token and the access token masked.
  std::string describe() const;
};

/// Writes describe(): the secrets never reach a stream.
std::ostream& operator<<(std::ostream& out, const TJsonToken& token);

// ===========================================================================
// The packet form of the maker's services
//
// A packet is one JSON object whose members are found by their exact names; every
// member is optional. "RET" is the return code (0 success, 1 failure with details
// in "DET", 3 a message in "MEN"), "OBJ" the payload, "MEN" a message, "CAM"/"DAD"
// the column form, "MES"/"DET" the master-detail form, and "LIS", "PER"/"TAG" and
// "CONFIG" start a dialogue: a choice, or a question whose answer goes back under
// the name in "TAG".
// ===========================================================================

namespace membro {
inline constexpr const char* RET = "RET";
inline constexpr const char* OBJ = "OBJ";
inline constexpr const char* MEN = "MEN";
inline constexpr const char* CAM = "CAM";
inline constexpr const char* DAD = "DAD";
inline constexpr const char* MES = "MES";
inline constexpr const char* DET = "DET";
inline constexpr const char* LIS = "LIS";
inline constexpr const char* PER = "PER";
inline constexpr const char* TAG = "TAG";
inline constexpr const char* CONFIG = "CONFIG";
} // namespace membro

/// Response headers of the dialogue (names compared ignoring case).
namespace cabecalho {
/// Not empty: the service asks for an input.
inline constexpr const char* InputType = "X-Zelvaro-Input-Type";
/// Not empty: the service asks a question; the value names the request header
/// that carries the answer back.
inline constexpr const char* PerguntaTag = "X-Zelvaro-Pergunta-Tag";
/// Message-box flags of that question, as decimal text.
inline constexpr const char* PerguntaConfig = "X-Zelvaro-Pergunta-Config";
/// On a server error: the error is final, the connection does not retry it.
inline constexpr const char* ErroCodigo = "X-Zelvaro-Erro-Codigo";
} // namespace cabecalho

/// Flags of a question box when the service gives none: on top, question icon,
/// Yes, No and Cancel.
inline constexpr int kConfigPerguntaPadrao = 262179;

/// Titles of the question boxes: a question in the headers, and one in the body.
inline constexpr const char* kTituloPerguntaCabecalho = "Brantix Automação";
inline constexpr const char* kTituloPerguntaPacote = "Brantix Automacao";

/// The answer text that goes back for the button that closed a question box: "OK",
/// "ABORT", "RETRY", "IGNORE", "S" (Yes), "N" (No), "" for any other. (Cancel ends
/// the dialogue: nothing goes back.)
std::string RespostaPergunta(plat::DialogResult botao);

// ===========================================================================
// Connection
// ===========================================================================

/// The service a connection addresses.
enum class TServidor
{
  servicoLocal,  ///< the local service at `Local`
  servicoRemoto, ///< the remote service at `Servidor` (or its alternatives)
};

/// Held for the caller; the connection never fills it.
struct TMetrica
{
  std::int64_t TempoGastoTransporte = 0;
  std::int64_t TempoGastoProcessamento = 0;
};

/// A reply message of the service and its code ("RET", or the HTTP status).
using TSetErro = std::function<void(const std::string& Mensagem, int Retorno)>;
/// A choice from a list the service offers: `Pacote` is the packet sent (the
/// handler may change it), `LastRequest` the reply text; set `Confirmado` to send again.
using TSetOpcao =
  std::function<void(std::string& Pacote, const std::string& LastRequest, bool& Confirmado)>;
/// Called once per send, before the first attempt.
using TOnBeforeRequest = std::function<void(TRestRequest& RestRequest)>;
/// Called after a reply has been inspected.
using TSetOnAfterRequest = std::function<void()>;
using TSetMetrica = std::function<void(const TMetrica& Metrica)>;
/// An input the service asks for: the handler may change the request; set
/// `Confirmado` to send it again.
using TSetInput = std::function<void(TRestRequest& RestRequest, bool& Confirmado)>;

/// Looks a host name up; true when it resolves.
using TResolvedorHost = std::function<bool(const std::string& host)>;

/// The client of the maker's general JSON web services. It sends one request at a
/// time: a packet it posts to "{rotina}/{funcao}", or a request its caller prepared.
/// Around every send it chooses the base address, presents the identity of its
/// token in headers, obtains and renews the bearer access token, re-authenticates
/// after a 401, retries server errors (and, with TentarNovamente, transport
/// failures) with growing waits, and then inspects the reply: a reply message goes
/// to OnSetErro, and a question, choice or input asked by the service is answered
/// (dialogs(), OnSetOpcao, OnSetInput) and the request sent again.
///
/// Nothing here writes to the log; errors are raised, reply messages reported
/// through OnSetErro. Neither the refresh token nor the access token ever appears in
/// an error text.
///
///   TJsonConnection connection;
///   connection.Servidor = "https://servico.example/api/";
///   connection.Local = "http://localhost:8080/";
///   connection.Servico = TServidor::servicoRemoto;
///   connection.Token().refresh_token = refresh;
///   std::string reply;
///   const bool accepted = connection.Requisitar(packet, "BRANTIX_PDV", "FUNCAO", reply);
///
/// One thread at a time: a connection takes no lock, and the caller starts no second
/// send while an asynchronous one runs.
class TJsonConnection
{
public:
  /// The HTTP client's default time-out, which a request left alone carries.
  static constexpr int kTimeoutPadraoMs = 30000;
  /// 401 replies within one send that are answered with a new access token; a
  /// further 401 ends the send with the loop error.
  static constexpr int kMaxReautenticacoes = 4;
  /// Sends of the access-token request again when status 200 comes without
  /// "access_token", before it fails.
  static constexpr int kMaxReenviosAccessToken = 3;
  /// Dialogues (questions, choices, inputs) answered within one send; a service
  /// that keeps asking ends it with an error.
  static constexpr int kMaxDialogos = 10;

  /// A connection with its own token ("Token": every number 0, texts empty).
  explicit TJsonConnection(std::string name = {});
  ~TJsonConnection();
  TJsonConnection(const TJsonConnection&) = delete;
  TJsonConnection& operator=(const TJsonConnection&) = delete;

  std::string Name;
  /// Base address of the remote service.
  std::string Servidor;
  /// Second base address of the remote service, on a content-delivery network;
  /// used for requests with a time-out of at most 179 s when set.
  std::string ServidorCloudFront;
  /// Base address of the local service.
  std::string Local;
  /// Base address of the remote service used when the host of `Servidor` does not
  /// resolve. Only an https address is used; otherwise `Servidor` stays.
  std::string ServidorReserva;
  TServidor Servico = TServidor::servicoLocal;

  TSetErro OnSetErro;
  TSetOpcao OnSetOpcao;
  TOnBeforeRequest OnBeforeRequest;
  TSetOnAfterRequest OnSetAfterRequest;
  TSetMetrica OnSetMetrica;
  TSetInput OnSetInput;

  /// Whether transport failures (no connection, connection lost, no connection in
  /// time) of a send are retried; a reply that does not arrive in time is not.
  bool TentarNovamente = false;
  /// Retries allowed after the first attempt.
  int TentativaRequisicao = 3;
  /// Time-out in seconds of requests that carry the default time-out.
  int ReadTimeout = 179;

  /// The identity presented with every request. Raises "Token não definido." after
  /// setToken(nullptr).
  TJsonToken& Token();
  const TJsonToken& Token() const;
  /// Replaces the token; the connection owns the new one.
  void setToken(std::unique_ptr<TJsonToken> token);

  /// The clock of access-token expiries and the sleeper of the waits between
  /// retries (tests pass a manual clock). It must outlive the connection.
  void setClock(plat::Clock& clock) { m_clock = &clock; }
  plat::Clock& clock() const { return *m_clock; }
  /// Replaces the host look-up of the remote service (tests).
  void setResolvedorHost(TResolvedorHost resolvedor) { m_resolvedor = std::move(resolvedor); }

  /// A new HTTP client for one send.
  std::unique_ptr<plat::HttpClient> CreateRestClient() const;

  /// Sends the prepared request and inspects the reply; true when it was accepted.
  /// Raises "Endereço para serviço local não informado." without `Local` and
  /// "Endereço para serviço remoto não informado." without `Servidor` (both are
  /// required, whatever `Servico` says), and the transport errors of the HTTP client
  /// once their retries are spent.
  bool Request(TRestRequest& RestRequest);
  /// Removes the empty texts from the request's body (TratarPacote), then Request.
  bool Requisitar(TRestRequest& RestRequest);
  /// Posts `Pacote` (without its empty texts) to "{rotina}/{funcao}"; `Retorno`
  /// receives the reply text ("" without a reply; unchanged when an error is raised).
  bool Requisitar(const std::string& Pacote,
                  const std::string& Rotina,
                  const std::string& Funcao,
                  std::string& Retorno);

  /// Request on a thread of its own; `AoCompletar` receives the result on the main
  /// thread (plat::mainThread()), false after any error. The address checks run on
  /// the calling thread and raise there. The caller keeps the request and the
  /// connection alive until `AoCompletar` has run.
  void RequestAsync(TRestRequest& RestRequest, std::function<void(bool)> AoCompletar);
  /// The body clean-up of Requisitar, then RequestAsync.
  void RequisitarAsync(TRestRequest& RestRequest, std::function<void(bool)> AoCompletar);
  /// The packet form of Requisitar on a thread of its own; `FnRetorno` receives the
  /// result and the reply text ("" without a reply) on the main thread.
  void RequisitarAsync(const std::string& Pacote,
                       const std::string& Rotina,
                       const std::string& Funcao,
                       std::function<void(bool, const std::string&)> FnRetorno);

  /// The packet without the members whose value is the empty text, in objects at
  /// any depth (also inside arrays), printed compact with every other token
  /// (numbers above all) exactly as it came; other members of the same name
  /// stay. A packet with nothing to remove, "{}", "[]", a text that is no JSON
  /// object or array, and any failure give `Pacote` unchanged.
  static std::string TratarPacote(const std::string& Pacote);
  /// The value of the request's first body parameter, "" without one.
  static std::string GetPacoteRequisicao(const TRestRequest& RestRequest);

  /// A time-out of exactly the default 30000 ms becomes ReadTimeout seconds; any
  /// other stays.
  void AplicarTimeout(TRestRequest& RestRequest) const;
  /// The base address the request goes to. Remote: `ServidorCloudFront` for
  /// time-outs up to 179000 ms when set, else `Servidor`; `ServidorReserva` (https
  /// only) when the host of `Servidor` does not resolve, which is looked up once
  /// per connection. Local: `Local`.
  std::string GetUrlBase(const TRestRequest& RestRequest);

  /// The host of a base address ("https://h:8443/api/" gives "h"); "" without one.
  static std::string HostDoEndereco(std::string_view endereco);
  /// Whether the host of a base address resolves.
  static bool DnsRemotoResolve(const std::string& endereco);
  /// The local offset from UTC in minutes, positive east of Greenwich.
  static int GetUtcOffsetMinutos();
  /// "+hhmm"/"-hhmm" of GetUtcOffsetMinutos ("-0300", "+0530", "+0000").
  static std::string GetTimezoneOffset();
  static std::string GetTimezoneOffset(int minutos);

private:
  void VerificarEnderecos() const;
  TAccessToken ObterAccessToken();
  void Executar(TRestRequest& RestRequest);
  void Esperar(int tentativa);

  // Reply inspection and dialogues.
  bool InspecionarRetorno(TRestRequest& RestRequest);
  bool TratarRetorno(TRestRequest& RestRequest);
  bool TratarOpcao(TRestRequest& RestRequest);
  bool TratarInput(TRestRequest& RestRequest);
  bool TratarPerguntaHeader(TRestRequest& RestRequest);
  bool TratarPerguntaPacote(TRestRequest& RestRequest, const nlohmann::ordered_json& resposta);
  bool Reenviar(TRestRequest& RestRequest);
  /// `texto` with the token's secrets masked, for error texts.
  std::string SemSegredos(std::string_view texto) const;

  std::unique_ptr<TJsonToken> m_token;
  plat::Clock* m_clock;
  TResolvedorHost m_resolvedor;
  bool VerificadoDnsRemoto = false;
  bool DnsRemotoResolvivel = false;
  int m_dialogos = 0; ///< dialogues of the send that is running
};
