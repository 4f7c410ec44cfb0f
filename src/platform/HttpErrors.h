#pragma once

#include "platform/Exception.h"

#include <cstdint>
#include <optional>
#include <string>

// Errors of the HTTP client. A reply status never raises: whoever sends a
// request decides what a 404 or a 503 means. None of these messages ever holds
// a header value, a token or a request body.

namespace plat {

/// The request cannot be sent as built: malformed address, unsupported scheme,
/// plain http to a host that is not loopback, a placeholder without its value,
/// a header with a line break. Raised before any connection is made.
PLAT_DECLARE_EXCEPTION(EHttpRequestError, Exception);

/// The exchange failed on the way: name look-up, connection refused or reset,
/// TLS handshake or certificate check, a reply cut short, too many redirects.
PLAT_DECLARE_EXCEPTION(EHttpTransportError, Exception);

/// The reply (or, for a download, the file) grew past the size cap of the request.
/// What was read of it is gone; the status and the announced length say what it was.
class EHttpSizeLimitError : public Exception
{
public:
  explicit EHttpSizeLimitError(const std::string& message,
                               int status = 0,
                               std::optional<std::uint64_t> announcedBytes = std::nullopt)
    : Exception(message)
    , m_status(status)
    , m_announcedBytes(announcedBytes)
  {}
  const char* className() const noexcept override { return "EHttpSizeLimitError"; }
  /// The reply's status; 0 when none had arrived.
  int status() const noexcept { return m_status; }
  /// The length the reply announced (Content-Length), when it announced one.
  std::optional<std::uint64_t> announcedBytes() const noexcept { return m_announcedBytes; }

private:
  int m_status;
  std::optional<std::uint64_t> m_announcedBytes;
};

/// A download could not be written to its file.
PLAT_DECLARE_EXCEPTION(EHttpFileError, Exception);

/// Which part of an exchange a time-out cut short.
enum class HttpTimeoutPhase
{
  Connect, ///< no connection (TCP and TLS) was established in time
  Reply,   ///< connected, but the reply did not arrive in time (or stalled)
};

/// A time-out of the request ran out. `phase()` tells a connection that never
/// came from a reply that never came, which callers retry differently.
class EHttpTimeoutError : public Exception
{
public:
  EHttpTimeoutError(const std::string& message, HttpTimeoutPhase phase)
    : Exception(message)
    , m_phase(phase)
  {}
  const char* className() const noexcept override { return "EHttpTimeoutError"; }
  HttpTimeoutPhase phase() const noexcept { return m_phase; }

private:
  HttpTimeoutPhase m_phase;
};

} // namespace plat
