#pragma once

namespace plat {

class ClientDataSet;

/// Links a dataset to whoever shows or follows it (a master dataset finds its
/// detail dataset through one). The dataset is not owned.
class DataSource
{
public:
  explicit DataSource(ClientDataSet* dataSet = nullptr)
    : DataSet(dataSet)
  {}
  virtual ~DataSource() = default;

  ClientDataSet* DataSet = nullptr;
};

} // namespace plat
