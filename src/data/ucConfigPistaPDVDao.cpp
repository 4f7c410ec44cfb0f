#include "data/ucConfigPistaPDVDao.h"

#include "data/ConsultaEscalar.h"
#include "data/ucPdvDao.h"

const std::vector<std::string>& TConfigPistaPDVDao::GruposConfiguracao()
{
  static const std::vector<std::string> grupos{
    "PDV",        "TEF",           "ECF",         "PAY",       "MARKA",   "DUCHA",       "CONFIG",
    "SAT",        "NFCE",          "RESTAURANTE", "PIX",       "XULIZ",   "MOVIPAG",     "INFORLUB",
    "PICPAY",     "MERCADOPAGO",   "AME",         "COFRE",     "BALANCA", "TARVEX",      "PONTUAX",
    "CLUB_PETRO", "CUPOM_SORTEIO", "MEUPOSTOAPP", "PONTOCASH", "CANCELA", "NOVENOVEPOP", "DELIVERY",
    "PREMMIA",    "SUPER_TROCO",   "POSHCASH",    "CHARRUA",
  };
  return grupos;
}

std::string TConfigPistaPDVDao::SqlRead(std::int32_t pValue)
{
  return sqlRead(std::to_string(pValue));
}

std::string TConfigPistaPDVDao::sqlRead(std::string_view idq)
{
  std::string grupos;
  for (const std::string& g : GruposConfiguracao()) {
    grupos += (grupos.empty() ? "" : ", ") + data::QuotedSql(g);
  }
  // The key order makes the packet the same on every read (a key given twice,
  // in two groups or in two spellings, ends with the value of the last group
  // by name, then the greater value); the working values that depend on two
  // keys are derived once all keys are in.
  const std::string valor = "case when trim(coalesce(p.valor_configuracao, '')) = '' then "
                            "p.valor_padrao else p.valor_configuracao end";
  const std::string ordem = " order by upper(p.chave_configuracao), p.grupo, " + valor;
  return "select cast(row_to_json(cfg) as text) as pacote from (select "
         "json_agg(upper(p.chave_configuracao)" +
         ordem + ") as \"CAM\", json_agg(" + valor + ordem +
         ") as \"DAD\" from configpista p inner join pdv pd "
         "on p.codpdv = pd.codpdv where pd.idq = " +
         std::string(idq) + " and p.grupo in (" + grupos +
         ") and p.chave_configuracao is not null and " + valor + " is not null) cfg";
}

std::string TConfigPistaPDVDao::SqlBuscaCodigoPdvBaixaAutomatica()
{
  return "select codpdv from configpista where chave_configuracao = "
         "'TEMPO_ABASTECIMENTO_AUTOMATICO' and valor_configuracao <> '0' order by codpdv limit 1 ";
}

std::string TConfigPistaPDVDao::BuscaCodigoPdvBaixaAutomatica()
{
  return data::PrimeiroTexto(executaSql(SqlBuscaCodigoPdvBaixaAutomatica(), false));
}

std::unique_ptr<TConfigPistaPDV> TConfigPistaPDVDao::Read(std::int32_t pValue)
{
  // Every terminal's read is one text, its key a parameter: the server parses
  // and plans the statement once per session, not at every read (planning it
  // cost more than all of the reading of the packet).
  static const std::string sql = UtilsSQL::ConverteClasseToSQL(sqlRead("$1"));
  const std::string pacote =
    data::PrimeiroTexto(conexao.execPrepared(sql, { std::to_string(pValue) }));
  if (pacote.empty() || pacote == R"({"CAM":null,"DAD":null})") {
    return std::make_unique<TConfigPistaPDV>(); // no row: no defaults, no keys
  }
  return TConfigPistaPDV::create(pacote);
}

std::unique_ptr<TConfigPistaPDV> TConfigPistaPDVDao::readReferencia(std::string_view pValue)
{
  TPdvDao pdvDao(conexao, false);
  const auto pdv = pdvDao.ReadReference(std::string(pValue));
  return Read(pdv->pdv_cd_pdv());
}
