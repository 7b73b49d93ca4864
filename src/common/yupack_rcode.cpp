/*
 * Reads the Yu-Pack rate code from the first column of row ID 1 in `yupackfile` over the shared
 * `gcnData` connection, returning empty on any failure.
 */
#include "common/yupack_rcode.h"

#include "common/text.h"
#include "data/db.h"

namespace momiji {

std::string fnGetYuPackRcode() {
    // The copied `shared_ptr` keeps the connection alive for this call even if `fnCloseDB` resets
    // the global meanwhile.
    auto conn = data::gcnData;
    if (!conn || !conn->isOpen()) return {};
    data::QueryResult r;
    std::string err;
    if (!conn->execute("SELECT rcode_now FROM yupackfile WHERE ID = 1", {}, r, err)) return {};
    if (r.rows.empty() || r.rows[0].empty()) return {};
    return trimBlanksWide(r.rows[0][0].toText());
}

}  // namespace momiji
