// The connection INI reader that asks for what a new file lacks.

#include "foundation/ucIniAplicacao.h"
#include "support/FakeDialogs.h"
#include "support/ScopedRoot.h"

#include <gtest/gtest.h>

// The constructor does the asking, so the answers must be queued before the object is made. Server
// and database are asked in that order; the user is filled in as postgres without a question.
TEST(TIniAplicacao, ANewFileAsksForServerAndDatabaseAndNeverStoresAPassword)
{
  testsupport::ScopedRoot root;
  testsupport::FakeDialogs dialogos;
  dialogos.answerInput("10.0.0.5");
  dialogos.answerInput(std::nullopt); // cancelled: the value offered stays

  TIniAplicacao ini("BrantixPDV");
  EXPECT_EQ(ini.ArquivoIni(), root.file("Conf/Conexao.ini"));
  EXPECT_EQ(ini.ConexaoDados(), "CONEXAO_SERVIDOR");
  const auto perguntas = dialogos.inputs();
  // ASSERT, because the checks below index both entries.
  ASSERT_EQ(perguntas.size(), 2u);
  EXPECT_EQ(perguntas[0].caption, "Configuração");
  EXPECT_EQ(perguntas[0].prompt, "IP do Servidor");
  EXPECT_EQ(perguntas[0].value, "localhost");
  EXPECT_EQ(perguntas[1].prompt, "Nome do banco de dados");
  EXPECT_EQ(perguntas[1].value, "database");
  const std::string texto = root.read("Conf/Conexao.ini");
  EXPECT_NE(texto.find("IP=10.0.0.5"), std::string::npos);
  EXPECT_NE(texto.find("NOME_BASE=database"), std::string::npos);
  EXPECT_NE(texto.find("USUARIO=postgres"), std::string::npos);
  EXPECT_EQ(texto.find("PASSWORD"), std::string::npos);

  // A complete file asks nothing more.
  TIniAplicacao deNovo("BrantixPDV");
  // The list of questions keeps growing, so a count still at 2 means the second reader asked none.
  EXPECT_EQ(dialogos.inputs().size(), 2u);
}

TEST(TIniAplicacao, ReadsAndWritesTheConnectionIniOfThisProgram)
{
  testsupport::ScopedRoot root;
  testsupport::FakeDialogs dialogos;
  // Both files exist, and for this program name PDVService.ini must win. It already has IP and
  // NOME_BASE, so no question is due.
  root.write("Conf/PDVService.ini", "[BANCO DE DADOS]\r\nIP=db\r\nNOME_BASE=posto\r\n");
  root.write("Conf/PDV.ini", "[X]\r\n");
  TIniAplicacao ini("Zelvaromovipagintegracao");
  EXPECT_EQ(ini.ArquivoIni(), root.file("Conf/PDVService.ini"));
  EXPECT_TRUE(dialogos.inputs().empty());

  ini.GravaIniString("GERAL", "ATIVO", "True");
  ini.GravaIniString("GERAL", "MINUSCULO", "true");
  ini.GravaIniInteger("GERAL", "N", 42);
  EXPECT_TRUE(ini.LeIniBoolean("GERAL", "ATIVO", "False"));
  // Only the exact text "True" counts as true. The default "True" does not help here, since it
  // applies only when the key is missing.
  EXPECT_FALSE(ini.LeIniBoolean("GERAL", "MINUSCULO", "True"));
  EXPECT_TRUE(ini.LeIniBoolean("GERAL", "FALTA", "True"));
  EXPECT_EQ(ini.LeIniInteger("GERAL", "N", 0), 42);
  EXPECT_EQ(ini.LeIniInteger("GERAL", "FALTA", 7), 7);
  EXPECT_EQ(ini.LeIniString("BANCO DE DADOS", "IP", ""), "db");
  // The file was written without USUARIO and the default passed is empty, so postgres comes from
  // the reader itself.
  EXPECT_EQ(ini.LeIniString("BANCO DE DADOS", "USUARIO", ""), "postgres");
}
