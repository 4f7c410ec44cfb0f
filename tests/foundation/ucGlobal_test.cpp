/*
 * Checks the general helpers: text and number routines, command-line parameters, INI and text
 * files, XOR coding, time zone, the application descriptor and held log lines. The pure text and
 * number routines run as table tests. The rest use a fixture that gives each test its own file
 * root and starts with the direct log writer and no arguments. Much of what they touch is
 * process-wide (arguments, decimal separator, TZ, executable path, the Aplicacao pointer), so a
 * test that changes it can affect the ones that run after it.
 */
#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "platform/CommandLine.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "platform/Paths.h"
#include "platform/TextEncoding.h"
#include "support/ScopedRoot.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

class UcGlobal : public ::testing::Test
{
protected:
  // The logger choice and the arguments outlive a test, so both are set again here: a DEBUG left
  // behind would change what IsDebug and LerIpIni answer.
  void SetUp() override
  {
    LogRapidoAtivo = false;
    plat::setArguments({});
  }
  void TearDown() override { plat::setArguments({}); }

  // As a fixture member it is built before SetUp and destroyed after TearDown, and gtest makes a
  // new fixture for each test.
  testsupport::ScopedRoot root;
};

} // namespace

TEST(TextRoutines, Table)
{
  struct Case
  {
    std::string got;
    std::string expected;
  };
  // Each routine runs while this array is built. Widths count characters, not bytes: "ção" is 5
  // bytes long, yet width 5 still adds two zeros. ZerosEsquerda trims, pads and keeps the
  // rightmost characters ("98765" at 3 gives "765"), while the SemCorte form never shortens.
  // SubstituiTexto does not search its own output again, so "aaa" with a to aa ends at six
  // letters. FormataCpfCnpj keeps its separators when digits run out, and uses the first 14 digits
  // when there are too many.
  const Case cases[] = {
    { RemoveAcentos("Ação çè"), "Acao cè" },
    { RemoveAcentos("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ"), "aaeouaoaeioucunyAAEOUAOAEIOUCUNY" },
    { RemoveAcentos("èìòùîäëïö ÿ þ"), "èìòùîäëïö ÿ þ" },
    { RemoveAcentos(""), "" },
    { RemoveAcentos("fim \xC3"), "fim \xC3" },
    { RemoveCaracteresEspeciais("12.345.678/0001-90"), "12345678000190" },
    { RemoveCaracteresEspeciais("(11) 3456-7890"), "1134567890" },
    { RemoveCaracteresEspeciais("{a\\b}"), "ab" },
    { RemoveCaracteresEspeciais(std::string("12.3\0.45", 8)), "123" },
    { RemoveCaracteresEspeciais("\t x_y \r"), "x_y" },
    { SomenteNumeros("a1b2 c3-é4"), "1234" },
    { SomenteNumeros("abc"), "" },
    { SubstituiTexto("Prog.exe.exe.EXE", ".exe", ""), "Prog.EXE" },
    { SubstituiTexto("aaa", "a", "aa"), "aaaaaa" },
    { SubstituiTexto("abc", "", "x"), "abc" },
    { ZerosEsquerda(" 7 ", 3), "007" },
    { ZerosEsquerda("98765", 3), "765" },
    { ZerosEsquerda("", 3), "000" },
    { ZerosEsquerda("ção", 5), "00ção" },
    { ZerosEsquerda("ação", 2), "ão" },
    { ZerosEsquerda("12", 0), "" },
    { ZerosEsquerdaSemCorte("98765", 3), "98765" },
    { ZerosEsquerdaSemCorte(" 7", 3), "007" },
    { FormataCpfCnpj(""), "..-" },
    { FormataCpfCnpj("123.456.789-09"), "123.456.789-09" },
    { FormataCpfCnpj("12345678909"), "123.456.789-09" },
    { FormataCpfCnpj("12345678000190"), "12.345.678/0001-90" },
    { FormataCpfCnpj("12.345.678/0001-90"), "12.345.678/0001-90" },
    { FormataCpfCnpj("1234"), "123.4.-" },
    { FormataCpfCnpj("123456789012345678"), "12.345.678/9012-34" },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got, c.expected);
  }
  EXPECT_EQ(IIf(true, std::string("a"), std::string("b")), "a");
  EXPECT_EQ(IIf(false, 1, 2), 2);
}

TEST(TruncaValor, CutsTowardZeroCountingNearWholeProductsAsWhole)
{
  struct Case
  {
    int casas;
    bool multiplica;
    double valor;
    double esperado;
  };
  // With multiplica true the value is scaled by 10^casas before the cut; with false it already is,
  // so 123.9 at 2 places becomes 123 and then 1.23. In binary 0.29 * 100 comes out just under 29,
  // and a bare cut would give 0.28. The negative rows tell truncation from floor: -1.239 must give
  // -1.23, not -1.24.
  const Case cases[] = {
    { 2, true, 0.29, 0.29 },   { 2, true, 1.239, 1.23 }, { 2, true, -1.239, -1.23 },
    { 0, true, 5.9, 5.0 },     { 0, false, -5.9, -5.0 }, { 3, true, 2.0005, 2.0 },
    { 2, false, 123.9, 1.23 }, { 2, true, 1e-7, 0.0 },   { 9, true, 1.123456789123, 1.123456789 },
    { 2, true, 0.0, 0.0 },
  };
  // The result must not depend on the separator, in case the number passes through text on its
  // way.
  for (const char separador : { ',', '.' }) {
    plat::formatSettings().setDecimalSeparator(separador);
    for (const auto& c : cases) {
      EXPECT_DOUBLE_EQ(TruncaValor(c.casas, c.multiplica, c.valor), c.esperado)
        << c.casas << " " << c.valor << " separator " << separador;
    }
  }
  // The setting is process-wide, so the loop must not leave the point behind for later tests.
  plat::formatSettings().setDecimalSeparator(',');
  // The valid range for casas is 0 to 9: the table above accepts 9, and 10 already throws.
  for (const int fora : { -1, 10, 14, 20 }) {
    EXPECT_THROW(TruncaValor(fora, true, 1.5), plat::EConvertError) << fora;
  }
  // The loop above proves that -1 throws; this block pins the message, which quotes an empty text
  // and not the number.
  try {
    TruncaValor(-1, true, 1);
  } catch (const plat::EConvertError& e) {
    EXPECT_STREQ(e.what(), "'' is not a valid integer value");
  }
}

TEST_F(UcGlobal, ParametersAndDebugFollowTheCommandLineExactly)
{
  plat::setArguments({ "DEBUG", "LOGANTIGO" });
  // An argument matches only as a whole and in the same case: "LOG" is not found although
  // "LOGANTIGO" starts with it.
  EXPECT_TRUE(ExisteParametro("DEBUG"));
  EXPECT_FALSE(ExisteParametro("debug"));
  EXPECT_FALSE(ExisteParametro("LOG"));
  EXPECT_TRUE(ExisteParametro(plat::executablePath())); // argument 0: the program path
  EXPECT_FALSE(IsDebug(true));                          // no debugger here
  // With false the DEBUG argument is enough; with true only an attached debugger counts.
  EXPECT_TRUE(IsDebug(false));
  plat::setArguments({ "debug" });
  EXPECT_FALSE(IsDebug(false));
}

TEST_F(UcGlobal, IpIniIsReadOnlyWhenForcedOrInDebug)
{
  root.write("conf/IP.INI", "[Servidor]\nURL_RETARGUARDA=http://10.0.0.5:9090\nEXECUTAR=DEBUG\n");
  // The file holds another address, so getting the default back shows that it was not consulted.
  EXPECT_EQ(LerIpIni("URL_RETARGUARDA", "http://localhost:8080", false), "http://localhost:8080");
  EXPECT_EQ(LerIpIni("URL_RETARGUARDA", "http://localhost:8080", true), "http://10.0.0.5:9090");
  EXPECT_EQ(LerIpIni("PERFIL", "104", true), "104");
  plat::setArguments({ "DEBUG" });
  // The argument opens the file without the force flag. The DEBUG returned is the value of the
  // EXECUTAR key, not the argument.
  EXPECT_EQ(LerIpIni("EXECUTAR", "", false), "DEBUG");
  // FF FE is the UTF-16 little-endian byte order mark, but no section follows, so the reader must
  // fall back to the default and not raise.
  root.write("conf/IP.INI", "\xFF\xFE garbage \x00\x01");
  EXPECT_EQ(LerIpIni("EXECUTAR", "x", true), "x");
}

TEST_F(UcGlobal, PdvIniInEveryEncodingGivesTheValueOrTheDefault)
{
  EXPECT_EQ(LerIniPdv("CONFIGURAÇÃO", "LOGANTIGO", "padrao"), "padrao"); // no file
  const std::string texto = "[CONFIGURAÇÃO]\r\nLOGANTIGO=SIM\r\n";
  // Plain UTF-8 and Windows-1252 carry no mark, so the reader has to tell them apart by content:
  // in Windows-1252 "ÇÃ" is the bytes C7 C3, which is not valid UTF-8.
  for (const auto encoding : { plat::TextEncoding::Utf8,
                               plat::TextEncoding::Utf8Bom,
                               plat::TextEncoding::Utf16LeBom,
                               plat::TextEncoding::Utf16BeBom,
                               plat::TextEncoding::Windows1252 }) {
    root.write("Conf/Pdv.ini", plat::encodeText(texto, encoding));
    EXPECT_EQ(LerIniPdv("CONFIGURAÇÃO", "LOGANTIGO", ""), "SIM") << static_cast<int>(encoding);
    // Section and key ignore case, and that includes the accented letters, so an ASCII-only
    // comparison would miss this section.
    EXPECT_EQ(LerIniPdv("configuração", "logantigo", ""), "SIM") << static_cast<int>(encoding);
    EXPECT_EQ(LerIniPdv("CONFIGURAÇÃO", "OUTRA", "d"), "d");
  }
  root.write("Conf/Outro.ini", "[A]\nb=c\n");
  // The optional fourth argument names another file. A Windows path under C:\Brantix and the real
  // path under the test root must reach the same one.
  EXPECT_EQ(LerIniPdv("A", "B", "", "C:\\Brantix\\Conf\\Outro.ini"), "c");
  EXPECT_EQ(LerIniPdv("A", "B", "d", root.file("Conf/Outro.ini")), "c");
}

TEST_F(UcGlobal, TextFilesComeBackWithCrLfLines)
{
  // Mixes LF, CR LF and a lone CR, and leaves the last line open; each becomes CR LF, and the last
  // line gains one too.
  root.write("Services/ZelvaroMovipagIntegracao/Testes.txt", "um\ndois\r\ntrês\rquatro");
  EXPECT_EQ(LerArquivoTexto("testes.TXT"), "um\r\ndois\r\ntrês\r\nquatro\r\n");
  // E7 E3 is not valid UTF-8, so these bytes must be read as ANSI to come back as "çã".
  root.write("Conf/ansi.txt", "a\xE7\xE3o\r\n");
  EXPECT_EQ(LerArquivoTexto(root.file("Conf/ansi.txt")), "ação\r\n");
  EXPECT_EQ(LerArquivoTexto("C:\\Brantix\\Conf\\ansi.txt"), "ação\r\n");
  EXPECT_EQ(LerArquivoTexto("nao-existe.txt"), "");
  root.write("Conf/vazio.txt", "");
  // An empty file yields no line at all, so a caller cannot tell it from a missing one.
  EXPECT_EQ(LerArquivoTexto(root.file("Conf/vazio.txt")), "");
}

TEST_F(UcGlobal, DebugDumpNeedsADebugger)
{
  plat::setArguments({ "DEBUG" }); // the argument does not count
  bool chamado = false;
  SalvaArquivoDebug([&](const std::string&) { chamado = true; }, "dados", "select 1");
  EXPECT_FALSE(chamado);
  EXPECT_FALSE(root.exists("Services/ZelvaroMovipagIntegracao/_Dados"));
}

TEST_F(UcGlobal, XorHexTakesItsKeyFromTheDeploymentSettings)
{
  EXPECT_EQ(CodificaXorHex("", "abc"), "");
  EXPECT_EQ(CodificaXorHex("AB", ""), "4142");
  // Each character is XORed with the key and written as two hex digits: 41, 42, 43 with 61 give
  // 20, 23, 22.
  EXPECT_EQ(CodificaXorHex("ABC", "a"), "202322");
  EXPECT_EQ(CodificaXorHex("ABC", "ab"), "202022"); // the key starts again after its end
  EXPECT_EQ(CodificaXorHex("ç", "\x01"), "e6"); // low 8 bits of U+00E7
  const std::string texto(30, 'x');
  EXPECT_EQ(CodificaXorHex(texto).size(), 60u);
  EXPECT_EQ(CodificaXorHex(texto), CodificaXorHex(texto, "")); // no settings file: no key

  // The one-argument call above ran before this file existed, so the lookup must not remember that
  // there was no key. At 99 characters the key is longer than the text, and only its first 30 take
  // part.
  root.write("Conf/Implantacao.ini", "[BANCO DE DADOS]\nCHAVE=" + std::string(99, 'k') + "\n");
  const std::string hex = CodificaXorHex(texto);
  EXPECT_EQ(hex, CodificaXorHex(texto, std::string(99, 'k')));
  EXPECT_EQ(hex.substr(0, 2), "13"); // 'x' ^ 'k'
  EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(UcGlobal, TimeZoneAndExecutableName)
{
  const char* antigo = std::getenv("TZ");
  const std::string salvo = antigo ? antigo : "";
  // POSIX offsets count hours west of UTC, and the result keeps that sign: three hours behind UTC
  // reads "GMT 3". Half hours are cut toward zero, so -5:30 gives -5 and 9:30 gives 9.
  const std::pair<const char*, const char*> zonas[] = { { "<-03>3", "GMT 3" },
                                                        { "UTC0", "GMT 0" },
                                                        { "<+0530>-5:30", "GMT -5" },
                                                        { "<-0930>9:30", "GMT 9" } };
  for (const auto& [tz, esperado] : zonas) {
    ::setenv("TZ", tz, 1);
    ::tzset();
    // EXPECT and not ASSERT, so that a mismatch still reaches the code below that restores TZ.
    EXPECT_EQ(GetFusoHorarioGMT(), esperado) << tz;
  }
  if (antigo) {
    ::setenv("TZ", salvo.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();

  EXPECT_EQ(GetNomeExecutavel(), "ZelvaroMovipagIntegracao");
  plat::setExecutablePath("/srv/x/Prog.v2.exe");
  // The name ends at its first dot, not at the extension.
  EXPECT_EQ(GetNomeExecutavel(), "Prog");
}

TEST_F(UcGlobal, DescriptorKeepsTheSharedDefaultVersion)
{
  InicializaVariaveis();
  ASSERT_NE(Aplicacao, nullptr);
  TAplicacao* primeiro = Aplicacao;
  EXPECT_EQ(Aplicacao->AppDef.FileVersion, "26.04.1.1"); // the version data says 26.04.5.1
  EXPECT_EQ(Aplicacao->AppDef.ProductVersion, "26.04.5.1");
  EXPECT_EQ(Aplicacao->AppDef.InternalName, "ZelvaroMovipagIntegracao");
  EXPECT_EQ(Aplicacao->AppDef.ProductName, "ZelvaroMovipagIntegracao");
  EXPECT_TRUE(Aplicacao->AppDef.ServiceName.empty());
  EXPECT_EQ(Aplicacao->ControleMensagem, TipoControleMensagem::tpWindows);
  EXPECT_EQ(Aplicacao->CodigoRegistroSistema, 0);
  EXPECT_FALSE(Aplicacao->UsaCodigoClienteNovo);

  Aplicacao->AppDef.FileVersion = "x";
  Aplicacao->AppDef.ServiceName = "ServicoMovipag";
  InicializaVariaveis(); // fills the same object again
  EXPECT_EQ(Aplicacao, primeiro);
  EXPECT_EQ(Aplicacao->AppDef.FileVersion, "26.04.1.1");
  // A repeated call resets FileVersion but leaves ServiceName alone, so a name set by the service
  // survives it.
  EXPECT_EQ(Aplicacao->AppDef.ServiceName, "ServicoMovipag");

  const std::string log = root.read("LOG/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao.log");
  // The "20" is the start of the next line's year, which proves that another stamped line follows
  // directly.
  EXPECT_NE(log.find(" SistemaGerenciamento - ServicoIniciar - InicializacaoVariaveis - Inicio\r\n"
                     "20"),
            std::string::npos);
  EXPECT_NE(log.find(" GetEXEVersionData\r\n"), std::string::npos);
  EXPECT_NE(log.find(" SistemaGerenciamento - ServicoIniciar - InicializacaoVariaveis - Fim\r\n"),
            std::string::npos);
}

TEST_F(UcGlobal, HeldLinesAreWrittenWithTheirMomentOrDropped)
{
  const std::string arquivo = "LOG/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao.log";
  // Each line as "<stamp>|<message>", in file order.
  const auto linhas = [&] {
    std::vector<std::string> r;
    const std::string texto = root.exists(arquivo) ? root.read(arquivo) : "";
    for (std::size_t i = 0, fim; (fim = texto.find("\r\n", i)) != std::string::npos; i = fim + 2) {
      const std::string l = texto.substr(i, fim - i);
      // A stamp takes 23 characters and a blank, so the message starts at index 24. Lines with an
      // empty message are skipped as well.
      if (l.size() > 24 && l[4] == '-') { // not the path line a queued logger starts with
        r.push_back(l.substr(0, 23) + "|" + l.substr(24));
      }
    }
    return r;
  };
  const auto mensagens = [&] {
    std::vector<std::string> r;
    for (const auto& l : linhas()) {
      r.push_back(l.substr(24));
    }
    return r;
  };
  for (const bool rapido : { false, true }) {
    SCOPED_TRACE(rapido ? "queued logger" : "direct writer");
    // The second round would otherwise also count the lines of the first.
    std::filesystem::remove_all(root.file("LOG"));
    LogRapidoAtivo = rapido;
    if (rapido) {
      IniciaLogRapido();
    }
    {
      // Destroying the holder without calling Escreve drops what it held.
      RetemLog retidas;
      GravaLog("descartada");
      GravaLogErro("descartada tambem");
    }
    {
      RetemLog retidas;
      GravaLog("retida");
      // Stamps have millisecond resolution; the pause makes sure the held line's moment is earlier
      // than that of the other thread's line.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      // Holding applies to the calling thread only, so this line reaches the file first, ahead of
      // the older "retida".
      std::thread([] { GravaLog("de outra thread"); }).join();
      {
        RetemLog interna;
        GravaLog("interna");
        interna.Escreve(); // held on by the outer one
      }
      retidas.Escreve();
      GravaLog("depois");
    }
    {
      // The inner Escreve only hands its line to the outer holder, which ends without writing, so
      // the line is lost.
      RetemLog externa;
      {
        RetemLog interna;
        GravaLog("interna descartada com a externa");
        interna.Escreve();
      }
    }
    // Ends the queued logger so that its pending lines are in the file before it is read; the
    // direct round has none to end.
    FinalizaLogRapido();
    EXPECT_EQ(mensagens(),
              (std::vector<std::string>{ "de outra thread", "retida", "interna", "depois" }));
    const auto l = linhas();
    ASSERT_EQ(l.size(), 4u);
    // Stamps have a fixed width and start with the year, so comparing them as text compares the
    // times. Index 1 is "retida" and index 0 the other thread's line.
    EXPECT_LT(l[1].substr(0, 23), l[0].substr(0, 23)) << "a held line keeps its moment";
  }
  LogRapidoAtivo = false;
}
