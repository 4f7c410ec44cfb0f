#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "platform/CommandLine.h"
#include "platform/TextEncoding.h"
#include "service/ucSistemaGerenciamento.h"
#include "support/ScopedRoot.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

const std::string kLog = "LOG/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao.log";

class InicializarSistema : public ::testing::Test
{
protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset()
  {
    FinalizaLogRapido();
    LogRapidoAtivo = false;
    plat::setArguments({});
  }
  testsupport::ScopedRoot root;
};

} // namespace

TEST_F(InicializarSistema, ChoosesTheLoggerFromTheArgumentAndPdvIni)
{
  struct Case
  {
    std::vector<std::string> args;
    const char* pdvIni; // nullptr: no file
    bool rapido;
  };
  const Case cases[] = {
    { { "LOGANTIGO" }, "[CONFIGURAÇÃO]\nLOGANTIGO=SIM\n", false },
    { { "/INSTALL", "LOGANTIGO" }, "[configuração]\nlogantigo = SIM\n", false },
    { { "LOGANTIGO" }, "[CONFIGURAÇÃO]\nLOGANTIGO=sim\n", true },
    { { "LOGANTIGO" }, "[CONFIGURAÇÃO]\nLOGANTIGO=NAO\n", true },
    { { "LOGANTIGO" }, "[CONFIGURAÇÃO]\nOUTRA=SIM\n", true },
    { { "LOGANTIGO" }, "[CONFIGURACAO]\nLOGANTIGO=SIM\n", true },
    { { "LOGANTIGO" }, nullptr, true },
    { { "logantigo" }, "[CONFIGURAÇÃO]\nLOGANTIGO=SIM\n", true },
    { {}, "[CONFIGURAÇÃO]\nLOGANTIGO=SIM\n", true },
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n++);
    reset();
    std::filesystem::remove_all(root.file("Conf"));
    std::filesystem::remove_all(root.file("LOG"));
    if (c.pdvIni) {
      // The stations' files are often Windows-1252.
      root.write("Conf/Pdv.ini", plat::encodeText(c.pdvIni, plat::TextEncoding::Windows1252));
    }
    plat::setArguments(c.args);
    TSistemaGerenciamento::InicializarSistema();
    EXPECT_EQ(LogRapidoAtivo.load(), c.rapido);
    EXPECT_EQ(LogRapidoCriado(), c.rapido);
    FinalizaLogRapido();
    const std::string log = root.read(kLog);
    EXPECT_NE(log.find(c.rapido ? " SistemaGerenciamento - LOGRAPIDO = SIM\r\n"
                                : " SistemaGerenciamento - LOGRAPIDO = NAO\r\n"),
              std::string::npos);
    EXPECT_EQ(log.find(c.rapido ? "LOGRAPIDO = NAO" : "LOGRAPIDO = SIM"), std::string::npos);
  }
}

TEST_F(InicializarSistema, FillsTheDescriptorOnceAndIsHarmlessAgain)
{
  if (Aplicacao) {
    Aplicacao->AppDef.FileVersion.clear(); // as before the first start of the process
  }
  TSistemaGerenciamento::InicializarSistema();
  ASSERT_NE(Aplicacao, nullptr);
  EXPECT_EQ(Aplicacao->AppDef.FileVersion, "26.04.1.1");
  // What system management's run registration does later.
  Aplicacao->AppDef.FileVersion = "26.04.5.1";
  Aplicacao->AppDef.ServiceName = "ServicoMovipag";
  TSistemaGerenciamento::InicializarSistema();
  EXPECT_EQ(Aplicacao->AppDef.FileVersion, "26.04.5.1");
  EXPECT_EQ(Aplicacao->AppDef.ServiceName, "ServicoMovipag");
  FinalizaLogRapido();
  const std::string log = root.read(kLog);
  std::size_t inicios = 0;
  for (auto at = log.find("InicializacaoVariaveis - Inicio"); at != std::string::npos;
       at = log.find("InicializacaoVariaveis - Inicio", at + 1)) {
    ++inicios;
  }
  EXPECT_EQ(inicios, 1u);
  // An empty version fills it again.
  Aplicacao->AppDef.FileVersion.clear();
  TSistemaGerenciamento::InicializarSistema();
  EXPECT_EQ(Aplicacao->AppDef.FileVersion, "26.04.1.1");
}
