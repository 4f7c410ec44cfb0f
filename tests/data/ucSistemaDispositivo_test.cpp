/*
 * Checks how the device entity is mapped to its table and registered by name, without opening a
 * database. The entities are registered first, then the registry must hand back the very object
 * that ClassInfo returns. The rest compares the class attributes, the property order and the
 * generated SELECT as exact texts.
 */
#include "data/EntidadesDados.h"
#include "data/EntityRegistry.h"
#include "data/ucGenericDao.h"
#include "data/ucSistemaDispositivo.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(SistemaDispositivo, MappingAndRegistration)
{
  // The lookup by qualified name below depends on this call.
  RegistrarEntidadesDados();
  const data::EntityClass& cls = TSistemaDispositivo::ClassInfo();
  EXPECT_EQ(data::EntityRegistry::FindByQualifiedName("ucSistemaDispositivo.TSistemaDispositivo"),
            &cls);
  EXPECT_EQ(cls.firstName(data::AttributeKind::TableName), "sistema_dispositivo");
  EXPECT_EQ(cls.firstName(data::AttributeKind::KeyField), "sid_cd_codigo");
  // The next key is the largest one plus one; on an empty table max is null, coalesce makes it 0
  // and the first key is 1.
  EXPECT_EQ(cls.firstName(data::AttributeKind::GeneratedQry),
            "select coalesce(max(sid_cd_codigo),0)+1 from sistema_dispositivo");

  std::vector<std::string> nomes;
  for (const auto& p : cls.Properties) {
    nomes.emplace_back(p.Name);
  }
  // The comparison includes the order, which the SELECT below follows: 15 properties here, 13
  // columns there.
  EXPECT_EQ(nomes,
            (std::vector<std::string>{ "sid_cd_codigo",
                                       "sid_cd_sistema_dispositivo",
                                       "sid_cd_rede",
                                       "sid_cd_unidade_negocio",
                                       "sid_ds_sistema",
                                       "sid_ds_dispositivo_mac",
                                       "sid_ds_dispositivo_nome",
                                       "sid_ds_versao",
                                       "sid_ts_cadastro",
                                       "sid_ts_interacao",
                                       "sid_ds_bd",
                                       "sid_ds_ip_dispositivo",
                                       "sid_ds_ip_bd",
                                       "sid_ds_ip_real",
                                       "sid_bl_integracao" }));

  // The network and business numbers have no column.
  EXPECT_EQ(data::SqlSelect(cls, "sid_cd_codigo", data::Variant(std::int64_t{ 5 })),
            "SELECT sid_cd_codigo,sid_cd_sistema_dispositivo,sid_ds_sistema,"
            "sid_ds_dispositivo_mac,sid_ds_dispositivo_nome,sid_ds_versao,sid_ts_cadastro,"
            "sid_ts_interacao,sid_ds_bd,sid_ds_ip_dispositivo,sid_ds_ip_bd,sid_ds_ip_real,"
            "sid_bl_integracao FROM sistema_dispositivo WHERE sid_cd_codigo = '5'");
}

} // namespace
