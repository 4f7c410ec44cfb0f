/*
 * Keeps a product's fields consistent as they are set and answers questions about its stock,
 * barcode and tax data. Several setters shorten or translate the value, and some also write a
 * second, derived field, so setting that second field first has no lasting effect. The query
 * methods change nothing; BloqueiaEstoqueNegativo builds on GrupoCombustivel.
 */
#include "data/ucProduto.h"

#include "data/ValueConversion.h"
#include "platform/TextEncoding.h"

#include <array>
#include <string_view>

namespace {

// The first `n` characters of `text` (a text of at most n bytes has at most n
// characters and stays as it is).
std::string primeirosCaracteres(const std::string& text, std::size_t n)
{
  if (text.size() <= n) {
    return text;
  }
  // The cut is made on UTF-32, because cutting the UTF-8 bytes could split an accented letter in
  // two.
  const std::u32string chars = plat::toUtf32(text);
  return chars.size() <= n ? text : plat::toUtf8(chars.substr(0, n));
}

// A code not in the table comes back unchanged, so a name already translated, such as
// "COMBUSTIVEL", can be passed again.
std::string nomeDoTipo(const std::string& codigo)
{
  static const std::array<std::pair<std::string_view, std::string_view>, 7> tipos{ {
    { "C", "COMBUSTIVEL" },
    { "P", "PRODUTO" },
    { "I", "INSUMO" },
    { "O", "COMPOSTO" },
    { "U", "USO CONSUMO" },
    { "K", "KIT" },
    { "S", "SERVICO" },
  } };
  for (const auto& [letra, nome] : tipos) {
    if (codigo == letra) {
      return std::string(nome);
    }
  }
  return codigo;
}

} // namespace

// Six UTF-8 characters take 6 to 24 bytes, so the size test avoids counting longer or shorter
// texts. "012345" is stored as "12345"; five or seven characters stay as they are.
void TProduto::set_pro_ds_referencia(const std::string& v_)
{
  // Six characters: a code of the old width, whose first character goes.
  if (v_.size() >= 6 && v_.size() <= 24 && plat::utf8Length(v_) == 6) {
    const std::u32string chars = plat::toUtf32(v_);
    Fpro_ds_referencia = plat::toUtf8(chars.substr(1));
  } else {
    Fpro_ds_referencia = v_;
  }
}

void TProduto::set_pro_ds_produto(const std::string& v_)
{
  Fpro_ds_produto = primeirosCaracteres(v_, 35);
}

void TProduto::set_pro_ds_resumido(const std::string& v_)
{
  Fpro_ds_resumido = primeirosCaracteres(v_, 20);
}

// The flag goes back to "N" first, so a product changed from fuel to another type does not keep
// "S". Both "C" and "COMBUSTIVEL" end with "S".
void TProduto::set_pro_fl_tipo(const std::string& v_)
{
  Fpro_fl_possui_lmc = "N";
  Fpro_fl_tipo = nomeDoTipo(v_);
  if (Fpro_fl_tipo == "COMBUSTIVEL") {
    Fpro_fl_possui_lmc = "S";
  }
}

// A discount of zero or less turns the flag to "N".
void TProduto::set_pds_vl_pr_desconto(const double& v_)
{
  Fpds_vl_pr_desconto = v_;
  Fpro_fl_desconto = v_ > 0 ? "S" : "N";
}

void TProduto::set_pro_cd_produto_lmc(const std::int32_t& v_)
{
  Fpro_cd_produto_lmc = v_;
  Fpro_ds_cod_lmc = std::to_string(v_);
}

bool TProduto::GrupoCombustivel() const
{
  return Fpro_ds_grupo == "001" || Fpro_fl_tipo == "COMBUSTIVEL";
}

// Negative stock is blocked unless one exception holds: the product's own permission, fuel, or
// output tax situation "090" or "099".
bool TProduto::BloqueiaEstoqueNegativo() const
{
  return !(Fpun_fl_vende_estoque_negativo == "S" || GrupoCombustivel() ||
           Fpti_ds_cst_saida == "090" || Fpti_ds_cst_saida == "099");
}

// Only the length after trimming counts: seven characters give "SEM GTIN", eight are returned as
// they are.
std::string TProduto::getCodigoBarras() const
{
  const std::string codigo = data::Trim(Fpro_ds_codigo_barra);
  return plat::utf8Length(codigo) >= 8 ? codigo : std::string("SEM GTIN");
}

bool TProduto::VerificaCadastroCorretoProduto(bool bpSimplesNacional) const
{
  // Characters 2 and 3 of the output tax situation.
  const std::u32string cst = plat::toUtf32(Fpti_ds_cst_saida);
  // The first character is dropped: "060" gives "60". The size test matters for an empty text,
  // where substr(1) would throw.
  const std::string codigo = plat::toUtf8(cst.size() > 1 ? cst.substr(1, 2) : std::u32string());
  static const std::array<std::string_view, 13> validos{ "00", "20", "30", "40", "41", "60", "61",
                                                         "70", "99", "02", "15", "53", "90" };
  bool valido = false;
  for (const std::string_view v : validos) {
    valido = valido || codigo == v;
  }
  if (!valido) {
    return false;
  }
  // A zero rate is refused only for "00" outside bpSimplesNacional; "020" with a zero rate goes on
  // to the price and name checks.
  if (Fpti_vl_pr_icms_saida <= 0 && codigo == "00" && !bpSimplesNacional) {
    return false;
  }
  if (Fpun_vl_preco_venda <= 0) {
    return false;
  }
  return !data::Trim(Fpro_ds_produto).empty();
}
