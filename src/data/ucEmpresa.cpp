/*
 * Gives the company record its behaviour beyond plain storage: two setters that each refresh a
 * derived flag, small readers that normalise tax and contact fields, and a version check. The
 * readers are const and work on copies, so the stored texts keep their punctuation. The version
 * check is the one method here, apart from the setters, that changes the object, and it writes the
 * field in memory only. The flags follow their source fields as long as values arrive through the
 * setters.
 */
#include "data/ucEmpresa.h"

#include "data/ValueConversion.h"
#include "foundation/Versao.h"
#include "foundation/ucGlobal.h"
#include "platform/CommandLine.h"

// Stores the value and recomputes FReceberAtualizacaoImediata in the same call, so the two agree
// after each call: 3 gives true, while 0, 2 or 4 gives false. Assigning Fred_cd_servidor_perfil
// directly would leave the flag at its previous state.
void TEmpresa::set_red_cd_servidor_perfil(const std::int32_t& v_)
{
  Fred_cd_servidor_perfil = v_;
  FReceberAtualizacaoImediata = v_ == 3;
}

// The flag is switched off by one exact text only. "N" gives false, while "S", an empty string and
// lower-case "n" all give true, so an empty value counts as active.
void TEmpresa::set_act_fl_ativo(const std::string& v_)
{
  Fact_fl_ativo = v_;
  FAcordoTefAtivo = v_ != "N";
}

// The comparison is case-sensitive, so an empty field or a lower-case "s" gives false.
bool TEmpresa::SimplesNacional() const
{
  return Funn_fl_imposto == "S";
}

// Picks the number in two steps: first the argument or the stored office number, then possibly the
// mobile number in place of either. A number passed by the caller is therefore also replaced when
// the contact type asks for the mobile.
std::string TEmpresa::telefone_fiscal(std::string_view psTelefone) const
{
  // The emptiness test looks at the argument as passed, before the clean-up, so only a zero-length
  // argument selects Funn_ds_telefone.
  std::string telefone =
    RemoveCaracteresEspeciais(psTelefone.empty() ? Funn_ds_telefone : std::string(psTelefone));
  // The mobile number is cleaned and trimmed before the test so that a field holding nothing but
  // blanks or mask characters does not count as a number. In that case the number chosen above
  // stays.
  if (Fpfi_cd_tipo_contato_filial == 1 &&
      !data::Trim(RemoveCaracteresEspeciais(Funn_ds_celular)).empty()) {
    telefone = RemoveCaracteresEspeciais(Funn_ds_celular);
  }
  return telefone;
}

// Works on the stored text at each call and returns a new string; Funn_ds_cnpj itself keeps its
// mask for callers that print it.
std::string TEmpresa::unn_ds_cnpj_sem_mascara() const
{
  return RemoveCaracteresEspeciais(Funn_ds_cnpj);
}

bool TEmpresa::VerificaVersao(std::string_view pVersao_Controle)
{
  const auto args = plat::arguments();
  // The empty check must come first, because front() on an empty list is undefined. The match is
  // exact and case-sensitive, and it returns before either version is looked at, so unreadable
  // versions raise no error in this mode.
  if (!args.empty() && args.front() == "DEBUG") {
    return true;
  }
  // With nothing stored there is nothing to compare, so the control text is taken over as it is,
  // without being parsed.
  if (Funn_ds_versao_pdv.empty()) {
    Funn_ds_versao_pdv = std::string(pVersao_Controle);
    return true;
  }
  // By the numbers between the dots: all digits run together would make
  // "26.04.10.1" (2604101) older than "26.05.0.1" (260501). Texts that are no
  // such list keep the comparison of their digits.
  int comparacao = 0;
  // The result is optional: a value means both texts could be compared number by number, and its
  // sign follows the order stored against control. A result of 0 still enters this branch, because
  // the test asks whether a value exists, not whether it is nonzero.
  if (const auto porNumeros = CompararVersoes(Funn_ds_versao_pdv, pVersao_Controle)) {
    comparacao = *porNumeros;
  } else {
    // Both conversions run before any assignment, so a conversion error leaves the stored version
    // unchanged.
    const std::int32_t armazenada = data::StrToInt(RemoveCaracteresEspeciais(Funn_ds_versao_pdv));
    const std::int32_t controle = data::StrToInt(RemoveCaracteresEspeciais(pVersao_Controle));
    // Comparing instead of subtracting keeps the result at -1, 0 or 1 and avoids the signed
    // overflow that a difference of two 32-bit values can cause.
    comparacao = armazenada < controle ? -1 : armazenada > controle ? 1 : 0;
  }
  if (comparacao < 0) {
    Funn_ds_versao_pdv = std::string(pVersao_Controle);
    return true;
  }
  // Only 0 or a positive value gets here. Equal versions are accepted without a write; a newer
  // stored version is refused and kept.
  return comparacao == 0;
}
