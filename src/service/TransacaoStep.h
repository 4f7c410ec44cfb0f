#pragma once

// One transaction step of the service's worker: log in to the integration web
// service as a partner when the token is due, poll one pending payment
// transaction of the station, store it, mark it read, then process every
// stored transaction still unprocessed into prepaid-fuelling payment rows,
// each row in a database transaction of its own.
//
// The worker creates one step object when it is created (after its connection
// and the company record) and runs Executa() once per cycle on the main
// thread:
//
//   m_passo = std::make_unique<TransacaoStep>(*vConexao, *vEmpresa,
//                                             TransacaoStepAmbiente::DaImplantacao());
//   ...
//   plat::mainThread().synchronize([this] { m_passo->Executa(); });
//
// The object keeps the partner token between steps. Errors that rise out of
// Executa() (a status of 500 or more, a time-out, a transport failure, a lost
// database connection) are the worker's to handle. A poll reply that cannot be
// stored ends only its poll: a real integration service hands it out again
// until it is confirmed, and a restart would only meet it again.

#include "data/ucEmpresa.h"
#include "platform/Clock.h"
#include "platform/Exception.h"
#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"
#include "platform/PgConnection.h"
#include "service/Lembranca.h"
#include "service/TransacaoBanco.h"
#include "service/ucAbastecimentoPrePagoDao.h"
#include "service/ucMovipagPistaBusiness.h"
#include "service/ucMovipagPistaDao.h"

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

using PlatException = plat::Exception;

/// The integration web service answered a status of 500 or more. The message
/// names the status, the method and the path; never a header or a body.
PLAT_DECLARE_EXCEPTION(EIntegracaoHttpError, PlatException);

/// The function that was to end the process returned (only an injected one
/// does); the step stops where it stood.
PLAT_DECLARE_EXCEPTION(EReinicioProcesso, PlatException);

/// What the step takes from outside.
struct TransacaoStepAmbiente
{
  /// Base address of the integration web service ("https://host/"); the
  /// three paths are appended to it.
  std::string urlIntegracao;
  /// Partner credentials. Secrets: never logged.
  std::string usuario;
  std::string senha;
  /// Token expiry and the time stamp of stored rows; null: the system clock.
  const plat::Clock* relogio = nullptr;
  /// Ends the process for a fault, with its cause, so that the service
  /// manager starts it again; empty: ReiniciaProcesso() for a fault. It is not
  /// expected to return.
  std::function<void(const std::string& causa)> reiniciaProcesso;
  /// Time-out of each request.
  std::chrono::milliseconds tempoLimite{ 10000 };
  /// Longest wait for a lock while storing a delivery or processing a row.
  std::chrono::milliseconds esperaBloqueio = TransacaoBanco::kEsperaBloqueio;
  /// Spools a poll reply that could not be stored, with the error's class and
  /// a description; empty: not spooled.
  std::function<void(const std::string& classe, const std::string& descricao)> registraErro;

  /// URL, USUARIO and SENHA of section INTEGRACAO of the deployment settings.
  static TransacaoStepAmbiente DaImplantacao();
};

/// The transaction step, on the worker's connection (not owned). One thread
/// at a time.
class TransacaoStep
{
public:
  /// Seconds a partner token is used after its login.
  static constexpr std::chrono::seconds kValidadeToken{ 840 };
  /// Largest poll reply read: a transaction is a few kilobytes, but one with a
  /// large member is still a transaction. A larger one is not read.
  static constexpr std::size_t kTamanhoMaximoResposta = 16 * 1024 * 1024;
  /// Bytes of a reply body written to the log; the rest is counted.
  static constexpr std::size_t kTamanhoMaximoLog = 64 * 1024;
  /// Least time between two lines on a refused reply that comes again.
  static constexpr std::chrono::seconds kIntervaloRecusa{ 60 };
  /// Replies, sales and contents remembered; beyond, the one seen longest ago
  /// is forgotten.
  static constexpr std::size_t kMaxRecusadas = 256;
  /// A sale whose reply was refused this many times, the last at least
  /// kTempoAteGuardar after the first, is kept in a file and confirmed.
  static constexpr std::size_t kRecusasAteGuardar = 3;
  static constexpr std::chrono::seconds kTempoAteGuardar{ 60 };
  /// Least time between two lines on a stored transaction whose processing
  /// fails for what it holds.
  static constexpr std::chrono::hours kIntervaloFalhaProcessamento{ 1 };

  /// `pConexao` must outlive the object; the company is copied.
  TransacaoStep(plat::PgConnection& pConexao,
                const TEmpresa& pEmpresa,
                TransacaoStepAmbiente ambiente);

  /// Sets the process's short date format ("dd/MM/yyyy") and decimal separator
  /// (","), polls, processes, and logs "Pausa 3000ms".
  void Executa();

  /// The partner token: a login when the cached one is due (always the first
  /// time); 200 stores the reply's "token" for 840 s and logs the reply
  /// without its token members. Another status below 500 leaves `token` as
  /// passed in and the cache as it was.
  void ObterTokenZelvaro(std::string& token);

  /// Logs "Consulta Transacoes", polls the station's pending transaction and
  /// logs "StatusCode:" and "Content:". 200: stores it and marks it read under
  /// its sale id as delivered (unless that is empty); 404: nothing; another
  /// status below 500: ends the process for a fault, whose cause names it
  /// ("ConsultarTransacaoPendente - StatusCode:401").
  ///
  /// "Content:" holds the whole body (up to kTamanhoMaximoLog) the first time
  /// a reply is seen in the process's life; later only its fingerprint and size.
  ///
  /// A 200 reply that cannot be stored (not a JSON object, nested too deep, a
  /// sale id missing or not a text, values the database refuses, larger than
  /// kTamanhoMaximoResposta) is not marked read and ends only the poll: one
  /// "ERRO->" line names it (with its sale id where one can be read, or its
  /// size) and it is spooled once in the process's life; when it comes again,
  /// one short line a minute at most. A reply with a readable sale id refused
  /// kRecusasAteGuardar times over at least kTempoAteGuardar is written whole
  /// to a file in PastaRecusadas() and then marked read, so that it no longer
  /// holds up the transactions behind it.
  ///
  /// A store that meets another session (a lock not granted in time, a
  /// deadlock, a serialization failure: ConflitoDoMomento) is rolled back and
  /// not marked read: one "ERRO->" line, and the delivery comes again later.
  void ConsultarTransacaoPendente();

  /// Where refused replies are kept before they are confirmed: the folder
  /// "Recusadas" beside the log.
  static std::string PastaRecusadas();

  /// How the log names a reply ("resposta <fingerprint>"): FNV-1a of its
  /// bytes, 16 hexadecimal digits.
  static std::string ImpressaoDigital(std::string_view corpo);

  /// Marks a transaction read ("MarcarLido:" logged). True for 204; another
  /// status below 500 logs "Erro ao AtualizarInformaceosPdv" and the body.
  bool MarcarLido(const std::string& transactionId);

  /// Processes the unprocessed rows, each locked and turned into payment rows
  /// inside its own database transaction. A row that fails (a lock not granted
  /// in time and a deadlock among others) is rolled back, logged ("ERRO->...")
  /// and left for a later step; the others go on. A row that fails for what it
  /// holds is logged (its ERRO line and the lines its processing wrote) the
  /// first time, then at most once every kIntervaloFalhaProcessamento; it is
  /// still tried every step. A lost connection rises.
  void ProcessarTransacoes();

private:
  plat::HttpRequest requisicao(plat::HttpMethod metodo, std::string recurso) const;
  /// Sends; raises EIntegracaoHttpError for a status of 500 or more.
  plat::HttpResponse enviar(const plat::HttpRequest& requisicao) const;
  void processarLinha(int key);
  /// Stores a 200 poll reply and marks it read; a reply that cannot be stored
  /// is registered as refused.
  void armazenar(const std::string& corpo);
  /// A poll reply that cannot be stored: `resposta` names it ("resposta
  /// <fingerprint>", or its size), `venda` is its sale id when one can be read.
  void registrarRecusa(const std::string& resposta,
                       const std::optional<std::string>& venda,
                       const std::string& corpo,
                       const std::exception& e);
  std::string conteudoParaLog(const std::string& corpo);
  [[noreturn]] void reiniciarProcesso(const std::string& causa);

  plat::PgConnection& vConexao;
  TEmpresa vEmpresa;
  TransacaoStepAmbiente m_ambiente;
  const plat::Clock& m_relogio;
  plat::HttpClient m_http;

  std::string vTokenZelvaro;
  /// No token until the first login (epoch: always due).
  std::chrono::system_clock::time_point vVencimentoTokenZelvaro{};

  /// A refused reply, by its fingerprint: when its last line was written and
  /// how often it came since.
  struct Recusa
  {
    std::chrono::system_clock::time_point ultimaLinha;
    std::size_t vezes = 0;
  };
  Lembranca<Recusa> m_recusadas{ kMaxRecusadas };
  /// A sale whose replies were refused: the first refusal and how many there were.
  struct VendaRecusada
  {
    std::chrono::system_clock::time_point primeira;
    std::size_t vezes = 0;
    std::chrono::system_clock::time_point ultimaFalhaAoGuardar;
  };
  Lembranca<VendaRecusada> m_vendasRecusadas{ kMaxRecusadas };
  /// Replies whose content was written whole in this process's life.
  Lembranca<bool> m_conteudosVistos{ kMaxRecusadas };
  /// Stored rows (key and text) whose processing failed for what they hold:
  /// when their lines were last written.
  Lembranca<std::chrono::system_clock::time_point> m_falhasProcessamento{ 4096 };

  TMovipagPistaDao vMovipagDao;
  TAbastecimentoPrePagoDao vAbastecimentoPrePagoDao;
  TMovipagPistaBusiness MovipagPistaBusiness;
};
