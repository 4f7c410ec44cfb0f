/*
 * Turns the raw values of a terminal's configuration keys into working values as they arrive. A
 * key setter stores its text in the field named after the key and, for most keys here, derives a
 * flag, number or code into a second field, so the two change together. create() first writes the
 * defaults straight into the fields, then loads the packet over them, and last derives the one
 * flag that depends on two keys. Client codes also depend on the global application descriptor,
 * which has to be set up before the load because the width is read at the moment a key is set.
 */
#include "data/ucConfigPistaPDV.h"

#include "data/ValueConversion.h"
#include "foundation/ucGlobal.h"
#include "platform/FormatSettings.h"

#include <cmath>
#include <limits>

namespace {

// The text without blanks and control characters at both ends.
std::string aparado(std::string_view v)
{
  return data::Trim(v);
}

// "Integer or 0": the text as a 32-bit decimal integer, 0 when it is none
// (also when it lies outside 32 bits).
std::int32_t inteiroOuZero(const std::string& v)
{
  return data::StrToIntDef(v, 0);
}

// "The number": a decimal number written with the process's decimal
// separator; 0 when it is none, NaN or infinite.
double numeroOuZero(const std::string& v)
{
  // Only the process's separator is given to the parser, unlike the database-tolerant parser used
  // for Float properties. The finite check keeps NaN and infinity out of the limits, where
  // comparisons with them would mislead.
  const auto n = data::TryStrToFloat(v, plat::formatSettings().decimalSeparator());
  return n && std::isfinite(*n) ? *n : 0.0;
}

// Plain substring search on bytes: case matters, and the match may lie anywhere, even inside a
// longer word.
bool contem(const std::string& v, std::string_view parte)
{
  return v.find(parte) != std::string::npos;
}

// The width is asked at each call, so a code set before the application descriptor is ready gets
// the width of 5.
std::string codigoCliente(const std::string& v)
{
  return ZerosEsquerda(v, TConfigPistaPDV::LarguraCodigoCliente());
}

// The code of client 1 written at the current width; the two literals must keep the lengths that
// LarguraCodigoCliente can return.
std::string codigoClientePadrao()
{
  return TConfigPistaPDV::LarguraCodigoCliente() == 6 ? "000001" : "00001";
}

// Empty text and text of blanks alone are treated alike, as "not given".
bool branco(const std::string& v)
{
  return aparado(v).empty();
}

} // namespace

// Kinds 2 and 3: store, then derive the flag.
#define CFG_SETTER_APARADO_(E, chave, valor)                                                       \
  void TConfigPistaPDV::set_##chave(const std::string& v_)                                         \
  {                                                                                                \
    F##chave = v_;                                                                                 \
    F##valor = ChaveHabilitada(v_);                                                                \
  }
// No trimming here: " SIM " gives false, while the macro above gives true for it. Moving a key
// from one list to the other therefore changes how stored values with stray blanks are read.
#define CFG_SETTER_EXATO_(E, chave, valor)                                                         \
  void TConfigPistaPDV::set_##chave(const std::string& v_)                                         \
  {                                                                                                \
    F##chave = v_;                                                                                 \
    F##valor = v_ == "SIM";                                                                        \
  }
// Expands to one setter definition for each entry of the list, so a new flag needs only its line
// in the header. The "_" fills the E parameter, which these macros ignore.
TCONFIGPISTAPDV_SIM_APARADO(CFG_SETTER_APARADO_, _)
TCONFIGPISTAPDV_SIM_EXATO(CFG_SETTER_EXATO_, _)
#undef CFG_SETTER_APARADO_
#undef CFG_SETTER_EXATO_

// Kind 5.

void TConfigPistaPDV::set_CENTRO_CUSTO(const std::string& v_)
{
  // The key's text doubles as the working value, without trimming or checking.
  FCENTRO_CUSTO = v_;
  FCentroDeCusto = v_;
}

void TConfigPistaPDV::set_BICOS_BAIXA_ABAST_AUTOMATICO(const std::string& v_)
{
  FBICOS_BAIXA_ABAST_AUTOMATICO = v_;
  FBicoBaixaAutomatico = v_;
}

void TConfigPistaPDV::set_PDV_LOGIN_CARTAO_IDENTIFID_PORTA(const std::string& v_)
{
  FPDV_LOGIN_CARTAO_IDENTIFID_PORTA = v_;
  FLoginCartaoIdentifidPorta = v_;
}

void TConfigPistaPDV::set_CFG_TELA_EFEITO_ABERTURA(const std::string& v_)
{
  FCFG_TELA_EFEITO_ABERTURA = v_;
  const std::string valor = aparado(v_);
  // Absent means on: "" and "   " give true, " SIM " gives true, and any other text, such as "NAO"
  // or "sim", gives false. This is the reverse of the ordinary flags, where an empty text is
  // false.
  FEfeitoAberturaDeTela = valor == "SIM" || valor.empty();
}

void TConfigPistaPDV::set_PDV_TIPO_FORMAS_PGTO_PERMITIDAS(const std::string& v_)
{
  FPDV_TIPO_FORMAS_PGTO_PERMITIDAS = v_;
  // The text is searched as a list of names, so "DINHEIRO;TEF" allows both kinds of sale. An empty
  // text allows neither, which replaces the two defaults that create() puts in place.
  FPermiteVenderDinheiro = contem(v_, "DINHEIRO");
  // Accented and plain spellings are separate byte sequences, so both are tested; "TEF" alone also
  // allows cards.
  FPermiteVenderCartao = contem(v_, "CARTAO") || contem(v_, "CARTÃO") || contem(v_, "TEF");
}

void TConfigPistaPDV::set_DUCHA_TEMPO_ACIONAMENTO(const std::string& v_)
{
  FDUCHA_TEMPO_ACIONAMENTO = v_;
  // Text that is not an integer gives 0 without an error, while the key itself keeps the text as
  // received. The other integer keys below follow the same pattern.
  FDuchaTempoAcionamento = inteiroOuZero(v_);
}

void TConfigPistaPDV::set_LOGOFF_AUTOMATICO_POR_TEMPO(const std::string& v_)
{
  FLOGOFF_AUTOMATICO_POR_TEMPO = v_;
  FTempoDuracaoSessao = inteiroOuZero(v_);
}

void TConfigPistaPDV::set_PDV_DIAS_AVISO_TROCA_OLEO(const std::string& v_)
{
  FPDV_DIAS_AVISO_TROCA_OLEO = v_;
  FDiasAvisoTrocaOleo = inteiroOuZero(v_);
}

void TConfigPistaPDV::set_QTDE_TURNO(const std::string& v_)
{
  FQTDE_TURNO = v_;
  FQuantidadeDeTurnos = inteiroOuZero(v_);
}

void TConfigPistaPDV::set_PDV_QTD_TURNO_FECHATURNOCOMABAST(const std::string& v_)
{
  FPDV_QTD_TURNO_FECHATURNOCOMABAST = v_;
  FQuantidadeTurnosAbastNaTela = inteiroOuZero(v_);
}

void TConfigPistaPDV::set_PDV_QUANTIDADE_VIA_SANGRIA(const std::string& v_)
{
  FPDV_QUANTIDADE_VIA_SANGRIA = v_;
  // A negative count becomes 0: "-2" gives 0, "3" gives 3.
  FQuantidadeViasSangria = std::max(inteiroOuZero(v_), 0);
}

void TConfigPistaPDV::set_PDV_CASAS_DECIMAIS_IMP_CUPOM(const std::string& v_)
{
  FPDV_CASAS_DECIMAIS_IMP_CUPOM = v_;
  // The fallback is 3 rather than 0, so that an empty or unreadable key gives three decimals and
  // not two.
  const std::int32_t casas = data::StrToIntDef(v_, 3);
  // Only 2 and 3 can come out: "0" and "-1" give 2, "5" gives 3.
  FCasasDecmaisImpressaoCupom = casas <= 2 ? 2 : 3;
}

void TConfigPistaPDV::set_MAXIMO_TROCO_CARTAO(const std::string& v_)
{
  FMAXIMO_TROCO_CARTAO = v_;
  // Read as an integer although it is an amount: text with a decimal part is no integer and gives
  // 0.
  FValorMaximoTrocoCartao = inteiroOuZero(v_);
}

void TConfigPistaPDV::set_MAXIMO_TROCO_CHEQUE(const std::string& v_)
{
  FMAXIMO_TROCO_CHEQUE = v_;
  FValorMaximoTrocoCheque = inteiroOuZero(v_);
}

void TConfigPistaPDV::set_PDV_LIMITE_VENDAS_DINHEIRO(const std::string& v_)
{
  FPDV_LIMITE_VENDAS_DINHEIRO = v_;
  // Empty text is an ordinary "not set" and gives 0 without going through the parser; unreadable
  // text ends at 0 as well.
  FLimiteVendasDinheiro = v_.empty() ? 0.0 : numeroOuZero(v_);
}

void TConfigPistaPDV::set_VALOR_MAXIMO_SANGRIA_DINHEIRO(const std::string& v_)
{
  FVALOR_MAXIMO_SANGRIA_DINHEIRO = v_;
  FValorMaximoSangriaDinheiro = v_.empty() ? 0.0 : numeroOuZero(v_);
}

void TConfigPistaPDV::set_TEMPO_ABASTECIMENTO_AUTOMATICO(const std::string& v_)
{
  FTEMPO_ABASTECIMENTO_AUTOMATICO = v_;
  // Decimals are accepted and cut toward zero: 2.9 gives 2 and -2.9 gives -2. The range test that
  // follows works on the double, before the cast, because casting a number that does not fit is
  // undefined.
  const double segundos = std::trunc(numeroOuZero(v_));
  // Outside 32 bits the number gives the row's default rather than wrapping.
  FTempoCupomAutomatico = segundos >= std::numeric_limits<std::int32_t>::min() &&
                              segundos <= std::numeric_limits<std::int32_t>::max()
                            ? static_cast<std::int32_t>(segundos)
                            : 0;
}

void TConfigPistaPDV::set_UTILIZA_FIDELIDADE_99_POP(const std::string& v_)
{
  // The only form kept is the upper-case one, so the original spelling is lost; blanks are not
  // removed. No working value depends on this key.
  FUTILIZA_FIDELIDADE_99_POP = data::UpperAscii(v_);
}

void TConfigPistaPDV::set_CODIGO_PARCEIRO_PREMMIA(const std::string& v_)
{
  // An empty text has to leave before StrToInt, which would raise an error for it.
  if (v_.empty()) {
    // No partner code: the partner is off. Clear() and a user switching the
    // partner off get here; the loader never passes an empty text.
    FCODIGO_PARCEIRO_PREMMIA.clear();
    FPremmiaAtiva = false;
    return;
  }
  const std::int32_t codigo = data::StrToInt(v_); // raises before anything is stored
  // Widened to 64 bits before the sign is changed: -2147483648 has no positive counterpart in 32
  // bits, and negating it there would overflow.
  const std::string digitos = std::to_string(codigo < 0 ? -static_cast<std::int64_t>(codigo)
                                                        : static_cast<std::int64_t>(codigo));
  // The sign is put in front after the digits have been padded, so zeros never land before a "-".
  // The largest magnitude, 2147483648, has exactly ten digits and fills the width.
  FCODIGO_PARCEIRO_PREMMIA = (codigo < 0 ? "-" : "") + ZerosEsquerdaSemCorte(digitos, 10);
  // Empty text has already returned, so this turns the partner on for any code that parsed, "0"
  // included.
  FPremmiaAtiva = !v_.empty();
}

void TConfigPistaPDV::set_PERMITE_FIDELIDADES_DIFERENTES(const std::string& v_)
{
  FPERMITE_FIDELIDADES_DIFERENTES = v_;
  // Must be set before the call below, which does nothing while it is false. It records that the
  // key was given at all; an empty text counts too.
  m_fidelidadesDiferentesDada = true;
  DerivaFidelidadesDiferentes();
}

void TConfigPistaPDV::set_PDV_CLIENTE_ALT_V(const std::string& v_)
{
  // A blank key falls back to client 1, so the stored key is not the text received but a code
  // ready for use.
  FPDV_CLIENTE_ALT_V = branco(v_) ? codigoClientePadrao() : codigoCliente(v_);
}

void TConfigPistaPDV::set_PDV_CLIENTE_BAIXA_AUT0MATICA(const std::string& v_)
{
  FPDV_CLIENTE_BAIXA_AUT0MATICA = branco(v_) ? codigoClientePadrao() : codigoCliente(v_);
}

void TConfigPistaPDV::set_PDV_CLIENTE_PADRAO(const std::string& v_)
{
  // The key and the working value differ for blank input: the key holds the formatted blank, and
  // only ClientePadraoDaVenda falls back to client 1. Code that needs a usable client reads the
  // working value.
  FPDV_CLIENTE_PADRAO = codigoCliente(v_);
  FClientePadraoDaVenda = branco(v_) ? codigoClientePadrao() : FPDV_CLIENTE_PADRAO;
}

void TConfigPistaPDV::set_PDV_CODIGO_FILIAL(const std::int32_t& v_)
{
  FPDV_CODIGO_FILIAL = v_;
  FCodigoFilial = v_;
}

void TConfigPistaPDV::set_PDV_QTDE_ABAST_CUPOM(const std::int32_t& v_)
{
  FPDV_QTDE_ABAST_CUPOM = v_;
  // Zero stands for "no practical limit" and becomes 9999; the key keeps its 0. Negative numbers
  // pass through unchanged.
  FNumeroAbastCupom = v_ == 0 ? 9999 : v_;
}

void TConfigPistaPDV::set_TEMPO_ENVIO_AUTOMATICO_NFCE(const std::int32_t& v_)
{
  // Minutes in, milliseconds held; a value whose milliseconds leave 32 bits is
  // refused like any value the property cannot take.
  const std::int64_t ms = static_cast<std::int64_t>(v_) * 60000;
  // The product is formed in 64 bits so that it can be compared before narrowing. The largest
  // accepted input is 35791 minutes (2147460000 ms); 35792 gives 2147520000, above the 32-bit
  // maximum of 2147483647, and is refused with the old value still in place.
  if (ms < std::numeric_limits<std::int32_t>::min() ||
      ms > std::numeric_limits<std::int32_t>::max()) {
    throw plat::EConvertError("TEMPO_ENVIO_AUTOMATICO_NFCE: " + std::to_string(v_) +
                              " minutos não cabem em milissegundos");
  }
  // An input of 5 is held as 300000. Passing the held value back to this setter would convert it a
  // second time.
  FTEMPO_ENVIO_AUTOMATICO_NFCE = static_cast<std::int32_t>(ms);
}

std::unique_ptr<TConfigPistaPDV> TConfigPistaPDV::create(const std::string& pJson)
{
  auto config = std::make_unique<TConfigPistaPDV>();
  // The defaults go to the fields directly, not through the setters, so a flag can be true while
  // its key's text is still empty. They have to be written before the load, or they would
  // overwrite what the packet brings.
  config->FPermiteVenderCartao = true;
  config->FPermiteVenderDinheiro = true;
  config->FDestacaAcrescimoPrecoEspecial = true;
  config->FDestacaDescontoPrecoEspecial = true;
  config->FPAY_PERMITE_PAGAMENTO_PARCIAL = "SIM";
  // If the load raises an error, the unique_ptr releases the half-filled object and the caller
  // gets nothing.
  config->loadPacote(pJson);
  // The packet may bring PERMITE_FIDELIDADES_PRECO_ESPECIAL after PERMITE_FIDELIDADES_DIFERENTES.
  // The former's setter only stores, so the flag derived during the load may rest on an empty
  // text; this second pass uses the final one.
  config->DerivaFidelidadesDiferentes();
  return config;
}

bool TConfigPistaPDV::DestacarDescontoAcrescimo(double pdValorProduto, double dPrecoEspecial) const
{
  // The two flags act separately: with a product at 10.00 and a special price of 9.50 only the
  // discount flag counts, and at 10.50 only the surcharge flag. The strict comparisons make equal
  // prices give false.
  return (FDestacaDescontoPrecoEspecial && pdValorProduto > dPrecoEspecial) ||
         (FDestacaAcrescimoPrecoEspecial && pdValorProduto < dPrecoEspecial);
}

bool TConfigPistaPDV::ChaveHabilitada(std::string_view Value)
{
  // Lower case is not accepted: " SIM " is true, "sim" is false.
  return aparado(Value) == "SIM";
}

int TConfigPistaPDV::LarguraCodigoCliente()
{
  // The pointer is tested first, so without an application descriptor, for example before start-up
  // has made one, the width is 5.
  return Aplicacao && Aplicacao->UsaCodigoClienteNovo ? 6 : 5;
}

void TConfigPistaPDV::DerivaFidelidadesDiferentes()
{
  // Until the key has been given, the flag keeps its value. The text of that key is not looked at
  // here, only the fact that it arrived.
  if (m_fidelidadesDiferentesDada) {
    const std::string precoEspecial = aparado(FPERMITE_FIDELIDADES_PRECO_ESPECIAL);
    // Blocking needs an explicit answer other than "SIM": "NAO" gives true, while "SIM", an empty
    // text and blanks give false. An unset key therefore blocks nothing.
    FBloquearFidelidadesQuandoTiverPrecoEspecial = precoEspecial != "SIM" && !precoEspecial.empty();
  }
}
