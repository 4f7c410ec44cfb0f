#include "service/SqlTextoVazio.h"

#include "platform/Exception.h"

#include <algorithm>
#include <string>
#include <variant>

namespace {

// The property when it holds an empty text, else nullptr.
const data::PropertyInfo* textoVazio(const data::EntityClass& cls,
                                     const TGenericEntity& obj,
                                     std::string_view propriedade)
{
  const data::PropertyInfo* prop = cls.FindProperty(propriedade);
  if (!prop || prop->Kind != data::TypeKind::Text) {
    throw plat::Exception("Propriedade de texto desconhecida: " + std::string(propriedade));
  }
  const data::PropertyValue valor = prop->Get(obj);
  const auto* texto = std::get_if<std::string>(&valor);
  return texto && texto->empty() ? prop : nullptr;
}

// The class without that property: its statements leave the column out.
data::EntityClass semPropriedade(const data::EntityClass& cls, const data::PropertyInfo& prop)
{
  data::EntityClass copia = cls;
  std::erase_if(copia.Properties, [&](const data::PropertyInfo& p) { return p.Name == prop.Name; });
  return copia;
}

std::string coluna(const data::PropertyInfo& prop)
{
  const data::TAttribute* campo = prop.first(data::AttributeKind::FieldName);
  if (!campo) {
    throw plat::Exception("Propriedade sem coluna: " + std::string(prop.Name));
  }
  return campo->Name;
}

// Inserts `texto` right after the first `marca` of `sql`.
void inserirApos(std::string& sql, std::string_view marca, const std::string& texto)
{
  const auto pos = sql.find(marca);
  if (pos == std::string::npos) {
    throw plat::Exception("Comando gerado sem a marca esperada: " + std::string(marca));
  }
  sql.insert(pos + marca.size(), texto);
}

} // namespace

data::SqlStatement SqlInsertTextoVazio(const data::EntityClass& cls,
                                       TGenericEntity& obj,
                                       bool zeroAsNull,
                                       std::string_view listaDesconsiderar,
                                       const data::KeyGenerator& gerarChave,
                                       std::string_view propriedade)
{
  const data::PropertyInfo* vazio = textoVazio(cls, obj, propriedade);
  if (!vazio) {
    return data::SqlInsert(cls, obj, zeroAsNull, listaDesconsiderar, gerarChave);
  }
  const data::EntityClass resto = semPropriedade(cls, *vazio);
  data::SqlStatement stmt = data::SqlInsert(resto, obj, zeroAsNull, listaDesconsiderar, gerarChave);
  // "INSERT INTO t ( c1,c2 ) VALUES ( v1,v2 ) ": the table name and the column
  // names hold no " ( ", so the first two marks are the two lists.
  const std::string nome = coluna(*vazio);
  for (std::string* sql : { &stmt.Sql, &stmt.Log }) {
    inserirApos(*sql, " ( ", nome + ",");
    inserirApos(*sql, " ) VALUES ( ", "'',");
  }
  return stmt;
}

data::SqlStatement SqlUpdateTextoVazio(const data::EntityClass& cls,
                                       const TGenericEntity& obj,
                                       bool zeroAsNull,
                                       std::string_view propriedade)
{
  const data::PropertyInfo* vazio = textoVazio(cls, obj, propriedade);
  if (!vazio) {
    return data::SqlUpdate(cls, obj, zeroAsNull);
  }
  const data::EntityClass resto = semPropriedade(cls, *vazio);
  data::SqlStatement stmt = data::SqlUpdate(resto, obj, zeroAsNull);
  // "UPDATE t SET  c1 = v1,c2 = v2 WHERE ...": the SET list follows "SET  ";
  // an empty list leaves a blank there.
  const std::string nome = coluna(*vazio);
  for (std::string* sql : { &stmt.Sql, &stmt.Log }) {
    const auto pos = sql->find(" SET  ");
    if (pos == std::string::npos) {
      throw plat::Exception("Comando gerado sem a marca esperada: SET");
    }
    const bool listaVazia = sql->compare(pos + 6, 1, " ") == 0;
    sql->insert(pos + 6, nome + " = ''" + (listaVazia ? "" : ","));
  }
  return stmt;
}
