/*
 * Turns a sale's status letter into a colour, an edit permission, a display name or an SQL label.
 * The look-ups are independent chains of exact comparisons that share no state, so a new letter
 * has to be added to each one it concerns, the SQL text included. The SQL builder first passes
 * both names through the identifier check, which throws before any text is joined.
 */
#include "foundation/ucGlobalSituacao.h"

namespace {

// Plain ASCII ranges keep the check independent of the locale; an accented letter is refused.
bool inicioIdentificador(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool parteIdentificador(char c)
{
  return inicioIdentificador(c) || (c >= '0' && c <= '9') || c == '$';
}

// A column or alias name, maybe qualified ("pve.pve_fl_situacao").
void exigeIdentificador(std::string_view nome)
{
  // True while a part still needs its first character. In "a.b" the dot sets it again and "b"
  // clears it; in "a..b" the second dot is tested as a first character and throws.
  bool inicio = true;
  for (const char c : nome) {
    if (c == '.' && !inicio) {
      inicio = true;
      continue;
    }
    if (inicio ? !inicioIdentificador(c) : !parteIdentificador(c)) {
      throw plat::Exception("Nome de coluna invalido: " + std::string(nome));
    }
    inicio = false;
  }
  // Catches what the loop cannot: an empty name, or one ending in a dot such as "pve.".
  if (inicio) {
    throw plat::Exception("Nome de coluna invalido: " + std::string(nome));
  }
}

} // namespace

TCorSituacao TSituacao::CorSituacao(std::string_view psSituacao)
{
  if (psSituacao == "A") {
    return TCorSituacao::DestaqueSistema;
  }
  if (psSituacao == "C") {
    return TCorSituacao::Vermelho;
  }
  if (psSituacao == "B") {
    return TCorSituacao::Verde;
  }
  return TCorSituacao::Preto;
}

bool TSituacao::isEditavel(std::string_view psSituacao)
{
  return psSituacao == "A";
}

std::string TSituacao::NomeSituacao(std::string_view psSituacao)
{
  if (psSituacao == "A") {
    return "Aberta";
  }
  if (psSituacao == "C") {
    return "Cancelada";
  }
  if (psSituacao == "B") {
    return "Baixada";
  }
  if (psSituacao == "X") {
    return "Bloqueada";
  }
  return {};
}

std::string TSituacao::MontaSqlSituacao(std::string_view psCampoOrigem,
                                        std::string_view psCampoReferencia)
{
  exigeIdentificador(psCampoOrigem);
  exigeIdentificador(psCampoReferencia);
  const std::string orig(psCampoOrigem);
  const std::string ref(psCampoReferencia);
  // These labels are masculine ('Aberto') where NomeSituacao gives "Aberta", so the two texts
  // don't compare equal. The column pve_bl_orcamento is fixed and unqualified: the query must
  // supply it unambiguously.
  return "case \r"
         "  when " + orig + " = 'A' then 'Aberto' \r"
         "  when " + orig + " = 'C' then 'Cancelado' \r"
         "  when " + orig + " = 'B' then 'Baixado' \r"
         "  when " + orig + " = 'X' then 'Bloqueado' \r"
         "  else '' \r"
         "end as " + ref + ", \r"
         "case \r"
         "  when pve_bl_orcamento then 'Orçamento' \r"
         "  else '' \r"
         "end as TipoVenda \r";
}

TRejeicaoSefazException::TRejeicaoSefazException(const std::string& ErrorMessage,
                                                 std::string Xml,
                                                 std::string AcaoRecomendada,
                                                 std::string Produto)
  : plat::Exception(ErrorMessage)
  , FXml(std::move(Xml))
  , FAcaoRecomendada(std::move(AcaoRecomendada))
  , FProduto(std::move(Produto))
{
}
