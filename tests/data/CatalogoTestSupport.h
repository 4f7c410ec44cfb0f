#pragma once

// Shared pieces of the catalogue tests: a database per suite with the
// catalogue's entities registered, and a round trip that writes every mapped
// column of an entity and reads it back.

#include "DataTestSupport.h"
#include "data/EntidadesDados.h"
#include "data/ValueConversion.h"
#include "data/ucGenericDao.h"
#include "foundation/ucGlobal.h"
#include "platform/ClientDataSet.h"
#include "platform/CommandLine.h"
#include "platform/DateTime.h"
#include "support/PgRows.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

/// A fresh database cloned from the station template per suite, a connection
/// and a log capture per test.
class CatalogoDb : public testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    RegistrarEntidadesDados();
    s_db = std::make_unique<testsupport::PgTestDatabase>("catalogo");
  }
  static void TearDownTestSuite() { s_db.reset(); }

  void SetUp() override
  {
    plat::setArguments(std::vector<std::string>{});
    conn = connectTo(*s_db);
  }

  /// Every row of `sql` as texts ("<null>" for NULL).
  testsupport::Rows rows(const std::string& sql) { return testsupport::rows(conn, sql); }
  /// The first value of `sql`, "<none>" without a row.
  std::string scalar(const std::string& sql) { return testsupport::scalar(conn, sql); }

  static inline std::unique_ptr<testsupport::PgTestDatabase> s_db;
  LogCapture log;
  plat::PgConnection conn;
};

namespace catalogo {

inline double dia(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
  return plat::encodeDateTime({ y, m, d, h, n, s, 0 });
}

// The records of a data packet: the values of one field, in record order.
inline std::vector<std::string> valoresDoPacote(const std::string& xml, std::string_view campo)
{
  plat::ClientDataSet cds;
  cds.setXMLData(xml);
  std::vector<std::string> valores;
  for (cds.First(); !cds.Eof(); cds.Next()) {
    valores.push_back(cds.FieldByName(campo).AsString());
  }
  return valores;
}

/// True when the property maps a key column of its class.
inline bool ehChave(const data::EntityClass& cls, const data::PropertyInfo& p)
{
  const data::TAttribute* campo = p.first(data::AttributeKind::FieldName);
  return campo && std::any_of(cls.Attributes.begin(), cls.Attributes.end(), [&](const auto& a) {
           return a.Kind == data::AttributeKind::KeyField && a.Name == campo->Name;
         });
}

/// A distinct value for the i-th property, short enough for the narrowest
/// columns: integers from `base`, texts of two or three digits, floats with
/// four decimals, whole seconds for times. `variante` gives another value.
inline data::PropertyValue valorDeTeste(const data::PropertyInfo& p, int i, bool variante)
{
  const int n = i + (variante ? 50 : 10);
  switch (p.declared()) {
    case data::DeclaredType::TDateTime:
      return plat::TDateTime{ dia(2025, 3, 1 + i % 28, i % 24, n % 60, 7) };
    case data::DeclaredType::TDate:
      return plat::TDate{ dia(2024, 1 + i % 12, 1 + n % 28) };
    case data::DeclaredType::TTime:
      return plat::TTime{ dia(1899, 12, 30, i % 24, n % 60, 30) };
    default:
      break;
  }
  switch (p.Kind) {
    case data::TypeKind::Integer:
      return std::int32_t{ 100 + n };
    case data::TypeKind::Int64:
      return std::int64_t{ 100 + n };
    case data::TypeKind::Float:
      return n + 0.25;
    case data::TypeKind::Text:
      return std::to_string(n);
    case data::TypeKind::Enumeration:
      return (i + (variante ? 1 : 0)) % 2 == 0;
    case data::TypeKind::Bytes:
      return data::TBytes{ static_cast<std::uint8_t>(n) };
    case data::TypeKind::Object:
      return data::TObjectRef{};
  }
  return std::int32_t{ 0 };
}

/// Sets every mapped property (the keys only when `chaves`) to its test value.
inline void preencheMapeadas(const data::EntityClass& cls,
                             TGenericEntity& obj,
                             bool variante,
                             bool chaves = true)
{
  for (std::size_t i = 0; i < cls.Properties.size(); ++i) {
    const auto& p = cls.Properties[i];
    if (p.has(data::AttributeKind::FieldName) && (chaves || !ehChave(cls, p))) {
      p.Set(obj, valorDeTeste(p, static_cast<int>(i), variante));
    }
  }
}

/// The differences between the mapped properties of two objects, as
/// "name: a != b" lines.
inline std::string diferencasMapeadas(const data::EntityClass& cls,
                                      const TGenericEntity& a,
                                      const TGenericEntity& b)
{
  std::string out;
  for (const auto& p : cls.Properties) {
    if (!p.has(data::AttributeKind::FieldName) || p.Kind == data::TypeKind::Object) {
      continue;
    }
    const std::string va = data::PropertyValueToText(p, p.Get(a));
    const std::string vb = data::PropertyValueToText(p, p.Get(b));
    if (va != vb) {
      out += std::string(p.Name) + ": " + va + " != " + vb + "\n";
    }
  }
  return out;
}

/// Insert, read by key, update every other column, read, delete, read: every
/// mapped column goes to the table and comes back. `ajusta` may fix values
/// the table constrains before the insert and the update.
template<typename Dao, typename T>
void idaEVolta(plat::PgConnection& conn, const std::function<void(T&)>& ajusta = {})
{
  const data::EntityClass& cls = T::ClassInfo();
  Dao dao(conn, false);
  T obj;
  preencheMapeadas(cls, obj, false);
  if (ajusta) {
    ajusta(obj);
  }
  ASSERT_TRUE(dao.incluir(obj)) << cls.ClassName;
  // Read looks up by the first key column.
  const data::PropertyInfo* propChave = nullptr;
  for (const auto& p : cls.Properties) {
    const data::TAttribute* campo = p.first(data::AttributeKind::FieldName);
    if (campo && campo->Name == cls.firstName(data::AttributeKind::KeyField)) {
      propChave = &p;
      break;
    }
  }
  ASSERT_NE(propChave, nullptr);
  const auto valorChave = [&](const TGenericEntity& o) {
    const data::PropertyValue v = propChave->Get(o);
    if (const auto* i = std::get_if<std::int32_t>(&v)) {
      return data::Variant(std::int64_t{ *i });
    }
    return data::Variant(std::get<std::string>(v));
  };

  auto lido = dao.Read(valorChave(obj));
  EXPECT_EQ(diferencasMapeadas(cls, obj, *lido), "") << cls.ClassName << " after insert";

  preencheMapeadas(cls, obj, true, false);
  if (ajusta) {
    ajusta(obj);
  }
  ASSERT_TRUE(dao.alterar(obj)) << cls.ClassName;
  lido = dao.Read(valorChave(obj));
  EXPECT_EQ(diferencasMapeadas(cls, obj, *lido), "") << cls.ClassName << " after update";

  ASSERT_TRUE(dao.excluir(obj)) << cls.ClassName;
  lido = dao.Read(valorChave(obj));
  EXPECT_NE(diferencasMapeadas(cls, obj, *lido), "") << cls.ClassName << " after delete";
  EXPECT_EQ(data::PropertyValueToText(*propChave, propChave->Get(*lido)),
            propChave->Kind == data::TypeKind::Text ? "" : "0");
}

} // namespace catalogo
