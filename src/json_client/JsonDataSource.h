#pragma once

#include "platform/DataSource.h"

/// The data source through which a master dataset finds its detail dataset; the
/// platform's data source with nothing added.
class TJsonDataSource : public plat::DataSource
{
public:
  using plat::DataSource::DataSource;
};
