#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace plat {

/// The deployment's settings: everything a station's installation supplies
/// rather than the program (addresses, partner credentials, the key material of
/// the database password, the update key). They live in
/// "<root>/Conf/Implantacao.ini", readable by the owner only.
///
/// Several of these values are secrets: never log, show or copy them anywhere
/// else. This struct deliberately has no printing or streaming.
struct DeploymentSettings
{
  // [INTEGRACAO]
  std::string integracaoUrl;     ///< URL: integration web service, ends with "/"
  std::string integracaoUsuario; ///< USUARIO: partner user (secret)
  std::string integracaoSenha;   ///< SENHA: partner password (secret)
  // [BANCO DE DADOS]
  std::string bancoTexto; ///< TEXTO: the 30-character text of the database password (secret)
  std::string bancoChave; ///< CHAVE: the 99-letter key of the database password (secret)
  // [SERVICOS]
  std::string urlProducao;    ///< URL_PRODUCAO: maker's general web service, production
  std::string urlHomologacao; ///< URL_HOMOLOGACAO: the same, homologation
  std::string urlCdn;         ///< URL_CDN
  std::string urlArquivos;    ///< URL_ARQUIVOS: file server of updates
  std::string urlIpPublico;   ///< URL_IP_PUBLICO: public-address echo endpoint
  std::string urlImagens;     ///< URL_IMAGENS: product images of the back-office service
  // [ATUALIZACAO]
  std::string chavePublica; ///< CHAVE_PUBLICA: path of the PEM Ed25519 key that signs updates

  /// Reads the settings file; a missing file or key gives an empty value (there
  /// are no built-in defaults). Read on every call: the file is small and an
  /// edit takes effect without a restart.
  static DeploymentSettings load();

  /// Reads a given file instead (tests, tools).
  static DeploymentSettings loadFrom(const std::string& path);
};

/// Path of the settings file: brantixPath("C:\Brantix\Conf\Implantacao.ini").
std::string deploymentSettingsPath();

/// The permission bits (07777) of the settings file when users other than its
/// owner and its group may read or change it; nothing when they may not, or
/// when the file is missing.
std::optional<mode_t> deploymentSettingsOpenToOthers();

/// Writes one setting, creating the folder and the file when missing; the file
/// always ends up with mode 0600. Throws EIniFileError when it cannot.
void writeDeploymentSetting(std::string_view section, std::string_view key, std::string_view value);

} // namespace plat
