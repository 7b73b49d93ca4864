// Tables of the postal-code dictionary "zipdb.dat".
#include "data/schema.h"

namespace momiji::data {

const std::vector<Migration>& zipdbMigrations() {
    static const std::vector<Migration> list = {
        {1, R"sql(
create table zipdb (zip text not null default '', zipsubno integer not null default 0, jis integer default 0,
  adr1 text default '', adr2 text default '', adr3 text default '', kana3 text default '');
create index zipdb_zip on zipdb (zip);
create index zipdb_jis on zipdb (jis);
)sql"},
    };
    return list;
}

}  // namespace momiji::data
