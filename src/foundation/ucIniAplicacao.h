#pragma once

// A reader and writer of the connection INI that asks for the settings a new
// file lacks.

#include <string>
#include <string_view>

/// The connection INI of the program and its section: for the application
/// title "BrantixPDV", C:\Brantix\Conf\PDV.ini when it exists, else
/// C:\Brantix\Conf\Conexao.ini with section "CONEXAO_SERVIDOR"; for any other
/// title the connection INI of UtilsDB::ArquivoIniConexao with section "BANCO
/// DE DADOS". Every read and write opens the file anew. Failures of the file
/// reach the caller.
class TIniAplicacao
{
public:
  /// For this program's own title (TituloAplicacao()).
  TIniAplicacao();
  /// For the title `psTituloAplicacao`. Creates C:\Brantix\Conf\ when
  /// missing, chooses the file and section, then InicializaArquivoIni().
  explicit TIniAplicacao(std::string_view psTituloAplicacao);

  /// Fills what the section lacks: "IP" asked for ("IP do Servidor", offered
  /// "localhost"), "NOME_BASE" asked for ("Nome do banco de dados", offered
  /// "database"), both under the title "Configuração"; "USUARIO" set to
  /// "postgres". No password is ever written: nothing reads one from here,
  /// and the connection's password is derived, never stored.
  void InicializaArquivoIni();

  /// Writes the value; the result carries no meaning (True).
  bool GravaIniInteger(std::string_view Secao, std::string_view Chave, int Valor);
  bool GravaIniString(std::string_view Secao, std::string_view Chave, std::string_view Valor);
  /// True only when the value (or `Padrao` for a missing key) is exactly "True".
  bool LeIniBoolean(std::string_view Secao, std::string_view Chave, std::string_view Padrao);
  /// The value as an integer, `Padrao` when missing or no integer.
  int LeIniInteger(std::string_view Secao, std::string_view Chave, int Padrao);
  /// The value, `Padrao` when missing.
  std::string LeIniString(std::string_view Secao, std::string_view Chave, std::string_view Padrao);

  const std::string& ArquivoIni() const { return FArquivoIni; }
  void SetArquivoIni(std::string valor) { FArquivoIni = std::move(valor); }
  const std::string& ConexaoDados() const { return FConexaoDados; }
  void SetConexaoDados(std::string valor) { FConexaoDados = std::move(valor); }

private:
  std::string FArquivoIni;
  std::string FConexaoDados;
};
