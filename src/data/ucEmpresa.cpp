#include "data/ucEmpresa.h"

#include "data/ValueConversion.h"
#include "foundation/ucGlobal.h"
#include "platform/CommandLine.h"

void TEmpresa::set_red_cd_servidor_perfil(const std::int32_t& v_)
{
  Fred_cd_servidor_perfil = v_;
  FReceberAtualizacaoImediata = v_ == 3;
}

void TEmpresa::set_act_fl_ativo(const std::string& v_)
{
  Fact_fl_ativo = v_;
  FAcordoTefAtivo = v_ != "N";
}

bool TEmpresa::SimplesNacional() const
{
  return Funn_fl_imposto == "S";
}

std::string TEmpresa::telefone_fiscal(std::string_view psTelefone) const
{
  std::string telefone =
    RemoveCaracteresEspeciais(psTelefone.empty() ? Funn_ds_telefone : std::string(psTelefone));
  if (Fpfi_cd_tipo_contato_filial == 1 &&
      !data::Trim(RemoveCaracteresEspeciais(Funn_ds_celular)).empty()) {
    telefone = RemoveCaracteresEspeciais(Funn_ds_celular);
  }
  return telefone;
}

std::string TEmpresa::unn_ds_cnpj_sem_mascara() const
{
  return RemoveCaracteresEspeciais(Funn_ds_cnpj);
}

bool TEmpresa::VerificaVersao(std::string_view pVersao_Controle)
{
  const auto args = plat::arguments();
  if (!args.empty() && args.front() == "DEBUG") {
    return true;
  }
  if (Funn_ds_versao_pdv.empty()) {
    Funn_ds_versao_pdv = std::string(pVersao_Controle);
    return true;
  }
  const std::int32_t armazenada = data::StrToInt(RemoveCaracteresEspeciais(Funn_ds_versao_pdv));
  const std::int32_t controle = data::StrToInt(RemoveCaracteresEspeciais(pVersao_Controle));
  if (armazenada < controle) {
    Funn_ds_versao_pdv = std::string(pVersao_Controle);
    return true;
  }
  return armazenada == controle;
}
