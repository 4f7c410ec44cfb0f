// The legacy schema migration of ucUtilsDB: UtilsDB::AcertaBanco and its
// steps. The connection factory's own code is in ucUtilsDB.cpp.

#include "foundation/ucGlobal.h"
#include "foundation/ucSistemaScriptBusiness.h"
#include "foundation/ucUtilsDB.h"
#include "platform/EDatabaseError.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

constexpr const char* kPrefixoErro = "UtilsDB.AcertaBanco - ERRO - ";
constexpr const char* kTituloPdv = "BrantixPDV";

constexpr const char* kLeContadorServicos = "select coalesce(IDSCRIPTSERVICOS,0) from empresa ";
constexpr const char* kGravaContadorServicos = "UPDATE EMPRESA SET IDSCRIPTSERVICOS =";
constexpr const char* kLeContadorPdv = "select coalesce(IDSCRIPTPDV,0) from empresa ";
constexpr const char* kGravaContadorPdv = "UPDATE EMPRESA SET IDSCRIPTPDV = ";
constexpr const char* kLeAssuncao = "select count(*) from sistema_script where scr_bl_origem_pdv ";

// SQLSTATEs under which a counter or the registry simply does not exist yet.
constexpr std::string_view kTabelaInexistente = "42P01";
constexpr std::string_view kColunaInexistente = "42703";

/// A realignment: the check (one boolean, drawing one value from the
/// sequence) and the statement that moves the sequence to the highest key.
struct Realinhamento
{
  const char* rotulo;
  const char* verifica;
  const char* ajusta;
};

constexpr Realinhamento kDescontinuidade{
  "sequencia de descontinuidade_encerrante",
  "select max(id_descontinuidade) > "
  "nextval('public.descontinuidade_encerrante_id_descontinuidade_seq') "
  "FROM descontinuidade_encerrante",
  "SELECT setval('public.descontinuidade_encerrante_id_descontinuidade_seq', "
  "(select max(id_descontinuidade) from descontinuidade_encerrante),true)",
};

// Every sequence is moved only when it is behind its table: one that is ahead
// already hands out unused keys, and moving it back would hand keys out twice.
constexpr Realinhamento kSequencias[] = {
  { "sequencia de pedido",
    "SELECT MAX(cast(CODI as integer)) > nextval('pedido_codi_seq') FROM PEDIDO",
    "SELECT setval('public.pedido_codi_seq', (SELECT MAX(cast(CODI as integer)) FROM "
    "PEDIDO),true)" },
  { "sequencia de venda_motorista",
    "SELECT MAX(vmo_cd_venda_motorista) > nextval('venda_motorista_vmo_cd_venda_motorista_seq') "
    "FROM venda_motorista",
    "SELECT setval('public.venda_motorista_vmo_cd_venda_motorista_seq', (SELECT "
    "MAX(vmo_cd_venda_motorista) FROM venda_motorista),true)" },
  { "sequencia de sat_equipamento",
    "SELECT MAX(sae_cd_sat_equipamento) > nextval('sat_equipamento_sae_cd_sat_equipamento_seq') "
    "FROM sat_equipamento",
    "SELECT setval('public.sat_equipamento_sae_cd_sat_equipamento_seq', (SELECT "
    "MAX(sae_cd_sat_equipamento) FROM sat_equipamento),true)" },
};

/// The outcome of reading a counter or the take-over count.
struct Leitura
{
  bool lida = false;
  std::int64_t valor = 0;
  std::string erro;
};

/// Holds what every step needs: the connection and the result it fills.
class Passo
{
public:
  Passo(plat::PgConnection& conexao, ResultadoAcertaBanco& resultado)
    : conexao(conexao)
    , resultado(resultado)
  {}

  /// True once the connection was lost; nothing runs after that.
  bool encerrado() const { return resultado.conexaoPerdida; }

  /// Logs one "UtilsDB.AcertaBanco - ERRO - " line and keeps the text.
  void erro(const std::string& texto)
  {
    GravaLogErro(kPrefixoErro + texto);
    resultado.erros.push_back(texto);
  }

  /// When `e` means the connection is gone: logs that once and gives True.
  bool conexaoPerdida(const std::exception& e)
  {
    const auto* db = dynamic_cast<const plat::EDatabaseError*>(&e);
    if (!(db && db->isConnectionFailure()) && conexao.isConnected()) {
      return false;
    }
    if (!resultado.conexaoPerdida) {
      resultado.conexaoPerdida = true;
      erro(std::string("conexão perdida: ") + e.what());
    }
    return true;
  }

  /// A counter (first field of the first row): 0 without a row, for NULL, and
  /// when its column or table is missing; any other failure is no reading.
  Leitura contador(const char* sql, bool absoluto)
  {
    Leitura leitura;
    try {
      const plat::PgResult r = conexao.exec(sql);
      leitura.lida = true;
      if (r.rowCount() > 0 && r.columnCount() > 0 && !r.isNull(0, 0)) {
        const std::int64_t valor = r.asInt64(0, 0);
        if (valor < std::numeric_limits<int>::min() || valor > std::numeric_limits<int>::max()) {
          leitura.lida = false;
          leitura.erro = "valor fora da faixa de um inteiro: " + std::to_string(valor);
          return leitura;
        }
        leitura.valor = absoluto ? std::llabs(valor) : valor;
      }
    } catch (const plat::EDatabaseError& e) {
      if (conexaoPerdida(e)) {
        return leitura;
      }
      if (e.sqlState() == kTabelaInexistente || e.sqlState() == kColunaInexistente) {
        leitura.lida = true;
        leitura.valor = 0;
      } else {
        leitura.erro = e.what();
      }
    } catch (const std::exception& e) {
      leitura.lida = false;
      leitura.erro = e.what();
    }
    return leitura;
  }

  /// The number of registry rows of this family of programs: 0 without the
  /// registry table; any other failure is no reading.
  Leitura assuncao()
  {
    Leitura leitura;
    try {
      const plat::PgResult r = conexao.exec(kLeAssuncao);
      leitura.lida = true;
      leitura.valor = r.rowCount() > 0 ? std::llabs(r.asInt64(0, 0)) : 0;
    } catch (const plat::EDatabaseError& e) {
      if (conexaoPerdida(e)) {
        return leitura;
      }
      leitura.lida = e.sqlState() == kTabelaInexistente;
      leitura.erro = leitura.lida ? std::string() : e.what();
    } catch (const std::exception& e) {
      leitura.erro = e.what();
    }
    return leitura;
  }

  /// The state of a list before it runs: its counter (`colunaContador` of
  /// `empresa`), the origin column of the registry made sure of, and the
  /// take-over count. The list's result is reset to `quantidade` entries and
  /// the counter read; a reading that failed stops the list (LeituraFalhou,
  /// one error line). False when the connection was lost meanwhile.
  bool leEstado(ResultadoListaLegada& lista,
                int quantidade,
                const char* colunaContador,
                const char* leContador,
                bool absoluto,
                Leitura& assuncaoLida)
  {
    lista = ResultadoListaLegada{};
    lista.quantidade = quantidade;
    const Leitura contadorLido = contador(leContador, absoluto);
    if (encerrado()) {
      return false;
    }
    AcertaColunaOrigemPdv(conexao);
    assuncaoLida = assuncao();
    if (encerrado()) {
      return false;
    }
    lista.contadorInicial = static_cast<int>(contadorLido.valor);
    lista.contadorFinal = lista.contadorInicial;
    std::string falha;
    if (!contadorLido.lida) {
      falha = std::string("leitura de ") + colunaContador + ": " + contadorLido.erro;
    } else if (!assuncaoLida.lida) {
      falha = "leitura de sistema_script: " + assuncaoLida.erro;
    }
    if (!falha.empty()) {
      lista.fim = FimListaLegada::LeituraFalhou;
      lista.motivo = falha;
      erro(falha);
    }
    return true;
  }

  /// Runs the pending entries of a list from `contador` on, writing the
  /// counter after each, then the final counter write.
  void aplica(ResultadoListaLegada& lista,
              const std::vector<std::string>& entradas,
              int contador,
              const char* gravaContador,
              bool logaEntradas)
  {
    lista.contadorInicial = contador;
    lista.contadorFinal = contador;
    const int quantidade = static_cast<int>(entradas.size());
    if (contador > quantidade) {
      lista.fim = FimListaLegada::Adiante;
      return;
    }
    for (int posicao = std::max(contador, 0); posicao < quantidade; ++posicao) {
      if (!executaEntrada(
            lista, posicao, entradas[static_cast<std::size_t>(posicao)], logaEntradas)) {
        return;
      }
      if (!gravaProgresso(lista, gravaContador + std::to_string(posicao + 1), false)) {
        return;
      }
      lista.contadorFinal = posicao + 1;
    }
    if (quantidade != contador &&
        !gravaProgresso(lista, gravaContador + std::to_string(quantidade), logaEntradas)) {
      return;
    }
    lista.contadorFinal = quantidade;
    lista.fim = contador == quantidade ? FimListaLegada::EmDia : FimListaLegada::Completa;
  }

  /// A statement whose failure is logged and recorded; the run goes on.
  void executaPasso(const std::string& rotulo, const std::string& sql)
  {
    try {
      conexao.execCommand(sql);
    } catch (const std::exception& e) {
      if (!conexaoPerdida(e)) {
        erro(rotulo + ": " + e.what());
      }
    }
  }

  /// Moves a sequence up to its table's highest key when the check says so.
  void realinha(const Realinhamento& r)
  {
    if (encerrado()) {
      return;
    }
    try {
      const plat::PgResult verificacao = conexao.exec(r.verifica);
      if (verificacao.rowCount() > 0 && !verificacao.isNull(0, 0) && verificacao.asBool(0, 0)) {
        conexao.exec(r.ajusta);
      }
    } catch (const std::exception& e) {
      if (!conexaoPerdida(e)) {
        erro(std::string(r.rotulo) + ": " + e.what());
      }
    }
  }

  plat::PgConnection& conexao;
  ResultadoAcertaBanco& resultado;

private:
  /// When `e` means the connection is gone, the list stops there: True.
  bool paraSemConexao(ResultadoListaLegada& lista, const std::exception& e)
  {
    if (!conexaoPerdida(e)) {
      return false;
    }
    lista.fim = FimListaLegada::ConexaoPerdida;
    lista.motivo = e.what();
    return true;
  }

  /// One entry; False when the run must end (connection lost).
  bool executaEntrada(ResultadoListaLegada& lista,
                      int posicao,
                      const std::string& entrada,
                      bool logaEntrada)
  {
    ++lista.executadas;
    std::string falha;
    try {
      // Never sent: a text without a statement would count as one that ran,
      // and a column narrowed while its values still fit would refuse longer
      // ones for good.
      falha =
        ScriptVazio(entrada) ? std::string(kFalhaScriptVazio) : RecusaMudancaTipo(conexao, entrada);
      if (falha.empty()) {
        if (logaEntrada) {
          UtilsDB::ExecutarSqlDireto(entrada, conexao, true);
        } else {
          conexao.execCommand(entrada);
        }
        return true;
      }
      if (logaEntrada) {
        GravaLog(entrada);
      }
    } catch (const std::exception& e) {
      if (paraSemConexao(lista, e)) {
        return false;
      }
      falha = e.what();
    }
    GravaLog("Script não executado: " + entrada + " ### VALIDAÇÃO: " + falha);
    lista.falhas.push_back(posicao);
    return true;
  }

  /// Writes a counter; False (and the list stopped) when it cannot be written.
  bool gravaProgresso(ResultadoListaLegada& lista, const std::string& sql, bool loga)
  {
    std::string falha;
    try {
      if (loga) {
        GravaLog(sql);
      }
      if (conexao.execCommand(sql) > 0) {
        return true;
      }
      // Without a company row the progress has nowhere to go: running on would
      // apply every entry again at the next run.
      falha = "nenhuma linha em empresa";
    } catch (const std::exception& e) {
      if (paraSemConexao(lista, e)) {
        return false;
      }
      falha = e.what();
    }
    lista.fim = FimListaLegada::ContadorNaoGravado;
    lista.motivo = falha;
    erro(sql + ": " + falha);
    return false;
  }
};

std::vector<std::string> copia(std::span<const std::string_view> entradas)
{
  return { entradas.begin(), entradas.end() };
}

std::string titulo(const ScriptsLegados& scripts)
{
  return scripts.tituloAplicacao.empty() ? TituloAplicacao() : scripts.tituloAplicacao;
}

bool interrompida(const ResultadoListaLegada& lista)
{
  return lista.fim == FimListaLegada::LeituraFalhou ||
         lista.fim == FimListaLegada::ContadorNaoGravado ||
         lista.fim == FimListaLegada::ConexaoPerdida;
}

const char* descricao(FimListaLegada fim)
{
  switch (fim) {
    case FimListaLegada::NaoIniciada:
      return "não iniciada";
    case FimListaLegada::Completa:
      return "completa";
    case FimListaLegada::EmDia:
      return "em dia";
    case FimListaLegada::Adiante:
      return "contador adiante da lista";
    case FimListaLegada::Assumida:
      return "banco assumido pelos scripts de sistema";
    case FimListaLegada::LeituraFalhou:
      return "leitura do estado falhou";
    case FimListaLegada::ContadorNaoGravado:
      return "interrompida: contador não gravado";
    case FimListaLegada::ConexaoPerdida:
      return "interrompida: conexão perdida";
  }
  return "?";
}

std::string resumo(const char* nome, const ResultadoListaLegada& lista)
{
  return std::string(nome) + ": " + descricao(lista.fim) + ", posição " +
         std::to_string(lista.contadorFinal) + " de " + std::to_string(lista.quantidade) + " (" +
         std::to_string(lista.executadas) + " executados, " + std::to_string(lista.falhas.size()) +
         " com falha)";
}

} // namespace

// ---------------------------------------------------------------------------

bool ResultadoListaLegada::EmDiaAoFim() const noexcept
{
  return fim == FimListaLegada::Completa || fim == FimListaLegada::EmDia ||
         fim == FimListaLegada::Adiante;
}

bool ResultadoAcertaBanco::Completo() const noexcept
{
  const auto aplicada = [](const ResultadoListaLegada& l) {
    return l.EmDiaAoFim() || l.fim == FimListaLegada::Assumida;
  };
  return aplicada(servicos) && aplicada(pdv) && scriptsSistemaExecutados && !conexaoPerdida &&
         erros.empty();
}

std::string ResultadoAcertaBanco::Resumo() const
{
  return resumo("serviços", servicos) + "; " + resumo("pdv", pdv) + "; scripts de sistema " +
         (scriptsSistemaExecutados ? "executados" : "não executados") + "; " +
         std::to_string(erros.size()) + " erro(s)";
}

// ---------------------------------------------------------------------------

ResultadoAcertaBanco UtilsDB::AcertaBanco(plat::PgConnection& pconexao) noexcept
{
  return AcertaBanco(pconexao, ScriptsLegados{});
}

ResultadoAcertaBanco UtilsDB::AcertaBanco(plat::PgConnection& pconexao,
                                          const ScriptsLegados& pScripts) noexcept
{
  ResultadoAcertaBanco resultado;
  try {
    resultado.servicos.quantidade = static_cast<int>(pScripts.servicos.size());
    resultado.pdv.quantidade = static_cast<int>(pScripts.pdv.size() + pScripts.sistema.size());
    AtualizaScriptsServicos(pconexao, resultado, pScripts);
    if (!resultado.conexaoPerdida) {
      if (interrompida(resultado.servicos)) {
        // The PDV list assumes the services list before it; the sequences do not.
        resultado.pdv.motivo = "lista de serviços interrompida";
        AcertaSequencias(pconexao, resultado);
      } else {
        AtualizaScriptsPdv(pconexao, resultado, pScripts);
      }
    }
  } catch (const std::exception& e) {
    GravaLogErro(kPrefixoErro + std::string(e.what()));
    resultado.erros.emplace_back(e.what());
  } catch (...) {
    GravaLogErro(std::string(kPrefixoErro) + "erro desconhecido");
    resultado.erros.emplace_back("erro desconhecido");
  }
  try {
    GravaLog("UtilsDB.AcertaBanco - " + resultado.Resumo());
  } catch (...) {
    // The summary is a courtesy; the result tells the same.
  }
  return resultado;
}

void AtualizaScriptsServicos(plat::PgConnection& pConexao,
                             ResultadoAcertaBanco& pResultado,
                             const ScriptsLegados& pScripts)
{
  Passo passo(pConexao, pResultado);
  ResultadoListaLegada& lista = pResultado.servicos;
  Leitura assuncao;
  if (passo.encerrado() || !passo.leEstado(lista,
                                           static_cast<int>(pScripts.servicos.size()),
                                           "IDSCRIPTSERVICOS",
                                           kLeContadorServicos,
                                           false,
                                           assuncao)) {
    return;
  }
  if (lista.fim == FimListaLegada::LeituraFalhou) {
    // The error line is written; the time zone below still depends on the take-over.
  } else if (assuncao.valor != 0) {
    lista.fim = FimListaLegada::Assumida;
  } else {
    passo.aplica(
      lista, copia(pScripts.servicos), lista.contadorInicial, kGravaContadorServicos, false);
  }
  if (passo.encerrado()) {
    return;
  }
  if (assuncao.lida && assuncao.valor == 0) {
    passo.executaPasso("fuso horário",
                       "ALTER DATABASE " + pConexao.quoteIdentifier(pConexao.database()) +
                         " SET TIMEZONE TO  " + pConexao.quoteLiteral(GetFusoHorarioGMT()));
  }
  passo.realinha(kDescontinuidade);
}

void AtualizaScriptsPdv(plat::PgConnection& pConexao,
                        ResultadoAcertaBanco& pResultado,
                        const ScriptsLegados& pScripts)
{
  const auto primeiraParte =
    pScripts.pdv.first(std::min(pScripts.pdv.size(), kInicioSegundaPartePdv));
  std::vector<std::string> lista = copia(primeiraParte);
  AdicionaScriptsPdv(pConexao, lista, pResultado, pScripts);
}

void AdicionaScriptsPdv(plat::PgConnection& pConexao,
                        std::vector<std::string>& pvLista,
                        ResultadoAcertaBanco& pResultado,
                        const ScriptsLegados& pScripts)
{
  if (pScripts.pdv.size() > kInicioSegundaPartePdv) {
    const auto segundaParte = pScripts.pdv.subspan(kInicioSegundaPartePdv);
    pvLista.insert(pvLista.end(), segundaParte.begin(), segundaParte.end());
  }
  ExecutaScriptsPdv(pConexao, pvLista, pResultado, pScripts);
}

void ExecutaScriptsPdv(plat::PgConnection& pConexao,
                       std::vector<std::string>& pvLista,
                       ResultadoAcertaBanco& pResultado,
                       const ScriptsLegados& pScripts)
{
  Passo passo(pConexao, pResultado);
  ResultadoListaLegada& lista = pResultado.pdv;
  Leitura assuncao;
  pvLista.insert(pvLista.end(), pScripts.sistema.begin(), pScripts.sistema.end());
  if (passo.encerrado() ||
      !passo.leEstado(
        lista, static_cast<int>(pvLista.size()), "IDSCRIPTPDV", kLeContadorPdv, true, assuncao)) {
    return;
  }

  bool executaScriptsSistema = true;
  if (lista.fim == FimListaLegada::LeituraFalhou) {
    // Without knowing the list's state the versioned runner must not take the
    // database over: the legacy entries would never run.
    executaScriptsSistema = false;
  } else if (assuncao.valor != 0 && titulo(pScripts) != kTituloPdv) {
    lista.fim = FimListaLegada::Assumida;
  } else {
    passo.aplica(lista, pvLista, lista.contadorInicial, kGravaContadorPdv, true);
    executaScriptsSistema = !interrompida(lista);
  }
  if (passo.encerrado()) {
    return;
  }

  if (executaScriptsSistema) {
    pvLista = copia(pScripts.sistema);
    TSistemaScriptBusiness::AtualizaEstruturaBanco(pConexao, &pvLista);
    pResultado.scriptsSistemaExecutados = true;
    if (!pConexao.isConnected()) {
      passo.conexaoPerdida(plat::EDatabaseError(
        "a conexão caiu durante os scripts de sistema", {}, plat::DbFailure::Connection));
      return;
    }
  }
  AcertaSequencias(pConexao, pResultado);
}

void AcertaSequencias(plat::PgConnection& pConexao, ResultadoAcertaBanco& pResultado)
{
  Passo passo(pConexao, pResultado);
  for (const Realinhamento& r : kSequencias) {
    passo.realinha(r);
  }
  if (passo.encerrado()) {
    return;
  }

  // Pre-sales left open for N days or more are closed, items and heads
  // together: a head closed without its items (or the reverse) is never left.
  try {
    const plat::PgResult dias =
      pConexao.exec("SELECT unn_cd_pre_venda_dias_aberta FROM public.empresa");
    const std::int64_t n = dias.rowCount() > 0 ? dias.asInt64(0, 0) : 0;
    if (n <= 0) {
      return;
    }
    const std::string intervalo = "(CURRENT_DATE - INTERVAL '" + std::to_string(n) + "DAYS')";
    const plat::PgResult abertas =
      pConexao.exec("SELECT * FROM movimento.prevenda where pve_dt_venda <=  " + intervalo +
                    " and pve_fl_situacao <> 'C'");
    if (abertas.rowCount() == 0 || abertas.isNull(0, 0) || abertas.asInt64(0, 0) <= 0) {
      return;
    }
    UtilsDB::beginTransacao(pConexao);
    try {
      UtilsDB::ExecutarSqlDireto(
        " UPDATE movimento.prevenda_item set pvi_fl_situacao = 'C' where pvi_cd_venda in ( "
        "          SELECT pve_cd_venda           FROM movimento.prevenda           where "
        "pve_dt_venda <=  " +
          intervalo + "           and pve_fl_situacao <> 'C' );",
        pConexao,
        true);
      UtilsDB::ExecutarSqlDireto("UPDATE movimento.prevenda set pve_fl_situacao = 'C' where "
                                 "pve_dt_venda <= " +
                                   intervalo + " and pve_fl_situacao <> 'C'",
                                 pConexao,
                                 true);
      UtilsDB::commit(pConexao);
    } catch (...) {
      if (pConexao.isConnected() && pConexao.inTransaction()) {
        try {
          UtilsDB::RollBack(pConexao);
        } catch (...) {
          // The session ends the transaction when it closes.
        }
      }
      throw;
    }
  } catch (const std::exception& e) {
    if (!passo.conexaoPerdida(e)) {
      passo.erro(std::string("pré-vendas abertas: ") + e.what());
    }
  }
}

int GetVersaoPdv(plat::PgConnection& pConexao)
{
  try {
    const plat::PgResult r = pConexao.exec("SELECT VERSAO_BRANTIXPDV FROM EMPRESA");
    if (r.rowCount() == 0) {
      return 2030;
    }
    std::string texto = plat::trim(r.asText(0, 0));
    texto.erase(std::remove(texto.begin(), texto.end(), '.'), texto.end());
    if (texto.empty()) {
      return 2030;
    }
    std::size_t usados = 0;
    const int versao = std::stoi(texto, &usados);
    return usados == texto.size() ? versao : 2030;
  } catch (...) {
    return 2030;
  }
}

bool ValidaAtualizacaoBanco(plat::PgConnection& /*pConexao*/, bool /*pbValida*/)
{
  return true;
}
