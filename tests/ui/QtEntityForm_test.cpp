// The entity screen loader over Qt widgets: each editor kind, and the order
// of the name prefixes.

#include "data/ucEmpresa.h"
#include "data/ucEntity.h"
#include "ui/QtEntityForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// One list of types and names from which ENTITY_DECLARE builds the class: P(Integer,
// tel_cd_codigo) leads to the accessor tel_cd_codigo() used below.
#define TTELA_PROPERTIES(P, PS)                                                                    \
  P(Integer, tel_cd_codigo)                                                                        \
  P(Integer, tel_cd_opcao)                                                                         \
  P(Double, tel_vl_valor)                                                                          \
  P(String, tel_ds_nome)                                                                           \
  P(String, tel_ds_placa)                                                                          \
  P(String, tel_ds_escolha)                                                                        \
  P(String, tel_ds_inteiro)                                                                        \
  P(TDate, tel_dt_dia)                                                                             \
  P(Boolean, tel_bl_ativo)

class TTela : public TGenericEntity
{
  ENTITY_DECLARE(TTela, TTELA_PROPERTIES)
};

// The window owns the widget. The object name is the key by which the form finds it, made of a
// prefix and the property name.
template<typename W>
W* novo(QWidget& janela, const char* nome)
{
  auto* w = new W(&janela);
  w->setObjectName(nome);
  return w;
}

} // namespace

TEST(QtEntityForm, ReadsEveryEditorKind)
{
  QWidget janela;
  novo<QSpinBox>(janela, "cmp_TEL_CD_CODIGO")->setRange(0, 1000);
  janela.findChild<QSpinBox*>("cmp_TEL_CD_CODIGO")->setValue(42);

  // The group box carries the name and stands for the property; the checked radio button supplies
  // its "valor", here 20.
  auto* grupo = novo<QGroupBox>(janela, "edt_tel_cd_opcao");
  auto* a = new QRadioButton("A", grupo);
  a->setProperty("valor", 10);
  auto* b = new QRadioButton("B", grupo);
  b->setProperty("valor", 20);
  b->setChecked(true);

  auto* valor = novo<QDoubleSpinBox>(janela, "cmp_TEL_VL_VALOR");
  valor->setDecimals(2);
  valor->setRange(0, 1e6);
  valor->setValue(12.34);

  novo<QLineEdit>(janela, "cmp_TEL_DS_NOME")->setText("Posto Central");
  auto* placa = novo<QLineEdit>(janela, "cmp_TEL_DS_PLACA");
  // The mask turns letters to upper case and puts the hyphen in by itself, so "ABC1D23" becomes
  // "ABC-1D23", the text the entity receives.
  placa->setInputMask(">AAA-9A99");
  placa->setText("ABC1D23");

  // The second argument is the item's data. The entity gets that, "S", and not the visible
  // "Segundo".
  auto* combo = novo<QComboBox>(janela, "cmp_TEL_DS_ESCOLHA");
  combo->addItem("Primeiro", "P");
  combo->addItem("Segundo", "S");
  combo->setCurrentIndex(1);

  auto* inteiro = novo<QDoubleSpinBox>(janela, "cmp_TEL_DS_INTEIRO");
  inteiro->setDecimals(0);
  // The range has to come before the value: a spin box clamps to its maximum, by default 99.99,
  // and 1235 would be cut. No decimals make the string "1235".
  inteiro->setRange(0, 1e6);
  inteiro->setValue(1235);

  novo<QDateEdit>(janela, "cmp_TEL_DT_DIA")->setDate(QDate(2026, 4, 5));
  novo<QLineEdit>(janela, "cmp_TEL_BL_ATIVO")->setText("True");

  ui::QtEntityForm tela(janela);
  // The case differs from the object name on purpose, as lookup ignores it. The input mask is what
  // sets MaskEdit apart from Edit.
  EXPECT_EQ(tela.findControl("CMP_tel_ds_placa")->kind(), data::ControlKind::MaskEdit);
  EXPECT_EQ(tela.findControl("cmp_TEL_DS_NOME")->kind(), data::ControlKind::Edit);
  EXPECT_EQ(tela.findControl("nao_existe"), nullptr);

  TTela t;
  t.CarregarConteudoDaTela(tela);
  EXPECT_EQ(t.tel_cd_codigo(), 42);
  EXPECT_EQ(t.tel_cd_opcao(), 20);
  EXPECT_DOUBLE_EQ(t.tel_vl_valor(), 12.34);
  EXPECT_EQ(t.tel_ds_nome(), "Posto Central");
  EXPECT_EQ(t.tel_ds_placa(), "ABC-1D23");
  EXPECT_EQ(t.tel_ds_escolha(), "S");
  EXPECT_EQ(t.tel_ds_inteiro(), "1235");
  // Dates are day counts with 1899-12-30 as 0: 2026-01-01 is 46023, and 94 days later is 46117.
  EXPECT_DOUBLE_EQ(t.tel_dt_dia().value, 46117.0); // 2026-04-05
  EXPECT_FALSE(t.tel_bl_ativo());                                   // never read

  // Index -1 means no selection, so the combo box has no data to give.
  combo->setCurrentIndex(-1);
  // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity goes off
  // first.
  b->setAutoExclusive(false);
  b->setChecked(false);
  TTela vazio;
  // A value set beforehand shows that loading overwrites it with the empty string and does not
  // skip the property.
  vazio.set_tel_ds_escolha("antes");
  vazio.CarregarConteudoDaTela(tela);
  EXPECT_EQ(vazio.tel_ds_escolha(), ""); // null edit value
  EXPECT_EQ(vazio.tel_cd_opcao(), 0);
}

TEST(QtEntityForm, PrefixesAreTriedInOrder)
{
  QWidget janela;
  // Created before its cmp_ rival and still expected to lose, so the order of the prefixes decides
  // and not that of the widgets. In the same way fra_ wins over edt for the next property, and edt
  // without an underscore is used when it is the only match.
  novo<QLineEdit>(janela, "edt_UNN_DS_FANTASIA")->setText("do edt_");
  novo<QLineEdit>(janela, "cmp_unn_ds_fantasia")->setText("do cmp_");
  novo<QLineEdit>(janela, "fra_UNN_DS_CEP")->setText("do fra_");
  novo<QLineEdit>(janela, "edtUNN_DS_CEP")->setText("do edt");
  novo<QLineEdit>(janela, "edtUNN_DS_RAZAO_SOCIAL")->setText("do edt");
  ui::QtEntityForm tela(janela);
  TEmpresa e;
  e.CarregarConteudoDaTela(tela);
  EXPECT_EQ(e.unn_ds_fantasia(), "do cmp_");
  EXPECT_EQ(e.unn_ds_cep(), "do fra_");
  EXPECT_EQ(e.unn_ds_razao_social(), "do edt");
}
