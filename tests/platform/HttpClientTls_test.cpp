/*
 * Runs https servers on loopback with certificates made in memory and checks which of them the
 * client will talk to. An Identity holds a key and its certificate, a TlsServer presents it and
 * counts the requests that reach its handler. The tests compare the client's outcome with that
 * count, because a refused peer must not even have seen the request. An issuing Identity has to
 * exist before those it signs.
 */
#include "platform/HttpClient.h"

#include <atomic>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <thread>

namespace {

// A key and a certificate for the names of `altNames`, signed by `issuer`, or by
// itself when there is none.
struct Identity
{
  // `issuer` is read only during construction. `altNames` is not used for an authority and may
  // then be null.
  Identity(const char* commonName,
           const char* altNames,
           const Identity* issuer = nullptr,
           bool authority = false)
  {
    key.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    cert.reset(X509_new());
    X509* x = cert.get();
    // Versions count from zero: 2 stands for X.509 version 3, the one that has extensions.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Valid from an hour ago to an hour ahead, so the present lies well inside.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, key.get());
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(
      name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // With no issuer the certificate names itself as issuer and is signed with its own key below.
    X509* signer = issuer != nullptr ? issuer->cert.get() : x;
    X509_set_issuer_name(x, X509_get_subject_name(signer));
    X509V3_CTX ctx;
    // There is no configuration behind the context, so the extension values have to be complete in
    // themselves.
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, signer, x, nullptr, nullptr, 0);
    const auto add = [&](int nid, const char* value) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
      // X509_add_ext stores a copy, so the extension made here is also freed here.
      X509_add_ext(x, extension, -1);
      X509_EXTENSION_free(extension);
    };
    // A verifier accepts a certificate as signer of others only with these marks; the other kind
    // carries the names a client compares with the host.
    if (authority) {
      add(NID_basic_constraints, "critical,CA:TRUE");
      add(NID_key_usage, "critical,keyCertSign");
    } else {
      add(NID_subject_alt_name, altNames);
    }
    // Signing comes last: the signature covers all the fields set above, and a later change would
    // invalidate it.
    X509_sign(x, issuer != nullptr ? issuer->key.get() : key.get(), EVP_sha256());
  }

  std::string pem() const
  {
    std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_X509(out.get(), cert.get());
    char* data = nullptr;
    // The bytes belong to the BIO and have no terminating zero, so they are copied by length
    // before `out` frees them.
    const long size = BIO_get_mem_data(out.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
  }

  struct KeyFree
  {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
  };
  struct CertFree
  {
    void operator()(X509* c) const { X509_free(c); }
  };
  std::unique_ptr<EVP_PKEY, KeyFree> key;
  std::unique_ptr<X509, CertFree> cert;
};

// An https server on 127.0.0.1 that shows `identity` and counts the requests it serves.
class TlsServer
{
public:
  // Binds before the thread starts, so the port is known once the constructor returns. If the
  // certificate or the bind fails, the port is not positive and no thread runs; tests assert on
  // that. Waiting for is_running() keeps an early stop() from finding nothing to stop, which could
  // leave join() waiting.
  explicit TlsServer(const Identity& identity)
    : m_server(identity.cert.get(), identity.key.get())
  {
    m_server.Get(".*", [this](const httplib::Request&, httplib::Response& res) {
      ++served;
      res.set_content("secret reply", "text/plain");
    });
    port = m_server.is_valid() ? m_server.bind_to_any_port("127.0.0.1") : 0;
    if (port <= 0) {
      return;
    }
    m_loop = std::thread([this] { m_server.listen_after_bind(); });
    while (!m_server.is_running()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~TlsServer()
  {
    if (m_loop.joinable()) {
      m_server.stop();
      m_loop.join();
    }
  }

  std::string url(const std::string& host) const
  {
    return "https://" + host + ":" + std::to_string(port) + "/x";
  }

  int port = 0;
  // Atomic because the handler counts on a server thread while the test reads on its own.
  std::atomic<int> served{ 0 };

private:
  httplib::SSLServer m_server;
  std::thread m_loop;
};

} // namespace

TEST(HttpClientTls, RefusesAPeerWhoseCertificateNoTrustedAuthoritySigned)
{
  // The certificate bears both names the loop asks for, which leaves its missing authority as the
  // ground for refusal.
  const Identity identity("localhost", "DNS:localhost,IP:127.0.0.1");
  ASSERT_TRUE(identity.key && identity.cert);
  TlsServer server(identity);
  ASSERT_GT(server.port, 0);

  plat::HttpClient client;
  for (const auto* host : { "127.0.0.1", "localhost" }) {
    plat::HttpRequest request(server.url(host));
    request.timeout = std::chrono::seconds(5);
    try {
      client.send(request);
      ADD_FAILURE() << "self-signed peer accepted at " << host;
    } catch (const plat::EHttpTransportError& e) {
      // The word tells this refusal from other transport errors, such as a connection nobody
      // accepted.
      EXPECT_NE(std::string(e.what()).find("certificate"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(server.served, 0);
}

// A trusted authority vouches for a name, not for every server: a certificate it
// issued for another name must not receive the credentials sent to this one.
TEST(HttpClientTls, TakesACertificateOfATrustedAuthorityOnlyForTheNameItWasIssuedFor)
{
  const Identity authority("Test authority", nullptr, nullptr, true);
  struct Case
  {
    const char* altNames;
    bool accepted;
  };
  for (const Case& c : { Case{ "IP:127.0.0.1", true }, Case{ "DNS:partner.example", false } }) {
    const Identity identity("partner", c.altNames, &authority);
    TlsServer server(identity);
    ASSERT_GT(server.port, 0);

    plat::HttpRequest request(server.url("127.0.0.1"));
    request.timeout = std::chrono::seconds(5);
    if (c.accepted) {
      EXPECT_EQ(plat::HttpClient(authority.pem()).send(request).status, 200);
      EXPECT_EQ(server.served, 1);
    } else {
      EXPECT_THROW(plat::HttpClient(authority.pem()).send(request), plat::EHttpTransportError);
      EXPECT_EQ(server.served, 0);
    }
  }
}
