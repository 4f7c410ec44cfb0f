/*
 * Makes throwaway OpenSSL keys, writes them as PEM and signs messages with them. The PEM writers
 * share one helper, which hands a memory BIO to a callback and copies out the text it wrote.
 * Failed key generation, writing or signing throws std::runtime_error, so a caller never goes on
 * with a null key or a partial signature.
 */
#include "support/TestSigning.h"

#include <memory>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <stdexcept>

namespace testsupport {
namespace {

std::string bioText(BIO* bio)
{
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  // The bytes belong to the BIO and carry no terminating NUL, so they are copied by length while
  // it still lives.
  return std::string(data, static_cast<std::size_t>(size));
}

template<typename Write>
std::string pem(Write write)
{
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
  if (!bio || write(bio.get()) != 1) {
    throw std::runtime_error("cannot write a PEM key");
  }
  return bioText(bio.get());
}

} // namespace

TestSigningKey::TestSigningKey()
  : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"))
{
  if (m_key == nullptr) {
    throw std::runtime_error("cannot make an Ed25519 key");
  }
}

TestSigningKey::~TestSigningKey()
{
  EVP_PKEY_free(m_key);
}

std::string TestSigningKey::publicPem() const
{
  return pem([this](BIO* bio) { return PEM_write_bio_PUBKEY(bio, m_key); });
}

std::string TestSigningKey::privatePem() const
{
  return pem([this](BIO* bio) {
    // A null cipher leaves the key unencrypted, so no passphrase is needed to read it.
    return PEM_write_bio_PrivateKey(bio, m_key, nullptr, nullptr, 0, nullptr, nullptr);
  });
}

std::string TestSigningKey::sign(std::string_view message) const
{
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  std::string signature(64, '\0');
  std::size_t size = signature.size();
  // Ed25519 hashes internally, so the digest stays null and the message is passed in one call;
  // size goes in as the buffer's room and comes back as the bytes written.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, m_key) != 1 ||
      EVP_DigestSign(ctx.get(),
                     reinterpret_cast<unsigned char*>(signature.data()),
                     &size,
                     reinterpret_cast<const unsigned char*>(message.data()),
                     message.size()) != 1 ||
      size != 64) {
    throw std::runtime_error("cannot sign");
  }
  return signature;
}

std::string nonEd25519PublicPem()
{
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
    EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), &EVP_PKEY_free);
  if (!key) {
    throw std::runtime_error("cannot make an EC key");
  }
  return pem([&](BIO* bio) { return PEM_write_bio_PUBKEY(bio, key.get()); });
}

} // namespace testsupport
