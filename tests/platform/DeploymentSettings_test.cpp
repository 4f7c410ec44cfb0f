/*
 * Checks that deployment settings are read from an INI file below the program's root folder, and
 * that writing a setting creates or updates this file with access for its owner alone. Each test
 * first sets up a ScopedRoot, under which the paths are resolved.
 */
#include "platform/DeploymentSettings.h"
#include "platform/TextEncoding.h"
#include "support/ScopedRoot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(DeploymentSettings, ReadsEveryKeyFromTheConfFolder)
{
  testsupport::ScopedRoot root;
  EXPECT_EQ(plat::deploymentSettingsPath(), root.file("Conf/Implantacao.ini"));
  EXPECT_TRUE(plat::DeploymentSettings::load().bancoChave.empty()); // no file: empty values

  // Folder, file and one section are spelt in another case than the path above, and the text
  // starts with a byte order mark. The values must be found all the same.
  root.write("CONF/IMPLANTACAO.INI",
             plat::encodeText("[integracao]\nURL=https://int.example/\n"
                              "USUARIO=parceiro\nSENHA=segredo\n"
                              "[Banco de Dados]\nTEXTO=t\nCHAVE=k\n"
                              "[SERVICOS]\nURL_PRODUCAO=p\nURL_HOMOLOGACAO=h\n"
                              "URL_CDN=c\nURL_ARQUIVOS=a\nURL_IP_PUBLICO=i\n"
                              "[ATUALIZACAO]\nCHAVE_PUBLICA=/k.pem\n",
                              plat::TextEncoding::Utf8Bom));
  const auto s = plat::DeploymentSettings::load();
  EXPECT_EQ(s.integracaoUrl, "https://int.example/");
  EXPECT_EQ(s.integracaoUsuario, "parceiro");
  EXPECT_EQ(s.integracaoSenha, "segredo");
  EXPECT_EQ(s.bancoTexto, "t");
  EXPECT_EQ(s.bancoChave, "k");
  EXPECT_EQ(s.urlProducao, "p");
  EXPECT_EQ(s.urlHomologacao, "h");
  EXPECT_EQ(s.urlCdn, "c");
  EXPECT_EQ(s.urlArquivos, "a");
  EXPECT_EQ(s.urlIpPublico, "i");
  EXPECT_EQ(s.chavePublica, "/k.pem");
}

TEST(DeploymentSettings, WritingCreatesTheFileForTheOwnerOnly)
{
  testsupport::ScopedRoot root;
  plat::writeDeploymentSetting("BANCO DE DADOS", "CHAVE", "abc");
  struct stat st
  {};
  ASSERT_EQ(::stat(root.file("Conf/Implantacao.ini").c_str(), &st), 0);
  // The mask keeps the permission bits and drops the file type that st_mode also holds.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(plat::DeploymentSettings::load().bancoChave, "abc");

  // A file someone made readable for all is tightened on the next write.
  ::chmod(root.file("Conf/Implantacao.ini").c_str(), 0644);
  plat::writeDeploymentSetting("INTEGRACAO", "SENHA", "s");
  ASSERT_EQ(::stat(root.file("Conf/Implantacao.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The second write must keep the key stored by the first, though it belongs to another section.
  EXPECT_EQ(plat::DeploymentSettings::load().bancoChave, "abc");
}
