/*
 * Sends HTTP requests through libcurl and delivers the reply into a string or a file. send() and
 * download() both turn the request into an Outgoing and pass it to runExchange, which performs one
 * hop at a time and checks each address before connecting. A Transfer links that loop with the
 * libcurl callbacks: it names the sink, holds the limits and records why a callback stopped the
 * hop. raiseFailure then reads those records to choose the exception, so the callbacks must set
 * them before they abort.
 */
#include "platform/HttpClient.h"

#include "platform/AsciiCase.h"
#include "platform/UniqueFd.h"
#include "platform/Version.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <curl/curl.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <unistd.h>
#include <utility>

namespace plat {

namespace {

// Hops count from 0, so at most six requests go out; a redirect in the sixth reply raises an
// error.
constexpr int kMaxRedirects = 5;

void initCurlOnce()
{
  // When the initialisation throws, call_once leaves the flag unset, so the next call tries again.
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      throw EHttpTransportError("The HTTP library could not be initialised");
    }
  });
}

struct EasyDeleter
{
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct SlistDeleter
{
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

struct UrlDeleter
{
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// The parts of an address that the rules look at. `display` is the address
// without user information, query and fragment, for error messages.
struct Target
{
  std::string scheme;
  std::string host;
  std::string port;
  std::string display;

  bool sameOrigin(const Target& other) const
  {
    return scheme == other.scheme && equalsIgnoringAsciiCase(host, other.host) &&
           port == other.port;
  }
};

// Gives an empty string for a part that is absent as well as for one that cannot be read. libcurl
// allocates the text, so it is copied and then given back with curl_free.
std::string urlPart(CURLU* u, CURLUPart part, unsigned flags = 0)
{
  char* text = nullptr;
  if (curl_url_get(u, part, &text, flags) != CURLUE_OK || text == nullptr) {
    return {};
  }
  std::string out(text);
  curl_free(text);
  return out;
}

// What of a malformed address may appear in a message: nothing after "?" and
// nothing at all when it may hold user information.
std::string displayable(const std::string& url)
{
  const auto text = url.substr(0, url.find('?'));
  return text.find('@') == std::string::npos ? text
                                             : std::string("(address with user information)");
}

// Splits an address with libcurl's own parser, so the rules judge the same host that the transfer
// will connect to.
Target parseTarget(const std::string& url)
{
  std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  if (!u) {
    throw EHttpTransportError("Out of memory");
  }
  if (curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    throw EHttpRequestError("Malformed address \"" + displayable(url) + "\"");
  }
  Target t;
  t.scheme = urlPart(u.get(), CURLUPART_SCHEME);
  for (auto& c : t.scheme) {
    c = asciiLower(c);
  }
  t.host = urlPart(u.get(), CURLUPART_HOST);
  // With this flag an https address without a port yields "443", which sameOrigin needs. The
  // second query, without the flag, lets messages show a port only when the address wrote one.
  t.port = urlPart(u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  const auto explicitPort = urlPart(u.get(), CURLUPART_PORT);
  t.display = t.scheme + "://" + t.host + (explicitPort.empty() ? "" : ":" + explicitPort) +
              urlPart(u.get(), CURLUPART_PATH);
  return t;
}

bool isLoopbackAddress(std::string_view text)
{
  std::string ip(text);
  // An IPv6 host in an address carries brackets, "[::1]", while the peer address from libcurl
  // comes without them; inet_pton takes only the bare form.
  if (ip.size() >= 2 && ip.front() == '[' && ip.back() == ']') {
    ip = ip.substr(1, ip.size() - 2);
  }
  in_addr v4{};
  if (inet_pton(AF_INET, ip.c_str(), &v4) == 1) {
    return (ntohl(v4.s_addr) >> 24) == 127;
  }
  in6_addr v6{};
  if (inet_pton(AF_INET6, ip.c_str(), &v6) == 1) {
    if (IN6_IS_ADDR_LOOPBACK(&v6)) {
      return true;
    }
    // The IPv4 octets of a mapped address are bytes 12 to 15, so byte 12 is the first one.
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
  }
  return false;
}

// "localhost" passes by name alone. What it resolves to is unknown until the connection stands, so
// onConnected checks the peer again for plain http.
bool isLoopbackHost(const std::string& host)
{
  return equalsIgnoringAsciiCase(host, "localhost") || isLoopbackAddress(host);
}

// Plain http carries tokens and credentials in the clear, so it may only reach
// this machine (tests, the demo sandbox, debug set-ups).
void checkTarget(const Target& t)
{
  if (t.scheme != "http" && t.scheme != "https") {
    throw EHttpRequestError("Unsupported scheme in \"" + t.display + "\": only http and https");
  }
  if (t.host.empty()) {
    throw EHttpRequestError("No host in \"" + t.display + "\"");
  }
  if (t.scheme == "http" && !isLoopbackHost(t.host)) {
    throw EHttpRequestError("Plain http is refused for \"" + t.display +
                            "\": use https (http only reaches loopback)");
  }
}

bool isTokenChar(unsigned char c)
{
  // strchr also finds the terminating NUL of its list, so without the test for 0 a NUL would count
  // as valid.
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c != 0 && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr);
}

struct Header
{
  std::string name;
  std::string value;
};

// The request as it goes on the wire, changed from hop to hop by redirects.
struct Outgoing
{
  std::string method;
  std::string url;
  std::vector<Header> headers;
  std::optional<std::string> body;
};

// Names the headers that runExchange drops when a redirect leaves the origin.
bool isCredentialHeader(const std::string& name)
{
  return equalsIgnoringAsciiCase(name, "Authorization") ||
         equalsIgnoringAsciiCase(name, "Proxy-Authorization") ||
         equalsIgnoringAsciiCase(name, "Cookie");
}

// Collects headers and body, and rejects combinations that cannot be sent. The method is an
// argument because download() sends GET whatever the request says.
Outgoing buildOutgoing(const HttpRequest& request, HttpMethod method)
{
  Outgoing out;
  out.method = httpMethodName(method);
  out.url = request.url();

  bool callerContentType = false;
  bool callerAccept = false;
  std::string form;
  const HttpParameter* body = nullptr;
  for (const auto& p : request.parameters()) {
    switch (p.kind) {
      case ParamKind::Header:
        if (p.name.empty() || !std::all_of(p.name.begin(), p.name.end(), [](char c) {
              return isTokenChar(static_cast<unsigned char>(c));
            })) {
          throw EHttpRequestError("Invalid header name \"" + percentEncode(p.name) + "\"");
        }
        // A line break would let the value start a header of its own, and a NUL would cut the C
        // string given to libcurl. The explicit length 3 keeps the NUL inside the searched set.
        if (p.value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
          throw EHttpRequestError("Header \"" + p.name + "\" holds a line break or a NUL");
        }
        callerContentType = callerContentType || equalsIgnoringAsciiCase(p.name, "Content-Type");
        callerAccept = callerAccept || equalsIgnoringAsciiCase(p.name, "Accept");
        out.headers.push_back({ p.name, p.value });
        break;
      case ParamKind::FormField:
        // Fields a=1 and b=2 give "a=1&b=2". Even a field with empty name and value adds "=", so a
        // non-empty form reliably means that a field was present.
        form += form.empty() ? "" : "&";
        form += percentEncode(p.name) + "=" + percentEncode(p.value);
        break;
      case ParamKind::Body:
        if (body != nullptr) {
          throw EHttpRequestError("A request carries one body parameter at most");
        }
        body = &p;
        break;
      // These belong to neither headers nor body; the address was already taken from
      // request.url().
      case ParamKind::UrlSegment:
      case ParamKind::Query:
        break;
    }
  }
  if (body != nullptr && !form.empty()) {
    throw EHttpRequestError("A request carries either form fields or a body, not both");
  }

  std::string contentType;
  if (body != nullptr) {
    out.body = body->value;
    contentType = body->contentType.empty() ? "text/plain; charset=utf-8" : body->contentType;
  } else if (!form.empty()) {
    out.body = std::move(form);
    contentType = "application/x-www-form-urlencoded";
  }
  // A Content-Type set by the caller wins over the derived one, so the header is never sent twice
  // from here.
  if (out.body && !callerContentType) {
    out.headers.push_back({ "Content-Type", contentType });
  }
  if (!request.accept.empty() && !callerAccept) {
    out.headers.push_back({ "Accept", request.accept });
  }
  return out;
}

// State shared with the libcurl callbacks of one hop.
struct Transfer
{
  std::string* body = nullptr; // the reply body goes here...
  int fd = -1;                 // ...or into this file
  // Counts what libcurl delivers, which is after decompression, so the cap limits the inflated
  // size.
  std::uint64_t received = 0;
  std::uint64_t cap = 0;
  bool capExceeded = false;
  // Kept here because libcurl reports only a general write error and errno may have changed by
  // then.
  int fileErrno = 0;
  // Tells a timeout while connecting from one while waiting for the reply.
  bool connected = false;
  bool requireLoopbackPeer = false;
  bool peerRefused = false;
  std::chrono::milliseconds idle{ 0 }; // 0: no idle limit
  std::chrono::steady_clock::time_point lastActivity;
  bool idleExpired = false;
  HttpHeaders headers;
};

// Returning anything but the full length makes libcurl stop with CURLE_WRITE_ERROR; capExceeded or
// fileErrno then says why.
size_t onData(char* data, size_t size, size_t count, void* userdata)
{
  auto& t = *static_cast<Transfer*>(userdata);
  const size_t length = size * count;
  t.lastActivity = std::chrono::steady_clock::now();
  // The check comes before storing, so the sink never exceeds the cap. With a cap of 100 and 90
  // bytes received, a block of 20 is refused whole.
  if (t.received + length > t.cap) {
    t.capExceeded = true;
    return 0;
  }
  t.received += length;
  if (t.body != nullptr) {
    t.body->append(data, length);
    return length;
  }
  // write may take only part of the block, so the loop goes on from where it stopped.
  for (size_t done = 0; done < length;) {
    const auto n = ::write(t.fd, data + done, length - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      t.fileErrno = errno;
      return 0;
    }
    done += static_cast<size_t>(n);
  }
  return length;
}

// Also strips the line end that libcurl leaves on a header line: " text/plain\r\n" becomes
// "text/plain".
std::string_view trim(std::string_view s)
{
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
    s.remove_prefix(1);
  }
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

// libcurl passes one complete header line per call, without a terminating NUL. The blank line that
// ends the headers has no colon and is ignored.
size_t onHeader(char* data, size_t size, size_t count, void* userdata)
{
  auto& t = *static_cast<Transfer*>(userdata);
  t.lastActivity = std::chrono::steady_clock::now();
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    // A new status line: an interim reply (100 Continue) came before this one.
    t.headers.clear();
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    t.headers.add(std::string(trim(line.substr(0, colon))),
                  std::string(trim(line.substr(colon + 1))));
  }
  return size * count;
}

// libcurl calls this once the connection and any TLS handshake are complete but before the request
// is sent. Refusing here therefore keeps tokens from a peer outside loopback, even when the host
// name looked local. It also starts the idle clock.
int onConnected(void* userdata, char* primaryIp, char*, int, int)
{
  auto& t = *static_cast<Transfer*>(userdata);
  t.connected = true;
  t.lastActivity = std::chrono::steady_clock::now();
  if (t.requireLoopbackPeer && (primaryIp == nullptr || !isLoopbackAddress(primaryIp))) {
    t.peerRefused = true;
    return CURL_PREREQFUNC_ABORT;
  }
  return CURL_PREREQFUNC_OK;
}

// libcurl's own low-speed check averages over several seconds, so a stall right
// after a burst would go unnoticed for that long; this counts from the last byte.
int onProgress(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
  auto& t = *static_cast<Transfer*>(userdata);
  // Before the connection stands the connect timeout applies, so the idle limit waits for it. On a
  // quiet transfer libcurl calls this about once a second, so expiry may be noticed that much
  // late.
  if (t.connected && t.idle.count() > 0 &&
      std::chrono::steady_clock::now() - t.lastActivity > t.idle) {
    t.idleExpired = true;
    return 1;
  }
  return 0;
}

struct Timeouts
{
  // Must be above 0 when used: libcurl reads 0 as its own default connect timeout, not as no
  // limit.
  std::chrono::milliseconds connect{ 0 };
  std::chrono::milliseconds total{ 0 }; // 0: none
  std::chrono::milliseconds idle{ 0 };  // 0: none
};

// curl_easy_setopt is variadic and converts nothing, so T must be exactly the type the option
// expects; hence the 1L literals and the casts to long and curl_off_t at the calls.
template<typename T>
void setopt(CURL* h, CURLoption option, T value)
{
  if (curl_easy_setopt(h, option, value) != CURLE_OK) {
    throw EHttpTransportError("The HTTP library refused an option (" +
                              std::to_string(static_cast<int>(option)) + ")");
  }
}

// The reply outgrew the cap: its status, and its length when the reply announced
// one beyond the cap (a compressed reply announces the compressed length, which
// says nothing of what it inflates to).
[[noreturn]] void raiseSizeLimit(CURL* h, const Transfer& t, const std::string& where)
{
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  std::optional<std::uint64_t> announced;
  const std::string length = std::string(trim(t.headers.value("Content-Length")));
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), value);
  // The whole text must be a number, so "12abc" is ignored. With a cap of 1000, an announced 5000
  // is reported, but 400 is not.
  if (!length.empty() && error == std::errc() && end == length.data() + length.size() &&
      value > t.cap) {
    announced = value;
  }
  throw EHttpSizeLimitError(where + "reply larger than " + std::to_string(t.cap) + " bytes",
                            static_cast<int>(status),
                            announced);
}

// Turns a libcurl error into an exception. A stop requested by a callback arrives as a general
// code, so the flags in the Transfer decide; a code that no flag explains ends as a transport
// error.
[[noreturn]] void raiseFailure(CURL* h,
                               CURLcode code,
                               const Transfer& t,
                               const Outgoing& out,
                               const Target& target,
                               const char* errorBuffer)
{
  const std::string where = out.method + " " + target.display + ": ";
  // The buffer stays empty when libcurl has nothing more specific than the code's standard text.
  const std::string detail = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      // connected is set only after the TLS handshake, so a stall in the handshake counts as the
      // connect phase.
      throw EHttpTimeoutError(where + detail,
                              t.connected ? HttpTimeoutPhase::Reply : HttpTimeoutPhase::Connect);
    // libcurl stops here from the announced length alone, before onData sees the excess.
    // raiseSizeLimit does not return, so control never runs into the next case.
    case CURLE_FILESIZE_EXCEEDED:
      raiseSizeLimit(h, t, where);
    case CURLE_WRITE_ERROR:
      if (t.capExceeded) {
        raiseSizeLimit(h, t, where);
      }
      if (t.fileErrno != 0) {
        throw EHttpFileError(where + "cannot write the file: " + std::strerror(t.fileErrno));
      }
      break;
    case CURLE_ABORTED_BY_CALLBACK:
      if (t.idleExpired) {
        throw EHttpTimeoutError(where + "nothing received for " + std::to_string(t.idle.count()) +
                                  " ms",
                                HttpTimeoutPhase::Reply);
      }
      if (t.peerRefused) {
        throw EHttpRequestError(where + "plain http reached an address outside loopback");
      }
      break;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      throw EHttpRequestError(where + detail);
    default:
      break;
  }
  throw EHttpTransportError(where + detail);
}

// Other 3xx replies, such as 304, are results for the caller and are not followed.
bool isRedirect(long status)
{
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

struct Exchange
{
  long status = 0;
  HttpHeaders headers;
};

// Runs the request hop by hop. libcurl never follows redirects itself: each hop
// is checked against the scheme rule here, and credentials stay with their origin.
// `beforeHop` resets the sink, since a redirect reply may carry a body too.
template<typename BeforeHop>
Exchange runExchange(const std::string& authoritiesPem,
                     Outgoing out,
                     Redirects redirects,
                     AcceptEncoding encoding,
                     const Timeouts& timeouts,
                     Transfer& transfer,
                     BeforeHop beforeHop)
{
  initCurlOnce();
  static const std::string userAgent =
    std::string(version::kInternalName) + "/" + version::kFileVersion;

  for (int hop = 0;; ++hop) {
    const Target target = parseTarget(out.url);
    checkTarget(target);
    const bool loopback = isLoopbackHost(target.host);

    beforeHop();
    // The records of the previous hop must go, or its byte count would eat into this hop's cap and
    // an old flag could explain a new failure wrongly.
    transfer.received = 0;
    transfer.capExceeded = false;
    transfer.fileErrno = 0;
    transfer.connected = false;
    transfer.peerRefused = false;
    transfer.requireLoopbackPeer = target.scheme == "http";
    transfer.headers.clear();

    // A new handle for each hop means that no option, such as a custom method or a body, carries
    // over after a redirect.
    EasyHandle handle(curl_easy_init());
    if (!handle) {
      throw EHttpTransportError("The HTTP library could not create a handle");
    }
    CURL* h = handle.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Slist headers;
    auto appendHeader = [&](const std::string& line) {
      // On failure the old list stays intact and owned by headers. On success the result is the
      // same list, so it is released before the reset; otherwise its nodes would be freed while
      // still in use.
      auto* next = curl_slist_append(headers.get(), line.c_str());
      if (next == nullptr) {
        throw EHttpTransportError("Out of memory");
      }
      (void)headers.release();
      headers.reset(next);
    };
    for (const auto& header : out.headers) {
      // "Name;" is libcurl's way to send a header with an empty value.
      appendHeader(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
    }
    appendHeader("Expect:"); // no 100-continue round trip for larger bodies
    // An empty body still goes out with "Content-Length: 0", which servers expect
    // on a PUT or POST.
    const bool postFields =
      out.body || out.method == "POST" || out.method == "PUT" || out.method == "PATCH";
    if (postFields && std::none_of(out.headers.begin(), out.headers.end(), [](const Header& x) {
          return equalsIgnoringAsciiCase(x.name, "Content-Type");
        })) {
      appendHeader("Content-Type:"); // keeps libcurl's form type off a body without one
    }

    setopt(h, CURLOPT_URL, out.url.c_str());
    setopt(h, CURLOPT_NOSIGNAL, 1L);
    setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name, in addition to the chain check
    // of the option above.
    setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Given authorities replace libcurl's default file and folder instead of adding to them, which
    // is why both are set to null. With an empty string the defaults stay. The blob is copied, so
    // the local structure may go.
    if (!authoritiesPem.empty()) {
      curl_blob authorities{ const_cast<char*>(authoritiesPem.data()),
                             authoritiesPem.size(),
                             CURL_BLOB_COPY };
      setopt(h, CURLOPT_CAINFO_BLOB, &authorities);
      setopt(h, CURLOPT_CAINFO, static_cast<const char*>(nullptr));
      setopt(h, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    // This is the lowest version accepted; newer ones can still be negotiated.
    setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    setopt(h, CURLOPT_USERAGENT, userAgent.c_str());
    if (loopback) {
      setopt(h, CURLOPT_PROXY, ""); // loopback never goes through a proxy from the environment
    }
    if (encoding == AcceptEncoding::Gzip) {
      // libcurl also inflates the reply, so onData receives plain content.
      setopt(h, CURLOPT_ACCEPT_ENCODING, "gzip");
    }
    setopt(h, CURLOPT_HTTPHEADER, headers.get());

    if (out.method == "GET" && !out.body) {
      setopt(h, CURLOPT_HTTPGET, 1L);
    } else {
      if (postFields) {
        static const char kEmpty[] = "";
        // The size is given explicitly because a body may contain NUL bytes, at which libcurl
        // would otherwise stop measuring.
        setopt(
          h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(out.body ? out.body->size() : 0));
        // libcurl keeps this pointer without copying, so out.body must not change until the
        // transfer ends; the redirect code below alters it only afterwards.
        setopt(h, CURLOPT_POSTFIELDS, out.body ? out.body->data() : kEmpty);
      }
      if (out.method != "POST") {
        // POSTFIELDS already selects POST. For a PUT or PATCH this changes just the method name of
        // that request, and for a method without a body the name of a plain GET.
        setopt(h, CURLOPT_CUSTOMREQUEST, out.method.c_str());
      }
    }

    setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
    transfer.idle = timeouts.idle;
    transfer.idleExpired = false;
    if (timeouts.idle.count() > 0) {
      // libcurl leaves progress calls off by default, and without this onProgress would never run.
      setopt(h, CURLOPT_NOPROGRESS, 0L);
      setopt(h, CURLOPT_XFERINFOFUNCTION, &onProgress);
      setopt(h, CURLOPT_XFERINFODATA, &transfer);
    }
    // Refuses early a reply that announces too much; onData covers those that announce nothing.
    // The clamp keeps a very large cap from turning negative. A cap of 0 means no limit to this
    // option, but onData still refuses the first byte.
    setopt(h,
           CURLOPT_MAXFILESIZE_LARGE,
           static_cast<curl_off_t>(std::min<std::uint64_t>(transfer.cap, INT64_MAX)));

    setopt(h, CURLOPT_WRITEFUNCTION, &onData);
    setopt(h, CURLOPT_WRITEDATA, &transfer);
    setopt(h, CURLOPT_HEADERFUNCTION, &onHeader);
    setopt(h, CURLOPT_HEADERDATA, &transfer);
    setopt(h, CURLOPT_PREREQFUNCTION, &onConnected);
    setopt(h, CURLOPT_PREREQDATA, &transfer);

    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
      raiseFailure(h, code, transfer, out, target, errorBuffer);
    }

    Exchange result;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    result.headers = std::move(transfer.headers);

    char* location = nullptr;
    // libcurl resolves a relative Location against the current address, so this is absolute. The
    // text belongs to the handle, which ends with this iteration, hence the copy into next.
    curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location);
    // A redirect reply without a location is returned like any other reply, as is one that the
    // caller asked not to follow.
    if (redirects != Redirects::Follow || !isRedirect(result.status) || location == nullptr ||
        *location == '\0') {
      return result;
    }
    if (hop == kMaxRedirects) {
      throw EHttpTransportError(out.method + " " + target.display + ": more than " +
                                std::to_string(kMaxRedirects) + " redirects");
    }
    const std::string next(location);
    // The headers are removed for the rest of the exchange: they do not come back if a later hop
    // returns to the first origin. A change of scheme or port alone is enough to drop them.
    if (!parseTarget(next).sameOrigin(target)) {
      std::erase_if(out.headers, [](const Header& x) { return isCredentialHeader(x.name); });
    }
    // A 303 turns any method into GET, while 301 and 302 do so only for POST, so a PUT answered
    // with 302 is repeated as PUT with its body. 307 and 308 keep method and body.
    if (result.status == 303 ||
        ((result.status == 301 || result.status == 302) && out.method == "POST")) {
      out.method = "GET";
      out.body.reset();
      std::erase_if(out.headers, [](const Header& x) {
        return equalsIgnoringAsciiCase(x.name, "Content-Type");
      });
    }
    out.url = next;
  }
}

} // namespace

HttpClient::HttpClient()
  : HttpClient(std::string())
{}

HttpClient::HttpClient(std::string authoritiesPem)
  : m_authoritiesPem(std::move(authoritiesPem))
{
  // Makes a failing library show up at construction; the repeated call in runExchange then costs
  // nothing.
  initCurlOnce();
}

// A reply with an error status such as 404 is returned normally; exceptions are for requests that
// cannot be sent or replies that cannot be received.
HttpResponse HttpClient::send(const HttpRequest& request) const
{
  Outgoing out = buildOutgoing(request, request.method);
  Timeouts timeouts;
  // libcurl takes 0 as no limit, so zero and negative values become 1 ms. The connect timeout
  // defaults to the total and never exceeds it: a total of 5000 with a connect timeout of 10000
  // gives 5000 for both.
  timeouts.total = std::max(request.timeout, std::chrono::milliseconds(1));
  timeouts.connect = std::min(request.connectTimeout.value_or(timeouts.total), timeouts.total);
  timeouts.connect = std::max(timeouts.connect, std::chrono::milliseconds(1));

  HttpResponse response;
  Transfer transfer;
  transfer.body = &response.body;
  transfer.cap = request.maxResponseBytes;
  auto exchange = runExchange(m_authoritiesPem,
                              std::move(out),
                              request.redirects,
                              request.acceptEncoding,
                              timeouts,
                              transfer,
                              [&] { response.body.clear(); });
  response.status = static_cast<int>(exchange.status);
  response.headers = std::move(exchange.headers);
  // Runs last, when both the body and the headers of the final hop are in the response.
  decodeReplyCharset(response);
  return response;
}

// Always sends GET. An exception after the file has been opened leaves it in place, possibly empty
// or partly filled, so removing it is up to the caller.
DownloadResult HttpClient::download(const HttpRequest& request,
                                    const std::filesystem::path& file,
                                    const DownloadLimits& limits) const
{
  Outgoing out = buildOutgoing(request, HttpMethod::Get);
  // The request may carry a body or form fields, which buildOutgoing has turned into a body with a
  // type; both go, since this is a plain GET.
  out.body.reset();
  std::erase_if(out.headers,
                [](const Header& x) { return equalsIgnoringAsciiCase(x.name, "Content-Type"); });
  checkTarget(parseTarget(out.url)); // a refused address creates no file

  UniqueFd target{ ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666) };
  if (!target) {
    throw EHttpFileError("Cannot create " + file.string() + ": " + std::strerror(errno));
  }

  Timeouts timeouts;
  timeouts.connect = std::max(limits.connectTimeout, std::chrono::milliseconds(1));
  timeouts.total = limits.totalTimeout;
  timeouts.idle = limits.idleTimeout;

  Transfer transfer;
  transfer.fd = target.get();
  transfer.cap = limits.maxBytes;
  auto exchange = runExchange(
    m_authoritiesPem,
    std::move(out),
    request.redirects,
    request.acceptEncoding,
    timeouts,
    transfer,
    [&] {
      // Both calls are needed: ftruncate leaves the file position where it was, and the next write
      // would then start after a gap of zeros.
      if (::ftruncate(target.get(), 0) != 0 || ::lseek(target.get(), 0, SEEK_SET) != 0) {
        throw EHttpFileError("Cannot truncate " + file.string() + ": " + std::strerror(errno));
      }
    });

  DownloadResult result;
  result.status = static_cast<int>(exchange.status);
  result.headers = std::move(exchange.headers);
  // Counts the final hop only, since the count restarts with each one, and so matches the length
  // of the file.
  result.bytes = transfer.received;
  // The caller renames or runs what it downloaded: it must be on disk first.
  if (::fsync(target.get()) != 0 || ::close(target.release()) != 0) {
    throw EHttpFileError("Cannot write " + file.string() + ": " + std::strerror(errno));
  }
  return result;
}

} // namespace plat
