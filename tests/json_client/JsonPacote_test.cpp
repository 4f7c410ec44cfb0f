/*
 * Checks that a packet sender needs a connection before it can send, and that its retorno field
 * follows each send that gets a reply. Accepted and rejected replies both overwrite it, while a
 * send that throws leaves the previous text in place.
 */
#include "ConnectionFixture.h"
#include "json_client/JsonPacote.h"
#include "platform/HttpErrors.h"

#include <gtest/gtest.h>

using testsupport::FakeReply;

TEST(JsonPacote, WithoutConnectionNothingIsSentAndTheErrorNamesTheSender)
{
  TPacoteJson sender("PacoteJson1");
  sender.retorno = "earlier";
  try {
    sender.Enviar(true);
    FAIL();
  } catch (const plat::Exception& e) {
    EXPECT_STREQ(e.what(), "Nenhum JsonConnection foi especificado para o componente PacoteJson1");
  }
  EXPECT_EQ(sender.retorno, "earlier");
}

TEST_F(ConnectionTest, PacketSenderKeepsTheReplyOfEachSend)
{
  TPacoteJson sender("PacoteJson1");
  sender.JsonConnection = &connection;
  sender.Rotina = "BRANTIX_PDV";
  sender.Funcao = "TOKEN_PDV";
  sender.Pacote = R"({"VERSAO":"26.04.1.1","X":""})";

  server.reply("POST", "/BRANTIX_PDV/TOKEN_PDV", FakeReply::json(200, R"({"RET":0,"OBJ":{}})"));
  EXPECT_TRUE(sender.Enviar(true));
  EXPECT_EQ(sender.retorno, R"({"RET":0,"OBJ":{}})");
  // The pair X is absent from the body that arrives, so Pacote is not sent byte for byte as it was
  // set.
  EXPECT_EQ(at("/BRANTIX_PDV/TOKEN_PDV").at(0).body, R"({"VERSAO":"26.04.1.1"})");

  // A rejected reply is no error: its text stays for the caller.
  server.reply("POST", "/BRANTIX_PDV/TOKEN_PDV", FakeReply::json(200, R"({"RET":3,"MEN":"x"})"));
  EXPECT_FALSE(sender.Enviar(false));
  EXPECT_EQ(sender.retorno, R"({"RET":3,"MEN":"x"})");

  // A send that fails passes its error through and leaves the last reply.
  server.stop();
  // Unlike a rejection, which only returns false, a lost transport surfaces as an exception, so
  // callers have to handle both.
  EXPECT_THROW(sender.Enviar(true), plat::EHttpTransportError);
  EXPECT_EQ(sender.retorno, R"({"RET":3,"MEN":"x"})");
}
