#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// A stand-in for the payment app's integration web service: the partner login,
/// the pending-transaction poll and the read mark, with the state behind them.
/// Shared by the demo's sandbox server and the tests' fake, so that both speak
/// exactly the same protocol. It knows nothing of HTTP libraries: an adapter turns
/// its server's request into a `Request` and sends the `Reply` back.
namespace sandbox {

/// Partner credentials the service must present, and the token a login hands out.
struct Credentials
{
  std::string username;
  std::string password;
  std::string token;
};

/// Which call a request is, judged by method and path alone.
enum class Call
{
  Login,    ///< POST /INTEGRACAO/MOVIPAG_PISTA/auth/partners
  Poll,     ///< GET  /INTEGRACAO/MOVIPAG_PISTA/TRANSACAO_PENDENTE?documentNumber=...
  ReadMark, ///< PUT  /INTEGRACAO/MOVIPAG_PISTA/{documentNumber}/{transactionId}/LIDO
  Other,    ///< anything else (wrong method or unknown path)
};

/// "login", "poll", "read mark", "other".
const char* callName(Call call) noexcept;

/// A request as the protocol needs it.
struct Request
{
  std::string method;
  /// The path as it stood on the request line (still percent-encoded), without the query.
  std::string rawPath;
  /// Query parameters, already decoded.
  std::vector<std::pair<std::string, std::string>> query;
  /// Value of the Authorization header; nullopt when the header is absent.
  std::optional<std::string> authorization;
  std::string body;
};

/// The answer to a request.
struct Reply
{
  int status = 200;
  std::string body;
  /// Content-Type of a non-empty body.
  std::string contentType = "application/json";
  /// One short line on what happened, for a request log; never holds a password,
  /// a token or a header value.
  std::string note;
};

/// A read mark the protocol accepted.
struct ReadMark
{
  std::string documentNumber;
  std::string transactionId;
};

/// The integration web service's state and rules. Thread-safe.
///
/// - Login: the body must be a JSON object with exactly the string members
///   "username" and "password", in this order (else 400); matching credentials
///   answer 200 {"token": ...}, others 401.
/// - Poll and read mark: the Authorization header must be "Bearer <token>" (else 401).
/// - Poll: serves the head of the document number's queue (200, the stored text as
///   is) until it is marked read; 404 with an empty body when the queue is empty;
///   400 without a documentNumber. With a redelivery delay (setRedeliveryDelay), a
///   served transaction rests that long before it is served again, and the polls in
///   between serve the ones behind it (404 when all rest).
/// - Read mark: removes the first queued transaction of that document number whose
///   "mvpJsSaleData.transactionId" equals the segment, 204; 404 when none does.
/// - Wrong method on a known path: 405; unknown path: 404.
class IntegracaoProtocol
{
public:
  explicit IntegracaoProtocol(Credentials credentials);

  /// What `method` and the still encoded `rawPath` ask for.
  static Call classify(std::string_view method, std::string_view rawPath);

  /// Answers one request, changing the state as the call says.
  Reply handle(const Request& request);

  /// Appends a transaction to the queue of `documentNumber`. The text is served
  /// as given (it need not even be JSON); only a text whose
  /// "mvpJsSaleData.transactionId" is a string can be marked read.
  void enqueue(const std::string& documentNumber, std::string transactionText);
  /// Transactions not yet marked read, of one document number or of all.
  std::size_t pending(const std::string& documentNumber) const;
  std::size_t pending() const;
  /// Every accepted read mark, in order.
  std::vector<ReadMark> readMarks() const;

  /// Zero (the default): the poll serves the oldest unconfirmed transaction every
  /// time. Above zero: a served transaction is served again only `delay` later.
  void setRedeliveryDelay(std::chrono::milliseconds delay);

  /// Hands out `token` from now on; the earlier token is refused.
  void setToken(std::string token);
  Credentials credentials() const;

private:
  struct Queued
  {
    std::optional<std::string> transactionId;
    std::string text;
    /// Not served before this instant (redelivery delay).
    std::chrono::steady_clock::time_point rests{};
  };

  Reply login(const Request& request);
  Reply poll(const Request& request);
  Reply readMark(const Request& request);
  bool authorized(const Request& request) const;

  mutable std::mutex m_mutex;
  Credentials m_credentials;
  std::map<std::string, std::deque<Queued>> m_queues;
  std::vector<ReadMark> m_readMarks;
  std::chrono::milliseconds m_redeliveryDelay{ 0 };
};

/// Decodes %XX escapes ("+" stays "+", as in a path). Malformed escapes stay as they are.
std::string percentDecode(std::string_view text);

/// The text of "mvpJsSaleData.transactionId" of a transaction text; nullopt when
/// the text is not a JSON object or the member is missing or not a string.
std::optional<std::string> saleTransactionId(std::string_view transactionText);

/// Reads a transactions file: either an object whose members are document numbers,
/// each holding an array of transaction objects, or an array of transaction objects
/// served to `defaultDocument`. Returns (document number, compact transaction text)
/// in file order. Raises std::runtime_error with a readable message for a text that
/// is not JSON, an array without `defaultDocument`, a member that is not an array,
/// a transaction that is not an object or has no string "mvpJsSaleData.transactionId".
std::vector<std::pair<std::string, std::string>> parseTransactionsFile(
  std::string_view text,
  const std::optional<std::string>& defaultDocument);

} // namespace sandbox
