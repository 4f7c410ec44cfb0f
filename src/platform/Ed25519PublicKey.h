#pragma once

#include "platform/Exception.h"

#include <memory>
#include <string>
#include <string_view>

struct evp_pkey_st;

namespace plat {

/// A public key that cannot be used: missing or unreadable file, no PEM public
/// key in it, or a key of another algorithm than Ed25519.
PLAT_DECLARE_EXCEPTION(EKeyError, Exception);

/// An Ed25519 public key (OpenSSL), for checking detached signatures made with
/// its private key, e.g. by
///
///   openssl pkeyutl -sign -rawin -inkey private.pem -in file -out file.sig
///
/// A signature is the raw 64 bytes that command writes.
class Ed25519PublicKey
{
public:
  /// Reads a PEM "PUBLIC KEY" file (as `openssl pkey -pubout` writes it).
  /// Throws EKeyError.
  static Ed25519PublicKey fromPemFile(const std::string& path);
  /// The same from the PEM text itself.
  static Ed25519PublicKey fromPem(std::string_view pem);

  /// True when `signature` is a valid Ed25519 signature of exactly `message`
  /// under this key. Never throws.
  bool verify(std::string_view message, std::string_view signature) const noexcept;

  /// Size of an Ed25519 signature.
  static constexpr std::size_t kSignatureSize = 64;

private:
  struct Free
  {
    void operator()(evp_pkey_st* key) const noexcept;
  };
  explicit Ed25519PublicKey(evp_pkey_st* key)
    : m_key(key)
  {}
  std::unique_ptr<evp_pkey_st, Free> m_key;
};

} // namespace plat
