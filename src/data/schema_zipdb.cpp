// Tables of the postal-code dictionary "zipdb.dat": the dictionary itself,
// the prefecture-to-prefecture zone tables of the parcel rate schemes, and a
// note of where the postal data came from.
#include "data/schema.h"

namespace momiji::data {

const std::vector<Migration>& zipdbMigrations() {
    static const std::vector<Migration> list = {
        {1, R"sql(
create table zipdb (
  zip text not null default '', zipsubno integer not null default 0, jis integer default 0,
  adr1 text default '', adr2 text default '', adr3 text default '', kana3 text default ''
);
create index zipdb_zip on zipdb (zip, zipsubno);
create index zipdb_jis on zipdb (jis, adr2);
create index zipdb_adr1 on zipdb (adr1, jis);

create table charge_size (
  mno integer not null, ono integer not null, chno integer default 0,
  primary key (mno, ono)
);
create table charge_weight (
  mno integer not null, ono integer not null, chno integer default 0,
  primary key (mno, ono)
);

create table zipsource (
  id integer not null primary key,
  package text default '', version text default '', loaded text default ''
);
)sql"},
    };
    return list;
}

}  // namespace momiji::data
