#pragma once

// Sale status letters (TSituacao) and the error of a rejected fiscal document
// (TRejeicaoSefazException): pieces of ucGlobal that need neither a window nor
// a database.

#include "platform/Exception.h"

#include <string>
#include <string_view>

/// The colour a status letter is drawn in. A plain value: a window turns it
/// into its toolkit's colour (DestaqueSistema is the system's highlight colour).
enum class TCorSituacao
{
  DestaqueSistema,
  Vermelho,
  Verde,
  Preto,
};

/// Names, colours and SQL labels of a sale's status letters "A" (open), "C"
/// (cancelled), "B" (settled) and "X" (blocked). Letters compare exactly: "a"
/// is no status.
class TSituacao
{
public:
  /// "A": the highlight colour, "C" red, "B" green, anything else black.
  static TCorSituacao CorSituacao(std::string_view psSituacao);
  /// True only for "A".
  static bool isEditavel(std::string_view psSituacao);
  /// "Aberta", "Cancelada", "Baixada", "Bloqueada"; empty for any other text.
  static std::string NomeSituacao(std::string_view psSituacao);
  /// Two select-list expressions, lines ended by a lone CR: the label of the
  /// status in column `psCampoOrigem` named `psCampoReferencia`, then
  /// "TipoVenda" ('Orçamento' for a quotation). Both names must be SQL
  /// identifiers (letters, digits, "_", "$", dotted parts); anything else
  /// raises plat::Exception, so no text reaches the SQL unchecked.
  static std::string MontaSqlSituacao(std::string_view psCampoOrigem,
                                      std::string_view psCampoReferencia);
};

/// A fiscal document the tax authority rejected: the message plus the
/// document's XML, the recommended action and the product concerned.
class TRejeicaoSefazException : public plat::Exception
{
public:
  TRejeicaoSefazException(const std::string& ErrorMessage,
                          std::string Xml,
                          std::string AcaoRecomendada,
                          std::string Produto);

  const char* className() const noexcept override { return "TRejeicaoSefazException"; }

  const std::string& Xml() const { return FXml; }
  const std::string& AcaoRecomendada() const { return FAcaoRecomendada; }
  const std::string& Produto() const { return FProduto; }

private:
  std::string FXml;
  std::string FAcaoRecomendada;
  std::string FProduto;
};
