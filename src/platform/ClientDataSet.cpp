/*
 * Keeps records in memory as rows of Variants and moves one current row index over them. Edits go
 * to a separate buffer: Edit, Insert and Append fill it, setCellValue changes it, Post moves it
 * into the rows and Cancel drops it. A value is found by its field's m_index, so fields, rows and
 * buffer must keep the same order and width. Moving and locating post first, then step over rows
 * the compiled filter rejects. Loading whole data rebuilds the fields, then the rows, then the
 * filter, and ends on the first visible row.
 */
#include "platform/ClientDataSet.h"

#include "platform/AsciiCase.h"
#include "platform/EDatabaseError.h"
#include "platform/FieldValue.h"
#include "platform/PgResultData.h"
#include "platform/TextEncoding.h"

namespace plat {

namespace {

// One static null lets cellValue and matchesKey hand out a reference even where no stored value
// exists.
const Variant& nullValue()
{
  static const Variant v;
  return v;
}

// Blank parts are dropped and names trimmed: "A; B;" gives "A" and "B". The loop runs while start
// <= size, so the empty part after a final ";" is still visited and ends the loop through npos.
std::vector<std::string> splitKeyFields(std::string_view text)
{
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find(';', start);
    const std::string_view part =
      text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::string name = trim(part);
    if (!name.empty()) {
      names.push_back(std::move(name));
    }
    if (end == std::string_view::npos) {
      break;
    }
    start = end + 1;
  }
  return names;
}

// Folding works on UTF-32 because an accented letter takes two bytes in UTF-8 and could not be
// folded byte by byte.
std::u32string folded(std::string_view text)
{
  std::u32string out = toUtf32(text);
  for (char32_t& c : out) {
    c = foldLatin1(c);
  }
  return out;
}

// Without CaseInsensitive the raw bytes are compared. With PartialKey the key "Ana" matches "Ana
// Maria", a value shorter than the key does not match, and an empty key matches any text.
bool textMatches(const std::string& value, const std::string& key, LocateOptions options)
{
  if (!options.CaseInsensitive) {
    return options.PartialKey ? value.compare(0, key.size(), key) == 0 && value.size() >= key.size()
                              : value == key;
  }
  const std::u32string v = folded(value);
  const std::u32string k = folded(key);
  return options.PartialKey ? v.compare(0, k.size(), k) == 0 && v.size() >= k.size() : v == k;
}

} // namespace

// The list keeps ownership; the pointer is good only until the field is removed by ClearStructure
// or replaced by buildFields.
Field* FieldList::FindField(std::string_view name) const
{
  for (const auto& f : m_fields) {
    if (equalsIgnoringAsciiCase(f->FieldName(), name)) {
      return f.get();
    }
  }
  return nullptr;
}

ClientDataSet::ClientDataSet(std::string name)
  : Name(std::move(name))
{}

ClientDataSet::~ClientDataSet() = default;

// --- Structure ----------------------------------------------------------------

Field& ClientDataSet::AddField(std::unique_ptr<Field> field)
{
  // Checked before anything changes, so a refused field leaves the structure as it was.
  if (m_fields.FindField(field->FieldName()) != nullptr) {
    throw EDatabaseError("Duplicate field name '" + field->FieldName() + "'");
  }
  field->m_dataSet = this;
  // Count() is read before the push, which makes the index equal to the field's position and to
  // its column in the rows and the buffer.
  field->m_index = m_fields.Count();
  m_fields.m_fields.push_back(std::move(field));
  // Existing rows, and a pending edit below, get a null for the new column; later lookups by
  // m_index rely on that width.
  for (Row& row : m_rows) {
    row.values.resize(m_fields.m_fields.size());
  }
  if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
    m_buffer.resize(m_fields.m_fields.size());
  }
  return *m_fields.m_fields.back();
}

void ClientDataSet::ClearStructure()
{
  m_state = DataSetState::Inactive;
  m_created = false;
  m_rows.clear();
  m_buffer.clear();
  m_current.reset();
  m_bof = m_eof = true;
  // The compiled filter was built for the fields removed here. Its text and the Filtered flag
  // stay.
  m_filter.reset();
  m_fields.m_fields.clear();
  m_fieldDefs.Clear();
}

Field& ClientDataSet::FieldByName(std::string_view name) const
{
  if (Field* f = m_fields.FindField(name)) {
    return *f;
  }
  throw EDatabaseError("Field '" + std::string(name) + "' not found");
}

std::unique_ptr<Field> ClientDataSet::NewField(const FieldDef& def)
{
  auto field = std::make_unique<Field>(def.Name, def.DataType, def.Size, def.Required);
  field->Precision = def.Precision;
  return field;
}

// Starts from the stored definition, when there is one, so that what a Field does not carry is
// kept, then overwrites name, type, size, precision and required flag with the field's present
// values.
std::vector<FieldDef> ClientDataSet::currentDefs() const
{
  std::vector<FieldDef> defs;
  for (const auto& f : m_fields) {
    const FieldDef* known = m_fieldDefs.Find(f->FieldName());
    FieldDef def = known != nullptr ? *known : FieldDef{};
    def.Name = f->FieldName();
    def.DataType = f->DataType();
    def.Size = f->Size;
    def.Precision = f->Precision;
    def.Required = f->Required;
    defs.push_back(std::move(def));
  }
  return defs;
}

// Makes the field list match `defs`, reusing fields where it can. All definitions are checked in a
// first pass, before any field is moved, so a bad one throws while the old list is still whole.
void ClientDataSet::buildFields(const std::vector<FieldDef>& defs)
{
  for (std::size_t i = 0; i < defs.size(); ++i) {
    const FieldDef& def = defs[i];
    if (def.DataType == FieldType::Array || def.DataType == FieldType::Unknown) {
      throw EDatabaseError("Tipo de campo não suportado");
    }
    if (def.Name.empty()) {
      throw EDatabaseError("Field name missing");
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (equalsIgnoringAsciiCase(defs[j].Name, def.Name)) {
        throw EDatabaseError("Duplicate field name '" + def.Name + "'");
      }
    }
  }
  std::vector<std::unique_ptr<Field>> fields;
  fields.reserve(defs.size());
  for (const FieldDef& def : defs) {
    std::unique_ptr<Field> field;
    // A field of the program's own kind stays when its definition still holds.
    for (auto& old : m_fields.m_fields) {
      // A reused field leaves a null pointer behind in the old list, hence the test of `old`
      // before it is read.
      if (old && equalsIgnoringAsciiCase(old->FieldName(), def.Name) &&
          old->DataType() == def.DataType) {
        field = std::move(old);
        field->Size = def.Size;
        field->Precision = def.Precision;
        field->Required = def.Required;
        break;
      }
    }
    if (!field) {
      field = NewField(def);
    }
    field->m_dataSet = this;
    // The index is the position in the new list, so a reused field may get another column than it
    // had before.
    field->m_index = static_cast<int>(fields.size());
    fields.push_back(std::move(field));
  }
  m_fields.m_fields = std::move(fields);
  m_fieldDefs.assign(defs);
}

void ClientDataSet::CreateDataSet()
{
  // Stored definitions win over added fields; the fields supply the definitions only when none are
  // stored.
  std::vector<FieldDef> defs = m_fieldDefs.empty() ? currentDefs() : m_fieldDefs.items();
  buildFields(defs);
  m_rows.clear();
  m_buffer.clear();
  m_current.reset();
  m_bof = m_eof = true;
  // The state must be Browse before compileFilter, which builds no filter for an inactive dataset.
  m_state = DataSetState::Browse;
  m_created = true;
  compileFilter();
}

void ClientDataSet::Open()
{
  if (Active()) {
    return;
  }
  if (!m_created) {
    CreateDataSet();
    return;
  }
  m_state = DataSetState::Browse;
  First();
}

void ClientDataSet::Close()
{
  if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
    Cancel();
  }
  m_state = DataSetState::Inactive;
}

void ClientDataSet::checkActive() const
{
  if (!Active()) {
    throw EDatabaseError("Cannot perform this operation on a closed dataset");
  }
}

// --- Values -------------------------------------------------------------------

const Variant& ClientDataSet::cellValue(int field) const
{
  // While editing, values come from the buffer, so a reader sees unposted changes; otherwise from
  // the current row. A closed dataset, no current record or a column beyond the stored values
  // reads as null.
  const auto f = static_cast<std::size_t>(field);
  if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
    return f < m_buffer.size() ? m_buffer[f] : nullValue();
  }
  if (!m_current || m_state == DataSetState::Inactive) {
    return nullValue();
  }
  const auto& values = m_rows[*m_current].values;
  return f < values.size() ? values[f] : nullValue();
}

void ClientDataSet::checkEditable() const
{
  if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) {
    throw EDatabaseError("Dataset not in edit or insert mode");
  }
}

// Stores the value as given and touches the buffer only, so the row keeps its old values until
// Post. at() throws std::out_of_range for an index outside the buffer.
void ClientDataSet::setCellValue(const Field& field, Variant value)
{
  checkEditable();
  m_buffer.at(static_cast<std::size_t>(field.m_index)) = std::move(value);
}

// --- Records ------------------------------------------------------------------

void ClientDataSet::Append()
{
  checkActive();
  // Posting comes first because a pending insert adds a row, and m_insertAt must count it. If Post
  // throws, the pending edit stays and no new record is begun.
  Post();
  m_buffer.assign(m_fields.m_fields.size(), Variant{});
  m_insertAt = m_rows.size();
  m_state = DataSetState::Insert;
  m_bof = m_eof = false;
}

void ClientDataSet::Insert()
{
  checkActive();
  Post();
  m_buffer.assign(m_fields.m_fields.size(), Variant{});
  // With row 2 current the new record takes index 2 on Post and the old one moves to 3. m_current
  // is left alone until then, so Cancel returns to it.
  m_insertAt = m_current ? *m_current : 0;
  m_state = DataSetState::Insert;
  m_bof = m_eof = false;
}

void ClientDataSet::Edit()
{
  checkActive();
  if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
    return;
  }
  if (!m_current) {
    Insert();
    return;
  }
  // The row is copied rather than moved, so that Cancel has only to drop the buffer.
  m_buffer = m_rows[*m_current].values;
  m_buffer.resize(m_fields.m_fields.size());
  m_state = DataSetState::Edit;
}

void ClientDataSet::Post()
{
  if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) {
    return;
  }
  // Required fields are checked before anything is stored; on a throw the state and buffer remain,
  // and the caller can supply the value and post again.
  for (const auto& f : m_fields) {
    if (f->Required && VarIsNull(m_buffer[static_cast<std::size_t>(f->m_index)])) {
      throw EDatabaseError("Field '" + f->FieldName() + "' must have a value");
    }
  }
  if (m_state == DataSetState::Insert) {
    // The clamp keeps the insert position inside the vector, where at == size appends.
    const std::size_t at = std::min(m_insertAt, m_rows.size());
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at),
                  Row{ m_nextId++, std::move(m_buffer) });
    m_current = at;
  } else {
    // Only the values are replaced. The row keeps its id, so bookmarks to it still hold.
    m_rows[*m_current].values = std::move(m_buffer);
  }
  m_buffer.clear();
  m_state = DataSetState::Browse;
  m_bof = m_eof = false;
}

void ClientDataSet::Cancel()
{
  if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) {
    return;
  }
  const bool inserting = m_state == DataSetState::Insert;
  m_buffer.clear();
  m_state = DataSetState::Browse;
  // An insert had cleared both flags. They become true again only when there is no record to go
  // back to.
  if (inserting) {
    m_bof = !m_current.has_value();
    m_eof = !m_current.has_value();
  }
}

void ClientDataSet::Delete()
{
  checkActive();
  if (m_state == DataSetState::Insert) {
    Cancel();
    return;
  }
  Cancel();
  if (!m_current) {
    throw EDatabaseError("Cannot perform this operation on an empty dataset");
  }
  // After the erase the following row sits at the same index. With rows A, B, C, deleting B at 1
  // finds C at 1; deleting C at 2 finds nothing from 2 on and falls back to B with Eof set.
  const std::size_t at = *m_current;
  m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(at));
  m_bof = false;
  m_eof = false;
  if (auto next = nextVisible(at)) {
    m_current = next;
  } else if (auto prior = at > 0 ? priorVisible(at - 1) : std::nullopt) {
    m_current = prior;
    m_eof = true;
  } else {
    m_current.reset();
    m_bof = m_eof = true;
  }
}

void ClientDataSet::EmptyDataSet()
{
  if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
    Cancel();
  }
  m_rows.clear();
  m_current.reset();
  m_bof = m_eof = true;
}

// --- Moving -------------------------------------------------------------------

bool ClientDataSet::visible(std::size_t row) const
{
  return !m_filter || m_filter->matches(m_rows[row].values);
}

// Searches from `from` inclusive; a start at or past the end gives no row.
std::optional<std::size_t> ClientDataSet::nextVisible(std::size_t from) const
{
  for (std::size_t i = from; i < m_rows.size(); ++i) {
    if (visible(i)) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<std::size_t> ClientDataSet::priorVisible(std::size_t from) const
{
  // The decrement in the condition lets an unsigned index reach 0: from 2 it visits 2, 1, 0. The
  // min keeps a start past the end inside the rows.
  for (std::size_t i = std::min(from + 1, m_rows.size()); i-- > 0;) {
    if (visible(i)) {
      return i;
    }
  }
  return std::nullopt;
}

void ClientDataSet::First()
{
  checkActive();
  Post();
  // Bof is set although the first visible row is current; Eof is set only when there is no visible
  // row.
  m_current = nextVisible(0);
  m_bof = true;
  m_eof = !m_current;
}

void ClientDataSet::Last()
{
  checkActive();
  Post();
  m_current = m_rows.empty() ? std::nullopt : priorVisible(m_rows.size() - 1);
  m_eof = true;
  m_bof = !m_current;
}

void ClientDataSet::Next()
{
  checkActive();
  Post();
  if (!m_current) {
    m_eof = true;
    return;
  }
  // At the last visible row the position stays and only Eof changes, so a loop of `while (!Eof())`
  // with Next visits the last record once and ends still on it.
  if (auto next = nextVisible(*m_current + 1)) {
    m_current = next;
    m_bof = false;
    m_eof = false;
  } else {
    m_eof = true;
  }
}

void ClientDataSet::Prior()
{
  checkActive();
  Post();
  if (!m_current) {
    m_bof = true;
    return;
  }
  // The test for 0 keeps the unsigned subtraction from wrapping.
  if (auto prior = *m_current > 0 ? priorVisible(*m_current - 1) : std::nullopt) {
    m_current = prior;
    m_bof = false;
    m_eof = false;
  } else {
    m_bof = true;
  }
}

bool ClientDataSet::Eof()
{
  return m_state == DataSetState::Inactive || m_eof || !m_current;
}

bool ClientDataSet::Bof() const
{
  return m_state == DataSetState::Inactive || m_bof || !m_current;
}

int ClientDataSet::RecordCount() const
{
  if (!m_filter) {
    return static_cast<int>(m_rows.size());
  }
  int count = 0;
  // With a filter each call tests every row, so the cost grows with the data; without one it is
  // the vector's size.
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    count += visible(i) ? 1 : 0;
  }
  return count;
}

int ClientDataSet::RecNo() const
{
  // A record being inserted has no position yet, although m_current may still name the row it was
  // started from.
  if (!m_current || m_state == DataSetState::Insert) {
    return 0;
  }
  if (!m_filter) {
    return static_cast<int>(*m_current) + 1;
  }
  int n = 0;
  for (std::size_t i = 0; i <= *m_current; ++i) {
    n += visible(i) ? 1 : 0;
  }
  return n;
}

void ClientDataSet::setRecNo(int recNo)
{
  checkActive();
  Post();
  int n = 0;
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    // n grows only for visible rows because && stops at a hidden one. If rows 0, 2 and 5 are
    // visible, recNo 2 goes to row 2. A number outside the range leaves the position unchanged.
    if (visible(i) && ++n == recNo) {
      m_current = i;
      m_bof = m_eof = false;
      return;
    }
  }
}

bool ClientDataSet::IsEmpty() const
{
  return !nextVisible(0).has_value();
}

Bookmark ClientDataSet::GetBookmark() const
{
  // The id, unlike the row index, does not shift when other rows are inserted or deleted.
  return m_current && m_state != DataSetState::Insert ? Bookmark{ m_rows[*m_current].id }
                                                        : Bookmark{};
}

void ClientDataSet::GotoBookmark(Bookmark bookmark)
{
  checkActive();
  Post();
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    if (m_rows[i].id == bookmark.id) {
      m_current = i;
      m_bof = m_eof = false;
      return;
    }
  }
  throw EDatabaseError("Record not found");
}

bool ClientDataSet::BookmarkValid(Bookmark bookmark) const
{
  if (bookmark.empty()) {
    return false;
  }
  for (const Row& row : m_rows) {
    if (row.id == bookmark.id) {
      return true;
    }
  }
  return false;
}

// All key fields must match. A null matches only a null, and a key missing from `keys` counts as
// null. The options affect text values only; for the others the key is converted to the field's
// storage form and must compare equal.
bool ClientDataSet::matchesKey(const Row& row,
                               const std::vector<int>& fields,
                               const std::vector<Variant>& keys,
                               LocateOptions options) const
{
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const Field& field = *m_fields.m_fields[static_cast<std::size_t>(fields[k])];
    const Variant& value = row.values[static_cast<std::size_t>(fields[k])];
    const Variant& key = k < keys.size() ? keys[k] : nullValue();
    if (VarIsNull(key) || VarIsNull(value)) {
      if (VarIsNull(key) != VarIsNull(value)) {
        return false;
      }
      continue;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
      if (!textMatches(*text, VarToStr(key), options)) {
        return false;
      }
      continue;
    }
    try {
      if (compareFieldValues(value, toFieldStorage(field.DataType(), key)) != 0) {
        return false;
      }
    } catch (const EConvertError&) {
      return false; // a key this field cannot hold matches nothing
    }
  }
  return true;
}

bool ClientDataSet::Locate(std::string_view keyFields,
                           const std::vector<Variant>& keyValues,
                           LocateOptions options)
{
  checkActive();
  Post();
  std::vector<int> fields;
  for (const std::string& name : splitKeyFields(keyFields)) {
    // An unknown name throws here, before the position changes.
    fields.push_back(FieldByName(name).m_index);
  }
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    if (visible(i) && matchesKey(m_rows[i], fields, keyValues, options)) {
      m_current = i;
      m_bof = m_eof = false;
      return true;
    }
  }
  return false;
}

// --- Filter -------------------------------------------------------------------

void ClientDataSet::compileFilter()
{
  if (!m_filtered || m_filterText.empty() || !Active()) {
    m_filter.reset();
    return;
  }
  // The new filter is fully built before it replaces the old one, so an error in the text leaves
  // the old one in force.
  m_filter = std::make_unique<DataSetFilter>(m_filterText, currentDefs());
}

void ClientDataSet::setFilter(std::string text)
{
  std::string old = std::move(m_filterText);
  m_filterText = std::move(text);
  try {
    compileFilter();
  } catch (...) {
    // Puts the text back so that Filter() keeps describing the filter that is still compiled.
    m_filterText = std::move(old);
    throw;
  }
  if (Active() && m_filtered) {
    First();
  }
}

void ClientDataSet::setFiltered(bool filtered)
{
  const bool old = m_filtered;
  m_filtered = filtered;
  try {
    compileFilter();
  } catch (...) {
    m_filtered = old;
    throw;
  }
  if (Active()) {
    // Runs when switching off as well: in both directions the set of visible rows changes, and the
    // position starts afresh.
    First();
  }
}

// --- Whole data ---------------------------------------------------------------

DataPacket ClientDataSet::Data() const
{
  DataPacket packet;
  packet.Fields = currentDefs();
  packet.Rows.reserve(m_rows.size());
  // Every row is copied, including those the filter hides.
  for (const Row& row : m_rows) {
    packet.Rows.push_back(row.values);
  }
  return packet;
}

void ClientDataSet::setData(DataPacket packet)
{
  Cancel();
  // Bad definitions throw here, before the existing rows are cleared.
  buildFields(packet.Fields);
  m_rows.clear();
  m_rows.reserve(packet.Rows.size());
  for (auto& values : packet.Rows) {
    // Pads short rows with nulls and cuts long ones, so each row has one value per field.
    values.resize(packet.Fields.size());
    // Ids continue from m_nextId and are not reused, so a bookmark taken before the load matches
    // none of the new rows.
    m_rows.push_back(Row{ m_nextId++, std::move(values) });
  }
  m_state = DataSetState::Browse;
  m_created = true;
  try {
    compileFilter();
  } catch (const EDatabaseError&) {
    m_filtered = false; // a filter the new structure cannot hold no longer applies
    // After a failed compile m_filter still holds the filter of the previous structure and must
    // not be run on the new rows.
    m_filter.reset();
  }
  First();
}

std::string ClientDataSet::XMLData() const
{
  return DataPacket::toXml(currentDefs(), m_rows.size(),
                           [this](std::size_t i) -> const std::vector<Variant>& {
                             return m_rows[i].values;
                           });
}

void ClientDataSet::setXMLData(std::string_view xml)
{
  // The packet is parsed completely before setData is entered, so a parse error does not reach the
  // current records.
  setData(DataPacket::fromXml(xml));
}

void ClientDataSet::LoadFromResult(const PgResult& result)
{
  setData(packetFromResult(result));
}

} // namespace plat
