#pragma once

#include "core/database/entities.h"
#include "core/database/table_info.h"

namespace ondrel {

inline constexpr int schemaVersion = 19;

namespace sql {
/// The condition of a partial index, which spares the clean-up at start a walk through all messages.
inline const std::string mayBeFriendRequest =
    R"(instr(content, '"applyTime":') + instr(content, '"recvHeadImage":') > 0)";
} // namespace sql

/// Defined for every row record.
template <class Entity>
const TableInfo& tableOf();

const std::vector<const TableInfo*>& allTables();

/// Creates the tables and their indexes.
std::string schemaSql();
/// Indexes that came after the schema's version was fixed: a store of that version gets them when it is opened, so
/// that it needs no rebuild.
std::string addedIndexesSql();

} // namespace ondrel
