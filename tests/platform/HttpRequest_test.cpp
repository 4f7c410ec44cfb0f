/*
 * Checks how a request turns a base address, a resource template and named parameters into one
 * URL, how percent-encoding treats characters, and how headers are looked up. Parameters are
 * collected first and the address is assembled in url(), so a template that cannot be filled is
 * reported there and not by the constructor.
 */
#include "platform/HttpErrors.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"

#include <gtest/gtest.h>

using plat::HttpMethod;
using plat::HttpRequest;
using plat::ParamKind;

TEST(HttpRequest, BuildsTheAddressFromBaseResourceSegmentsAndQuery)
{
  struct Case
  {
    const char* base;
    const char* resource;
    const char* expected;
  };
  // The segment value v/1 becomes v%2F1, so its slash cannot split the path. Base and resource are
  // joined by one slash whichever side brings it, and a base that already has a query gets &
  // instead of a second ?.
  const Case cases[] = {
    { "https://h/api/", "{a}/x", "https://h/api/v%2F1/x?q=a%20b%26c" },
    { "https://h/api", "{a}/x", "https://h/api/v%2F1/x?q=a%20b%26c" },
    { "https://h/api/", "/{a}/x", "https://h/api/v%2F1/x?q=a%20b%26c" },
    { "https://h/api/", "", "https://h/api/?q=a%20b%26c" },
    { "https://h/x?fixed=1", "", "https://h/x?fixed=1&q=a%20b%26c" },
  };
  for (const auto& c : cases) {
    HttpRequest r(c.base, HttpMethod::Get, c.resource);
    r.addParameter("a", "v/1", ParamKind::UrlSegment);
    r.addParameter("q", "a b&c", ParamKind::Query);
    EXPECT_EQ(r.url(), c.expected) << c.base << " + " << c.resource;
  }
}

TEST(HttpRequest, ParametersAreReplacedByNameIgnoringCase)
{
  HttpRequest r("https://h/", HttpMethod::Post, "{Rotina}");
  r.addParameter("rotina", "a", ParamKind::Query);
  // The second call replaces the kind as well as the value. If the entry stayed a Query, {Rotina}
  // would have no segment value and url() would throw.
  r.addParameter("ROTINA", "b", ParamKind::UrlSegment);
  ASSERT_EQ(r.parameters().size(), 1u);
  EXPECT_EQ(r.url(), "https://h/b");

  r.setBody("{}", "application/json");
  r.setBody("[]", "application/json");
  ASSERT_NE(r.body(), nullptr);
  EXPECT_EQ(r.body()->value, "[]");
  // The body is kept among the parameters, so the count is the segment plus one body, even after
  // two setBody calls.
  EXPECT_EQ(r.parameters().size(), 2u);

  r.setBearerToken("");
  EXPECT_EQ(r.findParameter("authorization")->value, "Bearer ");
  r.removeParameter("Authorization");
  EXPECT_EQ(r.findParameter("Authorization"), nullptr);
}

TEST(HttpRequest, PlaceholdersWithoutValueAreRefused)
{
  HttpRequest missing("https://h/", HttpMethod::Get, "{a}/{b}");
  missing.addParameter("a", "1", ParamKind::UrlSegment);
  EXPECT_THROW(missing.url(), plat::EHttpRequestError);

  HttpRequest wrongKind("https://h/", HttpMethod::Get, "{a}");
  // A parameter of the right name does not fill a placeholder unless its kind is UrlSegment.
  wrongKind.addParameter("a", "1", ParamKind::Query);
  EXPECT_THROW(wrongKind.url(), plat::EHttpRequestError);

  HttpRequest unclosed("https://h/", HttpMethod::Get, "{a");
  EXPECT_THROW(unclosed.url(), plat::EHttpRequestError);
}

TEST(HttpRequest, PercentEncodingKeepsOnlyUnreservedCharacters)
{
  EXPECT_EQ(plat::percentEncode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(plat::percentEncode("/?#%[]@!$&'()*+,;= "),
            "%2F%3F%23%25%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D%20");
  // Encoding works on UTF-8 bytes: ç is C3 A7 and gives two escapes.
  EXPECT_EQ(plat::percentEncode("ção"), "%C3%A7%C3%A3o");
}

TEST(HttpHeaders, LookUpIgnoresCaseAndKeepsTheFirstValue)
{
  plat::HttpHeaders h;
  h.add("X-Zelvaro-Erro-Codigo", "12");
  h.add("x-zelvaro-erro-codigo", "13");
  EXPECT_EQ(h.value("X-ZELVARO-ERRO-CODIGO"), "12");
  EXPECT_TRUE(h.contains("x-zelvaro-erro-codigo"));
  EXPECT_FALSE(h.contains("X-Zelvaro"));
  EXPECT_EQ(h.value("Absent"), "");
  // The later duplicate is still stored, although value() returns the first.
  EXPECT_EQ(h.entries().size(), 2u);
}
