/*
 * Checks signature verification with keys made afresh in each test. A signer from the test support
 * gives its public PEM to the key class, which then has to tell that signer's signatures from
 * changed ones. The tests go from messages in memory, through texts and files that yield no key,
 * to a signature written by the release script. Nothing is shared between tests.
 */
#include "platform/Ed25519PublicKey.h"
#include "platform/Process.h"
#include "support/ScopedRoot.h"
#include "support/TestSigning.h"

#include <gtest/gtest.h>
#include <string>

using plat::Ed25519PublicKey;
using plat::EKeyError;

namespace {

TEST(Ed25519PublicKey, AcceptsOnlyTheSignatureOfExactlyThatMessageUnderThisKey)
{
  testsupport::TestSigningKey signer;
  testsupport::TestSigningKey other;
  const auto key = Ed25519PublicKey::fromPem(signer.publicPem());
  // The 1000 zero bytes matter: a verifier that took the text as a C string would stop at the
  // fourth byte and miss the change made below at byte 500.
  const std::string message = std::string("\x7f") + "ELF" + std::string(1000, '\0') + "fim";
  const std::string signature = signer.sign(message);

  EXPECT_TRUE(key.verify(message, signature));
  EXPECT_TRUE(key.verify("", signer.sign("")));

  std::string changed = message;
  changed[500] = '\x01';
  std::string flipped = signature;
  // XOR with 0x40 flips exactly one bit, so the byte differs from the original whatever its value
  // was.
  flipped[10] = static_cast<char>(flipped[10] ^ 0x40);
  EXPECT_FALSE(key.verify(changed, signature)) << "another message";
  EXPECT_FALSE(key.verify(message.substr(0, message.size() - 1), signature)) << "a truncated one";
  EXPECT_FALSE(key.verify(message, flipped));
  EXPECT_FALSE(key.verify(message, other.sign(message))) << "another key";
  // 63 and 65 bytes lie on both sides of the 64 a signature has. The zero bytes at the end have
  // the right length, so a length check alone would not refuse them.
  EXPECT_FALSE(key.verify(message, signature.substr(0, 63)));
  EXPECT_FALSE(key.verify(message, signature + "x"));
  EXPECT_FALSE(key.verify(message, ""));
  EXPECT_FALSE(key.verify(message, std::string(64, '\0')));
}

TEST(Ed25519PublicKey, RefusesWhatIsNoEd25519PublicKey)
{
  testsupport::TestSigningKey signer;
  // The private PEM belongs to a valid pair, yet only the public form is taken.
  for (const std::string& pem : { std::string(),
                                  std::string("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC "
                                              "KEY-----\n"),
                                  testsupport::nonEd25519PublicPem(),
                                  signer.privatePem(),
                                  std::string("<html>404</html>") }) {
    EXPECT_THROW(Ed25519PublicKey::fromPem(pem), EKeyError) << pem;
  }

  testsupport::ScopedRoot root;
  EXPECT_THROW(Ed25519PublicKey::fromPemFile(root.file("missing.pem")), EKeyError);
  root.write("chave.pem", signer.publicPem());
  const auto key = Ed25519PublicKey::fromPemFile(root.file("chave.pem"));
  EXPECT_TRUE(key.verify("abc", signer.sign("abc")));
}

TEST(Ed25519PublicKey, ChecksWhatTheReleaseScriptSigns)
{
  // `command` is built into the shell, hence the detour through sh.
  if (!plat::runProcess({ "/bin/sh", "-c", "command -v openssl" }).succeeded()) {
    GTEST_SKIP() << "no openssl command";
  }
  testsupport::TestSigningKey signer;
  testsupport::ScopedRoot root;
  root.write("privada.pem", signer.privatePem());
  root.write("ZelvaroMovipagIntegracao", std::string("\x7f") + "ELF release bytes");
  const std::string script = std::string(BRANTIX_TEST_FIXTURES_DIR) + "/../../scripts/sign-release";
  const auto r =
    plat::runProcess({ script, root.file("privada.pem"), root.file("ZelvaroMovipagIntegracao") });
  ASSERT_TRUE(r.succeeded()) << r.errorOutput;
  const std::string signature = root.read("ZelvaroMovipagIntegracao.sig");
  // The .sig file holds the raw signature; hex or base64 text would be longer and fail here.
  EXPECT_EQ(signature.size(), Ed25519PublicKey::kSignatureSize);
  EXPECT_TRUE(Ed25519PublicKey::fromPem(signer.publicPem())
                .verify(root.read("ZelvaroMovipagIntegracao"), signature));
}

} // namespace
