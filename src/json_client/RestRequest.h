#pragma once

#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"

#include <optional>
#include <string>
#include <utility>

/// A request sent through a TJsonConnection, which keeps the reply of its last
/// send. The connection sets the base address, the identity headers and the time-out
/// before each send; the caller sets the method, the resource with its {segment}
/// parameters, the body, Accept and, if it wants another than the connection's, the
/// time-out.
///
///   TRestRequest request;
///   request.method = plat::HttpMethod::Post;
///   request.resource = "BRANTIX_PDV/REGISTRO_SISTEMA_DISPOSITIVO";
///   request.setBody(packet, "application/json");
///   request.timeout = std::chrono::milliseconds(5000);
///   connection.Requisitar(request);
///   if (request.Response && request.Response->isSuccess()) use(request.Content());
class TRestRequest : public plat::HttpRequest
{
public:
  TRestRequest() = default;
  explicit TRestRequest(plat::HttpMethod method, std::string resource = {})
    : plat::HttpRequest({}, method, std::move(resource))
  {}

  /// The reply of the last send; empty before the first send and when a send got none.
  std::optional<plat::HttpResponse> Response;

  /// The reply text, or "" without a reply.
  std::string Content() const { return Response ? Response->body : std::string(); }
  /// The reply status, or 0 without a reply.
  int StatusCode() const { return Response ? Response->status : 0; }
};
