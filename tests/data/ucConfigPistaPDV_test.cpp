// The configuration of a terminal: the 442 keys by kind and the working values
// their setters derive, the client codes, the number rules that never wrap,
// the receipt detail, and the packet statement on real rows.

#include "CatalogoTestSupport.h"
#include "data/ucConfigPistaPDV.h"
#include "data/ucConfigPistaPDVDao.h"
#include "json_client/JsonDom.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

using Par = std::pair<const char*, const char*>;

// The # operator turns a key and the name of its working value into text. An entry added to either
// list is thus tested without further code, apart from the counts in PropertiesByKind.
#define CFG_PAR_(E, chave, valor) Par{ #chave, #valor },
// Keys in this list are trimmed before the comparison with SIM; those in kExatos are compared as
// they stand.
const std::vector<Par> kAparados{ TCONFIGPISTAPDV_SIM_APARADO(CFG_PAR_, _) };
const std::vector<Par> kExatos{ TCONFIGPISTAPDV_SIM_EXATO(CFG_PAR_, _) };
#undef CFG_PAR_

// The lookup ignores case. A misspelt name throws here with the name in the message, so the
// callers can dereference the result without a check of their own.
const data::PropertyInfo& prop(std::string_view nome)
{
  const auto* p = TConfigPistaPDV::ClassInfo().FindProperty(nome);
  if (!p) {
    throw std::runtime_error("no property " + std::string(nome));
  }
  return *p;
}

// Gives a key its value through the key's setter, as the loader does.
void define(TConfigPistaPDV& c, std::string_view chave, const std::string& valor)
{
  // The text is converted to the key's own type first, so "3" reaches an integer setter as a
  // number. When the conversion throws, Set is not called and the object keeps its old value.
  const auto& p = prop(chave);
  p.Set(c, data::ConvertForProperty(p, data::Variant(valor)));
}

bool flag(const TConfigPistaPDV& c, std::string_view nome)
{
  // std::get throws if the property is not a boolean, so a key paired with the wrong kind of
  // working value fails the test.
  return std::get<bool>(prop(nome).Get(c));
}

// Comparing texts lets one table of cases cover integer, real and string properties.
std::string texto(const TConfigPistaPDV& c, std::string_view nome)
{
  return data::PropertyValueToText(prop(nome), prop(nome).Get(c));
}

// Sets the client-code width for one test.
class LarguraCliente
{
public:
  explicit LarguraCliente(bool novo)
  {
    InicializaVariaveis();
    m_antes = Aplicacao->UsaCodigoClienteNovo;
    Aplicacao->UsaCodigoClienteNovo = novo;
  }
  // Aplicacao is shared by the tests of the process, so a width left behind would change the codes
  // later tests see. The destructor restores it even when an assertion or an exception ends the
  // test early.
  ~LarguraCliente() { Aplicacao->UsaCodigoClienteNovo = m_antes; }

private:
  bool m_antes = false;
};

TEST(TConfigPistaPDV, PropertiesByKind)
{
  const auto& cls = TConfigPistaPDV::ClassInfo();
  EXPECT_EQ(cls.Properties.size(), 619u);
  EXPECT_EQ(kAparados.size(), 130u);
  EXPECT_EQ(kExatos.size(), 20u);
  EXPECT_TRUE(cls.Attributes.empty());
  int chaves = 0;
  for (const auto& p : cls.Properties) {
    // Keys are told from working values by their names: a key has no small letters. Digits and
    // underscores do not matter, so UTILIZA_FIDELIDADE_99_POP counts as a key. The other 619 - 442
    // = 177 properties have mixed or lower case names.
    chaves += data::UpperAscii(p.Name) == p.Name ? 1 : 0;
  }
  EXPECT_EQ(chaves, 442);
  EXPECT_EQ(prop("pdv").TypeName, "Integer");
  EXPECT_EQ(prop("NFCE_VALOR_MAX_CLIENTE_NAO_IDENT").TypeName, "Real");
  // Comparing addresses shows that both spellings reach the same entry, not merely an equal one.
  EXPECT_EQ(&prop("pdv_touch"), &prop("PDV_TOUCH"));
  EXPECT_EQ(cls.FindProperty("CHAVE_QUE_NAO_EXISTE"), nullptr);
}

TEST(TConfigPistaPDV, EveryFlagKeyDerivesItsWorkingValue)
{
  for (const auto& [chave, valor] : kAparados) {
    // A fresh object for each key keeps a flag set by one key from satisfying the check of
    // another.
    TConfigPistaPDV c;
    define(c, chave, " SIM ");
    EXPECT_TRUE(flag(c, valor)) << chave;
    // Only the comparison is trimmed; the key itself keeps its text with the blanks.
    EXPECT_EQ(texto(c, chave), " SIM ");
    // Small letters do not count as SIM. Using the same object also shows that the setter switches
    // the flag back off and does not just switch it on.
    define(c, chave, "sim");
    EXPECT_FALSE(flag(c, valor)) << chave;
  }
  for (const auto& [chave, valor] : kExatos) {
    TConfigPistaPDV c;
    define(c, chave, "SIM");
    EXPECT_TRUE(flag(c, valor)) << chave;
    define(c, chave, "SIM ");
    EXPECT_FALSE(flag(c, valor)) << chave;
  }
  TConfigPistaPDV c;
  // The same text gives opposite results: PDV_TOUCH is compared exactly and rejects the trailing
  // blank, while PDV_CAIXA_AS_CEGAS is trimmed first.
  define(c, "PDV_TOUCH", "SIM ");
  define(c, "PDV_CAIXA_AS_CEGAS", "SIM ");
  EXPECT_FALSE(c.ModoTouch());
  EXPECT_TRUE(c.CaixaAsCegas());
}

TEST(TConfigPistaPDV, AllKeysTakeAValue)
{
  // A configuration of all 442 keys: numbers where the key is a number, a
  // text every other key can take.
  TConfigPistaPDV c;
  for (const auto& p : TConfigPistaPDV::ClassInfo().Properties) {
    if (data::UpperAscii(p.Name) != p.Name) {
      continue;
    }
    // CODIGO_PARCEIRO_PREMMIA is a text property whose setter accepts only a number, so it takes
    // "3" like the numeric keys.
    const std::string valor =
      p.Kind == data::TypeKind::Text && p.Name != "CODIGO_PARCEIRO_PREMMIA" ? "SIM" : "3";
    EXPECT_NO_THROW(define(c, p.Name, valor)) << p.Name;
  }
  EXPECT_TRUE(c.LogarAposVenda());
  EXPECT_EQ(c.NumeroAbastCupom(), 3);
  // The key is given in minutes and kept in milliseconds: 3 * 60000 = 180000.
  EXPECT_EQ(c.TEMPO_ENVIO_AUTOMATICO_NFCE(), 180000);
  EXPECT_EQ(c.CODIGO_PARCEIRO_PREMMIA(), "0000000003");
}

TEST(TConfigPistaPDV, PaymentFormsAndScreenEffect)
{
  struct Caso
  {
    const char* formas;
    bool dinheiro;
    bool cartao;
  };
  // TEF counts as card, CARTÃO works with or without its accent, and a list may permit both forms.
  // The match is case-sensitive, so "dinheiro" permits neither.
  for (const Caso k : { Caso{ "DINHEIRO", true, false },
                        Caso{ "TEF", false, true },
                        Caso{ "CARTÃO", false, true },
                        Caso{ "DINHEIRO;CARTAO", true, true },
                        Caso{ "dinheiro", false, false } }) {
    TConfigPistaPDV c;
    define(c, "PDV_TIPO_FORMAS_PGTO_PERMITIDAS", k.formas);
    EXPECT_EQ(c.PermiteVenderDinheiro(), k.dinheiro) << k.formas;
    EXPECT_EQ(c.PermiteVenderCartao(), k.cartao) << k.formas;
  }
  TConfigPistaPDV c;
  // One object takes the three values in turn, so NAO has to switch off an effect that is already
  // on.
  for (const auto& [valor, efeito] :
       { std::pair{ "", true }, std::pair{ " SIM ", true }, std::pair{ "NAO", false } }) {
    define(c, "CFG_TELA_EFEITO_ABERTURA", valor);
    EXPECT_EQ(c.EfeitoAberturaDeTela(), efeito) << valor;
  }
}

TEST(TConfigPistaPDV, NumbersFollowTheirRowAndNeverWrap)
{
  // One object takes all the rows, so a rejected value must also replace the earlier one: after
  // "4" gives 4 shifts, "4a" gives 0 and does not leave the 4 in place.
  TConfigPistaPDV c;
  struct Inteiro
  {
    const char* chave;
    const char* valor;
    const char* propriedade;
    const char* esperado;
  };
  // The decimal places stay between 2 and 3: "1" is raised to 2 and "4" lowered to 3. Text that is
  // no integer, or one too large for the type, gives 3, which is why "-99999999999" does not end
  // up at the lower bound.
  for (const Inteiro k : {
         // The comma is the decimal separator, and fractions are cut towards zero: "12,7" gives 12
         // and "-3,9" gives -3. Values too large for the target, such as 1e20, give 0. Zero in
         // PDV_QTDE_ABAST_CUPOM becomes 9999, and a negative PDV_QUANTIDADE_VIA_SANGRIA becomes 0.
         Inteiro{ "PDV_CASAS_DECIMAIS_IMP_CUPOM", "1", "CasasDecmaisImpressaoCupom", "2" },
         Inteiro{ "PDV_CASAS_DECIMAIS_IMP_CUPOM", "4", "CasasDecmaisImpressaoCupom", "3" },
         Inteiro{ "PDV_CASAS_DECIMAIS_IMP_CUPOM", "3", "CasasDecmaisImpressaoCupom", "3" },
         Inteiro{ "PDV_CASAS_DECIMAIS_IMP_CUPOM", "x", "CasasDecmaisImpressaoCupom", "3" },
         Inteiro{
           "PDV_CASAS_DECIMAIS_IMP_CUPOM", "-99999999999", "CasasDecmaisImpressaoCupom", "3" },
         Inteiro{ "QTDE_TURNO", "4", "QuantidadeDeTurnos", "4" },
         Inteiro{ "QTDE_TURNO", "4a", "QuantidadeDeTurnos", "0" },
         Inteiro{ "QTDE_TURNO", "99999999999", "QuantidadeDeTurnos", "0" },
         Inteiro{ "DUCHA_TEMPO_ACIONAMENTO", "30", "DuchaTempoAcionamento", "30" },
         Inteiro{ "LOGOFF_AUTOMATICO_POR_TEMPO", "15", "TempoDuracaoSessao", "15" },
         Inteiro{ "PDV_DIAS_AVISO_TROCA_OLEO", "7", "DiasAvisoTrocaOleo", "7" },
         Inteiro{ "PDV_QTD_TURNO_FECHATURNOCOMABAST", "2", "QuantidadeTurnosAbastNaTela", "2" },
         Inteiro{ "PDV_QUANTIDADE_VIA_SANGRIA", "-2", "QuantidadeViasSangria", "0" },
         Inteiro{ "PDV_QUANTIDADE_VIA_SANGRIA", "2", "QuantidadeViasSangria", "2" },
         Inteiro{ "MAXIMO_TROCO_CARTAO", "50", "ValorMaximoTrocoCartao", "50" },
         Inteiro{ "MAXIMO_TROCO_CHEQUE", "20", "ValorMaximoTrocoCheque", "20" },
         Inteiro{ "TEMPO_ABASTECIMENTO_AUTOMATICO", "12,7", "TempoCupomAutomatico", "12" },
         Inteiro{ "TEMPO_ABASTECIMENTO_AUTOMATICO", "-3,9", "TempoCupomAutomatico", "-3" },
         Inteiro{ "TEMPO_ABASTECIMENTO_AUTOMATICO", "1e20", "TempoCupomAutomatico", "0" },
         Inteiro{ "TEMPO_ABASTECIMENTO_AUTOMATICO", "1e400", "TempoCupomAutomatico", "0" },
         Inteiro{ "TEMPO_ABASTECIMENTO_AUTOMATICO", "abc", "TempoCupomAutomatico", "0" },
         Inteiro{ "PDV_LIMITE_VENDAS_DINHEIRO", "1500,5", "LimiteVendasDinheiro", "1500,5" },
         Inteiro{ "PDV_LIMITE_VENDAS_DINHEIRO", "", "LimiteVendasDinheiro", "0" },
         Inteiro{ "PDV_LIMITE_VENDAS_DINHEIRO", "nan", "LimiteVendasDinheiro", "0" },
         Inteiro{ "VALOR_MAXIMO_SANGRIA_DINHEIRO", "300", "ValorMaximoSangriaDinheiro", "300" },
         Inteiro{ "PDV_QTDE_ABAST_CUPOM", "0", "NumeroAbastCupom", "9999" },
         Inteiro{ "PDV_QTDE_ABAST_CUPOM", "4", "NumeroAbastCupom", "4" },
         Inteiro{ "PDV_CODIGO_FILIAL", "12", "CodigoFilial", "12" },
         Inteiro{ "TEMPO_ENVIO_AUTOMATICO_NFCE", "2", "TEMPO_ENVIO_AUTOMATICO_NFCE", "120000" },
         Inteiro{
           "TEMPO_ENVIO_AUTOMATICO_NFCE", "35791", "TEMPO_ENVIO_AUTOMATICO_NFCE", "2147460000" },
         Inteiro{ "CENTRO_CUSTO", "01", "CentroDeCusto", "01" },
         Inteiro{ "BICOS_BAIXA_ABAST_AUTOMATICO", "1;2", "BicoBaixaAutomatico", "1;2" },
         Inteiro{ "PDV_LOGIN_CARTAO_IDENTIFID_PORTA", "COM3", "LoginCartaoIdentifidPorta", "COM3" },
         Inteiro{ "UTILIZA_FIDELIDADE_99_POP", "sim", "UTILIZA_FIDELIDADE_99_POP", "SIM" },
       }) {
    define(c, k.chave, k.valor);
    EXPECT_EQ(texto(c, k.propriedade), k.esperado) << k.chave << " = " << k.valor;
  }
  // Milliseconds beyond 32 bits are refused like any value the key cannot take.
  EXPECT_THROW(define(c, "TEMPO_ENVIO_AUTOMATICO_NFCE", "35792"), plat::EConvertError);
  // 35791 * 60000 = 2147460000 still fits below 2147483647, but 35792 * 60000 = 2147520000 does
  // not. The refused value leaves the earlier one in place.
  EXPECT_EQ(c.TEMPO_ENVIO_AUTOMATICO_NFCE(), 2147460000);
  EXPECT_THROW(define(c, "PDV_QTDE_ABAST_CUPOM", "4,5"), std::exception);
}

TEST(TConfigPistaPDV, PartnerCodeIsPaddedAndABadOneStoresNothing)
{
  TConfigPistaPDV c;
  define(c, "CODIGO_PARCEIRO_PREMMIA", "123");
  EXPECT_EQ(c.CODIGO_PARCEIRO_PREMMIA(), "0000000123");
  EXPECT_TRUE(c.PremmiaAtiva());
  define(c, "CODIGO_PARCEIRO_PREMMIA", "-5");
  // The sign stands in front of the ten padded digits, so a negative code is eleven characters
  // long.
  EXPECT_EQ(c.CODIGO_PARCEIRO_PREMMIA(), "-0000000005");
  // A new object starts without a code, so the empty code after the throw shows that the bad value
  // stored nothing.
  TConfigPistaPDV d;
  EXPECT_THROW(define(d, "CODIGO_PARCEIRO_PREMMIA", "12a"), plat::EConvertError);
  EXPECT_EQ(d.CODIGO_PARCEIRO_PREMMIA(), "");
  EXPECT_FALSE(d.PremmiaAtiva());
  // A blank is not treated as empty: it goes through the number check and fails, whereas "" is
  // accepted further down.
  EXPECT_THROW(define(d, "CODIGO_PARCEIRO_PREMMIA", " "), plat::EConvertError);

  // An empty code switches the partner off; so Clear() runs through every
  // setter and leaves the whole configuration empty.
  define(c, "CODIGO_PARCEIRO_PREMMIA", "");
  EXPECT_EQ(c.CODIGO_PARCEIRO_PREMMIA(), "");
  EXPECT_FALSE(c.PremmiaAtiva());
  // Both keys get a value again so that the empty results below can only come from Clear().
  define(c, "CODIGO_PARCEIRO_PREMMIA", "9");
  define(c, "PDV_TOUCH", "SIM");
  ASSERT_NO_THROW(c.Clear());
  EXPECT_EQ(c.CODIGO_PARCEIRO_PREMMIA(), "");
  EXPECT_FALSE(c.PremmiaAtiva());
  EXPECT_EQ(c.PDV_TOUCH(), "");
  EXPECT_FALSE(c.ModoTouch());
}

TEST(TConfigPistaPDV, ClientCodesTakeTheStationWidth)
{
  {
    // The inner block ends before the second LarguraCliente is created, so that one records the
    // restored setting and not the value forced here.
    LarguraCliente largura(false);
    TConfigPistaPDV c;
    define(c, "PDV_CLIENTE_PADRAO", "42");
    EXPECT_EQ(c.PDV_CLIENTE_PADRAO(), "00042");
    EXPECT_EQ(c.ClientePadraoDaVenda(), "00042");
    define(c, "PDV_CLIENTE_PADRAO", "   ");
    // A blank default client is stored as zeros, yet the sale uses client 1. PDV_CLIENTE_ALT_V
    // differs: its own value becomes 1 straight away.
    EXPECT_EQ(c.PDV_CLIENTE_PADRAO(), "00000");
    EXPECT_EQ(c.ClientePadraoDaVenda(), "00001");
    define(c, "PDV_CLIENTE_ALT_V", " ");
    EXPECT_EQ(c.PDV_CLIENTE_ALT_V(), "00001");
    define(c, "PDV_CLIENTE_BAIXA_AUT0MATICA", "7");
    EXPECT_EQ(c.PDV_CLIENTE_BAIXA_AUT0MATICA(), "00007");
  }
  LarguraCliente largura(true);
  TConfigPistaPDV c;
  define(c, "PDV_CLIENTE_PADRAO", "7654321");
  // Codes longer than the width lose their leading digits: 7654321 keeps its last six.
  EXPECT_EQ(c.PDV_CLIENTE_PADRAO(), "654321");
  define(c, "PDV_CLIENTE_ALT_V", "");
  EXPECT_EQ(c.PDV_CLIENTE_ALT_V(), "000001");
}

TEST(TConfigPistaPDV, LoyaltyBlockDoesNotDependOnKeyOrder)
{
  for (const bool diferentesPrimeiro : { true, false }) {
    TConfigPistaPDV c;
    if (diferentesPrimeiro) {
      define(c, "PERMITE_FIDELIDADES_DIFERENTES", "SIM");
      define(c, "PERMITE_FIDELIDADES_PRECO_ESPECIAL", "NAO");
    } else {
      define(c, "PERMITE_FIDELIDADES_PRECO_ESPECIAL", "NAO");
      define(c, "PERMITE_FIDELIDADES_DIFERENTES", "SIM");
    }
    // The block depends on two keys, and a setter sees only what has been set so far. This call,
    // made after both are in, gives the same result for either order.
    c.DerivaFidelidadesDiferentes();
    EXPECT_TRUE(c.BloquearFidelidadesQuandoTiverPrecoEspecial()) << diferentesPrimeiro;
  }
  TConfigPistaPDV semChave;
  // NAO for the special price is not enough by itself: without PERMITE_FIDELIDADES_DIFERENTES the
  // derivation leaves the block off.
  define(semChave, "PERMITE_FIDELIDADES_PRECO_ESPECIAL", "NAO");
  semChave.DerivaFidelidadesDiferentes();
  EXPECT_FALSE(semChave.BloquearFidelidadesQuandoTiverPrecoEspecial());
  // No derivation call follows here, so the setters alone must leave the block off.
  for (const char* preco : { " SIM ", "" }) {
    TConfigPistaPDV c;
    define(c, "PERMITE_FIDELIDADES_PRECO_ESPECIAL", preco);
    define(c, "PERMITE_FIDELIDADES_DIFERENTES", "X");
    EXPECT_FALSE(c.BloquearFidelidadesQuandoTiverPrecoEspecial()) << preco;
  }
}

TEST(TConfigPistaPDV, CreateSetsDefaultsThatThePacketOverrides)
{
  // An empty packet still yields an object, and it carries the defaults that create sets.
  const auto vazio = TConfigPistaPDV::create("");
  EXPECT_TRUE(vazio->PermiteVenderCartao());
  EXPECT_TRUE(vazio->PermiteVenderDinheiro());
  EXPECT_TRUE(vazio->DestacaAcrescimoPrecoEspecial());
  EXPECT_TRUE(vazio->DestacaDescontoPrecoEspecial());
  EXPECT_EQ(vazio->PAY_PERMITE_PAGAMENTO_PARCIAL(), "SIM");

  // CAM holds the keys and DAD their values, paired by position. Without the payment key both
  // forms stay permitted by default.
  const auto semFormas = TConfigPistaPDV::create(R"({"CAM":["PDV_TOUCH"],"DAD":["SIM"]})");
  EXPECT_TRUE(semFormas->PermiteVenderCartao());
  EXPECT_TRUE(semFormas->ModoTouch());
  const auto dinheiro = TConfigPistaPDV::create(
    R"({"CAM":["PDV_TIPO_FORMAS_PGTO_PERMITIDAS","PAY_PERMITE_PAGAMENTO_PARCIAL"],)"
    R"("DAD":["DINHEIRO","NAO"]})");
  // Once the key is present its setter decides both flags, so naming only DINHEIRO withdraws the
  // default permission for cards.
  EXPECT_FALSE(dinheiro->PermiteVenderCartao());
  EXPECT_TRUE(dinheiro->PermiteVenderDinheiro());
  EXPECT_EQ(dinheiro->PAY_PERMITE_PAGAMENTO_PARCIAL(), "NAO");
  const auto tef =
    TConfigPistaPDV::create(R"({"CAM":["PDV_TIPO_FORMAS_PGTO_PERMITIDAS"],"DAD":["TEF"]})");
  EXPECT_FALSE(tef->PermiteVenderDinheiro());
  EXPECT_TRUE(tef->PermiteVenderCartao());

  // Keys in key order: the loyalty block is derived once both are in.
  const auto fidelidade = TConfigPistaPDV::create(
    R"({"CAM":["PERMITE_FIDELIDADES_DIFERENTES","PERMITE_FIDELIDADES_PRECO_ESPECIAL"],)"
    R"("DAD":["SIM","NAO"]})");
  EXPECT_TRUE(fidelidade->BloquearFidelidadesQuandoTiverPrecoEspecial());
}

TEST(TConfigPistaPDV, ReceiptDetail)
{
  TConfigPistaPDV c;
  // A second amount below the first is a discount and one above it a surcharge, each shown only
  // when its own flag is set. Equal amounts are neither, even with both flags on.
  EXPECT_FALSE(c.DestacarDescontoAcrescimo(10, 9));
  c.set_DestacaDescontoPrecoEspecial(true);
  EXPECT_TRUE(c.DestacarDescontoAcrescimo(10, 9));
  EXPECT_FALSE(c.DestacarDescontoAcrescimo(9, 10));
  c.set_DestacaAcrescimoPrecoEspecial(true);
  EXPECT_TRUE(c.DestacarDescontoAcrescimo(9, 10));
  EXPECT_FALSE(c.DestacarDescontoAcrescimo(10, 10));
  EXPECT_TRUE(TConfigPistaPDV::ChaveHabilitada(" SIM\t"));
  EXPECT_FALSE(TConfigPistaPDV::ChaveHabilitada("Sim"));
}

// Adds three terminals to the catalogue database; each test then writes the configuration rows it
// needs.
class ConfigPistaDb : public CatalogoDb
{
protected:
  void SetUp() override
  {
    // The base must run first, because it opens the connection that the insert uses.
    CatalogoDb::SetUp();
    conn.exec("insert into pdv (idq, codpdv, pdv) values (7, '007', 'CAIXA 7'), (8, '008', "
              "'CAIXA 8'), (9, '009', 'CAIXA 9')");
  }

  jsondom::Json pacote(int pdv)
  {
    const std::string texto = scalar(TConfigPistaPDVDao::SqlRead(pdv));
    auto json = jsondom::parse(texto);
    if (!json) {
      throw std::runtime_error("no JSON: " + texto);
    }
    return *json;
  }
};

TEST_F(ConfigPistaDb, PacketOfOneTerminalInKeyOrder)
{
  // A NULL or blank value falls back to the default column, so TEF_NUMERO_TERMINAL gives T1 and
  // NFCE_SERIE gives 1. Four of the nine rows drop out: the one with both values NULL, the one
  // without a key, the one in group OUTRO and the one of terminal 008.
  conn.exec(R"(insert into configpista (codpdv, grupo, chave_configuracao, valor_configuracao,
                                        valor_padrao) values
    ('007', 'PDV', 'pdv_touch', 'SIM', 'NAO'),
    ('007', 'TEF', 'TEF_NUMERO_TERMINAL', '   ', 'T1'),
    ('007', 'NFCE', 'NFCE_SERIE', NULL, '1'),
    ('007', 'PDV', 'QTDE_TURNO', NULL, NULL),
    ('007', 'PDV', NULL, 'SIM', 'SIM'),
    ('007', 'OUTRO', 'PDV_CAIXA_AS_CEGAS', 'SIM', 'SIM'),
    ('007', 'CHARRUA', 'CHARRUA_URL', 'a"b\c''d', ''),
    ('007', 'PAY', 'PAY_CHAVE_STONE', '', ''),
    ('008', 'PDV', 'PDV_TOUCH', 'NAO', 'NAO'))");
  const auto json = pacote(7);
  // The key inserted as pdv_touch comes out in capitals, and the quote and backslash in the
  // CHARRUA_URL value are escaped for JSON.
  EXPECT_EQ(
    jsondom::compact(json),
    R"({"CAM":["CHARRUA_URL","NFCE_SERIE","PAY_CHAVE_STONE","PDV_TOUCH","TEF_NUMERO_TERMINAL"],)"
    R"("DAD":["a\"b\\c'd","1","","SIM","T1"]})");
}

TEST_F(ConfigPistaDb, AKeyGivenTwiceEndsTheSameOnEveryRead)
{
  // Inserted in the opposite order to the one the packet keeps.
  conn.exec(R"(insert into configpista values
    ('007', 'TEF', 'PDV_TOUCH', 'NAO', NULL),
    ('007', 'PDV', 'PDV_TOUCH', 'SIM', NULL),
    ('007', 'PDV', 'pdv_touch', 'SIM ', NULL))");
  // Equal keys are ordered by group, PDV before TEF, and then by value, "SIM" before "SIM ".
  // Without a fixed order the server could return them differently on each read.
  EXPECT_EQ(jsondom::compact(pacote(7)),
            R"({"CAM":["PDV_TOUCH","PDV_TOUCH","PDV_TOUCH"],"DAD":["SIM","SIM ","NAO"]})");
  TConfigPistaPDVDao dao(conn, false);
  const auto c = dao.Read(7);
  // The keys are set in packet order, so the last of the three, NAO, wins.
  EXPECT_EQ(c->PDV_TOUCH(), "NAO");
  EXPECT_FALSE(c->ModoTouch());
}

TEST_F(ConfigPistaDb, TerminalWithoutRowsGivesNullArrays)
{
  // Terminal 9 exists but has no configuration, and 12345 does not exist at all. Both give null in
  // place of an empty array, so code that reads the packet must accept null.
  EXPECT_EQ(jsondom::compact(pacote(9)), R"({"CAM":null,"DAD":null})");
  EXPECT_EQ(jsondom::compact(pacote(12345)), R"({"CAM":null,"DAD":null})");
}

TEST_F(ConfigPistaDb, EveryGroupIsRead)
{
  // Each group gets a key of its own, so a group the statement leaves out lowers the count below.
  // Adding a group to GruposConfiguracao means changing the expected 32.
  for (const std::string& g : TConfigPistaPDVDao::GruposConfiguracao()) {
    conn.exec("insert into configpista values ('008', '" + g + "', 'K_" + g + "', 'v', 'p')");
  }
  EXPECT_EQ(pacote(8)["CAM"].size(), 32u);
}

TEST_F(ConfigPistaDb, ReadLoadsTheTerminalsKeys)
{
  conn.exec(R"(insert into configpista values
    ('007', 'PDV', 'PDV_TOUCH', 'SIM ', 'NAO'),
    ('007', 'PDV', 'PDV_CAIXA_AS_CEGAS', 'SIM ', 'NAO'),
    ('007', 'PDV', 'PDV_QTDE_ABAST_CUPOM', '', '0'),
    ('007', 'NFCE', 'TEMPO_ENVIO_AUTOMATICO_NFCE', '2', NULL),
    ('007', 'PDV', 'PDV', '7', NULL),
    ('007', 'PDV', 'PDV_TIPO_FORMAS_PGTO_PERMITIDAS', 'DINHEIRO', NULL),
    ('007', 'PDV', 'CENTRO_CUSTO', NULL, NULL),
    ('007', 'PDV', 'CHAVE_DESCONHECIDA', 'x', NULL),
    ('007', 'PDV', 'PERMITE_FIDELIDADES_DIFERENTES', 'SIM', NULL),
    ('007', 'PDV', 'PERMITE_FIDELIDADES_PRECO_ESPECIAL', 'NAO', NULL),
    ('008', 'PDV', 'PDV_TOUCH', 'NAO', 'NAO'))");
  TConfigPistaPDVDao dao(conn, false);
  const auto c = dao.Read(7);
  EXPECT_FALSE(c->ModoTouch()); // compared untrimmed
  EXPECT_EQ(c->PDV_TOUCH(), "SIM ");
  EXPECT_TRUE(c->CaixaAsCegas());
  // The empty value falls back to the default column's '0', which the setter then turns into 9999.
  EXPECT_EQ(c->NumeroAbastCupom(), 9999);
  EXPECT_EQ(c->TEMPO_ENVIO_AUTOMATICO_NFCE(), 120000);
  EXPECT_EQ(c->PDV(), 7);
  EXPECT_FALSE(c->PermiteVenderCartao());
  EXPECT_TRUE(c->PermiteVenderDinheiro());
  EXPECT_EQ(c->CENTRO_CUSTO(), ""); // both values null: as if absent, never "null"
  // This key has no row, so the default from create remains.
  EXPECT_EQ(c->PAY_PERMITE_PAGAMENTO_PARCIAL(), "SIM");
  EXPECT_TRUE(c->BloquearFidelidadesQuandoTiverPrecoEspecial());

  // readReferencia takes the terminal's code as text, while Read takes its number.
  EXPECT_EQ(dao.readReferencia("008")->PDV_TOUCH(), "NAO");
  // A terminal without rows, or no terminal: the bare object, no defaults.
  for (const auto& nenhum : { dao.Read(9), dao.readReferencia("999") }) {
    EXPECT_FALSE(nenhum->PermiteVenderCartao());
    EXPECT_FALSE(nenhum->DestacaDescontoPrecoEspecial());
    EXPECT_EQ(nenhum->PAY_PERMITE_PAGAMENTO_PARCIAL(), "");
  }
}

TEST_F(ConfigPistaDb, AValueAKeyCannotTakeFailsTheRead)
{
  TConfigPistaPDVDao dao(conn, false);
  for (const char* ruim : { "abc", "" }) {
    conn.exec("delete from configpista");
    // The bad text goes into the default column too; otherwise the empty value would fall back to
    // a usable default and the read would succeed.
    conn.exec(std::string("insert into configpista values ('007', 'PDV', 'PDV', '") + ruim +
              "', '" + ruim + "')");
    // The exception is caught by hand because its message matters: it must name the key and the
    // value so that the faulty row can be found.
    try {
      dao.Read(7);
      FAIL() << "read with PDV = '" << ruim << "'";
    } catch (const plat::Exception& e) {
      EXPECT_NE(std::string(e.what()).find("\"PDV\""), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(std::string("Valor: ") + ruim), std::string::npos)
        << e.what();
    }
  }
  conn.exec("delete from configpista; insert into configpista values "
            "('007', 'NFCE', 'TEMPO_ENVIO_AUTOMATICO_NFCE', '35792', NULL)");
  // The text is a valid integer here, and it is the setter that refuses it for passing 32 bits in
  // milliseconds. That failure must end the read as well.
  EXPECT_THROW(dao.Read(7), plat::Exception);
}

TEST_F(ConfigPistaDb, FirstTerminalWithAutomaticClose)
{
  TConfigPistaPDVDao dao(conn, false);
  EXPECT_EQ(dao.BuscaCodigoPdvBaixaAutomatica(), "");
  conn.exec(R"(insert into configpista values
    ('009', 'PDV', 'TEMPO_ABASTECIMENTO_AUTOMATICO', '5', '0'),
    ('007', 'PDV', 'TEMPO_ABASTECIMENTO_AUTOMATICO', '0', '0'),
    ('008', 'PDV', 'TEMPO_ABASTECIMENTO_AUTOMATICO', '3', '0'))");
  // Terminal 007 has the lowest code, but its time is 0 and does not count. Of the other two, 008
  // comes first by code although 009 was inserted before it.
  EXPECT_EQ(dao.BuscaCodigoPdvBaixaAutomatica(), "008");
}

} // namespace
