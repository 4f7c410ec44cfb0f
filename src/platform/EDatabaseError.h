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
                          DbFailure failure = DbFailure::Statement)
    : Exception(message)
    , m_sqlState(std::move(sqlState))
    , m_failure(failure)
  {}

  const char* className() const noexcept override { return "EDatabaseError"; }

  /// The five-character SQLSTATE the server sent ("42P01"); empty when the error
  /// arose in the client or while connecting, where libpq gives none.
  const std::string& sqlState() const noexcept { return m_sqlState; }

  DbFailure failure() const noexcept { return m_failure; }

  /// True when the connection could not be made or was lost.
  bool isConnectionFailure() const noexcept { return m_failure == DbFailure::Connection; }

private:
  std::string m_sqlState;
  DbFailure m_failure;
};

} // namespace plat
