#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_pkey_st;

namespace testsupport {

/// A fresh Ed25519 key pair made with OpenSSL for tests of signed updates.
class TestSigningKey
{
public:
  TestSigningKey();
  ~TestSigningKey();
  TestSigningKey(const TestSigningKey&) = delete;
  TestSigningKey& operator=(const TestSigningKey&) = delete;

  /// The public key as a PEM "PUBLIC KEY" block.
  std::string publicPem() const;
  /// The private key as a PEM "PRIVATE KEY" block (for the openssl command line).
  std::string privatePem() const;
  /// The detached signature of `message`: 64 raw bytes.
  std::string sign(std::string_view message) const;

private:
  evp_pkey_st* m_key = nullptr;
};

/// The PEM public key of another algorithm (EC P-256), which must be refused.
std::string nonEd25519PublicPem();

} // namespace testsupport
