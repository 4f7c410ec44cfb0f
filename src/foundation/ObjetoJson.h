#pragma once

#include "json_client/JsonDom.h"

/// An object that can marshal itself to JSON: how the JSON utilities of this
/// layer see the entities of the layer above (TGenericEntity implements it).
class TObjetoJson
{
public:
  virtual ~TObjetoJson() = default;

  /// The object as a JSON object: one pair per property, named as declared.
  virtual jsondom::Json MarshalJson() const = 0;
};
