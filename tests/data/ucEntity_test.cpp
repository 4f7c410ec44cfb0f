/*
 * Checks the generic entity base through small sample classes: the metadata behind each property,
 * the class registry, JSON output, clearing, the reference value and loading from a window. These
 * all walk the same property list in declaration order and go through the entity's own getters and
 * setters, so side effects of a setter count as behaviour. The window tests replace real controls
 * with a scripted form that records which names were asked for. Date, time and number texts follow
 * process-wide format settings, which the tests that change them save first and put back at the
 * end.
 */
#include "TestEntities.h"
#include "data/EntityRegistry.h"
#include "data/ucEmpresa.h"
#include "data/ucEntity.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

using data::AttributeKind;
using data::ControlKind;
using data::TypeKind;

// One property of each date type, so the three output formats can be compared side by side.
#define TDATAS_PROPERTIES(P, PS)                                                                   \
  P(TDate, dia)                                                                                    \
  P(TTime, hora)                                                                                   \
  P(TDateTime, quando)

// No table and no key: an entity works without class attributes when it is never stored.
class TDatas : public TGenericEntity
{
  ENTITY_DECLARE(TDatas, TDATAS_PROPERTIES)
};

// An entity declared inside a namespace of its own.
namespace loja {
#define TCAIXA_PROPERTIES(P, PS)                                                                   \
  P(Integer, cai_cd_caixa, FieldName("cai_cd_caixa"))                                              \
  P(Currency, cai_vl_saldo, FieldName("cai_vl_saldo"))

// The namespace must not stop the declaration macro from working, nor show up in the class names
// it produces.
class TCaixa : public TGenericEntity
{
  ENTITY_DECLARE(TCaixa, TCAIXA_PROPERTIES, TableName("caixa"), KeyField("cai_cd_caixa"))
};
} // namespace loja

namespace {

// Day zero of this date type is 30/12/1899, so passing that date with a time gives a pure time of
// day.
double days(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
  return plat::encodeDateTime({ y, m, d, h, n, s, 0 });
}

// ---------------------------------------------------------------------------
// Metadata

TEST(EntityMetadata, ListsPropertiesTypesAndAttributesInDeclarationOrder)
{
  // The checks by index below depend on the order in which the sample class lists its properties
  // and attributes; moving one there breaks them here.
  const data::EntityClass& cls = TTesteTipos::ClassInfo();
  EXPECT_EQ(cls.ClassName, "TTesteTipos");
  EXPECT_EQ(cls.QualifiedName(), "ucTesteTipos.TTesteTipos");
  ASSERT_EQ(cls.Attributes.size(), 4u);
  EXPECT_EQ(cls.Attributes[0].Kind, AttributeKind::TableName);
  EXPECT_EQ(cls.Attributes[0].Name, "teste_tipos"); // lower-cased
  EXPECT_EQ(cls.Attributes[2].Name, "tst_cd_parte");

  ASSERT_EQ(cls.Properties.size(), 18u);
  const auto& fk = cls.Properties[2];
  EXPECT_EQ(fk.Name, "tst_cd_fk_antes");
  EXPECT_EQ(fk.TypeName, "Integer");
  // Attributes keep the order in which they were written, with the foreign key ahead of the
  // column.
  ASSERT_EQ(fk.Attributes.size(), 2u);
  EXPECT_EQ(fk.Attributes[0].Kind, AttributeKind::ForeingKey);
  EXPECT_EQ(fk.Attributes[1].Kind, AttributeKind::FieldName);

  // The type name and the kind are separate: currency and all the date types share the floating
  // kind, and Boolean counts as an enumeration. Code that formats values therefore has to look at
  // the name to tell a date from a number.
  const std::map<std::string, std::pair<std::string, TypeKind>> types = {
    { "tst_cd_grande", { "Int64", TypeKind::Int64 } },
    { "tst_ds_nome", { "string", TypeKind::Text } },
    { "tst_vl_moeda", { "Currency", TypeKind::Float } },
    { "tst_vl_estendido", { "Extended", TypeKind::Float } },
    { "tst_bl_ativo", { "Boolean", TypeKind::Enumeration } },
    { "tst_dt_dia", { "TDate", TypeKind::Float } },
    { "tst_tm_hora", { "TTime", TypeKind::Float } },
    { "tst_ts_evento", { "TDateTime", TypeKind::Float } },
    { "tst_bt_dados", { "TBytes", TypeKind::Bytes } },
  };
  for (const auto& [name, type] : types) {
    const data::PropertyInfo* p = cls.FindProperty(name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_EQ(p->TypeName, type.first) << name;
    EXPECT_EQ(p->Kind, type.second) << name;
  }
  // Lookup ignores case and returns the same entry, not a copy; an unknown name gives a null
  // pointer.
  EXPECT_EQ(cls.FindProperty("TST_DS_NOME"), cls.FindProperty("tst_ds_nome"));
  EXPECT_EQ(cls.FindProperty("nao_existe"), nullptr);
  EXPECT_EQ(cls.Properties[7].Attributes[0].Kind, AttributeKind::ReadOnly);
  EXPECT_EQ(cls.Properties[8].Attributes[0].Casas, 2);
}

TEST(EntityMetadata, WorksForAnEntityInsideANamespace)
{
  loja::TCaixa c;
  c.set_cai_cd_caixa(3);
  c.set_cai_vl_saldo(10.5);
  EXPECT_EQ(c.ClassName(), "TCaixa");
  // The unit part is built from the class name, TCaixa giving ucCaixa, and the namespace loja is
  // left out.
  EXPECT_EQ(c.classInfo().QualifiedName(), "ucCaixa.TCaixa");
  EXPECT_EQ(c.ToString(), R"({"CAI_CD_CAIXA":3,"CAI_VL_SALDO":10.5})");
  auto copia = c.classInfo().Create();
  // Create returns a new entity with default values, not a copy, so the 3 set above is absent.
  EXPECT_EQ(static_cast<loja::TCaixa&>(*copia).cai_cd_caixa(), 0);
}

TEST(EntityMetadata, LowerCasesOnlyTheLettersAToZ)
{
  // Accented letters stay as they are: in "ÇÃO_Ab1" only the O and the A change. Lower-casing them
  // byte by byte could damage multi-byte characters.
  EXPECT_EQ(FieldName("ÇÃO_Ab1").Name, "ÇÃo_ab1");
  // The whole text is lowered, quoted literals included, so 'X' becomes 'x'.
  EXPECT_EQ(GeneratedQry("SELECT NEXTVAL('X')").Name, "select nextval('x')");
  EXPECT_EQ(Truncar(3).Casas, 3);
}

TEST(EntityMetadata, GettersAndSettersGoThroughTheEntitysOwnSetter)
{
  TTesteTipos t;
  const data::PropertyInfo& nome = *TTesteTipos::ClassInfo().FindProperty("tst_ds_nome");
  nome.Set(t, std::string("Maria"));
  EXPECT_EQ(t.tst_ds_nome(), "Maria");
  // Setting through the metadata counts as one setter call, so it cannot bypass logic placed in a
  // setter.
  EXPECT_EQ(t.setterCalls, 1);
  EXPECT_EQ(std::get<std::string>(nome.Get(t)), "Maria");

  t.set_tst_vl_moeda(1.234567);
  // 1.234567 becomes 1.2346: rounded to four places, since cutting would give 1.2345.
  EXPECT_DOUBLE_EQ(t.tst_vl_moeda(), 1.2346); // four decimals

  TEmpresa e;
  const data::EntityClass& emp = TEmpresa::ClassInfo();
  // Writing through the metadata must also update the flags that TEmpresa derives in its setters.
  emp.FindProperty("act_fl_ativo")->Set(e, std::string("N"));
  EXPECT_FALSE(e.AcordoTefAtivo());
  emp.FindProperty("red_cd_servidor_perfil")->Set(e, std::int32_t{ 3 });
  EXPECT_TRUE(e.ReceberAtualizacaoImediata());
}

TEST(EntityRegistry, FindsRegisteredClassesByNameAndQualifiedName)
{
  registrarEntidadesDeTeste();
  registrarEntidadesDeTeste(); // again: nothing changes
  // Compares addresses: the registry hands out the class's single metadata object, also after
  // registering twice.
  EXPECT_EQ(data::EntityRegistry::FindByClassName("TVenda"), &TVenda::ClassInfo());
  EXPECT_EQ(data::EntityRegistry::FindByQualifiedName("ucVenda.TVenda"), &TVenda::ClassInfo());
  EXPECT_EQ(data::EntityRegistry::FindByQualifiedName("ucEmpresa.TEmpresa"),
            &TEmpresa::ClassInfo());
  // The qualified lookup needs the unit name and the exact case, unlike the property lookup, which
  // ignores case.
  EXPECT_EQ(data::EntityRegistry::FindByQualifiedName("TVenda"), nullptr);
  EXPECT_EQ(data::EntityRegistry::FindByQualifiedName("ucvenda.tvenda"), nullptr);
}

// ---------------------------------------------------------------------------
// JSON

TEST(EntityJson, LeavesOutZeroIntegersEmptyTextsAndZeroDatesButNotZeroDateTimesOrFloats)
{
  TTesteTipos t; // a byte array is not supported: checked below

  TMovipagPista m;
  // A new entity shows the rule: a zero date-time is written as day zero and a Boolean as false,
  // while its zero integers and empty texts are missing.
  EXPECT_EQ(m.ToString(), R"({"MVX_TS_EVENTO":"30/12/1899 00:00:00","MVX_BL_PROCESSADA":false})");

  TEmpresa e;
  // The rule for integers is greater than zero, not different from zero, so -5 disappears from the
  // output as well.
  e.set_unn_cd_unidade_negocio(-5); // negative: left out too
  e.set_unn_ds_fantasia("Posto D'Avila \"Centro\"");
  e.set_pfi_vl_por_litro_rod(0.125);
  e.set_scn_ts_ultimo_envio(plat::TDateTime{ days(2025, 3, 7, 14, 5, 9) });
  const auto json = e.AsJsonObject();
  EXPECT_FALSE(json.contains("UNN_CD_UNIDADE_NEGOCIO"));
  EXPECT_EQ(json["UNN_DS_FANTASIA"], "Posto D'Avila \"Centro\"");
  EXPECT_EQ(json["SCN_TS_ULTIMO_ENVIO"], "07/03/2025 14:05:09");
  // A floating property is written even when zero, and without a decimal part.
  EXPECT_EQ(json["UNN_VL_PR_JUROS_CHEQUE"].dump(), "0");
  EXPECT_EQ(json["PFI_VL_POR_LITRO_ROD"].dump(), "0.125");
  // False because the setter that derives it has not run on this entity.
  EXPECT_EQ(json["ACORDOTEFATIVO"], false);
  EXPECT_EQ(json.begin().key(), "UNN_DS_FANTASIA"); // declaration order
  EXPECT_EQ(e.ToJson(), e.ToString());

  // A byte array makes the whole conversion throw, even when it is empty as here.
  EXPECT_THROW(t.AsJsonObject(), plat::Exception); // "Type not Supported"
}

TEST(EntityJson, DatesAndTimesUseTheProcessSeparators)
{
  auto& fs = plat::formatSettings();
  // The separators are shared by the whole process, so the old settings are kept for the restore
  // at the end.
  const auto saved = fs.get();
  fs.setDateSeparator('.');
  fs.setTimeSeparator('h');

  TDatas d;
  d.set_dia(plat::TDate{ days(2024, 2, 29) });
  // Day zero with 08:07:06, so the value holds only the time.
  d.set_hora(plat::TTime{ days(1899, 12, 30, 8, 7, 6) });
  EXPECT_EQ(d.ToString(),
            R"({"DIA":"29.02.2024","HORA":"08h07h06","QUANDO":"30.12.1899 00h00h00"})");
  d.set_dia(plat::TDate{});
  // A zero date is left out, while the zero date-time above was still written in full.
  EXPECT_FALSE(d.AsJsonObject().contains("DIA"));
  fs.set(saved);
}

// ---------------------------------------------------------------------------
// Clear and reference value

TEST(EntityClear, SetsEveryPropertyToItsZeroThroughTheSetters)
{
  // Starts from non-zero values so that clearing is visible, including a flag that depends on
  // another property's setter.
  TEmpresa e;
  e.set_act_fl_ativo("N");
  e.set_unn_ds_cnpj("x");
  e.set_unn_cd_unidade_negocio(9);
  e.set_unn_bl_integra_por_pdv(true);
  e.Clear();
  EXPECT_EQ(e.unn_ds_cnpj(), "");
  EXPECT_EQ(e.unn_cd_unidade_negocio(), 0);
  EXPECT_FALSE(e.unn_bl_integra_por_pdv());
  // act_fl_ativo's setter ran with "" and made the agreement active again,
  // before AcordoTefAtivo itself was cleared later in the declaration order.
  EXPECT_EQ(e.act_fl_ativo(), "");
  EXPECT_FALSE(e.AcordoTefAtivo());

  TTesteTipos t;
  t.Clear();
  // A fresh entity is already empty, yet Clear still calls the counted setter once: it does not
  // skip values that are zero.
  EXPECT_EQ(t.setterCalls, 1);
}

TEST(EntityReference, ComesFromPropertyAttributesOnly)
{
  TTesteTipos t;
  // The reference value is returned as text, so the number 77 comes back as "77".
  t.set_tst_cd_codigo(77);
  EXPECT_EQ(t.GetValueReferenceFieldTable(), "77"); // ReferenceField on the property

  TVenda v; // KeyField stands on the class
  // A key named on the class is not consulted, so the result is empty although the entity has a
  // value.
  v.set_ven_ds_referencia("5");
  EXPECT_EQ(v.GetValueReferenceFieldTable(), "");
  TEmpresa e;
  EXPECT_EQ(e.GetValueReferenceFieldTable(), "");
}

// ---------------------------------------------------------------------------
// Window loader through a scripted window

struct FakeControl : data::EntityControl
{
  // The kind tells the loader which of the values below to read; the others are ignored even when
  // filled.
  ControlKind k = ControlKind::Edit;
  std::string t;
  double d = 0;
  double v = 0;
  // Matters when a currency control feeds a text property: with 0 places the number is taken, with
  // 2 it is not.
  int places = 2;
  // No value stands for a control with nothing selected.
  std::optional<std::string> ev;

  ControlKind kind() const override { return k; }
  std::string text() const override { return t; }
  double date() const override { return d; }
  double value() const override { return v; }
  int decimalPlaces() const override { return places; }
  std::optional<std::string> editValue() const override { return ev; }
};

// Stands in for a window. It finds controls by name without regard to case and keeps a record of
// each name requested, so both the result and the search order can be checked.
class FakeForm : public data::EntityForm
{
public:
  // Adding a name again replaces the earlier control, which makes any reference to the old one
  // invalid. References to other controls stay valid, because the map holds pointers.
  FakeControl& add(const std::string& name, ControlKind kind)
  {
    auto& c = m_controls[data::LowerAscii(name)];
    c = std::make_unique<FakeControl>();
    c->k = kind;
    return *c;
  }
  const data::EntityControl* findControl(std::string_view name) const override
  {
    // Recorded before the lookup, so names that lead to no control are listed too.
    m_asked.emplace_back(name);
    const auto it = m_controls.find(data::LowerAscii(name));
    return it == m_controls.end() ? nullptr : it->second.get();
  }
  // Mutable because the lookup is const but still has to note the names, kept in the exact
  // spelling requested.
  mutable std::vector<std::string> m_asked;

private:
  std::map<std::string, std::unique_ptr<FakeControl>> m_controls;
};

TEST(EntityWindowLoader, PrefersCmpOverEdtAndAsksInTheDocumentedOrder)
{
  FakeForm form;
  // Added first and still loses: the prefix decides, not the order in which controls were created.
  form.add("edt_UNN_DS_FANTASIA", ControlKind::Edit).t = "do edt_";
  form.add("CMP_unn_ds_fantasia", ControlKind::Edit).t = "do cmp_";
  form.add("edtUNN_DS_RAZAO_SOCIAL", ControlKind::MaskEdit).t = "Razão";
  TEmpresa e;
  e.CarregarConteudoDaTela(form);
  EXPECT_EQ(e.unn_ds_fantasia(), "do cmp_");
  EXPECT_EQ(e.unn_ds_razao_social(), "Razão");

  // The full load above has filled the list, so it is emptied. The postal code has no control,
  // which makes the loader try every prefix in turn.
  form.m_asked.clear();
  e.getValueDaTela(*TEmpresa::ClassInfo().FindProperty("unn_ds_cep"), form);
  EXPECT_EQ(form.m_asked,
            (std::vector<std::string>{
              "cmp_UNN_DS_CEP", "edt_UNN_DS_CEP", "fra_UNN_DS_CEP", "edtUNN_DS_CEP" }));
}

// Sets one control per property, mixing suitable kinds, unsuitable kinds and unreadable texts,
// then checks what each property ended up with.
TEST(EntityWindowLoader, ReadsEachKindFromTheControlsItKnows)
{
  auto& fs = plat::formatSettings();
  const auto saved = fs.get();
  // Makes "1,5" below read as 1.5.
  fs.setDecimalSeparator(',');

  FakeForm form;
  form.add("cmp_TST_CD_CODIGO", ControlKind::SpinEdit).v = 12.0;
  form.add("cmp_TST_CD_PARTE", ControlKind::RadioGroup).ev = "4294967299"; // 2^32 + 3
  form.add("cmp_TST_CD_FK_ANTES", ControlKind::Edit).t = "abc";            // 0
  form.add("cmp_TST_CD_FK_DEPOIS", ControlKind::CurrencyEdit).v = 41.6;
  form.add("cmp_TST_CD_GRANDE", ControlKind::Edit).t = "9000000000";
  form.add("cmp_TST_DS_NOME", ControlKind::LookupComboBox).ev = std::nullopt;
  auto& senha = form.add("cmp_TST_DS_SENHA", ControlKind::CurrencyEdit);
  // With 0 places 1234.6 is rounded to the text "1235".
  senha.v = 1234.6;
  senha.places = 0;
  form.add("cmp_TST_DS_FIXO", ControlKind::CurrencyEdit).v = 5; // 2 places: nothing
  form.add("cmp_TST_VL_TRUNCADO", ControlKind::Edit).t = "1,5";
  form.add("cmp_TST_VL_LIVRE", ControlKind::Edit).t = "x";
  form.add("cmp_TST_VL_MOEDA", ControlKind::CurrencyEdit).v = 7.25;
  form.add("cmp_TST_BL_ATIVO", ControlKind::Edit).t = "true"; // Booleans are never read
  form.add("cmp_TST_DT_DIA", ControlKind::DateEdit).d = days(2025, 3, 7);
  form.add("cmp_TST_TS_EVENTO", ControlKind::Edit).t = "07/03/2025 14:05:09";
  form.add("cmp_TST_TM_HORA", ControlKind::SpinEdit).v = 3;  // not a date control: nothing
  form.add("cmp_TST_DS_LIVRE", ControlKind::SpinEdit).v = 3; // not a text control: nothing

  TTesteTipos t;
  // These starting values tell two outcomes apart: a property the loader left alone keeps its
  // value, while one it emptied does not.
  t.set_tst_ds_nome("antes");
  t.set_tst_ds_fixo("fixo");
  t.set_tst_ds_livre("livre");
  t.set_tst_vl_livre(9);
  t.getValueDaTela(*TTesteTipos::ClassInfo().FindProperty("tst_cd_codigo"), form);
  for (const auto& p : TTesteTipos::ClassInfo().Properties) {
    if (p.Name != "tst_bt_dados") {
      t.getValueDaTela(p, form);
    }
  }
  EXPECT_EQ(t.tst_cd_codigo(), 12);
  // Only the low 32 bits fit an Integer: 4294967299 less 4294967296 leaves 3.
  EXPECT_EQ(t.tst_cd_parte(), 3);
  EXPECT_EQ(t.tst_cd_fk_antes(), 0);
  // 41.6 is rounded to 42, not cut to 41.
  EXPECT_EQ(t.tst_cd_fk_depois(), 42);
  EXPECT_EQ(t.tst_cd_grande(), 9000000000LL);
  // A combo box without a selection empties the text; it does not leave the old "antes" in place.
  EXPECT_EQ(t.tst_ds_nome(), "");
  EXPECT_EQ(t.tst_ds_senha(), "1235");
  EXPECT_EQ(t.tst_ds_fixo(), "fixo");
  EXPECT_DOUBLE_EQ(t.tst_vl_truncado(), 1.5);
  // Text that is no number gives zero instead of an error, so the 9 set before is gone.
  EXPECT_DOUBLE_EQ(t.tst_vl_livre(), 0.0);
  EXPECT_DOUBLE_EQ(t.tst_vl_moeda(), 7.25);
  EXPECT_FALSE(t.tst_bl_ativo());
  EXPECT_EQ(t.tst_dt_dia().value, days(2025, 3, 7));
  EXPECT_EQ(t.tst_ts_evento().value, days(2025, 3, 7, 14, 5, 9));
  EXPECT_EQ(t.tst_tm_hora().value, 0.0);
  EXPECT_EQ(t.tst_ds_livre(), "livre");

  // A byte array cannot come from a window; without a control nothing is asked of it.
  const auto& bytes = *TTesteTipos::ClassInfo().FindProperty("tst_bt_dados");
  // The type is examined only once a control has been found, so the unsupported property passes
  // quietly here and throws after the next line adds one.
  EXPECT_NO_THROW(t.getValueDaTela(bytes, form));
  form.add("edt_TST_BT_DADOS", ControlKind::Edit);
  // Written out by hand because EXPECT_THROW checks the exception type but not its message.
  try {
    t.getValueDaTela(bytes, form);
    ADD_FAILURE() << "no exception";
  } catch (const plat::Exception& e) {
    EXPECT_STREQ(e.what(), "Tipo não suportado");
  }
  // A date text that is no date fails like the platform's conversion.
  form.add("cmp_TST_TS_EVENTO", ControlKind::Edit).t = "ontem";
  EXPECT_THROW(t.getValueDaTela(*TTesteTipos::ClassInfo().FindProperty("tst_ts_evento"), form),
               plat::EConvertError);
  fs.set(saved);
}

} // namespace
