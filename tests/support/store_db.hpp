#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>

#include "store/sqlite.hpp"

namespace zorv::testing {

// A plain connection for setting up and inspecting database files.
inline store::Db raw(const std::filesystem::path& path,
                     store::OpenMode mode = store::OpenMode::create) {
    auto db = store::Db::open(path.string(), mode);
    EXPECT_TRUE(db.has_value());
    return std::move(*db);
}

// The first column of the first row that `sql` answers.
inline std::int64_t scalar(store::Db& db, std::string_view sql) {
    auto statement = db.prepare(sql);
    EXPECT_TRUE(statement.has_value()) << sql;
    auto row = statement->step();
    EXPECT_TRUE(row.has_value() && *row) << sql;
    return statement->column_int64(0);
}

}  // namespace zorv::testing
