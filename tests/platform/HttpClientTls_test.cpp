#include "platform/HttpClient.h"

#include <atomic>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <thread>

namespace {

// A key and a certificate for "localhost" and 127.0.0.1 that no CA signed.
struct SelfSigned
{
  SelfSigned()
  {
    key.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    cert.reset(X509_new());
    X509* x = cert.get();
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, key.get());
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(
      name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    X509_EXTENSION* san =
      X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    X509_add_ext(x, san, -1);
    X509_EXTENSION_free(san);
    X509_sign(x, key.get(), EVP_sha256());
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

} // namespace

TEST(HttpClientTls, RefusesAPeerWhoseCertificateNoTrustedAuthoritySigned)
{
  SelfSigned identity;
  ASSERT_TRUE(identity.key && identity.cert);
  httplib::SSLServer server(identity.cert.get(), identity.key.get());
  ASSERT_TRUE(server.is_valid());
  std::atomic<int> served{ 0 };
  server.Get(".*", [&](const httplib::Request&, httplib::Response& res) {
    ++served;
    res.set_content("secret reply", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread loop([&] { server.listen_after_bind(); });
  while (!server.is_running()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  plat::HttpClient client;
  for (const auto* host : { "127.0.0.1", "localhost" }) {
    plat::HttpRequest request("https://" + std::string(host) + ":" + std::to_string(port) + "/x");
    request.timeout = std::chrono::seconds(5);
    try {
      client.send(request);
      ADD_FAILURE() << "self-signed peer accepted at " << host;
    } catch (const plat::EHttpTransportError& e) {
      EXPECT_NE(std::string(e.what()).find("certificate"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(served, 0);

  server.stop();
  loop.join();
}
