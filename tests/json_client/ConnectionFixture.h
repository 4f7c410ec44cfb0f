#pragma once

#include "json_client/JsonConnection.h"
#include "support/FakeHttpServer.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

/// A connection to a fake service on loopback (as local and remote service), with a
/// manual clock, so that retry waits and token lifetimes pass at once. Reply
/// messages reported through OnSetErro are collected in `erros`.
class ConnectionTest : public ::testing::Test
{
protected:
  ConnectionTest()
  {
    connection.Local = server.baseUrl();
    connection.Servidor = server.baseUrl();
    connection.setClock(clock);
    server.reply("POST", "/R/F", testsupport::FakeReply::json(200, R"({"RET":0})"));
    connection.OnSetErro = [this](const std::string& mensagem, int retorno) {
      erros.emplace_back(mensagem, retorno);
    };
  }

  /// The requests the fake received at `path`, in order.
  std::vector<testsupport::RecordedRequest> at(const std::string& path) const
  {
    std::vector<testsupport::RecordedRequest> out;
    for (auto& r : server.requests()) {
      if (r.path == path) {
        out.push_back(r);
      }
    }
    return out;
  }

  /// A token reply of the service.
  static testsupport::FakeReply tokenReply(const std::string& token, int expiresIn = 3600)
  {
    return testsupport::FakeReply::json(
      200, R"({"access_token":")" + token + R"(","expires_in":)" + std::to_string(expiresIn) + "}");
  }

  testsupport::FakeHttpServer server;
  testsupport::ManualClock clock;
  TJsonConnection connection;
  std::vector<std::pair<std::string, int>> erros;
};
