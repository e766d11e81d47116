#pragma once

#include "core/database/entities.h"
#include "core/database/table_info.h"

namespace ondrel {

inline constexpr int schemaVersion = 19;

/// Defined for every row record.
template <class Entity>
const TableInfo& tableOf();

const std::vector<const TableInfo*>& allTables();

/// Creates the tables and their indexes.
std::string schemaSql();

} // namespace ondrel
