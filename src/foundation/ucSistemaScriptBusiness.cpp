/*
 * Brings a database up to date by running the SQL scripts of a list in order and recording each
 * attempt in the table sistema_script. A script's position in the list is its id, so the highest
 * recorded id tells where the next run resumes. One run loads the optional test list, prepares the
 * registry, executes the remaining scripts and finally compares the registry with the list.
 * Queries leave their rows in the shared qryConsulta, which the next query replaces. Because ids
 * are positions, inserting or removing a script in the middle of the list shifts every later id.
 */
#include "foundation/ucSistemaScriptBusiness.h"

#include "foundation/ucGlobal.h"
#include "foundation/ucUtilsDB.h"
#include "platform/Exception.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

// scr_cd_id carries no unique constraint, so one id may have several rows. The column
// scr_bl_origem_pdv, which the inserts name, is not created here but added by
// AcertaColunaOrigemPdv.
constexpr const char* kCriaSistemaScript =
  "CREATE TABLE public.sistema_script ("
  "scr_cd_registro SERIAL, "
  "scr_cd_id INTEGER NOT NULL, "
  "scr_ts_cadastro TIMESTAMP WITHOUT TIME ZONE DEFAULT now(), "
  "scr_ts_execucao TIMESTAMP, "
  "scr_ts_falha TIMESTAMP, "
  "scr_ds_app VARCHAR(50), "
  "scr_ds_versao VARCHAR(50), "
  "scr_ds_script TEXT, "
  "scr_ds_falha TEXT, "
  "scr_ds_md5 VARCHAR(50), "
  "scr_cd_execucoes INTEGER, "
  "scr_ts_atualizacao TIMESTAMP WITHOUT TIME zone, "
  "CONSTRAINT sistema_script_pkey PRIMARY KEY(scr_cd_registro))";

constexpr const char* kCriaSistemaScriptHistorico =
  "CREATE TABLE public.sistema_script_historico ("
  "sch_cd_registro SERIAL, "
  "sch_cd_id INTEGER NOT NULL, "
  "sch_ts_cadastro TIMESTAMP WITHOUT TIME ZONE DEFAULT now(), "
  "sch_ds_app VARCHAR(50), "
  "sch_ds_versao VARCHAR(50), "
  "sch_ds_script TEXT, "
  "sch_ds_falha TEXT, "
  "CONSTRAINT sistema_script_historico_pkey PRIMARY KEY(sch_cd_registro))";

// The point-of-sale program, whose older versions recorded scripts of their own
// list under the same ids; only for it the consistency check acts.
constexpr const char* kTituloPdv = "BrantixPDV";
constexpr const char* kVersaoPdvConsistente = "26.04.1.1";

std::string minusculas(std::string_view texto)
{
  std::string out(texto);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
    return static_cast<char>(std::tolower(c));
  });
  return out;
}

// Gives an empty name while there is no application object, so a script can still be recorded.
std::string nomeAplicacao()
{
  return Aplicacao ? Aplicacao->AppDef.InternalName : std::string();
}

std::string versaoAplicacao()
{
  return Aplicacao ? Aplicacao->AppDef.FileVersion : std::string();
}

} // namespace

// ---------------------------------------------------------------------------

void TSistemaScriptBusiness::AtualizaEstruturaBanco(
  plat::PgConnection& pconexao,
  const std::vector<std::string>* pvLista) noexcept
{
  GravaLog("--> AtualizaEstruturaBanco");
  try {
    std::vector<std::string> listaAtual;
    // Only a null pointer loads the system's own list; an empty list passed by the caller is used
    // as it is and runs nothing.
    if (!pvLista) {
      CarregaScriptsSistema(pconexao, listaAtual);
      pvLista = &listaAtual;
    }
    TSistemaScriptBusiness runner(pconexao, pvLista);
    runner.Executar();
  } catch (...) {
    // The schema update never stops its caller; Executar logs a registry it
    // cannot use.
  }
}

// Takes a copy of the list, because CarregaScriptTeste may replace it and the caller's vector must
// stay untouched. A null pointer leaves the list empty.
TSistemaScriptBusiness::TSistemaScriptBusiness(plat::PgConnection& pConexao,
                                               const std::vector<std::string>* pvLista)
  : FConexao(pConexao)
{
  if (pvLista) {
    vLista = *pvLista;
  }
}

void TSistemaScriptBusiness::Executar()
{
  // Must come before the loop, which takes both its length and its scripts from vLista.
  CarregaScriptTeste();
  int id = 0;
  try {
    id = ProximoScript();
  } catch (const std::exception& e) {
    // Without the registry no script may run: it would run again next time.
    GravaLogErro("AtualizaEstruturaBanco - registro de scripts indisponível: " +
                 std::string(plat::exceptionClassName(e)) + " - " + e.what());
    // Leaves before any script runs; AtualizaEstruturaBanco swallows the exception.
    throw;
  }
  try {
    // With 45 scripts and a next id of 42, this runs 42, 43 and 44. A script that fails does not
    // end the loop, since ExecutaScript turns its error into a recorded failure.
    for (; id < static_cast<int>(vLista.size()); ++id) {
      ExecutaScript(id, vLista[static_cast<std::size_t>(id)], false);
    }
    VerificaInconsistencias();
  } catch (...) {
    // Each script records its own outcome; nothing is left to report here.
  }
}

int TSistemaScriptBusiness::ExecutaComando(const std::string& psSql)
{
  return static_cast<int>(FConexao.execCommand(psSql));
}

int TSistemaScriptBusiness::ExecutaComando(const std::string& psSql, const plat::PgParams& params)
{
  return static_cast<int>(FConexao.execCommand(psSql, params));
}

int TSistemaScriptBusiness::ExecutaConsulta(const std::string& psSql)
{
  // Cleared first so that a query that throws leaves no rows of the previous one behind.
  qryConsulta = plat::PgResult();
  qryConsulta = FConexao.exec(psSql);
  return qryConsulta.rowCount();
}

int TSistemaScriptBusiness::ProximoScript()
{
  if (!TabelaExiste(FConexao, "sistema_script")) {
    ExecutaComando(kCriaSistemaScript);
  }
  if (!TabelaExiste(FConexao, "sistema_script_historico")) {
    ExecutaComando(kCriaSistemaScriptHistorico);
  }
  // Needs the table to exist and must precede the first insert, which fills this column.
  AcertaColunaOrigemPdv(FConexao);
  if (ExecutaConsulta(
        "select scr_cd_id, scr_ds_script from sistema_script order by scr_cd_id desc") == 0) {
    return 0;
  }
  // The descending order puts the highest id in row 0: ids 0 to 41 give 42. Failed scripts have
  // rows too, so a normal run does not repeat them.
  return qryConsulta.asInt32(0, "scr_cd_id") + 1;
}

// Runs one script and records the outcome, by updating the rows of its id when pbAtualizar is true
// and by inserting a new row otherwise. The result tells whether the script itself ran, even if
// recording it failed.
bool TSistemaScriptBusiness::ExecutaScript(int piId, const std::string& psScript, bool pbAtualizar)
{
  const std::string id = std::to_string(piId);
  bool executou = false;
  std::string falha;
  if (ScriptVazio(psScript)) {
    falha = kFalhaScriptVazio;
  } else {
    try {
      ExecutaComando(psScript);
      executou = true;
    } catch (const std::exception& e) {
      falha = e.what();
    }
  }
  if (executou) {
    GravaLog("Script executado: " + id);
  } else {
    GravaLog("Script NÃO executado: " + id + " - " + psScript + " ### VALIDAÇÃO: " + falha);
  }

  // Parameters must be valid UTF-8; a clean text (always, in practice) stays as it is.
  const std::string script = plat::sanitizeUtf8(psScript);
  const std::string mensagem = plat::sanitizeUtf8(falha);
  const std::string app = nomeAplicacao();
  const std::string versao = versaoAplicacao();
  try {
    if (pbAtualizar) {
      // Uses $1 to $3, so the branches below number their own parameters from $4. The id is
      // therefore $4 after a success but $5 after a failure, where the message comes first.
      const std::string comum = "update sistema_script set scr_ds_script = $1, scr_ds_md5 = null "
                                ", scr_bl_origem_pdv = true , scr_ds_app = $2, scr_ds_versao = $3"
                                ", scr_ts_atualizacao = now() "
                                ", scr_cd_execucoes = scr_cd_execucoes + 1 ";
      if (executou) {
        ExecutaComando(comum + ", scr_ts_execucao = now()  where scr_cd_id = $4",
                       { script, app, versao, id });
      } else {
        ExecutaComando(comum + ", scr_ts_falha = now(), scr_ds_falha = $4 where scr_cd_id = $5",
                       { script, app, versao, mensagem, id });
      }
    } else {
      // The column list is left open; each branch adds its own columns, closes it and must give
      // the values in the same order. The 1 is the first execution, which later updates count up
      // from.
      const std::string comum =
        "insert into sistema_script (scr_cd_id, scr_ds_script, scr_ds_app, scr_ds_versao, "
        "scr_bl_origem_pdv, scr_ds_md5, scr_cd_execucoes";
      if (executou) {
        ExecutaComando(comum +
                         ", scr_ts_execucao ) values ($1, $2, $3, $4, true, null, 1, now() ) ",
                       { id, script, app, versao });
      } else {
        ExecutaComando(comum +
                         ", scr_ts_falha, scr_ds_falha ) values ($1, $2, $3, $4, true, null, 1, "
                         "now(), $5) ",
                       { id, script, app, versao, mensagem });
      }
    }
  } catch (const std::exception& e) {
    GravaLog("Script falha ao registra sistema_script: " + id + " - " + psScript +
             " ### VALIDAÇÃO: " + e.what());
    return executou;
  }

  try {
    ExecutaComando("insert into sistema_script_historico (sch_cd_id, sch_ds_script, sch_ds_falha, "
                   "sch_ds_app, sch_ds_versao) values ($1, $2, $3, $4, $5)",
                   { id, script, mensagem, app, versao });
  } catch (...) {
    // The history is a courtesy; the registry row above is what counts.
  }
  return executou;
}

void TSistemaScriptBusiness::VerificaInconsistencias()
{
  VerificaInconsistencias(TituloAplicacao());
}

void TSistemaScriptBusiness::VerificaInconsistencias(std::string_view psTituloAplicacao)
{
  if (psTituloAplicacao != kTituloPdv) {
    return;
  }
  ExecutaConsulta("select VERSAO_BRANTIXPDV from EMPRESA ");
  const std::string versao =
    qryConsulta.rowCount() > 0 ? qryConsulta.asText(0, "VERSAO_BRANTIXPDV") : std::string();
  // A plain comparison of character codes, as the older versions wrote it.
  if (versao.empty() || !(versao < kVersaoPdvConsistente)) {
    return;
  }
  GravaLog("Script - VerificaInconsistencias - INICIO");
  // Rows whose flag is false or null are left out, so an id recorded only by such rows counts as
  // not found below and gets a further row. Scripts recorded by the loop in Executar are already
  // included.
  ExecutaConsulta("select scr_cd_id, scr_ds_script from sistema_script where scr_bl_origem_pdv "
                  "order by scr_cd_id ");
  std::map<int, std::string> registrados;
  for (int linha = 0; linha < qryConsulta.rowCount(); ++linha) {
    // For a repeated id, emplace keeps the first row read.
    registrados.emplace(qryConsulta.asInt32(linha, "scr_cd_id"),
                        qryConsulta.asText(linha, "scr_ds_script"));
  }
  for (std::size_t i = 0; i < vLista.size(); ++i) {
    const int id = static_cast<int>(i);
    const std::string& script = vLista[i];
    const auto registrado = registrados.find(id);
    if (registrado == registrados.end()) {
      GravaLog("Script inconsistente (não encontrado): " + std::to_string(id) + " - " + script);
      ExecutaScript(id, script, false);
    } else if (registrado->second != script) {
      GravaLog("Script inconsistente: " + std::to_string(id) + " - " + script);
      ExecutaScript(id, script, true);
    }
  }
  GravaLog("Script - VerificaInconsistencias - FIM");
}

void TSistemaScriptBusiness::CarregaScriptTeste()
{
  if (!IsDebug(false)) {
    return;
  }
  // Every line of the text ends with CR LF, whatever the file used.
  const std::string texto = LerArquivoTexto(kArquivoTesteScript);
  if (texto.empty()) {
    return;
  }
  // The file replaces the whole list, and its lines take ids from 0. Executar still starts at the
  // next registry id, so lines at lower positions are not run by its loop.
  vLista.clear();
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fim = texto.find("\r\n", inicio);
    if (fim == std::string::npos) {
      fim = texto.size();
    }
    std::string linha = texto.substr(inicio, fim - inicio);
    inicio = fim + 2;
    // Skipped lines take no id. Blank lines are kept, do take one, and are later recorded as
    // failures by the ScriptVazio check.
    if (linha.rfind("--", 0) == 0) {
      continue;
    }
    if (linha == "FIM") {
      break;
    }
    vLista.push_back(std::move(linha));
  }
}

// ---------------------------------------------------------------------------

bool ScriptVazio(std::string_view psScript) noexcept
{
  std::size_t i = 0;
  // Skips blanks, semicolons and "--" comments up to their line feed; anything else means there is
  // something to execute. Thus "; -- x" is empty, but the same text followed by a new line with
  // "select 1" is not. A block comment counts as content.
  while (i < psScript.size()) {
    const char c = psScript[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';') {
      ++i;
    } else if (psScript.substr(i, 2) == "--") {
      const std::size_t fim = psScript.find('\n', i);
      i = fim == std::string_view::npos ? psScript.size() : fim + 1;
    } else {
      return false;
    }
  }
  return true;
}

bool ColunaExiste(plat::PgConnection& pConexao,
                  std::string_view psTabela,
                  std::string_view psColuna)
{
  try {
    const auto r = pConexao.exec("SELECT count(*) as Registros FROM information_schema.columns "
                                 "WHERE lower(table_name) = $1 and lower(column_name) = $2",
                                 { minusculas(psTabela), minusculas(psColuna) });
    return r.rowCount() > 0 && r.asInt64(0, 0) > 0;
  } catch (...) {
    // A failed lookup reads as a missing column. AcertaColunaOrigemPdv then tries the ALTER, whose
    // error it catches if the column is there after all.
    return false;
  }
}

void AcertaColunaOrigemPdv(plat::PgConnection& pConexao) noexcept
{
  try {
    if (!ColunaExiste(pConexao, "sistema_script", "scr_bl_origem_pdv")) {
      pConexao.execCommand("ALTER TABLE public.sistema_script ADD scr_bl_origem_pdv boolean");
      // Runs only just after the column was added, so flags written later are not overwritten.
      // Rows without an application name stay null, because the negated comparison with null is
      // not true.
      pConexao.execCommand("update public.sistema_script set scr_bl_origem_pdv = true where "
                           "not(scr_ds_app ilike '%ZelvaroPay%') ");
    }
  } catch (...) {
    // Without the column the registry still works; the next run tries again.
  }
}
