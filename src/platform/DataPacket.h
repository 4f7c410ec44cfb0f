#pragma once

#include "platform/Exception.h"
#include "platform/FieldDef.h"
#include "platform/Variant.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

/// A dataset XML packet that cannot be read or written; the message names the
/// field or the row.
PLAT_DECLARE_EXCEPTION(EDataPacketError, Exception);

/// The largest XML packet read; a larger text is refused before it is parsed.
inline constexpr std::size_t kMaxXmlPacketBytes = 40u * 1024u * 1024u;

/// A dataset's structure and records in memory: what a dataset's `Data` copies
/// and what its XML packet carries. Each row holds one value per field, in field
/// order, kept as the field keeps it (FieldValue.h).
class DataPacket
{
public:
  std::vector<FieldDef> Fields;
  std::vector<std::vector<Variant>> Rows;

  /// The XML packet, exactly:
  /// `<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA>
  /// <FIELDS><FIELD attrname=".." fieldtype=".." [SUBTYPE] [DECIMALS] [WIDTH]
  /// [required="true"]/>...</FIELDS><PARAMS/></METADATA><ROWDATA><ROW NAME="value"
  /// .../>...</ROWDATA></DATAPACKET>` without blanks or line breaks between the
  /// tags. Integers in decimal; floats in the shortest text that reads back
  /// exactly; TRUE/FALSE; dates yyyymmdd, times hh:nn:sszzz, date-times
  /// yyyymmddThh:nn:sszzz; texts with &, <, >, " and control characters as
  /// references; bytes in Base64 on one line; null leaves the attribute out.
  /// Throws EDataPacketError for a field name that is no XML name, a nested
  /// dataset field, and a text holding a NUL character.
  std::string toXml() const;

  /// The same for a dataset's own records, without copying them: `row(i)` gives
  /// the values of record i.
  static std::string toXml(const std::vector<FieldDef>& fields,
                           std::size_t rowCount,
                           const std::function<const std::vector<Variant>&(std::size_t)>& row);

  /// Reads an XML packet (also the types i1, ui1, ui4, attributes in any order,
  /// "true"/"false", RowState 0 or 4). Throws EDataPacketError, naming the field
  /// or the row, for: no XML or truncated XML, a DTD, nesting deeper than a
  /// packet has, more than kMaxXmlPacketBytes, no DATAPACKET, a field without a
  /// name, with a repeated name or of an unknown type, a nested FIELD, a value
  /// that does not convert, an attribute that names no field, another RowState.
  static DataPacket fromXml(std::string_view xml);
};

} // namespace plat
