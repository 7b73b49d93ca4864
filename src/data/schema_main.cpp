// Tables of the main database "data1.dat".
#include "data/schema.h"

namespace momiji::data {

const std::vector<Migration>& mainMigrations() {
    static const std::vector<Migration> list = {
        {1, R"sql(
create table sysfile (id integer primary key, name text default '', zip text default '', maxline integer default 0);
create table operatlog (sdate text default '', fname text default '', kubun integer default 0, cname text default '', uname text default '', memo text default '');
)sql"},
    };
    return list;
}

}  // namespace momiji::data
