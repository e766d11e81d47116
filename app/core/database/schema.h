#pragma once

#include "core/database/entities.h"
#include "core/database/table_info.h"

#include <span>

namespace ondrel {

inline constexpr int schemaVersion = 19;
/// The oldest version that a release has written. A store of any version from it up to `schemaVersion` is upgraded.
inline constexpr int firstReleasedVersion = 19;

/// Takes a store from `version - 1` to `version`.
struct SchemaStep {
    int version;
    std::string sql;
};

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
/// One step for each version after `firstReleasedVersion`, in order. A change of the schema raises `schemaVersion` and
/// adds its step here; a store written before it stays readable only through the steps.
std::span<const SchemaStep> schemaSteps();
/// Indexes that came after the schema's version was fixed: a store of that version gets them when it is opened, so
/// that it needs no rebuild.
std::string addedIndexesSql();

} // namespace ondrel
