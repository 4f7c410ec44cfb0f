/*
 * Derives a sale's surcharge, discount and net amounts from the fields of the record, picks the
 * customer whose prices apply, and keeps the list of tables. The amounts are computed afresh on
 * each call and stored nowhere, so callers fill the typed, loyalty, TEF and total price fields
 * first. The net total builds on the combined adjustment, so a change to that sum moves both. Only
 * the operator setter and the table method change the record.
 */
#include "data/ucVenda.h"

#include "data/ValueConversion.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucUtilsJson.h"
#include "json_client/JsonDom.h"

// Hand-written setter for the one property listed with PS instead of P. It stores the operator and
// then logs the call, even when the value is the same as before.
void TVenda::set_OperadorVendaAtual(const std::string& v_)
{
  FOperadorVendaAtual = v_;
  GravaLog("setOperador Venda" + v_);
}

// Includes the system surcharge, which AcrescimoDescontoAplicado leaves out, so the two cannot be
// swapped: with 5 typed and 4 from the system this gives 9, while the net total counts only the 5.
double TVenda::AcrescimoFinal() const
{
  return FAcrescimoDigitado + FAcrescimoSistema;
}

double TVenda::DescontoFinal() const
{
  return FDescontoDigitado;
}

double TVenda::AcrescimoDescontoAplicado() const
{
  // Discounts are held as positive amounts and subtracted here, so a negative result means the
  // sale gets cheaper. With surcharge 5, discount 10, loyalty 2 and TEF 3 it is 5 - 10 - 2 - 3 =
  // -10. The loyalty part comes from the mapped column ven_vl_desconto_fidelidade, not from the
  // run-time value DescontoFidelidade.
  return FAcrescimoDigitado - FDescontoDigitado - Fven_vl_desconto_fidelidade - FValorDescontoTEF;
}

double TVenda::TotalLiquido() const
{
  // The adjustment carries its own sign, so it is added: -10 on a TotalPrecoVenda of 100 gives 90.
  // The sum is neither rounded to cents nor held at zero, so discounts above the price give a
  // negative total.
  return AcrescimoDescontoAplicado() + FTotalPrecoVenda;
}

std::string TVenda::getClientePreco() const
{
  // Trim serves the test only: a text of nothing but spaces falls back to the sale's customer,
  // while a filled one is returned with any spaces around it.
  return data::Trim(Fven_ds_cliente_preco).empty() ? Fcli_ds_referencia : Fven_ds_cliente_preco;
}

void TVenda::setMesa(int pMesa)
{
  // Empty text is handled apart from parsing, so the first table of a sale starts from an empty
  // array. Text that is present must parse as an array, or the pointer comes back null.
  std::unique_ptr<jsondom::Json> mesas = Fven_js_mesas.empty()
                                           ? std::make_unique<jsondom::Json>(jsondom::Json::array())
                                           : UtilsJson::newJsonArray(Fven_js_mesas);
  if (!mesas) {
    // Appending to text that is no list would lose it.
    throw plat::EConvertError("ven_js_mesas não é uma lista JSON: " + Fven_js_mesas);
  }
  // The number is appended without looking for it in the list, so calling twice with 7 on [3]
  // leaves [3,7,7].
  mesas->push_back(pMesa);
  // The property is written last, after the parse and the append have succeeded, which is why a
  // failure earlier leaves the stored list as it was.
  set_ven_js_mesas(jsondom::compact(*mesas));
}
