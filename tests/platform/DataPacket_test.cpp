/*
 * Checks the XML form of a dataset in both directions: toXml turns field definitions and rows into
 * text, and fromXml turns text back into a DataPacket. One test fixes the exact output, another
 * sends each kind of field there and back, and the rest feed in variant, broken or oversized
 * packets and look at the resulting EDataPacketError. Packets are put together from a shared head,
 * middle and tail, so a case only spells out its own fields and rows. The last test goes through
 * ClientDataSet to see that a failed read changes nothing.
 */
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/DateTime.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using plat::DataPacket;
using plat::EDataPacketError;
using plat::FieldDef;
using plat::FieldType;
using plat::Variant;

// Field definitions go between kHead and kMid, and rows between kMid and kTail. These constants
// repeat what toXml writes, so a change to the written frame also has to be made here.
const char* const kHead =
  R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)";
const char* const kMid = "</FIELDS><PARAMS/></METADATA><ROWDATA>";
const char* const kTail = "</ROWDATA></DATAPACKET>";

// For the fixed-point kinds, size is the number of decimals and precision the total digits: 2 and
// 18 are written as DECIMALS 2 and WIDTH 18. For texts, size is the width.
FieldDef def(std::string name, FieldType type, int size = 0, int precision = 0, bool required = false)
{
  FieldDef d;
  d.Name = std::move(name);
  d.DataType = type;
  d.Size = size;
  d.Precision = precision;
  d.Required = required;
  return d;
}

// Arguments left out mean midnight. An impossible date throws from encodeDateTime instead of
// giving a wrong number.
double when(int y, int m, int d, int h = 0, int n = 0, int s = 0, int ms = 0)
{
  return plat::encodeDateTime({ y, m, d, h, n, s, ms });
}

/// One field of every kind that a packet carries, a row of values and a row of nulls.
DataPacket everyKind()
{
  DataPacket p;
  // The values below are matched to these fields by position, so a kind added here needs a value
  // at the same place there.
  p.Fields = { def("S", FieldType::String, 20, 0, true),
               def("FC", FieldType::FixedChar, 3),
               def("G", FieldType::Guid, 38),
               def("WS", FieldType::WideString, 50),
               def("SI", FieldType::SmallInt),
               def("I", FieldType::Integer),
               def("W", FieldType::Word),
               def("LI", FieldType::LargeInt),
               def("AI", FieldType::AutoInc),
               def("B", FieldType::Boolean),
               def("F", FieldType::Float),
               def("SG", FieldType::Single),
               def("CU", FieldType::Currency),
               def("EX", FieldType::Extended),
               def("BCD", FieldType::BCD, 2, 18),
               def("FMT", FieldType::FMTBcd, 4, 20),
               def("D", FieldType::Date),
               def("T", FieldType::Time),
               def("DT", FieldType::DateTime),
               def("TS", FieldType::TimeStamp),
               def("M", FieldType::Memo),
               def("WM", FieldType::WideMemo),
               def("BL", FieldType::Blob),
               def("GR", FieldType::Graphic),
               def("BY", FieldType::Bytes, 4),
               def("VB", FieldType::VarBytes, 8) };
  // Integers sit at the edges of their kinds, such as -32768, 65535 and the smallest 64-bit value.
  // That one is written as a subtraction because 9223372036854775808 does not fit a signed
  // literal. The first text mixes line breaks, quotes, markup, control characters and multi-byte
  // letters, all of which need care in an XML attribute.
  std::vector<Variant> values = {
    std::string("a\r\nb\t\"c\" <d> & 'e' \x01\x1f ção €𝄞"),
    std::string("abc"),
    std::string("{3F2504E0-4F89-11D3-9A0C-0305E82C3301}"),
    std::string("largo ü"),
    std::int64_t{ -32768 },
    std::int64_t{ 2147483647 },
    std::int64_t{ 65535 },
    std::int64_t{ -9223372036854775807LL - 1 },
    std::int64_t{ 7 },
    true,
    0.1,
    0.5,
    12.3456,
    1e20,
    3.0,
    -1234.5678,
    plat::TDateTime{ when(2024, 2, 29) },
    plat::TDateTime{ when(1899, 12, 30, 23, 59, 59, 999) - when(1899, 12, 30) },
    plat::TDateTime{ when(2026, 1, 15, 14, 30, 5, 7) },
    plat::TDateTime{ when(1, 1, 1, 0, 0, 0, 1) },
    std::string("memo\nlinha"),
    std::string("{\"a\":[1,2]}"),
    plat::Bytes{ 0, 1, 2, 255, '<', '&' },
    plat::Bytes{ 'G', 'I', 'F' },
    plat::Bytes{ 1, 2, 3, 4 },
    plat::Bytes{ 9 },
  };
  p.Rows.push_back(values);
  // Default-constructed variants are null, so this row has as many nulls as there are fields.
  p.Rows.push_back(std::vector<Variant>(p.Fields.size()));
  return p;
}

TEST(DataPacket, WritesTheExactForm)
{
  DataPacket p;
  p.Fields = { def("NOME", FieldType::String, 20), def("ID", FieldType::Integer, 0, 0, true),
               def("VALOR", FieldType::BCD, 2, 18), def("ATIVO", FieldType::Boolean),
               def("QUANDO", FieldType::DateTime), def("OBS", FieldType::WideMemo),
               def("CHAVE", FieldType::AutoInc), def("PRECO", FieldType::Currency) };
  // OBS is null and therefore has no attribute in the expected row. The time ends in 05000, which
  // is 5 seconds followed by three digits of milliseconds without a separator.
  p.Rows.push_back({ std::string("a&b"), std::int64_t{ 7 }, 12.5, true,
                     plat::TDateTime{ when(2026, 1, 15, 14, 30, 5) }, Variant{},
                     std::int64_t{ 1 }, 3.0 });
  // Compared as a whole string, so attribute order, upper-case TRUE and shortest numbers such as 3
  // for 3.0 are all fixed by this test.
  EXPECT_EQ(p.toXml(),
            std::string(kHead) + R"(<FIELD attrname="NOME" fieldtype="string" WIDTH="20"/>)" +
              R"(<FIELD attrname="ID" fieldtype="i4" required="true"/>)" +
              R"(<FIELD attrname="VALOR" fieldtype="fixed" DECIMALS="2" WIDTH="18"/>)" +
              R"(<FIELD attrname="ATIVO" fieldtype="boolean"/>)" +
              R"(<FIELD attrname="QUANDO" fieldtype="dateTime"/>)" +
              R"(<FIELD attrname="OBS" fieldtype="bin.hex" SUBTYPE="WideText"/>)" +
              R"(<FIELD attrname="CHAVE" fieldtype="i4" SUBTYPE="Autoinc"/>)" +
              R"(<FIELD attrname="PRECO" fieldtype="r8" SUBTYPE="Money"/>)" + kMid +
              R"(<ROW NOME="a&amp;b" ID="7" VALOR="12.5" ATIVO="TRUE" QUANDO="20260115T14:30:05000")"
              R"( CHAVE="1" PRECO="3"/>)" +
              kTail);
}

TEST(DataPacket, EveryKindAndNullRoundTripsAndWritesTheSameTwice)
{
  const DataPacket p = everyKind();
  const std::string first = p.toXml();
  const DataPacket back = DataPacket::fromXml(first);
  ASSERT_EQ(back.Rows.size(), 2u);
  ASSERT_EQ(back.Fields.size(), p.Fields.size());
  for (std::size_t f = 0; f < p.Fields.size(); ++f) {
    const FieldType type = p.Fields[f].DataType;
    // Texts of fixed width and identifiers are written as plain strings.
    const FieldType expected =
      type == FieldType::FixedChar || type == FieldType::Guid ? FieldType::String : type;
    EXPECT_EQ(back.Fields[f].DataType, expected) << p.Fields[f].Name;
    EXPECT_EQ(back.Fields[f].Size, p.Fields[f].Size) << p.Fields[f].Name;
    EXPECT_EQ(back.Fields[f].Precision, p.Fields[f].Precision) << p.Fields[f].Name;
    EXPECT_EQ(back.Fields[f].Required, p.Fields[f].Required) << p.Fields[f].Name;
    EXPECT_EQ(back.Rows[0][f], p.Rows[0][f]) << p.Fields[f].Name;
    // A missing attribute must come back as null and not as an empty text or zero.
    EXPECT_TRUE(plat::VarIsNull(back.Rows[1][f])) << p.Fields[f].Name;
  }
  // The second text equals the first even though FixedChar and Guid came back as String, because
  // all three are written alike.
  EXPECT_EQ(back.toXml(), first);
  // Line breaks and tabs have to be written as character references: an XML parser turns raw ones
  // inside an attribute into spaces. The apostrophe can stay, since values are enclosed in double
  // quotes.
  EXPECT_NE(first.find("\"a&#13;&#10;b&#9;&quot;c&quot; &lt;d&gt; &amp; 'e' &#1;&#31; ção"),
            std::string::npos);
}

TEST(DataPacket, ReadsTheOtherFormsItAccepts)
{
  // Differs from the written form on purpose: no Version or PARAMS, attributes in another order,
  // lower-case Booleans and RowState on the rows. Unsigned ui4 needs LargeInt, as its maximum
  // 4294967295 is beyond a signed 32-bit integer.
  const std::string xml = std::string("<?xml version=\"1.0\"?><DATAPACKET><METADATA><FIELDS>") +
                          R"(<FIELD fieldtype="i1" attrname="A"/><FIELD attrname="B" fieldtype="ui1"/>)" +
                          R"(<FIELD attrname="C" fieldtype="ui4"/><FIELD attrname="D" fieldtype="boolean"/>)" +
                          R"(<FIELD attrname="E" fieldtype="time"/>)" +
                          "</FIELDS></METADATA><ROWDATA>" +
                          R"(<ROW RowState="4" D="true" C="4294967295" B="255" A="-5" E="10:20:30"/>)" +
                          R"(<ROW RowState="0" D="false"/>)" + kTail;
  const DataPacket p = DataPacket::fromXml(xml);
  ASSERT_EQ(p.Rows.size(), 2u);
  EXPECT_EQ(p.Fields[0].DataType, FieldType::SmallInt);
  EXPECT_EQ(p.Fields[1].DataType, FieldType::Word);
  EXPECT_EQ(p.Fields[2].DataType, FieldType::LargeInt);
  EXPECT_EQ(p.Rows[0][0], Variant(std::int64_t{ -5 }));
  EXPECT_EQ(p.Rows[0][2], Variant(std::int64_t{ 4294967295LL }));
  EXPECT_EQ(p.Rows[0][3], Variant(true));
  // A time without a date falls on 1899-12-30, day zero of the storage, so its value is just the
  // fraction of a day.
  EXPECT_EQ(p.Rows[0][4], Variant(plat::TDateTime{ when(1899, 12, 30, 10, 20, 30) }));
  EXPECT_EQ(p.Rows[1][3], Variant(false));
}

TEST(DataPacket, BadPacketsNameTheFieldOrRow)
{
  const auto packet = [](const std::string& fields, const std::string& rows) {
    return std::string(kHead) + fields + kMid + rows + kTail;
  };
  const std::string intField = R"(<FIELD attrname="N" fieldtype="i4"/>)";
  // The message only has to contain the mentions text, which is mostly the field name or row
  // number a user would need to find the fault.
  struct Case
  {
    std::string xml;
    std::string mentions;
  };
  // Row and field numbers in messages count from 1, so the bad second row is "registro 2". Field
  // names are compared without regard to case, which makes N and n duplicates. The cut at 120
  // characters falls two characters into the closing FIELDS tag, leaving XML that is not
  // well-formed.
  const Case cases[] = {
    { "não é xml", "Pacote XML inválido" },
    { packet(intField, "<ROW N=\"1\"/>").substr(0, 120), "Pacote XML inválido" },
    { "<?xml version=\"1.0\"?><OUTRO/>", "DATAPACKET" },
    { packet(R"(<FIELD fieldtype="i4"/>)", ""), "o campo 1 não tem nome" },
    { packet(intField + intField, ""), "'N' aparece duas vezes" },
    { packet(intField + R"(<FIELD attrname="n" fieldtype="i4"/>)", ""), "'n' aparece duas vezes" },
    { packet(R"(<FIELD attrname="X" fieldtype="i9"/>)", ""), "'X' tem o tipo desconhecido 'i9'" },
    { packet(R"(<FIELD attrname="X" fieldtype="bin.hex" SUBTYPE="Nada"/>)", ""), "'X'" },
    { packet(intField, R"(<ROW N="1"/><ROW N="abc"/>)"), "campo 'N' do registro 2" },
    { packet(R"(<FIELD attrname="S" fieldtype="i2"/>)", R"(<ROW S="40000"/>)"), "campo 'S' do registro 1" },
    { packet(R"(<FIELD attrname="D" fieldtype="date"/>)", R"(<ROW D="20250230"/>)"), "campo 'D'" },
    { packet(R"(<FIELD attrname="Q" fieldtype="dateTime"/>)", R"(<ROW Q="20250115T14:30:05Z"/>)"),
      "campo 'Q'" },
    { packet(R"(<FIELD attrname="B" fieldtype="bin.hex" SUBTYPE="Binary"/>)", R"(<ROW B="@@"/>)"),
      "campo 'B'" },
    { packet(intField, R"(<ROW N="1" RowState="2"/>)"), "registro 1 tem RowState 2" },
    { packet(intField, R"(<ROW X="1"/>)"), "'X', que não é um campo" },
    { packet(R"(<FIELD attrname="N" fieldtype="nested"><FIELDS><FIELD attrname="M" fieldtype="i4"/></FIELDS></FIELD>)",
             ""),
      "aninhados" },
    { "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaa\">]><DATAPACKET/>", "DTD" },
  };
  for (const Case& c : cases) {
    try {
      DataPacket::fromXml(c.xml);
      ADD_FAILURE() << "no error for " << c.xml;
    } catch (const EDataPacketError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
        << e.what() << " for " << c.xml;
    }
  }
}

TEST(DataPacket, HostileSizesAreRefusedNotFollowed)
{
  // The first text has 100000 open elements and no end. Closing them below makes it well-formed,
  // so that depth alone is left as the reason to refuse it.
  std::string deep = "<?xml version=\"1.0\"?><DATAPACKET><ROWDATA>";
  for (int i = 0; i < 100000; ++i) {
    deep += "<a>";
  }
  EXPECT_THROW(DataPacket::fromXml(deep), EDataPacketError) << "truncated and deep";
  for (int i = 0; i < 100000; ++i) {
    deep += "</a>";
  }
  deep += "</ROWDATA></DATAPACKET>";
  EXPECT_THROW(DataPacket::fromXml(deep), EDataPacketError) << "deep";

  // A packet that would read is refused by its size alone, before it is parsed.
  std::string big = std::string(kHead) + kMid + kTail;
  // Shows that the packet itself is readable. The spaces added next are allowed after the root
  // element, so only the size, one byte over the limit, can cause the error.
  ASSERT_NO_THROW(DataPacket::fromXml(big));
  big.resize(plat::kMaxXmlPacketBytes + 1, ' ');
  try {
    DataPacket::fromXml(big);
    ADD_FAILURE() << "no error for a packet beyond the limit";
  } catch (const EDataPacketError& e) {
    EXPECT_NE(std::string(e.what()).find("limite"), std::string::npos) << e.what();
  }
}

TEST(DataPacket, WritingRefusesWhatNoPacketCarries)
{
  // Field names become XML attribute names, which may not start with a digit or contain a space.
  // Nested datasets have no written form either.
  DataPacket p;
  p.Fields = { def("1X", FieldType::Integer) };
  EXPECT_THROW(p.toXml(), EDataPacketError);
  p.Fields = { def("NOME COMPLETO", FieldType::String) };
  EXPECT_THROW(p.toXml(), EDataPacketError);
  p.Fields = { def("N", FieldType::DataSet) };
  EXPECT_THROW(p.toXml(), EDataPacketError);
  p.Fields = { def("S", FieldType::String) };
  // The length 3 is needed: without it the string would end at the zero byte and hold just "a".
  // XML has no way to carry that byte, so writing must fail.
  p.Rows = { { std::string("a\0b", 3) } };
  EXPECT_THROW(p.toXml(), EDataPacketError);
}

TEST(DataPacket, AFailedReadLeavesTheDatasetAsItWas)
{
  plat::ClientDataSet cds;
  cds.setData(everyKind());
  const std::string before = cds.XMLData();
  // The packet has a valid field but a bad row, so the error comes after the field list is known.
  // Its field differs from those already loaded, so a half-applied read would show in the
  // comparison below.
  EXPECT_THROW(cds.setXMLData(std::string(kHead) + R"(<FIELD attrname="N" fieldtype="i4"/>)" +
                              kMid + R"(<ROW N="x"/>)" + kTail),
               EDataPacketError);
  EXPECT_EQ(cds.XMLData(), before);
  EXPECT_EQ(cds.RecordCount(), 2);
}

} // namespace
