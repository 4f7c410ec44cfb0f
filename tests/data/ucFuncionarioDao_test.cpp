// Employees: the mapping with the photo reference, round trips, and the
// look-ups by card, CPF, name, registration and safe reference, the login,
// the payment terms and the restaurant tables on real rows.

#include "CatalogoTestSupport.h"
#include "data/ucFuncionario.h"
#include "data/ucFuncionarioDao.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

// The smallest concrete object that can fill the photo property, needed only to make that
// reference non-null.
struct Foto : data::TObjeto
{};

// Adds employees, terms and tables to the rows of the base fixture. The base already holds
// employee 00001 and one more active employee without a card, which is why the active lists below
// count four: those two, CARLOS and DIANA.
class FuncionarioDb : public CatalogoDb
{
protected:
  void SetUp() override
  {
    // The base set-up has to come first, since the statements below use its connection, its tables
    // and its employee 00001.
    CatalogoDb::SetUp();
    // The rows are chosen to tell near misses apart. 00010 and 00012 share a card code but 00012
    // is inactive; the code of 00011 would match "%12_" if the wildcards were live; and the two
    // md5 columns agree for 00010 but differ for 00011.
    conn.exec(R"(
      insert into funcionarios (matr, idq, nome, inativo, cartaoidentfid, codigo_externo, senha,
                                cpf, fun_ds_ref_cofre, fun_ds_md5, fun_ds_md5_cartao_idf,
                                fun_ds_cod_sou_tag)
      values ('00010', 10, 'CARLOS', 'N', 'AB%12_X', NULL, 's3nha', '123.456.789-01', 'COFRE A',
              'm1', 'm1', 'TAG-1'),
             ('00011', 11, 'DIANA', 'N', 'ABX12YX', 'EXT', 'outra', '98765432100', NULL,
              'm2', 'm9', NULL),
             ('00012', 12, 'EDU', 'S', 'AB%12_X', NULL, 'x', NULL, NULL, NULL, NULL, NULL);
      update funcionarios set cartaoidentfid = 'OLD', inativo = 'N' where matr = '00001';
      insert into prazos (idq, codpra, nompra, tpprazo) values (1, '001', 'A VISTA', 'DINHEIRO'),
        (2, '002', 'CARTAO', 'CARTAO');
      insert into funcionario_prazo values (11, 2);
      insert into restaurante values (4, '00010', 'VARANDA'), (5, NULL, 'SALAO'))");
  }
};

TEST(TFuncionario, MappingAsDeclared)
{
  const auto& cls = TFuncionario::ClassInfo();
  EXPECT_EQ(cls.Properties.size(), 23u);
  EXPECT_TRUE(cls.FindProperty("fun_ds_senha")->has(data::AttributeKind::Secret));
  EXPECT_EQ(cls.FindProperty("fun_ds_foto")->Kind, data::TypeKind::Object);
  // The property name and the column name differ here (fl against ds), so the column has to come
  // from the attribute and cannot be derived from the property.
  EXPECT_EQ(cls.FindProperty("fun_fl_integracaoweb")->first(data::AttributeKind::FieldName)->Name,
            "fun_ds_integracaoweb");
}

TEST_F(FuncionarioDb, RoundTripAndThePhotoReference)
{
  // The callback adjusts the generated entity before it is used: one value has to fit its column,
  // and the password gets a known text that can be searched for in the log.
  catalogo::idaEVolta<TFuncionarioDao, TFuncionario>(conn, [](TFuncionario& f) {
    f.set_fun_fl_inativo("N"); // char(1)
    f.set_fun_ds_senha("senha-secreta");
  });
  // Both checks are needed: the column does appear in the logged statement, but with the mask in
  // place of its value.
  EXPECT_NE(log.text().find("senha = '***'"), std::string::npos);
  EXPECT_EQ(log.text().find("senha-secreta"), std::string::npos);

  TFuncionarioDao dao(conn, false);
  TFuncionario f;
  f.set_fun_cd_funcionario(50);
  f.set_fun_ds_referencia("00050");
  f.set_fun_ds_funcionario("COM FOTO");
  ASSERT_TRUE(dao.incluir(f)); // unset: left out of the statement
  // Must be checked before the reference is set, because it searches the log text gathered up to
  // this point.
  EXPECT_EQ(log.text().find("foto"), std::string::npos);
  f.set_fun_ds_foto(std::make_shared<Foto>());
  // A try block is used because the message is compared. FAIL() leaves the test at once if alterar
  // returns normally.
  try {
    dao.alterar(f);
    FAIL() << "a set object reference was written";
  } catch (const plat::Exception& e) {
    EXPECT_STREQ(e.what(), "Type not Supported");
  }
  // Puts bytes into the column behind the object's back, so the next read meets a photo that is
  // not null.
  conn.exec("update funcionarios set foto = '\\x0102' where matr = '00050'");
  // Reading does not fail on a stored photo: the property just stays null, so a null reference
  // does not mean that the column is empty.
  EXPECT_EQ(dao.ReadReference(std::string("00050"))->fun_ds_foto(), nullptr);
}

TEST_F(FuncionarioDb, CardLookups)
{
  TFuncionarioDao dao(conn, false);
  // "%" and "_" in the code match themselves, never an inactive employee.
  EXPECT_EQ(dao.ReadIdentifid("%12_")->fun_ds_referencia(), "00010");
  // The code is searched anywhere in the card: X12Y sits in the middle of ABX12YX.
  EXPECT_EQ(dao.ReadIdentifid("X12Y")->fun_ds_referencia(), "00011");
  // A live "%" would match every active card; escaped, it finds only AB%12_X.
  EXPECT_EQ(dao.ReadIdentifid("%")->fun_ds_referencia(), "00010");
  EXPECT_EQ(dao.ReadIdentifid("_")->fun_ds_referencia(), "00010");
  // Taken as a pattern, B%1 would fit ABX12YX as well, so this also tests a wildcard in the middle
  // of the code.
  EXPECT_EQ(dao.ReadIdentifid("B%1")->fun_ds_referencia(), "00010");
  EXPECT_EQ(dao.ReadIdentifid("\\")->fun_cd_funcionario(), 0);
  EXPECT_EQ(dao.ReadIdentifid("' or 1=1 --")->fun_cd_funcionario(), 0);
  // A backslash in the code is a character of the card, not an escape.
  conn.exec(R"(insert into funcionarios (matr, idq, nome, inativo, cartaoidentfid)
               values ('00013', 13, 'FABIO', 'N', 'Q\7'))");
  // The C++ literal "Q\\7" is the three characters Q, backslash, 7, the same as in the raw string
  // inserted above. If the backslash acted as an escape, "Q7" would match instead.
  EXPECT_EQ(dao.ReadIdentifid("Q\\7")->fun_ds_referencia(), "00013");
  EXPECT_EQ(dao.ReadIdentifid("Q7")->fun_cd_funcionario(), 0);
  // A blank code gives the empty employee without a query.
  conn.exec("alter table funcionarios rename column cartaoidentfid to sem_cartao");
  // With the column renamed, a lookup that reached the database would throw, so getting an empty
  // employee proves that no query ran.
  EXPECT_EQ(dao.ReadIdentifid("   ")->fun_cd_funcionario(), 0);
  // Counterpart of the blank case: a real code does run the query and meets the missing column.
  EXPECT_THROW(dao.ReadIdentifid("AB"), std::exception);
}

TEST_F(FuncionarioDb, ListsOfCardedEmployees)
{
  TFuncionarioDao dao(conn, false);
  // Selects active employees with a card whose card registration is still null. EDU drops out as
  // inactive and DIANA, whose codigo_externo is set, as already registered.
  const auto novos = dao.getFuncionariosCadastroIdentifid();
  std::vector<std::string> refs;
  for (const auto& f : novos) {
    refs.push_back(f->fun_ds_referencia());
  }
  // The query has no ORDER BY, so the references are sorted before they are compared.
  std::sort(refs.begin(), refs.end());
  EXPECT_EQ(refs, (std::vector<std::string>{ "00001", "00010" }));
  // This list filters on the card alone, so the inactive 00012 counts too: 00001, 00010, 00011 and
  // 00012.
  EXPECT_EQ(dao.getFuncionariosParaSincronizarIDF().size(), 4u);
  // DIANA causes the change, with m2 against m9. A null fun_ds_md5, as EDU has, compares as null
  // in SQL and does not count as a change.
  EXPECT_TRUE(dao.temMudancaNosCartoesIdentificao());
  // Making the two hashes equal on every row marks all cards as synchronised.
  conn.exec("update funcionarios set fun_ds_md5_cartao_idf = fun_ds_md5");
  EXPECT_FALSE(dao.temMudancaNosCartoesIdentificao());
}

TEST_F(FuncionarioDb, CpfNameRegistrationAndSafe)
{
  TFuncionarioDao dao(conn, false);
  // CARLOS is stored with punctuation and DIANA, in the next loop, with digits only. The lookup
  // compares against both spellings, so either form of input finds either form of storage.
  for (const char* cpf : { "12345678901", "123.456.789-01" }) {
    EXPECT_EQ(dao.ReadPorCPF(cpf)->fun_ds_referencia(), "00010") << cpf;
  }
  for (const char* cpf : { "98765432100", "987.654.321-00" }) {
    EXPECT_EQ(dao.ReadPorCPF(cpf)->fun_ds_referencia(), "00011") << cpf;
  }
  EXPECT_EQ(dao.ReadPorNome("DIANA")->fun_cd_funcionario(), 11);
  EXPECT_EQ(dao.ReadPorNome("D'ANA")->fun_cd_funcionario(), 0);
  EXPECT_EQ(dao.ReadReferencia("00011")->fun_ds_funcionario(), "DIANA");
  // The argument is trimmed and put in upper case before the comparison, so "  cofre a " finds
  // COFRE A.
  EXPECT_EQ(dao.ReadReferenciaCofre("  cofre a ")->fun_ds_referencia(), "00010");
  // The stored side is compared trimmed and in upper case as well.
  conn.exec("update funcionarios set fun_ds_ref_cofre = '  Cofre b ' where matr = '00011'");
  EXPECT_EQ(dao.ReadReferenciaCofre("COFRE B")->fun_ds_referencia(), "00011");
  // The whole value has to match: a mere prefix of a stored reference finds nobody.
  EXPECT_EQ(dao.ReadReferenciaCofre("cofre")->fun_cd_funcionario(), 0);
  EXPECT_EQ(dao.ConsultarSouTag("TAG-1")->fun_ds_referencia(), "00010");
  EXPECT_EQ(dao.ConsultarSouTag("TAG-2")->fun_cd_funcionario(), 0);
  // Only active employees are returned, ordered by the second column, the reference, so 00001
  // comes first.
  const plat::PgResult ativos = dao.Consultar();
  ASSERT_EQ(ativos.rowCount(), 4);
  EXPECT_EQ(ativos.asText(0, "fun_ds_referencia"), "00001");
}

TEST_F(FuncionarioDb, LoginTermsAndTables)
{
  TFuncionarioDao dao(conn, false);
  // A successful login returns the employee's numeric key, here the idq 10, and 0 stands for a
  // refusal.
  EXPECT_EQ(dao.efetuaLogin("00010", "s3nha", false), 10);
  EXPECT_EQ(dao.efetuaLogin("00010", "errada", false), 0);
  // With true the password condition is left out of the statement, so any password is accepted for
  // an existing reference.
  EXPECT_EQ(dao.efetuaLogin("00010", "qualquer", true), 10);
  EXPECT_EQ(dao.efetuaLogin("00010", "' or '1'='1", false), 0);

  // CARLOS has no row in funcionario_prazo, and an employee without rows is unrestricted, so every
  // term is allowed.
  EXPECT_TRUE(dao.VerificaPrazo("00010", "001"));
  EXPECT_TRUE(dao.VerificaPrazo("00010", "002"));
  // One row is enough to restrict an employee: DIANA has only term 2, so 001 is refused and 002
  // allowed.
  EXPECT_FALSE(dao.VerificaPrazo("00011", "001"));
  EXPECT_TRUE(dao.VerificaPrazo("00011", "002"));

  EXPECT_EQ(dao.getNomeFuncioanrioMesa(4), "CARLOS");
  // Table 5 has no waiter, so the inner join yields no row and the name comes back empty. The
  // table's own name in the next check needs no join and is still found.
  EXPECT_EQ(dao.getNomeFuncioanrioMesa(5), "");
  EXPECT_EQ(dao.getNomeMesa(5), "SALAO");
  const plat::PgResult lista = dao.executaNativa(TFuncionarioDao::SqlListaFuncionario());
  EXPECT_EQ(lista.rowCount(), 4);
}

TEST_F(FuncionarioDb, ListOfActiveEmployeesAsAPacket)
{
  TFuncionarioDao dao(conn, false);
  const std::string pacote = dao.ListaFuncionario();
  // The packet keeps the ORDER BY on the name, and the inactive EDU is missing.
  EXPECT_EQ(catalogo::valoresDoPacote(pacote, "nome"),
            (std::vector<std::string>{ "ANA PAULA SOUZA", "CARLOS", "DIANA", "JOÃO BATISTA" }));
  // The key belongs to the first name in that order, ANA PAULA SOUZA, and is read from the packet
  // as text.
  EXPECT_EQ(catalogo::valoresDoPacote(pacote, "fun_cd_funcionario").front(), "2");
}

TEST(TFuncionarioDao, Texts)
{
  EXPECT_EQ(TFuncionarioDao::SqlEfetuaLogin("0'1", "p", false),
            " SELECT TFuncionario.fun_cd_funcionario  FROM TFuncionario  WHERE "
            "TFuncionario.fun_ds_referencia =  '0''1'   AND TFuncionario.fun_ds_senha = 'p'");
  EXPECT_EQ(TFuncionarioDao::SqlEfetuaLogin("01", "p", true),
            " SELECT TFuncionario.fun_cd_funcionario  FROM TFuncionario  WHERE "
            "TFuncionario.fun_ds_referencia =  '01'");
  EXPECT_EQ(TFuncionarioDao::SqlReadIdentifid("a%b_c\\"),
            " SELECT *  FROM TFuncionario  WHERE TFuncionario.fup_ds_identfid like  "
            "'%a\\%b\\_c\\\\%'   AND TFuncionario.fun_fl_inativo = 'N' ");
  // Punctuated input is listed along with its bare digits. The list has the same order when the
  // input has digits only, as the table of texts below shows.
  EXPECT_EQ(TFuncionarioDao::SqlReadPorCPF("123.456.789-01"),
            " SELECT *  FROM TFuncionario  WHERE TFuncionario.fun_ds_cpf "
            "in('123.456.789-01','12345678901')");
  EXPECT_EQ(TFuncionarioDao::SqlReadReferenciaCofre(" ab "),
            " SELECT *  FROM TFuncionario  WHERE UPPER( TRIM( TFuncionario.fun_ds_ref_cofre ) ) =  "
            "'AB'");
  // The table number is written bare, without quotes, and a negative one is passed through
  // unchanged.
  EXPECT_EQ(TFuncionarioDao::SqlGetNomeMesa(-3),
            " select r.referencia_mesa  from restaurante r WHERE r.mesa =  -3");
}

// Pins the statements down to the character, so any change of spacing or quoting shows up here.
// Two inputs are special: the tab in the safe reference shows that trimming covers more than
// blanks, and -2147483647 - 1 writes the smallest int, whose digits do not fit an int literal
// before the minus is applied.
TEST(TFuncionarioDao, EveryTextAsWritten)
{
  // Blanks included: the texts are compared whole, with a quote in each
  // caller value that reaches one.
  const std::pair<std::string, std::string> casos[] = {
    { TFuncionarioDao::SqlGetFuncionariosCadastroIdentifid(),
      "select * from TFuncionario  where coalesce( TFuncionario.fup_ds_identfid ,'') <> ''    and "
      "TFuncionario.fup_ds_registro_cartao_identifid is null   and TFuncionario.fun_fl_inativo = "
      "'N' " },
    { TFuncionarioDao::SqlGetFuncionariosParaSincronizarIDF(),
      "select * from TFuncionario  where coalesce( TFuncionario.fup_ds_identfid ,'') <> ''  " },
    { TFuncionarioDao::SqlReadIdentifid("A1"),
      " SELECT *  FROM TFuncionario  WHERE TFuncionario.fup_ds_identfid like  "
      "'%A1%'"
      "   AND TFuncionario.fun_fl_inativo = 'N' " },
    { TFuncionarioDao::SqlReadPorCPF("12345678901"),
      " SELECT *  FROM TFuncionario  WHERE TFuncionario.fun_ds_cpf in("
      "'123.456.789-01'"
      ","
      "'12345678901'"
      ")" },
    { TFuncionarioDao::SqlReadPorNome("D'ANA"),
      " SELECT *  FROM funcionarios  WHERE funcionarios.nome ="
      "'D''ANA'" },
    { TFuncionarioDao::SqlReadReferencia("0'1"),
      " SELECT *  FROM TFuncionario  WHERE TFuncionario.fun_ds_referencia =  "
      "'0''1'" },
    { TFuncionarioDao::SqlReadReferenciaCofre("\t co'fre a "),
      " SELECT *  FROM TFuncionario  WHERE UPPER( TRIM( TFuncionario.fun_ds_ref_cofre ) ) =  "
      "'CO''FRE A'" },
    { TFuncionarioDao::SqlConsultarSouTag("T'1"),
      "select     *  from     funcionarios f  where f.fun_ds_cod_sou_tag = "
      "'T''1'" },
    { TFuncionarioDao::SqlTemMudancaNosCartoesIdentificao(),
      "select count(*) >0 as tem_mudanca from TFuncionario  where coalesce( "
      "TFuncionario.fup_ds_identfid ,'') <> ''    and TFuncionario.fun_ds_md5 <> coalesce( "
      "TFuncionario.fun_ds_md5_cartao_idf ,'') " },
    { TFuncionarioDao::SqlVerificaPrazoSemRestricao("0'1"),
      "select   count(*) = 0 as liberado from     funcionario_prazo fpa inner join funcionarios "
      "fun on fun.idq = fpa.fpa_cd_funcionario    inner join prazos pra on pra.idq = "
      "fpa.fpa_cd_prazo  where fun.matr  = "
      "'0''1'" },
    { TFuncionarioDao::SqlVerificaPrazo("0'1", "00'2"),
      "select   count(*) > 0 as liberado from     funcionario_prazo fpa inner join funcionarios "
      "fun on fun.idq = fpa.fpa_cd_funcionario    inner join prazos pra on pra.idq = "
      "fpa.fpa_cd_prazo  where fun.matr = "
      "'0''1'"
      "  and pra.codpra = "
      "'00''2'" },
    { TFuncionarioDao::SqlGetNomeFuncioanrioMesa(12),
      " select f.nome  from restaurante r inner join funcionarios f on f.matr = r.codigo_garcom "
      "WHERE r.mesa =  "
      "12" },
    { TFuncionarioDao::SqlGetNomeMesa(-2147483647 - 1),
      " select r.referencia_mesa  from restaurante r WHERE r.mesa =  "
      "-2147483648" },
    { TFuncionarioDao::SqlListaFuncionario(),
      " select FUNCIONARIOS.NOME, FUNCIONARIOS.MATR, IDQ as fun_cd_funcionario from FUNCIONARIOS "
      "where INATIVO = 'N' ORDER BY FUNCIONARIOS.NOME " },
    { TFuncionarioDao::SqlConsultar(),
      " SELECT TFuncionario.fun_cd_funcionario as fun_cd_funcionario,         "
      "TFuncionario.fun_ds_referencia  as fun_ds_referencia,         "
      "TFuncionario.fun_ds_funcionario as fun_ds_funcionario  FROM TFuncionario  WHERE "
      "TFuncionario.fun_fl_inativo =  "
      "'N'"
      " ORDER BY 2 " },
    { TFuncionarioDao::SqlEfetuaLogin("0'1", "s'h", false),
      " SELECT TFuncionario.fun_cd_funcionario  FROM TFuncionario  WHERE "
      "TFuncionario.fun_ds_referencia =  "
      "'0''1'"
      "   AND TFuncionario.fun_ds_senha = "
      "'s''h'" },
    { TFuncionarioDao::SqlEfetuaLogin("01", "qualquer", true),
      " SELECT TFuncionario.fun_cd_funcionario  FROM TFuncionario  WHERE "
      "TFuncionario.fun_ds_referencia =  "
      "'01'" },
  };
  for (const auto& [obtido, esperado] : casos) {
    // EXPECT and not ASSERT, so one differing text does not hide the rest.
    EXPECT_EQ(obtido, esperado);
  }
}

} // namespace
