/*
 * Holds the process-wide helpers of the application: log entry, version data, text and number
 * formatting, settings files and debug output. A log line passes GravaLog, which cleans it and
 * then either parks it in the calling thread's innermost RetemLog or sends it to the queued
 * logger, with the direct writer as the fallback. InicializaVariaveis creates the descriptor
 * behind Aplicacao, so code that dereferences that pointer must run after it. The logging and
 * file-reading helpers swallow exceptions and answer with a neutral value instead, whereas
 * TruncaValor throws on a bad count of places.
 */
#include "foundation/ucGlobal.h"

#include "foundation/ucLogs.h"
#include "platform/Clock.h"
#include "platform/CommandLine.h"
#include "platform/Debugger.h"
#include "platform/DeploymentSettings.h"
#include "platform/Exception.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/TextEncoding.h"
#include "platform/Version.h"

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <memory>
#include <optional>

// Null until InicializaVariaveis runs; it then points at the object owned by g_aplicacao and must
// not be deleted.
TAplicacao* Aplicacao = nullptr;
std::atomic<bool> LogRapidoAtivo{ false };
std::atomic<std::int32_t> ContadorGravacoesLog{ 0 };

namespace {

// Owns the descriptor for the life of the process.
std::unique_ptr<TAplicacao> g_aplicacao;

// Plain letters of the accented ones, indexed by the second byte of their
// UTF-8 form (all of them are 0xC3 xx); 0 for letters that stay.
constexpr std::array<char, 64> makeAccentTable()
{
  std::array<char, 64> table{};
  constexpr std::string_view accented = "àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ";
  constexpr std::string_view plain = "aaeouaoaeioucunyAAEOUAOAEIOUCUNY";
  // Each accented letter takes two bytes, so the second byte of letter i sits at 2 * i + 1. For
  // "à" (C3 A0) that gives slot 0xA0 - 0x80 = 32, which receives 'a'. Both texts must list their
  // letters in the same order.
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const auto second = static_cast<unsigned char>(accented[2 * i + 1]);
    table[second - 0x80] = plain[i];
  }
  return table;
}
constexpr auto kAccents = makeAccentTable();

// Copy(s, start, count) on code points, start counted from 1.
std::u32string copy(const std::u32string& s, std::size_t start, std::size_t count)
{
  // A start past the end gives empty text where substr would throw; FormataCpfCnpj relies on this
  // for short documents.
  if (start < 1 || start > s.size()) {
    return {};
  }
  return s.substr(start - 1, count);
}

std::string zerosEsquerda(std::string_view texto, int tamanho, bool cortar)
{
  // Lengths are counted in code points, so an accented letter takes one place and a cut never
  // splits its bytes.
  std::u32string t = plat::toUtf32(plat::trimView(texto));
  if (tamanho > 0 && t.size() < static_cast<std::size_t>(tamanho)) {
    t.insert(0, static_cast<std::size_t>(tamanho) - t.size(), U'0');
  }
  if (cortar) {
    if (tamanho <= 0) {
      return {};
    }
    if (t.size() > static_cast<std::size_t>(tamanho)) {
      // Cuts from the left, keeping the last digits: "12345" at size 3 becomes "345".
      t.erase(0, t.size() - static_cast<std::size_t>(tamanho));
    }
  }
  return plat::toUtf8(t);
}

std::string pdvIniPath(std::string_view arquivo)
{
  return plat::brantixPath(arquivo.empty() ? "C:\\Brantix\\Conf\\Pdv.ini" : arquivo);
}

} // namespace

// ---------------------------------------------------------------------------

std::string MensagemComoNoLog(std::string_view psMensagem)
{
  // Invalid bytes are dealt with first, so that the accent table is applied to well-formed UTF-8.
  return RemoveAcentos(plat::sanitizeUtf8(psMensagem));
}

namespace {

// The lines the calling thread holds back (RetemLog), null when it holds none.
thread_local std::vector<RetemLog::Linha>* t_retidas = nullptr;

// Returns false when the line went to the queue, otherwise the direct writer's answer. An absent
// `quando` means the line was not held back.
bool gravaLinha(const std::string& mensagem,
                bool rapido,
                bool descarregar,
                std::optional<std::chrono::system_clock::time_point> quando)
{
  if (LogRapidoAtivo.load() && rapido && EnfileiraLogRapido(mensagem, descarregar, quando)) {
    return false;
  }
  // No queued logger (not chosen, or already freed at stop): the direct writer.
  return GravaLogDireto(mensagem, quando);
}

} // namespace

bool GravaLog(std::string_view psMensagem,
              bool pbRemoveAcentos,
              std::string_view psLogRapido,
              bool pbDescarregar) noexcept
{
  try {
    // Blank messages are dropped here, before any cleaning or holding.
    if (plat::trimView(psMensagem).empty()) {
      return false;
    }
    std::string mensagem =
      pbRemoveAcentos ? MensagemComoNoLog(psMensagem) : plat::sanitizeUtf8(psMensagem);
    // A held line takes its time now, so writing it later still records when it happened. False is
    // returned because nothing has been written yet.
    if (t_retidas) {
      t_retidas->push_back(
        { plat::systemClock().now(), std::move(mensagem), psLogRapido != "N", pbDescarregar });
      return false;
    }
    return gravaLinha(mensagem, psLogRapido != "N", pbDescarregar, std::nullopt);
  } catch (...) {
    return false;
  }
}

// Holders nest: the new one remembers the holder active before it and takes over the thread's
// lines. They must be released in reverse order and on the thread that created them, since
// t_retidas is thread-local.
RetemLog::RetemLog()
  : m_anterior(t_retidas)
{
  t_retidas = &m_linhas;
}

// Only stops the holding. Lines that Escreve did not pass on are discarded with the object.
RetemLog::~RetemLog()
{
  solta();
}

void RetemLog::solta() noexcept
{
  // Runs from both Escreve and the destructor; the flag makes the second run harmless, so it
  // cannot put back an outer holder that may have changed since.
  if (m_ativa) {
    m_ativa = false;
    t_retidas = m_anterior;
  }
}

void RetemLog::Escreve() noexcept
{
  // Holding ends before the lines go out, so a GravaLog call made meanwhile does not add to the
  // list being walked.
  solta();
  for (Linha& linha : m_linhas) {
    try {
      // Inside another holder the lines move outward with their original times, and reach the log
      // only if that holder writes too.
      if (m_anterior) {
        m_anterior->push_back(std::move(linha));
      } else {
        gravaLinha(linha.mensagem, linha.rapido, linha.descarregar, linha.quando);
      }
    } catch (...) {
      // A log line never stops its caller.
    }
  }
  m_linhas.clear();
}

void GravaLogErro(std::string_view psMensagem) noexcept
{
  try {
    GravaLog("ERRO->" + std::string(psMensagem));
  } catch (...) {
  }
}

// ---------------------------------------------------------------------------

void InicializaVariaveis()
{
  GravaLog("SistemaGerenciamento - ServicoIniciar - InicializacaoVariaveis - Inicio");
  // A second call keeps the existing object, so pointers already taken from Aplicacao stay valid.
  if (!Aplicacao) {
    g_aplicacao = std::make_unique<TAplicacao>();
    Aplicacao = g_aplicacao.get();
  }
  GetEXEVersionData("");
  // Must follow GetEXEVersionData, which also sets FileVersion and would overwrite this value.
  Aplicacao->AppDef.FileVersion = kVersaoPadraoAplicacao;
  if (Aplicacao->AppDef.InternalName.empty()) {
    Aplicacao->AppDef.InternalName = SubstituiTexto(plat::executableName(), ".exe", "");
  }
  GravaLog("SistemaGerenciamento - ServicoIniciar - InicializacaoVariaveis - Fim");
}

void GetEXEVersionData(const std::string& psArquivo)
{
  GravaLog("GetEXEVersionData");
  // Only the running executable's data is available, from constants built into it. Another path
  // leaves AppDef as it was.
  if (!Aplicacao || (!psArquivo.empty() && psArquivo != plat::executablePath())) {
    return;
  }
  namespace v = plat::version;
  TEXEVersionData& d = Aplicacao->AppDef;
  d.CompanyName = v::kCompanyName;
  d.FileDescription = v::kFileDescription;
  d.FileVersion = v::kFileVersion;
  d.InternalName = v::kInternalName;
  d.LegalCopyright = v::kLegalCopyright;
  d.LegalTrademarks = v::kLegalTrademarks;
  d.OriginalFileName = v::kOriginalFileName;
  d.ProductName = v::kProductName;
  d.ProductVersion = v::kProductVersion;
  d.Comments = v::kComments;
  d.PrivateBuild = v::kPrivateBuild;
  d.SpecialBuild = v::kSpecialBuild;
}

// ---------------------------------------------------------------------------

double TruncaValor(int piCasas, bool pbMultiplica, double pValor)
{
  // The factor is read from the first piCasas + 1 characters of this text, so
  // a count outside 0..9 fails the way the conversion of that text fails.
  constexpr std::string_view kDigitos = "100000000000000";
  // piCasas 2 reads "100", a factor of 100. 9 gives 1000000000, which still fits 32 bits; 10 reads
  // one digit more and overflows, and -1 leaves the text empty.
  const std::string_view texto = piCasas + 1 > 0
                                   ? kDigitos.substr(0, static_cast<std::size_t>(piCasas) + 1)
                                   : std::string_view{};
  std::int32_t fator = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), fator);
  if (texto.empty() || erro != std::errc() || fim != texto.data() + texto.size()) {
    throw plat::EConvertError("'" + std::string(texto) + "' is not a valid integer value");
  }
  // With pbMultiplica false, pValor is taken as already scaled and is only cut and divided. With
  // it true, 1.239 at 2 places becomes 123.9, is cut to 123 and returns 1.23.
  double x = pbMultiplica ? pValor * fator : pValor;
  // Whether x has a fractional part is decided on its 15-significant-digit
  // form, so a product a hair under a whole number counts as whole. The form
  // is made without any locale, so a separator changed by another thread
  // cannot change the answer.
  char buffer[64];
  const auto res = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
  double arredondado = x;
  std::from_chars(buffer, res.ptr, arredondado);
  // For 1.15 at 2 places the product is 114.99999999999999, which reads as 115 at 15 digits, so x
  // is left uncut instead of dropping to 114. Infinity and NaN also skip the cut.
  if (std::isfinite(arredondado) && arredondado != std::trunc(arredondado)) {
    x = std::trunc(x);
  }
  return x / fator;
}

std::string RemoveAcentos(std::string_view psTexto)
{
  std::size_t i = psTexto.find('\xC3');
  if (i == std::string_view::npos) {
    return std::string(psTexto); // the usual case: nothing to replace
  }
  std::string out;
  out.reserve(psTexto.size());
  out.append(psTexto.substr(0, i));
  while (i < psTexto.size()) {
    const char c = psTexto[i];
    if (c == '\xC3' && i + 1 < psTexto.size()) {
      const auto second = static_cast<unsigned char>(psTexto[i + 1]);
      // Letters without a table entry, such as "Ä", and a lone 0xC3 at the end fall through and
      // are copied byte by byte.
      if (second >= 0x80 && second <= 0xBF && kAccents[second - 0x80] != 0) {
        out += kAccents[second - 0x80];
        i += 2;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

std::string RemoveCaracteresEspeciais(std::string_view psTexto)
{
  // The text ends at its first NUL; whatever follows is ignored.
  const auto nul = psTexto.find('\0');
  if (nul != std::string_view::npos) {
    psTexto = psTexto.substr(0, nul);
  }
  std::string out;
  out.reserve(psTexto.size());
  for (const char c : psTexto) {
    if (std::string_view(" ()-./\\{}").find(c) == std::string_view::npos) {
      out += c;
    }
  }
  return plat::trim(out);
}

std::string SomenteNumeros(std::string_view psTexto)
{
  std::string out;
  for (const char c : psTexto) {
    if (c >= '0' && c <= '9') {
      out += c;
    }
  }
  return out;
}

std::string SubstituiTexto(std::string_view psTexto, std::string_view psDe, std::string_view psPara)
{
  // An empty search text would match at every position without advancing, and the loop would never
  // end.
  if (psDe.empty()) {
    return std::string(psTexto);
  }
  std::string out;
  std::size_t i = 0;
  for (;;) {
    const auto at = psTexto.find(psDe, i);
    if (at == std::string_view::npos) {
      out.append(psTexto.substr(i));
      return out;
    }
    out.append(psTexto.substr(i, at - i));
    out.append(psPara);
    // The search resumes after the match in the source, so inserted text is never searched:
    // replacing "a" by "aa" ends normally.
    i = at + psDe.size();
  }
}

std::string ZerosEsquerda(std::string_view psTexto, int piTamanho)
{
  return zerosEsquerda(psTexto, piTamanho, true);
}

std::string ZerosEsquerdaSemCorte(std::string_view psTexto, int piTamanho)
{
  return zerosEsquerda(psTexto, piTamanho, false);
}

std::string FormataCpfCnpj(std::string_view psDocumento)
{
  const std::u32string d = plat::toUtf32(plat::trim(RemoveCaracteresEspeciais(psDocumento)));
  std::u32string r;
  // Under 12 characters takes the 3-3-3-2 form: "12345678901" gives "123.456.789-01". Otherwise
  // 2-3-3-4-2 applies: "12345678000190" gives "12.345.678/0001-90". Nothing is padded or
  // validated: short input keeps all separators around empty groups, and characters past the last
  // group are dropped.
  if (d.size() < 12) {
    r = copy(d, 1, 3) + U"." + copy(d, 4, 3) + U"." + copy(d, 7, 3) + U"-" + copy(d, 10, 2);
  } else {
    r = copy(d, 1, 2) + U"." + copy(d, 3, 3) + U"." + copy(d, 6, 3) + U"/" + copy(d, 9, 4) + U"-" +
        copy(d, 13, 2);
  }
  return plat::toUtf8(r);
}

std::string GetFusoHorarioGMT()
{
  const std::time_t agora = std::time(nullptr);
  std::tm local{};
  localtime_r(&agora, &local);
  // Minutes west of UTC, daylight time included, cut toward zero to hours.
  const long bias = -local.tm_gmtoff / 60;
  // The sign is that of the bias, so three hours behind UTC gives "GMT 3", and five and a half
  // hours ahead gives "GMT -5".
  return "GMT " + std::to_string(bias / 60);
}

std::string GetNomeExecutavel()
{
  const std::string nome = plat::executableName();
  // Cuts at the first dot, not the last; a name without a dot is returned whole.
  return nome.substr(0, nome.find('.'));
}

// ---------------------------------------------------------------------------

bool ExisteParametro(std::string_view psParametro)
{
  // The executable's own path counts as a parameter too. Comparisons are exact, including case.
  if (psParametro == plat::executablePath()) {
    return true;
  }
  for (const auto& arg : plat::arguments()) {
    if (arg == psParametro) {
      return true;
    }
  }
  return false;
}

bool IsDebug(bool pbSomenteDepurador)
{
  if (plat::debuggerAttached()) {
    return true;
  }
  return !pbSomenteDepurador && ExisteParametro("DEBUG");
}

// ---------------------------------------------------------------------------

std::string LerIpIni(std::string_view psChave, std::string_view psPadrao, bool pbForcar)
{
  try {
    // Outside debugging the file is not consulted unless pbForcar is set. A missing file also
    // gives psPadrao, but an exception gives empty text.
    if (!pbForcar && !IsDebug(false)) {
      return std::string(psPadrao);
    }
    const std::string arquivo = plat::brantixPath("C:\\Brantix\\Conf\\Ip.ini");
    if (!plat::pathExists(arquivo)) {
      return std::string(psPadrao);
    }
    return plat::IniFile(arquivo).readString("SERVIDOR", psChave, psPadrao);
  } catch (...) {
    return {};
  }
}

std::string LerIniPdv(std::string_view psSecao,
                      std::string_view psChave,
                      std::string_view psPadrao,
                      std::string_view psArquivo)
{
  try {
    return plat::IniFile(pdvIniPath(psArquivo)).readString(psSecao, psChave, psPadrao);
  } catch (...) {
    return std::string(psPadrao);
  }
}

std::string LerArquivoTexto(std::string_view psArquivo)
{
  try {
    // A bare name is looked up beside the executable, ignoring case; a name with a folder is
    // mapped through brantixPath.
    const bool semPasta = psArquivo.find_first_of("/\\") == std::string_view::npos;
    const std::string arquivo = semPasta
                                  ? plat::resolveCaseInsensitive(plat::executableDir(), psArquivo)
                                  : plat::brantixPath(psArquivo);
    if (!plat::pathExists(arquivo)) {
      return {};
    }
    const std::string texto = plat::decodeText(plat::readFileBytes(arquivo)).text;
    std::string out;
    out.reserve(texto.size() + texto.size() / 16);
    std::size_t i = 0;
    // Every line ends in CR LF on return, whatever ended it in the file, and the last one gains an
    // ending if it had none: "a\nb" becomes "a\r\nb\r\n". An empty file stays empty.
    while (i < texto.size()) {
      const auto fim = texto.find_first_of("\r\n", i);
      if (fim == std::string::npos) {
        out.append(texto, i, std::string::npos);
        out += "\r\n";
        break;
      }
      out.append(texto, i, fim - i);
      out += "\r\n";
      i = fim + 1;
      // A CR LF pair is one line ending; without this step it would yield an extra blank line.
      if (texto[fim] == '\r' && i < texto.size() && texto[i] == '\n') {
        ++i;
      }
    }
    return out;
  } catch (...) {
    return {};
  }
}

void SalvaArquivoDebug(const SalvarDatasetDebug& pCds,
                       std::string_view psNome,
                       std::string_view psSql) noexcept
{
  try {
    // Requires an attached debugger; the DEBUG argument alone writes nothing.
    if (!IsDebug(true)) {
      return;
    }
    const std::string pasta = plat::joinPath(plat::executableDir(), "_Dados");
    plat::createDirectories(pasta);
    if (pCds) {
      pCds(plat::joinPath(pasta, std::string(psNome) + ".xml"));
    }
    if (!psSql.empty()) {
      std::string nome(psNome);
      // A name that already has a dot keeps its extension for the SQL text, while the dataset
      // above always gets ".xml" appended.
      if (nome.find('.') == std::string::npos) {
        nome += ".sql";
      }
      plat::writeFileAtomically(plat::joinPath(pasta, nome), psSql, 0644);
    }
  } catch (...) {
  }
}

std::string CodificaXorHex(std::string_view psTexto)
{
  return CodificaXorHex(psTexto, plat::DeploymentSettings::load().bancoChave);
}

std::string CodificaXorHex(std::string_view psTexto, std::string_view psChave)
{
  static constexpr char kHex[] = "0123456789abcdef";
  const std::u32string texto = plat::toUtf32(psTexto);
  const std::u32string chave = plat::toUtf32(psChave);
  std::string out;
  out.reserve(texto.size() * 2);
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // Only the low 8 bits of each code point are kept, so characters above U+00FF cannot be
    // recovered from the result.
    auto b = static_cast<unsigned>(texto[i] & 0xFF);
    // The key repeats along the text. The emptiness test also prevents a modulo by zero. 'A'
    // (0x41) with key 'B' (0x42) gives 0x03, written as "03".
    if (!chave.empty()) {
      b ^= static_cast<unsigned>(chave[i % chave.size()] & 0xFF);
    }
    out += kHex[b >> 4];
    out += kHex[b & 0x0F];
  }
  return out;
}
