/*
 * Answers the login, poll and read-mark calls from in-memory queues of transaction texts, one
 * queue per document number. handle() classifies a request by its method and still encoded path,
 * then passes it to the handler of that call, which returns a status, a body and a log note. A
 * client logs in for the token, sends it as a bearer header when polling, and confirms a
 * transaction with a read mark, which takes it out of its queue. Credentials, queues, read marks
 * and the redelivery delay share one mutex; parseTransactionsFile() prepares texts for enqueue()
 * without touching that state.
 */
#include "sandbox/IntegracaoProtocol.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace sandbox {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kPrefix = "/INTEGRACAO/MOVIPAG_PISTA/";
constexpr std::string_view kLoginPath = "/INTEGRACAO/MOVIPAG_PISTA/auth/partners";
constexpr std::string_view kPollPath = "/INTEGRACAO/MOVIPAG_PISTA/TRANSACAO_PENDENTE";

// Keeps empty parts: "a//b" gives "a", "" and "b", and an empty text gives one empty part. The
// views point into the caller's text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator)
{
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const auto end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) {
      return parts;
    }
    start = end + 1;
  }
}

// The two encoded segments of a read mark path, or nullopt for another path.
std::optional<std::pair<std::string_view, std::string_view>> readMarkSegments(
  std::string_view rawPath)
{
  if (rawPath.substr(0, kPrefix.size()) != kPrefix) {
    return std::nullopt;
  }
  // Splitting happens before decoding, so an encoded slash (%2F) inside an id does not add a
  // segment. "123/T1/LIDO" gives three parts; the login path has two after the prefix and the poll
  // path one, so neither can pass as a read mark.
  const auto parts = split(rawPath.substr(kPrefix.size()), '/');
  if (parts.size() != 3 || parts[2] != "LIDO") {
    return std::nullopt;
  }
  return std::make_pair(parts[0], parts[1]);
}

Reply message(int status, std::string text, std::string note)
{
  Reply r;
  r.status = status;
  r.body = Json{ { "message", std::move(text) } }.dump();
  r.note = std::move(note);
  return r;
}

// Log notes show ids that came from outside; keep them on one printable line.
std::string printable(std::string_view text)
{
  std::string out;
  for (const char c : text.substr(0, 120)) {
    // Where char is signed, bytes from 0x80 up are negative and would compare below 0x20. The
    // unsigned cast lets UTF-8 text through and replaces only control characters.
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (text.size() > 120) {
    out += "...";
  }
  return out;
}

std::string pendingNote(std::size_t n)
{
  return std::to_string(n) + " pending";
}

} // namespace

const char* callName(Call call) noexcept
{
  switch (call) {
    case Call::Login:
      return "login";
    case Call::Poll:
      return "poll";
    case Call::ReadMark:
      return "read mark";
    case Call::Other:
      return "other";
  }
  return "other";
}

IntegracaoProtocol::IntegracaoProtocol(Credentials credentials)
  : m_credentials(std::move(credentials))
{}

Call IntegracaoProtocol::classify(std::string_view method, std::string_view rawPath)
{
  if (method == "POST" && rawPath == kLoginPath) {
    return Call::Login;
  }
  if (method == "GET" && rawPath == kPollPath) {
    return Call::Poll;
  }
  if (method == "PUT" && readMarkSegments(rawPath)) {
    return Call::ReadMark;
  }
  return Call::Other;
}

Reply IntegracaoProtocol::handle(const Request& request)
{
  switch (classify(request.method, request.rawPath)) {
    case Call::Login:
      return login(request);
    case Call::Poll:
      return poll(request);
    case Call::ReadMark:
      return readMark(request);
    case Call::Other:
      break;
  }
  // The call was not recognised, so the path is checked again without the method: a known path
  // means the method was wrong (405), otherwise the route does not exist (404).
  if (request.rawPath == kLoginPath || request.rawPath == kPollPath ||
      readMarkSegments(request.rawPath)) {
    return message(405, "method not allowed", "method not allowed");
  }
  return message(404, "unknown route", "unknown route");
}

Reply IntegracaoProtocol::login(const Request& request)
{
  Json body;
  try {
    body = Json::parse(request.body);
  } catch (const Json::parse_error&) {
    return message(400, "body is not JSON", "login refused: body is not JSON");
  }
  if (!body.is_object()) {
    return message(400, "body is not a JSON object", "login refused: body is not an object");
  }
  std::vector<std::string> names;
  for (const auto& [name, value] : body.items()) {
    names.push_back(name);
  }
  // ordered_json keeps the members in the order of the body, so this one comparison rejects
  // missing, extra and swapped members. With the default json type the names would come out
  // sorted, "password" first.
  if (names != std::vector<std::string>{ "username", "password" }) {
    return message(400,
                   "expected the members username and password, in this order",
                   "login refused: members are not username, password in this order");
  }
  if (!body["username"].is_string() || !body["password"].is_string()) {
    return message(
      400, "username and password must be strings", "login refused: credentials are not strings");
  }

  // The body is parsed and checked before locking; the mutex is needed only from here, since
  // setToken() can replace the token while a login is running.
  std::lock_guard lock(m_mutex);
  if (body["username"].get<std::string>() != m_credentials.username ||
      body["password"].get<std::string>() != m_credentials.password) {
    return message(401, "invalid credentials", "login refused: wrong credentials");
  }
  Reply r;
  r.status = 200;
  r.body = Json{ { "token", m_credentials.token } }.dump();
  r.note = "login ok, token handed out";
  return r;
}

// Reads the token without locking, so the caller must already hold m_mutex. The mutex is not
// recursive, and locking it here again would deadlock. The comparison is exact, including the case
// of "Bearer" and the single space.
bool IntegracaoProtocol::authorized(const Request& request) const
{
  return request.authorization && *request.authorization == "Bearer " + m_credentials.token;
}

Reply IntegracaoProtocol::poll(const Request& request)
{
  std::string document;
  bool found = false;
  // The first documentNumber wins when the parameter is repeated.
  for (const auto& [name, value] : request.query) {
    if (name == "documentNumber") {
      document = value;
      found = true;
      break;
    }
  }

  std::lock_guard lock(m_mutex);
  // Authorization is checked before the parameter, so a request lacking both gets 401 rather than
  // 400.
  if (!authorized(request)) {
    return message(401, "unauthorized", "poll refused: bearer token missing or wrong");
  }
  if (!found || document.empty()) {
    return message(400, "documentNumber is required", "poll refused: no documentNumber");
  }
  const auto it = m_queues.find(document);
  // A queue emptied by read marks stays in the map, so an empty queue and an unknown document
  // number are answered alike.
  if (it == m_queues.end() || it->second.empty()) {
    Reply r;
    r.status = 404;
    r.note = "nothing pending for " + printable(document);
    return r;
  }
  const auto now = std::chrono::steady_clock::now();
  // Takes the oldest transaction whose rest is over. A new entry has the clock's epoch as its rest
  // time and is therefore due at once. With a delay of 5 s and A, B queued, polls at 0 s, 1 s and
  // 2 s give A, B and 404, and a poll at 5 s gives A again.
  const auto head = std::find_if(
    it->second.begin(), it->second.end(), [&](const Queued& q) { return q.rests <= now; });
  if (head == it->second.end()) {
    Reply r;
    r.status = 404;
    r.note = "every transaction of " + printable(document) + " rests before redelivery";
    return r;
  }
  // Serving does not remove the entry; it only postpones it, and a read mark is what takes it out.
  // With no delay the same head is served at every poll.
  if (m_redeliveryDelay.count() > 0) {
    head->rests = now + m_redeliveryDelay;
  }
  Reply r;
  r.status = 200;
  r.body = head->text;
  // The count still includes the transaction just served. An entry without a readable id appears
  // as '?'.
  r.note = "served transaction '" + printable(head->transactionId.value_or("?")) + "' (" +
           pendingNote(it->second.size()) + ")";
  return r;
}

Reply IntegracaoProtocol::readMark(const Request& request)
{
  // Dereferenced without a test because handle() comes here only after classify() has found the
  // segments in this same path.
  const auto segments = readMarkSegments(request.rawPath);
  const auto document = percentDecode(segments->first);
  const auto id = percentDecode(segments->second);

  std::lock_guard lock(m_mutex);
  if (!authorized(request)) {
    return message(401, "unauthorized", "read mark refused: bearer token missing or wrong");
  }
  const auto it = m_queues.find(document);
  if (it != m_queues.end()) {
    auto& queue = it->second;
    // An entry without an id holds nullopt, which never equals a string, so it can be served but
    // not marked read. Entries behind the head match too, which matters when a delay has let
    // several be served.
    const auto match = std::find_if(
      queue.begin(), queue.end(), [&](const Queued& q) { return q.transactionId == id; });
    if (match != queue.end()) {
      // Erasing only the first match means a duplicated id needs one read mark per copy. A
      // repeated mark with no copy left gets 404.
      queue.erase(match);
      m_readMarks.push_back({ document, id });
      Reply r;
      r.status = 204;
      r.note =
        "transaction '" + printable(id) + "' marked read (" + pendingNote(queue.size()) + ")";
      return r;
    }
  }
  return message(
    404, "transaction not found", "read mark of unknown transaction '" + printable(id) + "'");
}

void IntegracaoProtocol::enqueue(const std::string& documentNumber, std::string transactionText)
{
  // Braced initialisers are evaluated left to right, so the id is read before the text is moved
  // away.
  Queued q{ saleTransactionId(transactionText), std::move(transactionText) };
  std::lock_guard lock(m_mutex);
  m_queues[documentNumber].push_back(std::move(q));
}

std::size_t IntegracaoProtocol::pending(const std::string& documentNumber) const
{
  std::lock_guard lock(m_mutex);
  const auto it = m_queues.find(documentNumber);
  return it == m_queues.end() ? 0 : it->second.size();
}

std::size_t IntegracaoProtocol::pending() const
{
  std::lock_guard lock(m_mutex);
  std::size_t n = 0;
  for (const auto& [document, queue] : m_queues) {
    n += queue.size();
  }
  return n;
}

// Returns a copy made under the lock, so the caller can walk it while other threads add marks.
std::vector<ReadMark> IntegracaoProtocol::readMarks() const
{
  std::lock_guard lock(m_mutex);
  return m_readMarks;
}

void IntegracaoProtocol::setRedeliveryDelay(std::chrono::milliseconds delay)
{
  std::lock_guard lock(m_mutex);
  m_redeliveryDelay = delay;
}

void IntegracaoProtocol::setToken(std::string token)
{
  std::lock_guard lock(m_mutex);
  m_credentials.token = std::move(token);
}

Credentials IntegracaoProtocol::credentials() const
{
  std::lock_guard lock(m_mutex);
  return m_credentials;
}

std::string percentDecode(std::string_view text)
{
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') {
      return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
      return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
      return c - 'a' + 10;
    }
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs two characters after the percent sign. "%41" becomes "A", while "%4" and
    // "%zz" are copied through one character at a time.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hex(text[i + 1]);
      const int lo = hex(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        // Together with the loop's own increment this skips all three characters of the escape.
        // The decoded character is not scanned again, so "%2541" becomes "%41" and not "A".
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::optional<std::string> saleTransactionId(std::string_view transactionText)
{
  // With exceptions off, a malformed text gives a discarded value, which is not an object, so the
  // next test covers it as well.
  Json j = Json::parse(transactionText, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) {
    return std::nullopt;
  }
  const auto sale = j.find("mvpJsSaleData");
  if (sale == j.end() || !sale->is_object()) {
    return std::nullopt;
  }
  const auto id = sale->find("transactionId");
  if (id == sale->end() || !id->is_string()) {
    return std::nullopt;
  }
  return id->get<std::string>();
}

// Stops at the first problem by throwing, so the caller gets either the whole list or nothing.
std::vector<std::pair<std::string, std::string>> parseTransactionsFile(
  std::string_view text,
  const std::optional<std::string>& defaultDocument)
{
  Json j;
  try {
    j = Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw std::runtime_error(std::string("not valid JSON: ") + e.what());
  }

  std::vector<std::pair<std::string, std::string>> out;
  auto take = [&out](const std::string& document, const Json& list) {
    if (!list.is_array()) {
      throw std::runtime_error("the transactions of " + document + " are not an array");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Positions in messages count from 1: the first bad entry of document 123 is reported as
      // "transaction 1 of 123".
      const auto where = "transaction " + std::to_string(i + 1) + " of " + document;
      if (!list[i].is_object()) {
        throw std::runtime_error(where + " is not an object");
      }
      // The id is read from the same compact text that is returned, so an accepted transaction can
      // later be matched by a read mark.
      auto compact = list[i].dump();
      if (!saleTransactionId(compact)) {
        throw std::runtime_error(where + " has no string mvpJsSaleData.transactionId");
      }
      out.emplace_back(document, std::move(compact));
    }
  };

  if (j.is_array()) {
    if (!defaultDocument || defaultDocument->empty()) {
      throw std::runtime_error("the file holds a plain array: give the document number to serve "
                               "it to");
    }
    take(*defaultDocument, j);
  } else if (j.is_object()) {
    // A document number beside a keyed file would be ambiguous, so it is refused rather than
    // ignored.
    if (defaultDocument) {
      throw std::runtime_error("the file names its document numbers: leave the document number "
                               "out");
    }
    for (const auto& [document, list] : j.items()) {
      if (document.empty()) {
        throw std::runtime_error("empty document number in the file");
      }
      take(document, list);
    }
  } else {
    throw std::runtime_error("the file must hold an object keyed by document number or an array");
  }
  return out;
}

} // namespace sandbox
