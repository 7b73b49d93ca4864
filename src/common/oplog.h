#pragma once
// The operation log every screen writes (operatlog).
#include <string>

namespace momiji {

// Operation kinds of the log.
enum OpLogKind : int {
    kOpLoad = 0,
    kOpNew = 1,
    kOpRecord = 2,
    kOpDelete = 3,
    kOpPrint = 4,
    kOpWeb = 5,
    kOpUnload = 9,
};

// Appends one row: computer, user, subject (cut to 80 bytes), kind, the
// current date and time, detail (cut to 50 bytes).  The caller's subject and
// detail receive the cut texts.  A failing insert is ignored: the operation
// being logged goes on.
void fnOpLog(std::string& subject, int kind, std::string& detail);
void fnOpLog(const std::string& subject, int kind, const std::string& detail = "");

// The computer's and the logged-in user's names as the log records them.
std::string opLogComputerName();
std::string opLogUserName();

}  // namespace momiji
