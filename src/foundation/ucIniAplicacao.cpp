/*
 * Chooses which INI file and section hold the connection settings, fills in missing ones, then
 * serves reads and writes by section and key. Construction fixes the path and section and ends by
 * asking for what is absent, so creating an object can prompt the user. The read and write methods
 * use only the stored path; their section comes from the caller.
 */
#include "foundation/ucIniAplicacao.h"

#include "foundation/ucGlobalMensagens.h"
#include "foundation/ucGlobalSistema.h"
#include "foundation/ucUtilsDB.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

TIniAplicacao::TIniAplicacao() : TIniAplicacao(TituloAplicacao())
{
}

TIniAplicacao::TIniAplicacao(std::string_view psTituloAplicacao)
{
  const std::string pastaConf = plat::brantixPath("C:\\Brantix\\Conf\\");
  plat::createDirectories(pastaConf);
  FConexaoDados = "BANCO DE DADOS";
  if (psTituloAplicacao != "BrantixPDV") {
    FArquivoIni = UtilsDB::ArquivoIniConexao(psTituloAplicacao);
  } else {
    FArquivoIni = plat::brantixPath("C:\\Brantix\\Conf\\PDV.ini");
    // File and section change together: the fallback file keeps these settings under another
    // section name.
    if (!plat::pathExists(FArquivoIni)) {
      FArquivoIni = plat::brantixPath("C:\\Brantix\\Conf\\Conexao.ini");
      FConexaoDados = "CONEXAO_SERVIDOR";
    }
  }
  // Must come last, since it reads both the path and the section chosen above.
  InicializaArquivoIni();
}

// The setters don't call this, so after switching file or section a caller must run it to have the
// gaps filled.
void TIniAplicacao::InicializaArquivoIni()
{
  plat::IniFile ini(FArquivoIni);
  // An empty value counts as missing, so a key present without text is asked for again, while a
  // filled one is never overwritten.
  if (ini.readString(FConexaoDados, "IP", "").empty()) {
    ini.writeString(FConexaoDados, "IP",
                    TMensagens::MensagemDigitar("Configuração", "IP do Servidor", "localhost"));
  }
  if (ini.readString(FConexaoDados, "NOME_BASE", "").empty()) {
    ini.writeString(
      FConexaoDados, "NOME_BASE",
      TMensagens::MensagemDigitar("Configuração", "Nome do banco de dados", "database"));
  }
  if (ini.readString(FConexaoDados, "USUARIO", "").empty()) {
    ini.writeString(FConexaoDados, "USUARIO", "postgres");
  }
}

bool TIniAplicacao::GravaIniInteger(std::string_view Secao, std::string_view Chave, int Valor)
{
  plat::IniFile(FArquivoIni).writeInteger(Secao, Chave, Valor);
  // Reached only when the write raised nothing; a failure leaves as an exception, not as False.
  return true;
}

bool TIniAplicacao::GravaIniString(std::string_view Secao,
                                   std::string_view Chave,
                                   std::string_view Valor)
{
  plat::IniFile(FArquivoIni).writeString(Secao, Chave, Valor);
  return true;
}

bool TIniAplicacao::LeIniBoolean(std::string_view Secao,
                                 std::string_view Chave,
                                 std::string_view Padrao)
{
  // The default goes through the same comparison: for a missing key "True" gives true, but "true"
  // or "1" gives false.
  return plat::IniFile(FArquivoIni).readString(Secao, Chave, Padrao) == "True";
}

int TIniAplicacao::LeIniInteger(std::string_view Secao, std::string_view Chave, int Padrao)
{
  return plat::IniFile(FArquivoIni).readInteger(Secao, Chave, Padrao);
}

std::string TIniAplicacao::LeIniString(std::string_view Secao,
                                       std::string_view Chave,
                                       std::string_view Padrao)
{
  return plat::IniFile(FArquivoIni).readString(Secao, Chave, Padrao);
}
