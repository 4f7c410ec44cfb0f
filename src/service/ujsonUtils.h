#pragma once

// How the service talks to the maker's general JSON web service: one process-wide
// connection with its identity, obtained with the token request TOKEN_PDV before
// every request, the choice of the production, homologation or local server, a
// packet loop for "{rotina}/{funcao}" requests and a REST request its caller builds.
//
// A caller sends a packet and reads the reply like this (the device registration):
//
//   std::string resposta;
//   RequisitarRest(
//     [&](TRestRequest& request) {
//       request.resource = "BRANTIX_PDV/REGISTRO_SISTEMA_DISPOSITIVO";
//       request.method = plat::HttpMethod::Post;
//       request.setBody(pacote, "application/json");
//       request.timeout = std::chrono::milliseconds(5000);
//     },
//     [&](const plat::HttpResponse& response) {
//       if (response.isSuccess()) resposta = response.body;
//     });
//
// The routines may be called from any thread; the process-wide objects are created
// once, and one request runs at a time (the others wait for it).

#include "data/ucEmpresa.h"
#include "json_client/JsonConnection.h"
#include "json_client/JsonPacote.h"

#include <functional>
#include <string>

/// The station's company record, read from the database on the first call (origin
/// "ujsonUtils") and kept. A failed read raises and is not kept: the next call reads
/// again.
TEmpresa& GetEmpresa();

/// The process-wide connection: remote server the production address (deployment
/// settings SERVICOS URL_PRODUCAO), the content-delivery address URL_CDN as the
/// reserve when its host does not resolve, local server "http://localhost:8080/",
/// local service until ConfiguraConexaoWeb chooses.
TJsonConnection& GetJsonConnection();

/// The process-wide packet sender, bound to GetJsonConnection().
TPacoteJson& GetPacoteJson();

/// Ip.ini [SERVIDOR] PERFIL as a number; 104 when missing or not a number.
int GetPerfilServidor();

/// Chooses the server of the next request: the local server (Ip.ini URL_RETARGUARDA,
/// default "http://localhost:8080") with the first argument "DEBUG" or Ip.ini
/// EXECUTAR=DEBUG; the homologation server (SERVICOS URL_HOMOLOGACAO) with the first
/// argument "HOMOLOGACAO"; otherwise production, with a server profile under 100
/// replaced by GetPerfilServidor().
void ConfiguraConexaoWeb();

/// ConfiguraConexaoWeb, then the packet sender's send; `psRetorno` is its reply text.
void EnviarPacote(const std::string& psRotina,
                  const std::string& psFuncao,
                  const std::string& psPacote,
                  std::string& psRetorno);

/// Obtains the identity (TOKEN_PDV) unless the token's unidade_negocio is above 0.
/// A failed send raises a plat::Exception with its message; a reply that is no
/// complete token reply raises the uJSON error. Either way the identity stays not
/// obtained, so the next request asks again. `piTimeout` is in seconds.
void ObterToken(int piTentativas, int piTimeout);

/// Requisitar with questions allowed, with the connection's retry count and read
/// time-out (seconds) set to these for the time of the call.
void RequisitarComLimites(const std::string& psRotina,
                          const std::string& psFuncao,
                          const std::string& psPacote,
                          int piTentativas,
                          int piTimeout,
                          bool pbObterToken,
                          bool pbRetornoBruto,
                          std::string& psRetorno);

/// The packet loop: sends `psPacote` to `psRotina`/`psFuncao` (the identity first
/// when `pbObterToken`) and leaves the reply text in `psRetorno`. With
/// `pbRetornoBruto` the first reply is the result. Otherwise: a reply with "RET"
/// other than "0" (except for TOKEN_PDV) raises plat::EAbort; a choice ("LIS")
/// gives ""; a question ("PER") is asked (Yes/No; in the service: No) when
/// `pbPermitePergunta` and the packet sent again with the answer under "TAG". The
/// decimal separator is "." while it sends and "," afterwards.
void Requisitar(const std::string& psRotina,
                const std::string& psFuncao,
                const std::string& psPacote,
                bool pbObterToken,
                bool pbRetornoBruto,
                bool pbPermitePergunta,
                std::string& psRetorno);

/// Sends a request that `pConfigurar` builds (resource, method, body, time-out;
/// Accept is "application/json") to the chosen server with the identity and access
/// token, and hands its response to `pAoResponder` whatever its status. Errors of
/// the send reach the caller and `pAoResponder` is then not called.
void RequisitarRest(const std::function<void(TRestRequest&)>& pConfigurar,
                    const std::function<void(const plat::HttpResponse&)>& pAoResponder = {});

/// Puts the process-wide objects back as they are created (new connection from the
/// current deployment settings, no identity, no company): for tests.
void ReiniciaObjetosWeb();
