#pragma once
// Statements that tests run on the main connection to arrange data and read
// results; a failing statement fails the test with its text.
#include <gtest/gtest.h>

#include <string>

#include "data/db.h"

namespace momiji::test {

inline void sqlExec(const std::string& sql, const data::Params& params = {}) {
    std::string err;
    ASSERT_TRUE(data::gcnData && data::execSimple(*data::gcnData, sql, params, &err)) << sql << "\n" << err;
}

// First column of the first row ("" / 0 when there is none).
inline data::Value sqlValue(const std::string& sql, const data::Params& params = {}) {
    data::QueryResult r;
    std::string err;
    EXPECT_TRUE(data::gcnData && data::gcnData->execute(sql, params, r, err)) << sql << "\n" << err;
    if (r.rows.empty() || r.rows.front().empty()) return {};
    return r.rows.front().front();
}
inline int64_t sqlInt(const std::string& sql, const data::Params& params = {}) {
    return sqlValue(sql, params).toInt();
}
inline std::string sqlText(const std::string& sql, const data::Params& params = {}) {
    return sqlValue(sql, params).toText();
}

}  // namespace momiji::test
