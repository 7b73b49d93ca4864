#include "common/oplog.h"

#include <pwd.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/dates.h"
#include "common/text.h"
#include "data/db.h"

namespace momiji {
namespace {

// Names are kept to the 40 characters the log always held.
std::string logName(std::string s) {
    std::erase(s, '\0');
    return trimBlanksWide(leftB(s, 40));
}

}  // namespace

std::string opLogComputerName() {
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0) return {};
    return logName(buf);
}

std::string opLogUserName() {
    char buf[256] = {};
    if (::getlogin_r(buf, sizeof buf - 1) == 0 && buf[0]) return logName(buf);
    // No controlling terminal (a desktop session, a service): the account name.
    std::vector<char> work(16384);
    struct passwd pw{};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, work.data(), work.size(), &found) == 0 && found)
        return logName(found->pw_name);
    return {};
}

void fnOpLog(std::string& subject, int kind, std::string& detail) {
    subject = trimBlanksWide(leftB(subject, 80));
    detail = trimBlanksWide(leftB(detail, 50));
    // Every text is bound: a subject or detail with an apostrophe is logged too.
    data::Recordset rs;
    data::fnExecSql(rs, "insert into operatlog values(?,?,?," + std::to_string(kind) + ",?,?)", 1,
                    {opLogComputerName(), opLogUserName(), subject, nowStamp(), detail});
}

void fnOpLog(const std::string& subject, int kind, const std::string& detail) {
    std::string s = subject, d = detail;
    fnOpLog(s, kind, d);
}

}  // namespace momiji
