/*
 * Gives the text and the type name of a Variant by switching on the index of the alternative it
 * holds; floats and date-times are handed to the shared value conversions.
 */
#include "platform/Variant.h"

#include "platform/ValueConversion.h"

namespace plat {

std::string VarToStr(const Variant& v)
{
  // The case numbers follow the order of the alternatives in Variant; reordering those without
  // these would make std::get throw bad_variant_access.
  switch (v.index()) {
    case 0:
      return {};
    case 1:
      return std::get<bool>(v) ? "True" : "False";
    case 2:
      return std::to_string(std::get<std::int64_t>(v));
    case 3:
      return FloatToStrGeneral(std::get<double>(v), '.');
    case 4:
      return std::get<std::string>(v);
    case 5:
      return FormatDataHora(std::get<TDateTime>(v).value);
    case 6: {
      const auto& b = std::get<Bytes>(v);
      return std::string(b.begin(), b.end());
    }
    default:
      return {};
  }
}

const char* VarTypeName(const Variant& v) noexcept
{
  switch (v.index()) {
    case 0:
      return "Null";
    case 1:
      return "Boolean";
    case 2:
      return "Int64";
    case 3:
      return "Double";
    case 4:
      return "UnicodeString";
    case 5:
      return "Date";
    case 6:
      return "Array of Byte";
    default:
      return "DataSet";
  }
}

} // namespace plat
