/*
 * Drives an in-memory dataset through its life: fields are defined, CreateDataSet opens it, and
 * records are then added, edited, filtered, searched and copied. Most tests build the same
 * five-field table with define, fill it with add and read the result back through ids, which turns
 * the visible records into a text such as "1,2,3". Values go in and out through FieldByName and
 * follow the cursor, so the order of moves, edits and posts matters in each test. Error cases
 * compare message texts where the wording is part of what callers see.
 */
#include "platform/ClientDataSet.h"
#include "platform/EDatabaseError.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using plat::ClientDataSet;
using plat::DataSetState;
using plat::EDatabaseError;
using plat::FieldType;
using plat::Variant;

/// ID integer (required), NOME string, VALOR float, DATA date, ATIVO Boolean.
void define(ClientDataSet& cds)
{
  cds.FieldDefs().Add("ID", FieldType::Integer, 0, true);
  cds.FieldDefs().Add("NOME", FieldType::String, 30);
  cds.FieldDefs().Add("VALOR", FieldType::Float);
  cds.FieldDefs().Add("DATA", FieldType::Date);
  cds.FieldDefs().Add("ATIVO", FieldType::Boolean);
  cds.CreateDataSet();
}

// Leaves the new record posted and current. DATA and ATIVO are not set, so they stay null, while
// VALOR becomes 0 and not null when it is left out.
void add(ClientDataSet& cds, int id, const std::string& nome, double valor = 0)
{
  cds.Append();
  cds.FieldByName("ID").setAsInteger(id);
  cds.FieldByName("NOME").setAsString(nome);
  cds.FieldByName("VALOR").setAsFloat(valor);
  cds.Post();
}

// Walks the dataset with its own cursor, so the caller's position is lost and the dataset ends at
// Eof. Tests that go on with a certain record must move to it again. Records hidden by a filter
// are not listed.
std::string ids(ClientDataSet& cds)
{
  std::string out;
  for (cds.First(); !cds.Eof(); cds.Next()) {
    out += (out.empty() ? "" : ",") + cds.FieldByName("ID").AsString();
  }
  return out;
}

TEST(ClientDataSet, AppendInsertEditPostCancelDelete)
{
  ClientDataSet cds;
  define(cds);
  EXPECT_TRUE(cds.Active());
  EXPECT_TRUE(cds.IsEmpty());
  EXPECT_TRUE(cds.Eof());
  add(cds, 1, "a");
  add(cds, 3, "c");
  cds.First();
  cds.Next();
  // The cursor stands on record 3 here, so the new record lands between 1 and 3.
  cds.Insert(); // before the current record
  cds.FieldByName("ID").setAsInteger(2);
  cds.Post();
  EXPECT_EQ(ids(cds), "1,2,3");
  EXPECT_EQ(cds.RecordCount(), 3);

  cds.First();
  cds.Edit();
  cds.FieldByName("NOME").setAsString("A");
  cds.Cancel();
  EXPECT_EQ(cds.FieldByName("NOME").AsString(), "a");
  cds.Edit();
  cds.FieldByName("NOME").setAsString("A");
  cds.Next(); // moving posts
  cds.First();
  EXPECT_EQ(cds.FieldByName("NOME").AsString(), "A");

  cds.Last();
  cds.Delete(); // the last: the one before it becomes current, with Eof
  EXPECT_EQ(cds.FieldByName("ID").AsInteger(), 2);
  EXPECT_TRUE(cds.Eof());
  // Deleting the first record makes the one after it current, and that one takes over record
  // number 1.
  cds.First();
  cds.Delete();
  EXPECT_EQ(cds.FieldByName("ID").AsInteger(), 2);
  EXPECT_EQ(cds.RecNo(), 1);
  cds.EmptyDataSet();
  EXPECT_TRUE(cds.IsEmpty());
  // With no record to read, a field gives null instead of throwing.
  EXPECT_TRUE(cds.FieldByName("ID").IsNull());

  cds.Edit(); // on an empty dataset: a new record
  EXPECT_EQ(cds.State(), DataSetState::Insert);
  cds.FieldByName("ID").setAsInteger(9);
  cds.Post();
  EXPECT_EQ(ids(cds), "9");
}

TEST(ClientDataSet, Errors)
{
  ClientDataSet cds;
  define(cds);
  add(cds, 1, "a");
  // Caught by hand because the message is compared too. ADD_FAILURE reports the case where nothing
  // is thrown, which would otherwise pass silently.
  try {
    cds.FieldByName("NOME").setAsString("x");
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Dataset not in edit or insert mode");
  }
  try {
    cds.FieldByName("NADA");
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Field 'NADA' not found");
  }
  cds.Append();
  try {
    cds.Post();
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Field 'ID' must have a value");
  }
  // The refused Post must leave the new record in insert mode. Otherwise these setters would fail
  // for the dataset's state and not with EConvertError.
  EXPECT_THROW(cds.FieldByName("ID").setAsString("abc"), plat::EConvertError);
  // 1 << 40 needs more than the 32 bits of an integer field, so it is refused instead of being
  // cut.
  EXPECT_THROW(cds.FieldByName("ID").setAsLargeInt(1LL << 40), plat::EConvertError);
  cds.Cancel();

  ClientDataSet arr;
  arr.FieldDefs().Add("A", FieldType::Array);
  try {
    arr.CreateDataSet();
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Tipo de campo não suportado");
  }
}

TEST(ClientDataSet, FieldsConvertAndKeepTheirKind)
{
  ClientDataSet cds;
  cds.FieldDefs().Add("SI", FieldType::SmallInt);
  cds.FieldDefs().Add("CU", FieldType::Currency);
  cds.FieldDefs().Add("D", FieldType::Date);
  cds.FieldDefs().Add("T", FieldType::Time);
  cds.FieldDefs().Add("F", FieldType::Float);
  cds.FieldDefs().Add("B", FieldType::Boolean);
  cds.FieldDefs().Add("S", FieldType::String, 2);
  cds.CreateDataSet();
  cds.Append();
  // A SmallInt ends at 32767, so 40000 must throw before anything is stored.
  EXPECT_THROW(cds.FieldByName("SI").setAsInteger(40000), plat::EConvertError);
  cds.FieldByName("SI").setAsString(" 12 ");
  // Currency keeps four decimals, so 1.234567 is read back as 1.2346.
  cds.FieldByName("CU").setAsFloat(1.234567);
  // Each field keeps only its own part of a full date and time: the date field drops 10:30 and the
  // time field drops 2024-02-29. Both the day-first and the year-first form are read.
  cds.FieldByName("D").setAsString("29/02/2024 10:30");
  cds.FieldByName("T").setAsString("2024-02-29 10:30:15");
  cds.FieldByName("F").setAsString("1,5"); // the process's separator
  cds.FieldByName("B").setAsString("true");
  cds.FieldByName("S").setAsString("longer than two"); // Size never cuts
  cds.Post();
  EXPECT_EQ(cds.FieldByName("SI").AsInteger(), 12);
  EXPECT_DOUBLE_EQ(cds.FieldByName("CU").AsCurrency(), 1.2346);
  EXPECT_EQ(cds.FieldByName("D").AsString(), "29/02/2024");
  EXPECT_EQ(cds.FieldByName("T").AsString(), "10:30:15");
  EXPECT_EQ(cds.FieldByName("F").AsString(), "1,5");
  EXPECT_TRUE(cds.FieldByName("B").AsBoolean());
  EXPECT_EQ(cds.FieldByName("S").AsString(), "longer than two");
  cds.Edit();
  cds.FieldByName("F").setAsString(""); // an empty text clears
  // An empty text becomes null for string fields as well, so a stored empty string cannot be told
  // from a null.
  cds.FieldByName("S").setAsString("");
  cds.Post();
  EXPECT_TRUE(cds.FieldByName("F").IsNull());
  EXPECT_TRUE(cds.FieldByName("S").IsNull());
}

TEST(ClientDataSet, BookmarksRecNoAndLocate)
{
  ClientDataSet cds;
  define(cds);
  add(cds, 1, "Ana");
  add(cds, 2, "Bruno");
  add(cds, 3, "ÉRICA");
  cds.First();
  cds.Next();
  const plat::Bookmark b = cds.GetBookmark();
  cds.Last();
  EXPECT_EQ(cds.RecNo(), 3);
  cds.GotoBookmark(b);
  EXPECT_EQ(cds.FieldByName("ID").AsInteger(), 2);
  // After this, record 3 moves up to position 2. A bookmark that held just a position would still
  // look valid, so it has to identify the record itself.
  cds.Delete();
  EXPECT_FALSE(cds.BookmarkValid(b));
  EXPECT_THROW(cds.GotoBookmark(b), EDatabaseError);

  // The first option ignores case, also for letters beyond ASCII such as É and é. The second
  // accepts the start of a text, so "An" finds "Ana" below.
  EXPECT_TRUE(cds.Locate("NOME", { Variant(std::string("érica")) }, { true, false }));
  EXPECT_EQ(cds.FieldByName("ID").AsInteger(), 3);
  EXPECT_FALSE(cds.Locate("NOME", { Variant(std::string("érica")) }, {}));
  EXPECT_EQ(cds.FieldByName("ID").AsInteger(), 3) << "a failed locate does not move";
  EXPECT_TRUE(cds.Locate("NOME", { Variant(std::string("An")) }, { false, true }));
  EXPECT_EQ(cds.FieldByName("ID").AsInteger(), 1);
  // Several field names are separated by semicolons and take one value each, in the same order.
  // The text "3" is compared with the integer field by its value.
  EXPECT_TRUE(cds.Locate("ID;NOME", { Variant(std::string("3")), Variant(std::string("ÉRICA")) }));
  // A value that cannot be converted to the field's type counts as not found and does not throw.
  EXPECT_FALSE(cds.Locate("ID", { Variant(std::string("x")) }));
}

TEST(ClientDataSet, FiltersHideRecords)
{
  ClientDataSet cds;
  define(cds);
  add(cds, 1, "a", 10);
  add(cds, 2, "b", 20.5);
  add(cds, 3, "it's", 30);
  // Written without add so that NOME and VALOR both stay null. With add, VALOR would be 0 and
  // record 4 would wrongly match VALOR < 15.
  cds.Append();
  cds.FieldByName("ID").setAsInteger(4);
  cds.Post();
  // Switches the filter off again after listing, so each expression starts from all four records
  // and setFilter is called while no filter is active.
  const auto filtered = [&](const std::string& f) {
    cds.setFilter(f);
    cds.setFiltered(true);
    const std::string out = ids(cds);
    cds.setFiltered(false);
    return out;
  };
  EXPECT_EQ(filtered("VALOR > 15"), "2,3");
  // Field names and operators ignore case, and the decimal separator is a point here although
  // field texts use a comma. VALOR keeps 2 and 3, then the negated part drops 3.
  EXPECT_EQ(filtered("valor >= 20.5 and not (id = 3)"), "2");
  EXPECT_EQ(filtered("NOME = 'it''s' OR ID <= 1"), "1,3");
  EXPECT_EQ(filtered("NOME IS NULL"), "4");
  EXPECT_EQ(filtered("NOME IS NOT NULL AND NOME <> 'a'"), "2,3");
  // An empty text literal matches null, in line with setAsString storing an empty text as null.
  EXPECT_EQ(filtered("NOME = ''"), "4");
  // A null value matches no comparison with a value.
  EXPECT_EQ(filtered("NOME <> 'a'"), "2,3");
  EXPECT_EQ(filtered("VALOR < 15"), "1");
  cds.setFilter("ID < 3");
  cds.setFiltered(true);
  // Count, record number and search all work on the visible records alone: Last gives number 2,
  // and ID 3 is not found although it exists.
  EXPECT_EQ(cds.RecordCount(), 2);
  cds.Last();
  EXPECT_EQ(cds.RecNo(), 2);
  EXPECT_FALSE(cds.Locate("ID", { Variant(std::int64_t{ 3 }) }));
  cds.setFiltered(false);
  EXPECT_EQ(cds.RecordCount(), 4);

  struct Bad
  {
    const char* filter;
    const char* message;
  };
  // Positions count from 1. "ID =" has four characters, so the missing value is reported at 5,
  // just past the end.
  for (const Bad& bad : {
         Bad{ "ID =", "Invalid filter at position 5: a value expected instead of 'end of text'" },
         Bad{ "ID = 1 AND", "Invalid filter at position 11: a field name expected" },
         Bad{ "(ID = 1", "Invalid filter at position 8: ')' expected" },
         Bad{ "X = 1", "Invalid filter at position 1: Field 'X' not found" },
         Bad{ "ID = 'abc'", "Invalid filter at position 6: 'abc' is not a valid integer value" },
         Bad{ "NOME = 'a", "Invalid filter at position 8: the text is not closed" },
         Bad{ "ID ! 1", "Invalid filter at position 4: unexpected character '!'" },
       }) {
    // A bad text is accepted while the filter is off. The error comes when it is switched on, and
    // Filtered must then still be false.
    cds.setFilter(bad.filter);
    try {
      cds.setFiltered(true);
      ADD_FAILURE() << bad.filter;
    } catch (const EDatabaseError& e) {
      // Searching from position 0 only tests that the message starts with the expected text, so
      // whatever follows it is free to change.
      EXPECT_EQ(std::string(e.what()).rfind(bad.message, 0), 0u) << e.what();
    }
    EXPECT_FALSE(cds.Filtered());
  }
  // 200 nested parentheses are refused, while the chain of 20001 comparisons below is accepted:
  // the limit is on nesting depth and not on length.
  std::string deep(200, '(');
  cds.setFilter(deep + "ID = 1" + std::string(200, ')'));
  EXPECT_THROW(cds.setFiltered(true), EDatabaseError);
  std::string chain = "ID = 1";
  for (int i = 0; i < 20000; ++i) {
    chain += " OR ID = 2";
  }
  cds.setFilter(chain);
  cds.setFiltered(true);
  EXPECT_EQ(ids(cds), "1,2") << "long chains do not nest";
}

TEST(ClientDataSet, DataCopiesAndCloseKeepsRecords)
{
  ClientDataSet cds;
  define(cds);
  add(cds, 1, "a");
  add(cds, 2, "b");
  ClientDataSet copy;
  // The copy takes over field definitions, including Required, as well as records. Editing the
  // copy must not reach the source, which is checked on the source's NOME afterwards.
  copy.setData(cds.Data());
  EXPECT_EQ(ids(copy), "1,2");
  copy.First();
  copy.Edit();
  copy.FieldByName("NOME").setAsString("z");
  copy.Post();
  cds.First();
  EXPECT_EQ(cds.FieldByName("NOME").AsString(), "a");
  EXPECT_TRUE(copy.FieldByName("ID").Required);

  cds.Close();
  EXPECT_FALSE(cds.Active());
  EXPECT_THROW(cds.Append(), EDatabaseError);
  cds.Open();
  EXPECT_EQ(ids(cds), "1,2");
  // Calls are counted: after two DisableControls, one EnableControls is not enough to switch the
  // controls back on.
  cds.DisableControls();
  cds.DisableControls();
  cds.EnableControls();
  EXPECT_TRUE(cds.ControlsDisabled());
  cds.EnableControls();
  EXPECT_FALSE(cds.ControlsDisabled());
}

/// A field kind of the program's own, kept by CreateDataSet.
class CheckedField : public plat::Field
{
public:
  using plat::Field::Field;
  // Refuses before the base class stores anything. It is reached through the Field that
  // FieldByName returns, so the test also shows that the call is dispatched to the derived class.
  void setAsString(const std::string& value) override
  {
    if (value == "bad") {
      throw plat::Exception("refused");
    }
    plat::Field::setAsString(value);
  }
};

// The field is added as an object and not through FieldDefs. CreateDataSet must use that object
// instead of building a standard field, and the definitions must count it once.
TEST(ClientDataSet, FieldsOfOwnKindsStay)
{
  ClientDataSet cds;
  cds.AddField(std::make_unique<CheckedField>("J", FieldType::WideMemo));
  cds.CreateDataSet();
  cds.Append();
  EXPECT_THROW(cds.FieldByName("J").setAsString("bad"), plat::Exception);
  cds.FieldByName("J").setAsString("ok");
  cds.Post();
  EXPECT_EQ(cds.FieldDefs().Count(), 1);
  EXPECT_NE(dynamic_cast<CheckedField*>(&cds.FieldByName("J")), nullptr);
}

} // namespace
