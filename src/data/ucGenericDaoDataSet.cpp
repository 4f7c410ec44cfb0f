/*
 * Runs SQL text on a PostgreSQL connection and moves rows into entity objects by following the
 * class metadata. Reading is a round trip over the FieldName attributes: SqlReadDados lists them
 * as columns, CriaCdsSql runs the statement, and FillFromDataSet looks the same names up in the
 * dataset and sets the properties. Names chosen by a caller are put into the SQL unquoted, so
 * VerificaNomeSql has to accept them first. Nothing is kept between calls; connection, dataset and
 * object come from the caller.
 */
#include "data/ucGenericDaoDataSet.h"

#include "data/ValueConversion.h"
#include "data/ucEntity.h"
#include "data/ucGenericDao.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucUtilsDB.h"
#include "platform/Base64.h"

namespace data {

namespace {

// Only ASCII letters and the underscore count, so an accented letter is refused whatever the
// locale.
bool isIdentifierStart(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isIdentifierChar(char c)
{
  return isIdentifierStart(c) || (c >= '0' && c <= '9');
}

// The first character is held to the stricter test: "ven_ds_placa" passes, while "1abc", "a b" and
// an empty part fail.
bool isIdentifier(std::string_view part)
{
  if (part.empty() || !isIdentifierStart(part.front())) {
    return false;
  }
  for (const char c : part) {
    if (!isIdentifierChar(c)) {
      return false;
    }
  }
  return true;
}

/// The field a FieldName reads: the alias of "expr) as alias", else the name.
std::string fieldOf(const std::string& fieldName)
{
  // For "sum(x) as total" the match is at the closing parenthesis, and adding 5 skips ") as " to
  // leave "total". The search is case-sensitive, so another spelling returns the whole text.
  const std::size_t as = fieldName.find(") as ");
  if (as != std::string::npos && as > 0) {
    return Trim(fieldName.substr(as + 5));
  }
  return fieldName;
}

// Null is tested before the type, so a null field of any type gives an empty Variant instead of an
// empty text or a zero. Types without a case of their own are read as trimmed text.
Variant valueOf(const plat::Field& field)
{
  if (field.IsNull()) {
    return {};
  }
  switch (field.DataType()) {
    case plat::FieldType::String:
    case plat::FieldType::Memo:
    case plat::FieldType::WideString:
    case plat::FieldType::WideMemo:
      return Trim(field.AsString());
    case plat::FieldType::Integer:
    case plat::FieldType::Boolean:
    case plat::FieldType::Float:
    case plat::FieldType::BCD:
    case plat::FieldType::FMTBcd:
    case plat::FieldType::Date:
    case plat::FieldType::Time:
    case plat::FieldType::DateTime:
    case plat::FieldType::TimeStamp:
      return field.Value();
    case plat::FieldType::Blob: {
      const plat::Bytes bytes = field.AsBytes();
      return bytes.empty() ? Variant{} : Variant(plat::encodeBase64(bytes));
    }
    default:
      return Trim(field.AsString());
  }
}

} // namespace

std::int64_t ExecutarDireto(plat::PgConnection& conexao, const std::string& pQry)
{
  return conexao.execCommand(pQry);
}

std::unique_ptr<plat::ClientDataSet> CriaCdsSql(plat::PgConnection& conexao, const std::string& pQry)
{
  auto cds = std::make_unique<plat::ClientDataSet>();
  CdsSql(conexao, pQry, *cds);
  return cds;
}

void CdsSql(plat::PgConnection& conexao, const std::string& pQry, plat::ClientDataSet& pCds)
{
  pCds.LoadFromResult(conexao.exec(pQry));
}

// Properties whose column is absent from the dataset keep the value they had, so a partial SELECT
// fills an object partially. When a property has several FieldName attributes, each column found
// is set in turn and the last one stays.
void FillFromDataSet(const EntityClass& cls, TGenericEntity& obj, const plat::ClientDataSet& pQry)
{
  for (const PropertyInfo& prop : cls.Properties) {
    if (prop.Kind == TypeKind::Object) {
      continue; // an object reference is never read from a row
    }
    for (const TAttribute& a : prop.Attributes) {
      if (a.Kind != AttributeKind::FieldName) {
        continue;
      }
      const plat::Field* field = pQry.FindField(fieldOf(a.Name));
      if (field == nullptr) {
        continue;
      }
      const bool blob = field->DataType() == plat::FieldType::Blob;
      if (blob && field->AsBytes().empty()) {
        continue; // an empty blob gives nothing
      }
      // A blob reaches a byte property as its bytes, any other as Base64 text.
      const Variant value =
        blob && prop.Kind == TypeKind::Bytes ? Variant(field->AsBytes()) : valueOf(*field);
      // The typed value is tried first and the field's text second. The second attempt is outside
      // the try, so its exception reaches the caller with the earlier properties already set.
      try {
        prop.Set(obj, ConvertForProperty(prop, value));
      } catch (const std::exception&) {
        prop.Set(obj, ConvertForProperty(prop, Variant(Trim(field->AsString()))));
      }
    }
  }
}

// An empty name passes because it stands for the class's own table or column. Only the first dot
// splits the name: "TVenda.ven_ds_placa" gives two valid parts, while "a.b.c" leaves "b.c", whose
// dot is refused, and "a." leaves an empty part.
void VerificaNomeSql(std::string_view nome)
{
  if (nome.empty()) {
    return;
  }
  const std::size_t dot = nome.find('.');
  const bool ok = dot == std::string_view::npos
                    ? isIdentifier(nome)
                    : isIdentifier(nome.substr(0, dot)) && isIdentifier(nome.substr(dot + 1));
  if (!ok) {
    throw EUnsafeStatement("Nome de tabela ou coluna recusado: '" + std::string(nome) +
                           "' não é um identificador nem uma referência de classe");
  }
}

std::string SqlReadDados(const EntityClass& cls,
                         const Variant& pValue,
                         std::string_view psNomeTabela,
                         std::string_view psNomeCampo)
{
  // Both checks come before any text is joined, since the names go into the statement without
  // quotes; only the value passes through QuotedSql.
  VerificaNomeSql(psNomeTabela);
  VerificaNomeSql(psNomeCampo);
  const std::string tabela =
    psNomeTabela.empty() ? cls.firstName(AttributeKind::TableName) : std::string(psNomeTabela);
  const std::string campo =
    psNomeCampo.empty() ? cls.firstName(AttributeKind::KeyField) : std::string(psNomeCampo);
  std::string colunas;
  for (const PropertyInfo& prop : cls.Properties) {
    for (const TAttribute& a : prop.Attributes) {
      if (a.Kind == AttributeKind::FieldName) {
        // The attribute's name goes in whole, alias included, so the result column bears the name
        // that fieldOf extracts later. For TIBPT the list starts "NCM,ALIQNAC,ALIQIMP".
        colunas += (colunas.empty() ? "" : ",") + a.Name;
      }
    }
  }
  std::string sql = "SELECT " + colunas + " FROM " + tabela;
  if (!campo.empty()) {
    sql += " WHERE " + UtilsSQL::BuscaCampoBD(campo, false) + " = " + QuotedSql(VarToStr(pValue));
  }
  return UtilsSQL::ConverteClasseToSQL(sql, cls.ClassName);
}

// The loop does not stop at the first GeneratedQry: each one is run, and the text of the last is
// returned. A result without columns sets the value back to "".
std::string GetKeyGenerateValueDados(const EntityClass& cls, plat::PgConnection& conexao)
{
  std::string valor;
  for (const TAttribute& a : cls.Attributes) {
    if (a.Kind != AttributeKind::GeneratedQry) {
      continue;
    }
    const auto cds = CriaCdsSql(conexao, UtilsSQL::ConverteClasseToSQL(a.Name, cls.ClassName));
    valor = cds->Fields().Count() > 0 ? cds->Fields()[0].AsString() : std::string();
  }
  return valor;
}

void RunAlterarDados(const EntityClass& cls,
                     const TGenericEntity& obj,
                     std::string_view listaAlterar,
                     std::string_view tabela,
                     bool zeroAsNull,
                     plat::PgConnection& conexao)
{
  // One call builds both the text to run and its masked copy for the log. Both log lines are
  // written before the statement runs, so an update that raises still leaves its trace. The table
  // name is expected to be checked already, as AlterarDados does.
  const SqlStatement stmt = SqlAlterarDados(cls, obj, listaAlterar, tabela, zeroAsNull);
  GravaLog("SQL-UPDATE: " + stmt.Log);
  // The runner's own line shows the translated statement; secret values stay
  // masked in it, so it is written here from the masked copy.
  GravaLog(UtilsSQL::ConverteClasseToSQL(stmt.Log));
  UtilsDB::ExecutarSqlDireto(UtilsSQL::ConverteClasseToSQL(stmt.Sql), conexao, false);
}

} // namespace data
