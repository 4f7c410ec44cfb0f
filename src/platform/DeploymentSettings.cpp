/*
 * Reads and writes the station's settings in one INI file. load resolves the path and hands it to
 * loadFrom, which fills a fresh struct key by key with an empty text as the default. Nothing is
 * cached here, so a struct already returned does not follow later calls of writeDeploymentSetting.
 */
#include "platform/DeploymentSettings.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <sys/stat.h>

namespace plat {

std::string deploymentSettingsPath()
{
  return brantixPath("C:\\Brantix\\Conf\\Implantacao.ini");
}

std::optional<mode_t> deploymentSettingsOpenToOthers()
{
  struct stat st
  {};
  // A failed stat of whatever cause ends here too. Only the read and write bits of other users
  // decide: 0640 gives nothing, 0604 is returned as it is.
  if (::stat(deploymentSettingsPath().c_str(), &st) != 0 ||
      (st.st_mode & (S_IROTH | S_IWOTH)) == 0) {
    return std::nullopt;
  }
  return st.st_mode & 07777;
}

DeploymentSettings DeploymentSettings::load()
{
  return loadFrom(deploymentSettingsPath());
}

DeploymentSettings DeploymentSettings::loadFrom(const std::string& path)
{
  const IniFile ini(path, IniFileAccess::OwnerOnly);
  DeploymentSettings s;
  s.integracaoUrl = ini.readString("INTEGRACAO", "URL", "");
  s.integracaoUsuario = ini.readString("INTEGRACAO", "USUARIO", "");
  s.integracaoSenha = ini.readString("INTEGRACAO", "SENHA", "");
  s.bancoTexto = ini.readString("BANCO DE DADOS", "TEXTO", "");
  s.bancoChave = ini.readString("BANCO DE DADOS", "CHAVE", "");
  s.urlProducao = ini.readString("SERVICOS", "URL_PRODUCAO", "");
  s.urlHomologacao = ini.readString("SERVICOS", "URL_HOMOLOGACAO", "");
  s.urlCdn = ini.readString("SERVICOS", "URL_CDN", "");
  s.urlArquivos = ini.readString("SERVICOS", "URL_ARQUIVOS", "");
  s.urlIpPublico = ini.readString("SERVICOS", "URL_IP_PUBLICO", "");
  s.urlImagens = ini.readString("SERVICOS", "URL_IMAGENS", "");
  s.chavePublica = ini.readString("ATUALIZACAO", "CHAVE_PUBLICA", "");
  return s;
}

void writeDeploymentSetting(std::string_view section, std::string_view key, std::string_view value)
{
  const std::string path = deploymentSettingsPath();
  try {
    createDirectories(dirName(path));
  } catch (const Exception& e) {
    // Callers then have one exception type to handle, whether the folder or the file fails.
    throw EIniFileError(e.what());
  }
  IniFile ini(path, IniFileAccess::OwnerOnly);
  ini.writeString(section, key, value);
}

} // namespace plat
