#pragma once

#include "platform/Exception.h"

#include <string>
#include <utility>

namespace plat {

/// What failed: the statement (the session goes on) or the connection itself.
enum class DbFailure
{
  Statement,
  Connection,
};

/// What a failed connection attempt says about the server, as libpq judges it
/// (its ping, which tells a server's SQLSTATE apart from a failure to reach it).
enum class ServerReach
{
  Unknown,      ///< not a failed connection attempt
  NotReachable, ///< no answer: refused, no route, unreachable, no socket, name not resolved, time-out
  NotAccepting, ///< the server answers but takes no connections yet (starting up, shutting down, recovery)
  Accepting,    ///< the server takes connections: it refused this one (password, database...)
  BadOptions,   ///< the options themselves are invalid (a port that is no number...)
};

/// An error of the database layer. `what()` is the server's primary message for
/// a statement ("relation \"x\" does not exist") and libpq's whole message for a
/// connection failure, which names the cause in libpq's own words ("Connection
/// refused", "timeout expired", "could not translate host name", "the database
/// system is starting up", "database \"x\" does not exist"). A password never
/// appears in it.
class EDatabaseError : public Exception
{
public:
  explicit EDatabaseError(const std::string& message,
                          std::string sqlState = {},
                          DbFailure failure = DbFailure::Statement,
                          ServerReach reach = ServerReach::Unknown)
    : Exception(message)
    , m_sqlState(std::move(sqlState))
    , m_failure(failure)
    , m_reach(reach)
  {}

  const char* className() const noexcept override { return "EDatabaseError"; }

  /// The five-character SQLSTATE the server sent ("42P01"); empty when the error
  /// arose in the client or while connecting, where libpq gives none.
  const std::string& sqlState() const noexcept { return m_sqlState; }

  DbFailure failure() const noexcept { return m_failure; }

  /// True when the connection could not be made or was lost.
  bool isConnectionFailure() const noexcept { return m_failure == DbFailure::Connection; }

  /// For a connection that could not be made: whether the server could be
  /// reached and would take connections.
  ServerReach reach() const noexcept { return m_reach; }

  /// The connection could not be made because the server cannot be reached
  /// or does not take connections yet: worth another attempt later.
  bool serverNotReadyYet() const noexcept
  {
    return m_reach == ServerReach::NotReachable || m_reach == ServerReach::NotAccepting;
  }

private:
  std::string m_sqlState;
  DbFailure m_failure;
  ServerReach m_reach;
};

} // namespace plat
