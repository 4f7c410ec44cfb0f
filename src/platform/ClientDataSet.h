#pragma once

#include "platform/DataPacket.h"
#include "platform/DataSetFilter.h"
#include "platform/Field.h"
#include "platform/FieldDef.h"
#include "platform/PgResult.h"
#include "platform/Variant.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class DataSetState
{
  Inactive,
  Browse,
  Edit,
  Insert,
};

/// A record's identity: valid until its record is deleted. 0 is no record.
struct Bookmark
{
  std::int64_t id = 0;
  bool empty() const { return id == 0; }
  friend bool operator==(Bookmark, Bookmark) = default;
};

/// Options of Locate.
struct LocateOptions
{
  bool CaseInsensitive = false; ///< texts compared ignoring ASCII and Latin-1 case
  bool PartialKey = false;      ///< a text matches when it begins with the key
};

/// The fields of a dataset, in record order.
class FieldList
{
public:
  int Count() const { return static_cast<int>(m_fields.size()); }
  Field& operator[](int i) const { return *m_fields.at(static_cast<std::size_t>(i)); }
  /// The field of that name (ASCII case ignored), nullptr when none.
  Field* FindField(std::string_view name) const;
  auto begin() const { return m_fields.begin(); }
  auto end() const { return m_fields.end(); }

private:
  friend class ClientDataSet;
  std::vector<std::unique_ptr<Field>> m_fields;
};

/// The in-memory client dataset: a structure of fields, records in memory, a
/// current record and the Browse/Edit/Insert states.
///
/// - Append, Insert and moving post a pending edit first; Edit on an empty
///   dataset inserts. Post refuses a null Required field ("Field 'X' must have a
///   value"); writing a field outside Edit/Insert raises "Dataset not in edit or
///   insert mode"; FieldByName raises "Field 'X' not found" (all EDatabaseError).
/// - There is no change log: posts and deletes change the records at once;
///   LogChanges is a flag only. DisableControls only counts.
/// - Bookmarks are record ids. RecNo counts visible records from 1. Close keeps
///   the structure and the records.
/// - A filter (DataSetFilter) hides the records it does not match from moving,
///   counting and locating.
/// - Data copies everything; setData and setXMLData replace structure and
///   records only once the new ones are complete, so a failure changes nothing.
///
/// One thread at a time.
class ClientDataSet
{
public:
  explicit ClientDataSet(std::string name = {});
  virtual ~ClientDataSet();
  ClientDataSet(const ClientDataSet&) = delete;
  ClientDataSet& operator=(const ClientDataSet&) = delete;

  /// The component name that messages show.
  std::string Name;

  // --- Structure --------------------------------------------------------------

  FieldDefList& FieldDefs() { return m_fieldDefs; }
  const FieldDefList& FieldDefs() const { return m_fieldDefs; }
  const FieldList& Fields() const { return m_fields; }
  /// Adds a field of the program's own kind before the structure is created; it
  /// is kept by CreateDataSet when a definition of the same name and type exists
  /// (or when there are no definitions at all).
  Field& AddField(std::unique_ptr<Field> field);
  /// Removes every field and every definition (the dataset closes, records go).
  void ClearStructure();
  /// EDatabaseError "Field 'X' not found" when there is none.
  Field& FieldByName(std::string_view name) const;
  Field* FindField(std::string_view name) const { return m_fields.FindField(name); }

  /// Creates the fields from the definitions (or the definitions from the fields
  /// added), empties the records and opens the dataset. A definition of type
  /// Array (or no type) raises "Tipo de campo não suportado"; a repeated name
  /// "Duplicate field name 'X'" (EDatabaseError).
  virtual void CreateDataSet();
  /// Opens; creates the structure when it has never been created.
  void Open();
  /// Cancels a pending edit; keeps structure and records.
  void Close();
  bool Active() const { return m_state != DataSetState::Inactive; }
  DataSetState State() const { return m_state; }

  // --- Records ----------------------------------------------------------------

  /// A new record at the end, in Insert state.
  virtual void Append();
  /// A new record before the current one, in Insert state.
  virtual void Insert();
  /// The current record in Edit state (Insert on an empty dataset).
  virtual void Edit();
  void Post();
  void Cancel();
  /// Removes the current record; the next one becomes current (the previous one,
  /// with Eof, when it was the last).
  virtual void Delete();
  /// Removes every record.
  virtual void EmptyDataSet();

  // --- Moving -----------------------------------------------------------------

  virtual void First();
  void Last();
  void Next();
  void Prior();
  /// True past the last record (and on an empty dataset).
  virtual bool Eof();
  bool Bof() const;
  /// Visible records.
  int RecordCount() const;
  /// Position of the current record among the visible ones, from 1; 0 without one.
  int RecNo() const;
  /// Moves to the `recNo`-th visible record (from 1).
  void setRecNo(int recNo);
  bool IsEmpty() const;

  Bookmark GetBookmark() const;
  /// EDatabaseError "Record not found" for a bookmark of a deleted record.
  void GotoBookmark(Bookmark bookmark);
  bool BookmarkValid(Bookmark bookmark) const;

  /// Moves to the first visible record whose fields `keyFields` ("A;B") equal
  /// `keyValues` (one per field); false, without moving, when none does.
  virtual bool Locate(std::string_view keyFields,
                      const std::vector<Variant>& keyValues,
                      LocateOptions options = {});

  // --- Filter, controls, change log --------------------------------------------

  const std::string& Filter() const { return m_filterText; }
  /// Sets the filter text; when Filtered, it applies at once (see DataSetFilter
  /// for the errors) and the first visible record becomes current.
  void setFilter(std::string text);
  bool Filtered() const { return m_filtered; }
  void setFiltered(bool filtered);

  void DisableControls() { ++m_disabledControls; }
  void EnableControls()
  {
    if (m_disabledControls > 0) {
      --m_disabledControls;
    }
  }
  bool ControlsDisabled() const { return m_disabledControls > 0; }

  bool LogChanges() const { return m_logChanges; }
  void setLogChanges(bool value) { m_logChanges = value; }

  // --- Whole data -------------------------------------------------------------

  /// A copy of structure and records (a pending edit is not part of it).
  DataPacket Data() const;
  /// Replaces structure and records, opens, and goes to the first record.
  void setData(DataPacket packet);
  /// The XML packet of Data() (DataPacket::toXml).
  std::string XMLData() const;
  /// setData of a read XML packet; EDataPacketError leaves the dataset as it was.
  void setXMLData(std::string_view xml);
  /// Structure and records of a query result (PgResultData.h), then First.
  void LoadFromResult(const PgResult& result);

protected:
  /// Makes the field of a definition; a dataset with fields of its own kinds
  /// overrides it.
  virtual std::unique_ptr<Field> NewField(const FieldDef& def);
  void checkActive() const;

private:
  friend class Field;

  struct Row
  {
    std::int64_t id;
    std::vector<Variant> values;
  };

  const Variant& cellValue(int field) const;
  void setCellValue(const Field& field, Variant value);
  void checkEditable() const;
  void buildFields(const std::vector<FieldDef>& defs);
  std::vector<FieldDef> currentDefs() const;
  void compileFilter();
  bool visible(std::size_t row) const;
  std::optional<std::size_t> nextVisible(std::size_t from) const;
  std::optional<std::size_t> priorVisible(std::size_t from) const;
  bool hasCurrent() const { return m_current.has_value(); }
  bool matchesKey(const Row& row,
                  const std::vector<int>& fields,
                  const std::vector<Variant>& keys,
                  LocateOptions options) const;

  FieldDefList m_fieldDefs;
  FieldList m_fields;
  std::vector<Row> m_rows;
  std::int64_t m_nextId = 1;
  DataSetState m_state = DataSetState::Inactive;
  bool m_created = false;
  std::optional<std::size_t> m_current;
  bool m_bof = true;
  bool m_eof = true;
  std::vector<Variant> m_buffer;
  std::size_t m_insertAt = 0;
  std::string m_filterText;
  bool m_filtered = false;
  std::unique_ptr<DataSetFilter> m_filter;
  int m_disabledControls = 0;
  bool m_logChanges = true;
};

/// Disables a dataset's controls for a scope (a walk that should not repaint
/// bound controls record by record) and enables them again at its end.
class DisabledControls
{
public:
  explicit DisabledControls(ClientDataSet& cds)
    : m_cds(cds)
  {
    m_cds.DisableControls();
  }
  ~DisabledControls() { m_cds.EnableControls(); }
  DisabledControls(const DisabledControls&) = delete;
  DisabledControls& operator=(const DisabledControls&) = delete;

private:
  ClientDataSet& m_cds;
};

} // namespace plat
