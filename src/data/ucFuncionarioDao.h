#pragma once

// The data-access object of the employees: look-ups by identification card,
// CPF, name, registration number, safe reference and tag code, the login
// check, the payment terms an employee may use, and the waiter and name of a
// restaurant table.

#include "data/ucFuncionario.h"
#include "data/ucGenericDao.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TFuncionarioDao : public TGenericDAO<TFuncionario>
{
public:
  using ListaFuncionarios = std::vector<std::unique_ptr<TFuncionario>>;

  /// `pConexao` is not owned and must outlive the object.
  TFuncionarioDao(plat::PgConnection& pConexao, bool pValorZeroComoNull)
    : TGenericDAO<TFuncionario>(pConexao, pValorZeroComoNull)
  {}

  /// Active employees with an identification card not yet registered outside.
  ListaFuncionarios getFuncionariosCadastroIdentifid();
  /// Every employee with an identification card.
  ListaFuncionarios getFuncionariosParaSincronizarIDF();
  /// The active employee whose card code contains `pcodigoIdentifid`
  /// ("%", "_" and "\" match themselves); a blank code gives the empty
  /// employee without a query.
  std::unique_ptr<TFuncionario> ReadIdentifid(std::string_view pcodigoIdentifid);
  /// The employee whose CPF is stored with its mask or without punctuation,
  /// given either way.
  std::unique_ptr<TFuncionario> ReadPorCPF(std::string_view pCpf);
  std::unique_ptr<TFuncionario> ReadPorNome(std::string_view pNome);
  std::unique_ptr<TFuncionario> ReadReferencia(std::string_view pFunDsReferencia);
  /// By safe reference, ignoring case and blanks around it on both sides.
  std::unique_ptr<TFuncionario> ReadReferenciaCofre(std::string_view pFunDsRefCofre);
  std::unique_ptr<TFuncionario> ConsultarSouTag(std::string_view CodigoSouTag);
  /// Whether a carded employee's digest differs from the card's.
  bool temMudancaNosCartoesIdentificao();
  /// True when the employee has no term restriction, else whether `pPrazo`
  /// is among the allowed terms.
  bool VerificaPrazo(std::string_view pFuncionario, std::string_view pPrazo);
  /// The name of the waiter of a restaurant table, "" when none.
  std::string getNomeFuncioanrioMesa(std::int32_t pCdMesa);
  /// The reference name of a restaurant table.
  std::string getNomeMesa(std::int32_t pCdMesa);
  /// Active employees (key, registration number, name) by registration number.
  plat::PgResult Consultar();
  /// The XML data packet of the active employees' names, registration numbers
  /// and keys, by name.
  std::string ListaFuncionario();
  /// The key of the employee with that registration number (and password,
  /// unless `pbLoginSemSenha`); 0 when none.
  std::int32_t efetuaLogin(std::string_view matricula,
                           std::string_view senha,
                           bool pbLoginSemSenha);

  static std::string SqlGetFuncionariosCadastroIdentifid();
  static std::string SqlGetFuncionariosParaSincronizarIDF();
  static std::string SqlReadIdentifid(std::string_view pcodigoIdentifid);
  static std::string SqlReadPorCPF(std::string_view pCpf);
  static std::string SqlReadPorNome(std::string_view pNome);
  static std::string SqlReadReferencia(std::string_view pFunDsReferencia);
  static std::string SqlReadReferenciaCofre(std::string_view pFunDsRefCofre);
  static std::string SqlConsultarSouTag(std::string_view CodigoSouTag);
  static std::string SqlTemMudancaNosCartoesIdentificao();
  /// The first query of VerificaPrazo: the employee has no restriction.
  static std::string SqlVerificaPrazoSemRestricao(std::string_view pFuncionario);
  /// The second: the term is among the allowed ones.
  static std::string SqlVerificaPrazo(std::string_view pFuncionario, std::string_view pPrazo);
  static std::string SqlGetNomeFuncioanrioMesa(std::int32_t pCdMesa);
  static std::string SqlGetNomeMesa(std::int32_t pCdMesa);
  static std::string SqlListaFuncionario();
  static std::string SqlConsultar();
  static std::string SqlEfetuaLogin(std::string_view matricula,
                                    std::string_view senha,
                                    bool pbLoginSemSenha);
};
