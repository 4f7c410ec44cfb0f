#pragma once

#include "platform/HttpErrors.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace plat {

/// Limits of a download streamed to a file.
struct DownloadLimits
{
  /// Bounds the connection set-up (TCP and TLS).
  std::chrono::milliseconds connectTimeout{ 15000 };
  /// A connected transfer that receives nothing for this long is cut (checked about
  /// once a second).
  std::chrono::milliseconds idleTimeout{ 30000 };
  /// Bounds the whole download; zero for no bound beyond the two above.
  std::chrono::milliseconds totalTimeout{ 0 };
  /// A body longer than this (decoded) aborts the download with EHttpSizeLimitError.
  std::uint64_t maxBytes = 256ull * 1024 * 1024;
};

/// Outcome of a download that completed; the file holds the body.
struct DownloadResult
{
  int status = 0;
  HttpHeaders headers;
  std::uint64_t bytes = 0;

  bool isSuccess() const { return status >= 200 && status <= 299; }
};

/// Sends requests over libcurl, one connection per request; safe to use from
/// several threads at once (it keeps no state between requests).
///
/// Rules that hold for every request:
/// - TLS peer and host name verification are always on, against the system's CAs
///   (or, for a test that plays a peer, the authorities it gives the constructor);
/// - only http and https; plain http only to loopback (127.0.0.0/8, ::1,
///   "localhost"), checked before any connection and again on the connected address;
/// - a reply status never raises; failures raise EHttpTransportError,
///   EHttpTimeoutError or EHttpSizeLimitError, and a request that cannot be sent
///   as built raises EHttpRequestError before anything leaves the process;
/// - nothing is logged, and no error message holds a header value or a body.
class HttpClient
{
public:
  /// A client that trusts the system's certificate authorities.
  HttpClient();
  /// A client that trusts only the authorities of `authoritiesPem` (PEM certificates),
  /// so that a test can play a peer with a certificate of its own authority.
  explicit HttpClient(std::string authoritiesPem);

  /// Sends the request and returns the reply, whatever its status.
  HttpResponse send(const HttpRequest& request) const;

  /// GETs the address of `request` (its parameters, headers and redirect rule apply;
  /// its method, body, time-outs and size cap do not) and writes the body into `file`, which is
  /// created or truncated. Returns the status and headers; an error status also
  /// writes its body. On an error the file keeps what arrived: the caller removes it.
  DownloadResult download(const HttpRequest& request,
                          const std::filesystem::path& file,
                          const DownloadLimits& limits = {}) const;

private:
  std::string m_authoritiesPem; // empty: the system's
};

} // namespace plat
