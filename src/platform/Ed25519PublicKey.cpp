/*
 * Loads an Ed25519 public key from PEM text and checks signatures with it through OpenSSL.
 * fromPemFile reads the bytes and passes them to fromPem, and a key that cannot be read or used is
 * reported as EKeyError. verify does not throw: it answers false for a wrong signature and for an
 * internal failure alike.
 */
#include "platform/Ed25519PublicKey.h"

#include "platform/Files.h"

#include <climits>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace plat {
namespace {

struct BioFree
{
  void operator()(BIO* bio) const noexcept { BIO_free(bio); }
};

struct MdCtxFree
{
  void operator()(EVP_MD_CTX* ctx) const noexcept { EVP_MD_CTX_free(ctx); }
};

} // namespace

void Ed25519PublicKey::Free::operator()(evp_pkey_st* key) const noexcept
{
  EVP_PKEY_free(key);
}

Ed25519PublicKey Ed25519PublicKey::fromPemFile(const std::string& path)
{
  std::string pem;
  try {
    pem = readFileBytes(path);
  } catch (const std::exception& e) {
    throw EKeyError(std::string("Chave pública não pôde ser lida: ") + e.what());
  }
  try {
    return fromPem(pem);
  } catch (const EKeyError& e) {
    throw EKeyError(std::string(e.what()) + ": " + path);
  }
}

Ed25519PublicKey Ed25519PublicKey::fromPem(std::string_view pem)
{
  // BIO_new_mem_buf takes the length as an int, and a negative one would make it look for a NUL
  // instead.
  if (pem.size() > INT_MAX) {
    throw EKeyError("Chave pública inválida");
  }
  std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) {
    throw EKeyError("Chave pública inválida");
  }
  EVP_PKEY* key = PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
  ERR_clear_error(); // nothing of OpenSSL's error queue is left to other code
  if (key == nullptr) {
    throw EKeyError("Chave pública inválida (PEM PUBLIC KEY esperado)");
  }
  // The key is owned from here on, so the throw below frees it too.
  Ed25519PublicKey result(key);
  if (EVP_PKEY_get_base_id(key) != EVP_PKEY_ED25519) {
    throw EKeyError("Chave pública não é Ed25519");
  }
  return result;
}

bool Ed25519PublicKey::verify(std::string_view message, std::string_view signature) const noexcept
{
  if (!m_key || signature.size() != kSignatureSize) {
    return false;
  }
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  bool valid = false;
  // No digest is named because Ed25519 does its own hashing. Results are compared with 1 because
  // OpenSSL can report a failure as a negative number, which a plain truth test would take as
  // success.
  if (ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, m_key.get()) == 1) {
    // Ed25519 signs the message itself, in one pass.
    valid = EVP_DigestVerify(ctx.get(),
                             reinterpret_cast<const unsigned char*>(signature.data()),
                             signature.size(),
                             reinterpret_cast<const unsigned char*>(message.data()),
                             message.size()) == 1;
  }
  ERR_clear_error();
  return valid;
}

} // namespace plat
