#pragma once

#include "platform/PgResult.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

/// Where and as whom to connect. Every value goes to libpq as its own keyword,
/// never through a conninfo text, so no value can smuggle in another setting.
/// The password is only handed to libpq for the handshake: PgConnection keeps
/// no copy, offers no way to read it back and never puts it in a text; keep
/// these options no longer than the connect call needs them.
struct PgConnectOptions
{
  std::string host;          ///< name or address; empty: libpq's default socket
  std::string port = "5432"; ///< as text, the way settings hold it
  std::string dbname;        ///< empty: the server's default (the user's name)
  std::string user = "postgres";
  std::string password;           ///< empty: libpq's defaults (.pgpass, PGPASSWORD)
  std::string applicationName;    ///< shown by the server: the executable's file name
  int connectTimeoutSeconds = 10; ///< bounds each attempt (libpq waits 2 s at least); 0: no bound
};

/// The transaction state of a session.
enum class PgTransactionState
{
  Idle,    ///< no transaction open
  Open,    ///< inside BEGIN ... COMMIT
  Aborted, ///< inside a transaction that an error has aborted: only ROLLBACK helps
  Unknown, ///< no connection
};

/// A NOTICE, WARNING or similar message the server sent along with a statement.
struct PgNotice
{
  std::string severity; ///< "NOTICE", "WARNING"... (not translated)
  std::string sqlState;
  std::string message;
};

/// Values for $1, $2... in order; std::nullopt binds NULL. Sent as text apart
/// from the statement, so they never change what it does.
using PgParams = std::vector<std::optional<std::string>>;

/// One PostgreSQL session over libpq: connected when made, closed when it goes
/// (move-only). Every session runs with DateStyle ISO, DMY,
/// standard_conforming_strings on and client encoding UTF8: the SQL texts of the
/// program (day-first date literals, quotes doubled) are only correct so.
///
/// Errors raise EDatabaseError. A session serves one thread at a time.
class PgConnection
{
public:
  /// Not connected; every statement raises.
  PgConnection() noexcept;
  ~PgConnection();
  PgConnection(PgConnection&&) noexcept;
  PgConnection& operator=(PgConnection&&) noexcept;
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  /// Connects; raises EDatabaseError with `isConnectionFailure()` and libpq's
  /// message when the server cannot be reached or refuses the session.
  static PgConnection connect(const PgConnectOptions& options);

  /// True while the session is up. A link that broke is noticed by the next
  /// statement, which raises a connection failure; from then on this is false.
  bool isConnected() const noexcept;

  /// "user@host:port/dbname" for log lines; never holds the password.
  std::string describe() const;
  std::string host() const;
  std::string port() const;
  std::string database() const;
  std::string user() const;
  std::string applicationName() const;
  /// The database's encoding as the server names it ("UTF8", "WIN1252",
  /// "LATIN1"...; server_encoding); empty when not connected. The session
  /// speaks UTF-8 whatever it is, and the server refuses a character the
  /// database's encoding cannot hold.
  std::string serverEncoding() const;

  /// Runs SQL text as written (several statements separated by ";" are allowed;
  /// the result is the last one's).
  PgResult exec(const std::string& sql);
  /// Runs one statement with $1, $2... bound to `params`.
  PgResult exec(const std::string& sql, const PgParams& params);
  /// Runs one statement with $1, $2... bound to `params`, prepared once in this
  /// session: the first call with a text prepares it, later calls with the same
  /// text only execute it, so the server parses and plans it once. For a
  /// statement that runs again and again on a long session; a statement whose
  /// text changes from call to call belongs in exec (each text stays prepared
  /// until the session ends).
  PgResult execPrepared(const std::string& sql, const PgParams& params);
  /// The same as exec, returning the number of rows affected.
  std::int64_t execCommand(const std::string& sql);
  std::int64_t execCommand(const std::string& sql, const PgParams& params);

  void begin();
  /// Raises when the transaction does not commit, also when the server answers
  /// COMMIT with ROLLBACK because an earlier error had aborted it (SQLSTATE
  /// 25P02): a lost transaction is never reported as committed.
  void commit();
  void rollback();
  PgTransactionState transactionState() const noexcept;
  /// True inside a transaction, also an aborted one.
  bool inTransaction() const noexcept;

  /// `text` as an SQL string literal ('it''s'), correct under this session's
  /// settings; raises EConvertError for text holding a NUL character or
  /// invalid UTF-8. For the rare SQL that must be built as text: prefer
  /// parameters.
  std::string quoteLiteral(std::string_view text) const;
  /// `name` as a quoted SQL identifier ("My ""table""").
  std::string quoteIdentifier(std::string_view name) const;

  /// Receives the server's notices from now on; an empty handler (the default)
  /// drops them, so nothing goes to stderr.
  void setNoticeHandler(std::function<void(const PgNotice&)> handler);

  /// A number the owner attaches to the session (the connection factory's id
  /// that pairs its log lines); kept whether connected or not, moved along.
  int tag() const noexcept { return m_tag; }
  void setTag(int tag) noexcept { m_tag = tag; }

private:
  struct Session;
  PgResult run(const std::string& sql, const PgParams* params, bool prepared = false);
  Session& session() const;

  std::unique_ptr<Session> m_session;
  int m_tag = 0;
};

} // namespace plat
