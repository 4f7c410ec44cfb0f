/*
 * Finds employees and answers small questions about them by pairing a static function that builds
 * the SQL text with a method that runs it through the inherited data-access calls. The builders
 * need no connection, so their text can be examined alone. Some statements use the class and
 * property names (TFuncionario.fun_ds_cpf), others the real table and columns (funcionarios.nome).
 * ReadObject gets true with the first kind and false with the second, so a change of naming in a
 * builder must be matched in its caller. Text arguments go in through QuotedSql, table numbers
 * through std::to_string.
 */
#include "data/ucFuncionarioDao.h"

#include "data/ConsultaEscalar.h"
#include "data/ValueConversion.h"
#include "foundation/ucGlobal.h"

using data::QuotedSql;

// The coalesce treats a null card code like an empty one, and both are left out. The external code
// is tested for null alone, so an employee whose external code is an empty string is not listed.
std::string TFuncionarioDao::SqlGetFuncionariosCadastroIdentifid()
{
  return "select * from TFuncionario  where coalesce( TFuncionario.fup_ds_identfid ,'') <> ''    "
         "and TFuncionario.fup_ds_registro_cartao_identifid is null   and "
         "TFuncionario.fun_fl_inativo = 'N' ";
}

// Inactive employees and those already registered outside are included, unlike in the previous
// statement.
std::string TFuncionarioDao::SqlGetFuncionariosParaSincronizarIDF()
{
  return "select * from TFuncionario  where coalesce( TFuncionario.fup_ds_identfid ,'') <> ''  ";
}

// The card code may stand anywhere in the stored one: "123" finds "00123".
std::string TFuncionarioDao::SqlReadIdentifid(std::string_view pcodigoIdentifid)
{
  // The code matches literally: its "%", "_" and "\" are no wildcards.
  return " SELECT *  FROM TFuncionario  WHERE TFuncionario.fup_ds_identfid like  " +
         QuotedSql("%" + data::LikeLiteral(pcodigoIdentifid) + "%") +
         "   AND TFuncionario.fun_fl_inativo = 'N' ";
}

// Both spellings go into the IN list, so the stored form need not be known: 12345678901 looks for
// '123.456.789-01' and '12345678901'.
std::string TFuncionarioDao::SqlReadPorCPF(std::string_view pCpf)
{
  return " SELECT *  FROM TFuncionario  WHERE TFuncionario.fun_ds_cpf in(" +
         QuotedSql(FormataCpfCnpj(pCpf)) + "," + QuotedSql(RemoveCaracteresEspeciais(pCpf)) + ")";
}

std::string TFuncionarioDao::SqlReadPorNome(std::string_view pNome)
{
  // The name must match exactly, including case, and inactive employees are not filtered out.
  return " SELECT *  FROM funcionarios  WHERE funcionarios.nome =" + QuotedSql(pNome);
}

std::string TFuncionarioDao::SqlReadReferencia(std::string_view pFunDsReferencia)
{
  return " SELECT *  FROM TFuncionario  WHERE TFuncionario.fun_ds_referencia =  " +
         QuotedSql(pFunDsReferencia);
}

std::string TFuncionarioDao::SqlReadReferenciaCofre(std::string_view pFunDsRefCofre)
{
  // Both sides are trimmed and upper-cased, the column by the database and the argument here.
  // Changing one side alone would make equal references differ.
  return " SELECT *  FROM TFuncionario  WHERE UPPER( TRIM( TFuncionario.fun_ds_ref_cofre ) ) =  " +
         QuotedSql(data::UpperAscii(data::Trim(pFunDsRefCofre)));
}

std::string TFuncionarioDao::SqlConsultarSouTag(std::string_view CodigoSouTag)
{
  // The tag column has no property in TFuncionario, so this statement has to name the real table
  // and column.
  return "select     *  from     funcionarios f  where f.fun_ds_cod_sou_tag = " +
         QuotedSql(CodigoSouTag);
}

std::string TFuncionarioDao::SqlTemMudancaNosCartoesIdentificao()
{
  // A card digest that is still null is compared as '', so a carded employee with a digest of his
  // own counts as changed until the card's is stored. An employee whose own digest is null is not
  // counted, because a comparison with null is not true.
  return "select count(*) >0 as tem_mudanca from TFuncionario  where coalesce( "
         "TFuncionario.fup_ds_identfid ,'') <> ''    and TFuncionario.fun_ds_md5 <> coalesce( "
         "TFuncionario.fun_ds_md5_cartao_idf ,'') ";
}

std::string TFuncionarioDao::SqlVerificaPrazoSemRestricao(std::string_view pFuncionario)
{
  // Terms are joined through the employee's key, while the argument is the registration number
  // (matr). A count of zero reads as no restriction.
  return "select   count(*) = 0 as liberado from     funcionario_prazo fpa inner join "
         "funcionarios fun on fun.idq = fpa.fpa_cd_funcionario    inner join prazos pra on "
         "pra.idq = fpa.fpa_cd_prazo  where fun.matr  = " +
         QuotedSql(pFuncionario);
}

std::string TFuncionarioDao::SqlVerificaPrazo(std::string_view pFuncionario,
                                              std::string_view pPrazo)
{
  // The join is the same as in the unrestricted check, narrowed to one term by its code (codpra),
  // not by its key.
  return "select   count(*) > 0 as liberado from     funcionario_prazo fpa inner join "
         "funcionarios fun on fun.idq = fpa.fpa_cd_funcionario    inner join prazos pra on "
         "pra.idq = fpa.fpa_cd_prazo  where fun.matr = " +
         QuotedSql(pFuncionario) + "  and pra.codpra = " + QuotedSql(pPrazo);
}

std::string TFuncionarioDao::SqlGetNomeFuncioanrioMesa(std::int32_t pCdMesa)
{
  // The waiter is linked by registration number, not by key. The inner join gives no row for a
  // table whose waiter code matches no employee.
  return " select f.nome  from restaurante r inner join funcionarios f on f.matr = "
         "r.codigo_garcom WHERE r.mesa =  " +
         std::to_string(pCdMesa);
}

std::string TFuncionarioDao::SqlGetNomeMesa(std::int32_t pCdMesa)
{
  return " select r.referencia_mesa  from restaurante r WHERE r.mesa =  " + std::to_string(pCdMesa);
}

std::string TFuncionarioDao::SqlListaFuncionario()
{
  // The key is renamed to its property name, while NOME and MATR keep their column names.
  return " select FUNCIONARIOS.NOME, FUNCIONARIOS.MATR, IDQ as fun_cd_funcionario from "
         "FUNCIONARIOS where INATIVO = 'N' ORDER BY FUNCIONARIOS.NOME ";
}

std::string TFuncionarioDao::SqlConsultar()
{
  // ORDER BY 2 sorts by the second selected column, the registration number; reordering the select
  // list would change the sort.
  return " SELECT TFuncionario.fun_cd_funcionario as fun_cd_funcionario,         "
         "TFuncionario.fun_ds_referencia  as fun_ds_referencia,         "
         "TFuncionario.fun_ds_funcionario as fun_ds_funcionario  FROM TFuncionario  WHERE "
         "TFuncionario.fun_fl_inativo =  " +
         QuotedSql("N") + " ORDER BY 2 ";
}

std::string TFuncionarioDao::SqlEfetuaLogin(std::string_view matricula,
                                            std::string_view senha,
                                            bool pbLoginSemSenha)
{
  // The key is the single column selected, which is what efetuaLogin reads as its result.
  std::string sql = " SELECT TFuncionario.fun_cd_funcionario  FROM TFuncionario  WHERE "
                    "TFuncionario.fun_ds_referencia =  " +
                    QuotedSql(matricula);
  if (!pbLoginSemSenha) {
    sql += "   AND TFuncionario.fun_ds_senha = " + QuotedSql(senha);
  }
  return sql;
}

TFuncionarioDao::ListaFuncionarios TFuncionarioDao::getFuncionariosCadastroIdentifid()
{
  return readList(SqlGetFuncionariosCadastroIdentifid(), true);
}

TFuncionarioDao::ListaFuncionarios TFuncionarioDao::getFuncionariosParaSincronizarIDF()
{
  return readList(SqlGetFuncionariosParaSincronizarIDF(), true);
}

std::unique_ptr<TFuncionario> TFuncionarioDao::ReadIdentifid(std::string_view pcodigoIdentifid)
{
  // A blank code would match every card.
  if (data::Trim(pcodigoIdentifid).empty()) {
    return CreateInstance();
  }
  return ReadObject(SqlReadIdentifid(pcodigoIdentifid), true);
}

std::unique_ptr<TFuncionario> TFuncionarioDao::ReadPorCPF(std::string_view pCpf)
{
  return ReadObject(SqlReadPorCPF(pCpf), true);
}

std::unique_ptr<TFuncionario> TFuncionarioDao::ReadPorNome(std::string_view pNome)
{
  return ReadObject(SqlReadPorNome(pNome), false);
}

std::unique_ptr<TFuncionario> TFuncionarioDao::ReadReferencia(std::string_view pFunDsReferencia)
{
  return ReadObject(SqlReadReferencia(pFunDsReferencia), true);
}

std::unique_ptr<TFuncionario> TFuncionarioDao::ReadReferenciaCofre(std::string_view pFunDsRefCofre)
{
  return ReadObject(SqlReadReferenciaCofre(pFunDsRefCofre), true);
}

std::unique_ptr<TFuncionario> TFuncionarioDao::ConsultarSouTag(std::string_view CodigoSouTag)
{
  return ReadObject(SqlConsultarSouTag(CodigoSouTag), false);
}

bool TFuncionarioDao::temMudancaNosCartoesIdentificao()
{
  return data::PrimeiroBooleano(executaSql(SqlTemMudancaNosCartoesIdentificao(), false));
}

bool TFuncionarioDao::VerificaPrazo(std::string_view pFuncionario, std::string_view pPrazo)
{
  // The specific term is asked for only when the employee has a list. With allowed terms 10 and 20
  // the first query gives false, then the second gives true for 20 and false for 30.
  if (data::PrimeiroBooleano(executaNativa(SqlVerificaPrazoSemRestricao(pFuncionario)))) {
    return true;
  }
  return data::PrimeiroBooleano(executaNativa(SqlVerificaPrazo(pFuncionario, pPrazo)));
}

std::string TFuncionarioDao::getNomeFuncioanrioMesa(std::int32_t pCdMesa)
{
  return data::PrimeiroTexto(executaSql(SqlGetNomeFuncioanrioMesa(pCdMesa), false));
}

std::string TFuncionarioDao::getNomeMesa(std::int32_t pCdMesa)
{
  return data::PrimeiroTexto(executaSql(SqlGetNomeMesa(pCdMesa), false));
}

std::string TFuncionarioDao::ListaFuncionario()
{
  return ConsultarSql(SqlListaFuncionario(), false, false);
}

plat::PgResult TFuncionarioDao::Consultar()
{
  return executaSql(SqlConsultar(), false);
}

std::int32_t TFuncionarioDao::efetuaLogin(std::string_view matricula,
                                          std::string_view senha,
                                          bool pbLoginSemSenha)
{
  return data::PrimeiroInteiro(
    executaSql(SqlEfetuaLogin(matricula, senha, pbLoginSemSenha), false));
}
