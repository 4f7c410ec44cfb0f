#include "platform/PgConnection.h"

#include "platform/EDatabaseError.h"
#include "platform/Exception.h"

#include <libpq-fe.h>
#include <unordered_map>

namespace plat {
namespace {

constexpr const char* kSessionOptions = "-c DateStyle=ISO,DMY -c standard_conforming_strings=on";

std::string trimEnd(std::string s)
{
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) {
    s.pop_back();
  }
  return s;
}

std::string connectionMessage(const PGconn* conn)
{
  const char* m = conn ? PQerrorMessage(conn) : nullptr;
  const std::string text = trimEnd(m ? m : "");
  return text.empty() ? "could not create a connection (out of memory)" : text;
}

ServerReach reachOf(PGPing ping)
{
  switch (ping) {
    case PQPING_OK:
      return ServerReach::Accepting;
    case PQPING_REJECT:
      return ServerReach::NotAccepting;
    case PQPING_NO_RESPONSE:
      return ServerReach::NotReachable;
    case PQPING_NO_ATTEMPT:
      break;
  }
  return ServerReach::BadOptions;
}

std::string field(const PGresult* res, int code)
{
  const char* v = PQresultErrorField(res, code);
  return v ? v : "";
}

struct Freed
{
  void operator()(char* p) const { PQfreemem(p); }
};

} // namespace

struct PgConnection::Session
{
  PGconn* conn = nullptr;
  std::function<void(const PgNotice&)> noticeHandler;
  /// The statements prepared in this session, by their text: their names.
  std::unordered_map<std::string, std::string> prepared;

  ~Session() { PQfinish(conn); }

  static void receiveNotice(void* arg, const PGresult* res)
  {
    const auto* self = static_cast<const Session*>(arg);
    if (!self->noticeHandler) {
      return;
    }
    try {
      self->noticeHandler({ field(res, PG_DIAG_SEVERITY_NONLOCALIZED),
                            field(res, PG_DIAG_SQLSTATE),
                            field(res, PG_DIAG_MESSAGE_PRIMARY) });
    } catch (...) {
      // Nothing may unwind through libpq; a failing handler loses one notice.
    }
  }
};

PgConnection::PgConnection() noexcept = default;
PgConnection::~PgConnection() = default;
PgConnection::PgConnection(PgConnection&&) noexcept = default;
PgConnection& PgConnection::operator=(PgConnection&&) noexcept = default;

PgConnection PgConnection::connect(const PgConnectOptions& o)
{
  const std::string timeout =
    std::to_string(o.connectTimeoutSeconds < 0 ? 0 : o.connectTimeoutSeconds);
  const char* keys[] = { "host",
                         "port",
                         "dbname",
                         "user",
                         "password",
                         "application_name",
                         "connect_timeout",
                         "options",
                         "client_encoding",
                         nullptr };
  const char* values[] = { o.host.c_str(),  o.port.c_str(),     o.dbname.c_str(),
                           o.user.c_str(),  o.password.c_str(), o.applicationName.c_str(),
                           timeout.c_str(), kSessionOptions,    "UTF8",
                           nullptr };

  auto session = std::make_unique<Session>();
  session->conn = PQconnectdbParams(keys, values, /*expand_dbname=*/0);
  if (PQstatus(session->conn) != CONNECTION_OK) {
    // libpq keeps the SQLSTATE of a refused start-up to itself; only its ping
    // tells a server that is starting up from one that refuses this login,
    // whatever language the server writes its messages in. The ping is
    // bounded more tightly: a server that does not answer it within 2 s is
    // not ready either.
    const std::string pingTimeout =
      std::to_string(o.connectTimeoutSeconds > 0 && o.connectTimeoutSeconds < 2 ? o.connectTimeoutSeconds : 2);
    const char* pingValues[] = { o.host.c_str(),  o.port.c_str(),     o.dbname.c_str(),
                                 o.user.c_str(),  o.password.c_str(), o.applicationName.c_str(),
                                 pingTimeout.c_str(), kSessionOptions, "UTF8",
                                 nullptr };
    // libpq takes a port that is no number for a server it cannot reach.
    const bool portIsNumber = o.port.find_first_not_of("0123456789") == std::string::npos;
    throw EDatabaseError(connectionMessage(session->conn),
                         {},
                         DbFailure::Connection,
                         portIsNumber ? reachOf(PQpingParams(keys, pingValues, /*expand_dbname=*/0))
                                      : ServerReach::BadOptions);
  }
  PQsetNoticeReceiver(session->conn, &Session::receiveNotice, session.get());

  // A middleman (a pooler) could drop the options; the quoting and date rules
  // of every statement depend on them, so such a session is refused.
  auto setting = [&](const char* name) {
    const char* v = PQparameterStatus(session->conn, name);
    return std::string(v ? v : "");
  };
  if (setting("standard_conforming_strings") != "on" || setting("DateStyle") != "ISO, DMY" ||
      setting("client_encoding") != "UTF8") {
    throw EDatabaseError("the server did not take the session settings (DateStyle ISO, DMY; "
                         "standard_conforming_strings on; client_encoding UTF8)",
                         {},
                         DbFailure::Connection,
                         ServerReach::Accepting);
  }

  PgConnection c;
  c.m_session = std::move(session);
  return c;
}

bool PgConnection::isConnected() const noexcept
{
  return m_session && PQstatus(m_session->conn) == CONNECTION_OK;
}

PgConnection::Session& PgConnection::session() const
{
  if (!m_session) {
    throw EDatabaseError("not connected", {}, DbFailure::Connection);
  }
  return *m_session;
}

std::string PgConnection::describe() const
{
  if (!m_session) {
    return "(not connected)";
  }
  return user() + "@" + host() + ":" + port() + "/" + database();
}

std::string PgConnection::host() const
{
  const char* v = m_session ? PQhost(m_session->conn) : nullptr;
  return v ? v : "";
}

std::string PgConnection::port() const
{
  const char* v = m_session ? PQport(m_session->conn) : nullptr;
  return v ? v : "";
}

std::string PgConnection::database() const
{
  const char* v = m_session ? PQdb(m_session->conn) : nullptr;
  return v ? v : "";
}

std::string PgConnection::user() const
{
  const char* v = m_session ? PQuser(m_session->conn) : nullptr;
  return v ? v : "";
}

std::string PgConnection::applicationName() const
{
  const char* v = m_session ? PQparameterStatus(m_session->conn, "application_name") : nullptr;
  return v ? v : "";
}

std::string PgConnection::serverEncoding() const
{
  const char* v = m_session ? PQparameterStatus(m_session->conn, "server_encoding") : nullptr;
  return v ? v : "";
}

namespace {

// The result of a statement, or its failure raised as EDatabaseError (a COPY that
// started is ended first, so the session stays usable).
PgResult checked(PGconn* conn, PGresult* raw)
{
  PgResult result(raw);

  const auto status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) {
    return result;
  }
  if (status == PGRES_COPY_IN) {
    // The program never streams COPY data; end it so the session stays usable.
    PQputCopyEnd(conn, "COPY FROM STDIN is not supported by this program");
  } else if (status == PGRES_COPY_OUT) {
    char* row = nullptr;
    while (PQgetCopyData(conn, &row, 0) > 0) {
      PQfreemem(row);
    }
  }
  if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT) {
    while (PGresult* rest = PQgetResult(conn)) {
      PQclear(rest);
    }
    throw EDatabaseError("COPY is not supported by this program");
  }

  const auto failure =
    PQstatus(conn) == CONNECTION_OK ? DbFailure::Statement : DbFailure::Connection;
  std::string message = raw ? field(raw, PG_DIAG_MESSAGE_PRIMARY) : "";
  if (message.empty()) {
    message = connectionMessage(conn);
  }
  throw EDatabaseError(message, raw ? field(raw, PG_DIAG_SQLSTATE) : "", failure);
}

} // namespace

PgResult PgConnection::run(const std::string& sql, const PgParams* params, bool prepared)
{
  Session& s = session();
  PGconn* conn = s.conn;
  if (!params) {
    return checked(conn, PQexec(conn, sql.c_str()));
  }
  std::vector<const char*> values;
  values.reserve(params->size());
  for (const auto& p : *params) {
    values.push_back(p ? p->c_str() : nullptr);
  }
  const int count = static_cast<int>(values.size());
  if (!prepared) {
    return checked(
      conn, PQexecParams(conn, sql.c_str(), count, nullptr, values.data(), nullptr, nullptr, 0));
  }
  auto statement = s.prepared.find(sql);
  if (statement == s.prepared.end()) {
    // Named apart from any statement the program prepares by hand; kept only
    // once the server took it, so a failed preparation is tried again.
    const std::string name = "brantix_stmt_" + std::to_string(s.prepared.size() + 1);
    checked(conn, PQprepare(conn, name.c_str(), sql.c_str(), count, nullptr));
    statement = s.prepared.emplace(sql, name).first;
  }
  return checked(
    conn,
    PQexecPrepared(conn, statement->second.c_str(), count, values.data(), nullptr, nullptr, 0));
}

PgResult PgConnection::exec(const std::string& sql)
{
  return run(sql, nullptr);
}

PgResult PgConnection::exec(const std::string& sql, const PgParams& params)
{
  return run(sql, &params);
}

PgResult PgConnection::execPrepared(const std::string& sql, const PgParams& params)
{
  return run(sql, &params, true);
}

std::int64_t PgConnection::execCommand(const std::string& sql)
{
  return run(sql, nullptr).rowsAffected();
}

std::int64_t PgConnection::execCommand(const std::string& sql, const PgParams& params)
{
  return run(sql, &params).rowsAffected();
}

void PgConnection::begin()
{
  run("BEGIN", nullptr);
}

void PgConnection::commit()
{
  // The server ends an aborted transaction on COMMIT without an error, only the
  // command tag tells; reporting that as committed would lose data silently.
  if (run("COMMIT", nullptr).commandTag() == "ROLLBACK") {
    throw EDatabaseError("COMMIT failed: an earlier error had aborted the transaction, "
                         "which was rolled back",
                         "25P02");
  }
}

void PgConnection::rollback()
{
  run("ROLLBACK", nullptr);
}

PgTransactionState PgConnection::transactionState() const noexcept
{
  if (!m_session) {
    return PgTransactionState::Unknown;
  }
  switch (PQtransactionStatus(m_session->conn)) {
    case PQTRANS_IDLE:
      return PgTransactionState::Idle;
    case PQTRANS_INTRANS:
      return PgTransactionState::Open;
    case PQTRANS_INERROR:
      return PgTransactionState::Aborted;
    default:
      return PgTransactionState::Unknown;
  }
}

bool PgConnection::inTransaction() const noexcept
{
  const auto state = transactionState();
  return state == PgTransactionState::Open || state == PgTransactionState::Aborted;
}

std::string PgConnection::quoteLiteral(std::string_view text) const
{
  // libpq stops at a NUL byte; a silently shortened literal would change the data.
  if (text.find('\0') != std::string_view::npos) {
    throw EConvertError("a text holding a NUL character cannot be an SQL literal");
  }
  std::unique_ptr<char, Freed> quoted(PQescapeLiteral(session().conn, text.data(), text.size()));
  if (!quoted) {
    throw EConvertError(connectionMessage(session().conn));
  }
  return quoted.get();
}

std::string PgConnection::quoteIdentifier(std::string_view name) const
{
  if (name.find('\0') != std::string_view::npos) {
    throw EConvertError("a name holding a NUL character cannot be an SQL identifier");
  }
  std::unique_ptr<char, Freed> quoted(PQescapeIdentifier(session().conn, name.data(), name.size()));
  if (!quoted) {
    throw EConvertError(connectionMessage(session().conn));
  }
  return quoted.get();
}

void PgConnection::setNoticeHandler(std::function<void(const PgNotice&)> handler)
{
  session().noticeHandler = std::move(handler);
}

} // namespace plat
