// Tables of the main database "data1.dat".
//
// Kinds: whole numbers, dates (yyyymmdd), flags and money (whole yen) are
// integer; decimals (cost prices, print offsets) are real; texts are text.
// Every column has a default (0 or '') so that a row written column by column
// through a recordset never holds nulls.  Codes and mail addresses compare
// without regard to case, as the suite's older files did, so lookups typed in
// another case still find the row; the search columns of customers and goods
// are nocase too, which also lets "like 'abc%'" use their indexes.
#include "data/schema.h"

namespace momiji::data {

// Returns the main database's migrations in ascending version order, 1 to 4, for applyMigrations
// to run the ones above the stored version. For example, a file at version 2 gets scripts 3 and 4,
// in one transaction. A new script therefore belongs at the end with the next number. A file
// already past a version never runs that version's script again, so changing an existing script
// does not reach it. Version 1 builds every base table; 2 adds the jyuver counter with its
// triggers; 3 adds a partial index on numeric customer codes; 4 adds the trigram search table.
const std::vector<Migration>& mainMigrations() {
    // A function-local static, built on the first call and kept until the program ends, so the
    // returned reference never dangles. In script 2, each trigger upserts: the first write of slip
    // 100 stores ver 1, and every later insert, update or delete adds one (update gives 2, delete
    // gives 3). An update that changes denno raises both the old and the new number. In script 3,
    // only codes that are all digits after trimming are indexed: ' 0042' is indexed as 42, while
    // 'A12' and '' are left out.
    static const std::vector<Migration> list = {
        {1, R"sql(
create table sysfile (
  id integer not null primary key,
  name text default '', zip text default '',
  adr1 text default '', adr2 text default '', adr3 text default '', adr4 text default '',
  tel text default '', fax text default '',
  inmoney integer default 0, zaiko integer default 0, maxline integer default 0,
  mno integer default 0, gno integer default 0, rnou integer default 0,
  hasuu integer default 0, calc integer default 0,
  hsite integer default 0, ysite integer default 0, maesite integer default 0,
  stankakbn integer default 0, dencdai integer default 0, conveni integer default 0,
  otodoke integer default 0, sex integer default 0, opt text default '',
  acount1 text default '', acount2 text default '', acount3 text default '', kanyu text default '',
  ypkbn integer default 0, shounin1 text default '', shounin2 text default '', ytesuu integer default 0,
  sokuno text default '', eokuno text default '', lastno text default '',
  dsokuno text default '', deokuno text default '', dlastno text default '',
  mdsokuno text default '', mdeokuno text default '', mdlastno text default '',
  mdsdcode text default '', mdkycode text default '',
  naire1 text default '', naire2 text default '', naire3 text default '', naire4 text default '',
  naire5 text default '', naire6 text default '', naire7 text default '', naire8 text default '',
  naire9 text default '', naire10 text default '', naire11 text default '', naire12 text default ''
);

create table jyuden (
  denno integer not null primary key,
  denku integer default 0,
  jday integer default 0, sday integer default 0, nday integer default 0, hday integer default 0,
  haiday integer default 0, htime integer default 0, cday integer default 0,
  baitai integer default 0, jcode integer default 0, pcode integer default 0,
  mcode text collate nocase default '', omcode text collate nocase default '',
  okurino text default '', hcode integer default 0,
  otherkbn text collate nocase default '', otherno text collate nocase default '',
  stax integer default 0, utax integer default 0, total integer default 0,
  ttotal integer default 0, uttotal integer default 0, httotal integer default 0,
  gtotalzn integer default 0, souryouzn integer default 0, tesuuzn integer default 0,
  nebikizn integer default 0, taxtotal integer default 0,
  memo text default '', obikou2 text default '',
  memo2 text default '', nbikou2 text default '',
  memo3 text default '', dbikou2 text default '',
  oflag integer default 0, uflag integer default 0,
  sout integer default 0, nout integer default 0, nflag integer default 0, n2flag integer default 0,
  hikiday integer default 0, kouday integer default 0, matomeday integer default 0,
  cflag integer default 0, npcsv integer default 0, npyosin integer default 0, nphaisou integer default 0,
  card integer default 0, cno text default '', cname text default '', ckigen text default '',
  syounin text default '', scnt integer default 0,
  chilled integer default 0, sokutatu integer default 0,
  kakitome integer default 0, kakitomemoney integer default 0, daikbn integer default 0,
  rcode integer default 0, chcode integer default 0, hakosaizu integer default 0, saizu integer default 0,
  flnama integer default 0, flkoware integer default 0, flbin integer default 0,
  flsakasama integer default 0, flmoti integer default 0, fldou integer default 0,
  gift integer default 0, cuketuke integer default 0,
  sdate text default '', sdatehen text default '', hsdate text default ''
);
create index jyuden_mcode on jyuden (mcode);
create index jyuden_omcode on jyuden (omcode);
create index jyuden_jday on jyuden (jday);
create index jyuden_sday on jyuden (sday);
create index jyuden_okurino on jyuden (okurino);
create index jyuden_other on jyuden (otherkbn, otherno);

create table jyumei (
  denno integer not null, line integer not null,
  gcode text collate nocase default '', zgname text default '',
  suu integer default 0, tanka integer default 0, total integer default 0, taxkbn integer default 0,
  stanka real default 0, weight integer default 0, memo text default '',
  tintanka integer default 0, touttanka integer default 0, taxtanka integer default 0,
  tinmoney integer default 0, toutmoney integer default 0, taxmoney integer default 0,
  primary key (denno, line)
);
create index jyumei_gcode on jyumei (gcode);

create table member (
  code text collate nocase not null primary key,
  kana text default '', name text default '',
  skana text collate nocase default '', sname text collate nocase default '',
  stel text collate nocase default '', sktel text collate nocase default '',
  zip text default '', adr1 text default '', adr2 text default '', adr3 text default '', adr4 text default '',
  area integer default 0,
  tel text default '', keitai text default '', fax text default '',
  mail text collate nocase default '', kmail text collate nocase default '',
  dmflg integer default 0, mlflg integer default 0, mlkflg integer default 0,
  inmoney integer default 0, sex integer default 0, birthday integer default 0, tlevel integer default 0,
  memo text default '', cbar text default '',
  lastjcode integer default 0, lastpcode integer default 0, lastbaitai integer default 0, lasthcode integer default 0,
  sdate text default ''
);
create index member_stel on member (stel);
create index member_sktel on member (sktel);
create index member_skana on member (skana);
create index member_sname on member (sname);
create index member_mail on member (mail);
create index member_kmail on member (kmail);

create table goods (
  code text collate nocase not null primary key,
  name text default '', kana text default '',
  skana text collate nocase default '', sname text collate nocase default '',
  unit text default '',
  tanka1 integer default 0, tanka2 integer default 0, tanka3 integer default 0,
  ntanka1 integer default 0, ntanka2 integer default 0, ntanka3 integer default 0,
  stanka real default 0, weight integer default 0, bunrui integer default 0,
  gkubun integer default 0, tkubun integer default 0, zkubun integer default 0,
  kakuho integer default 0, stop integer default 0
);
create index goods_name on goods (name);

create table bunrui (
  kubun integer not null, code integer not null,
  name text default '', jun integer default 0, flag integer default 0, flag2 integer default 0,
  primary key (kubun, code)
);

create table inmoney (
  denno integer not null, nday integer not null,
  pcode integer default 0, money integer default 0, inflag integer default 0,
  bikou text default '', sdate text default '',
  primary key (denno, nday)
);

create table cdai (
  mcode text collate nocase default '', day integer default 0, kubun integer default 0,
  denno integer default 0, line integer default 0
);
create index cdai_mcode on cdai (mcode, day);
create index cdai_denno on cdai (denno, kubun);

create table gdai (
  gcode text collate nocase default '', day integer default 0, denno integer default 0,
  line integer default 0, kubun integer default 0, suu integer default 0
);
create index gdai_gcode on gdai (gcode, day);
create index gdai_denno on gdai (denno, kubun);

create table tanaden (denno integer not null primary key, day integer default 0);
create index tanaden_day on tanaden (day);
create table tanamei (denno integer default 0, gcode text collate nocase default '', suu integer default 0);
create index tanamei_denno on tanamei (denno, gcode);
create index tanamei_gcode on tanamei (gcode);

create table siiden (denno integer not null primary key, day integer default 0);

create table hktime (
  code integer not null, hkcode integer not null, hkname text default '',
  primary key (code, hkcode)
);

create table chitai (rcode integer default 0, code integer default 0, adr1 text default '');
create index chitai_rcode on chitai (rcode, code);
create table chryoukin (rcode integer default 0, day integer default 0, ryoukin integer default 0, sbetu integer default 0);
create index chryoukin_rcode on chryoukin (rcode, day);
create table chryoukins (rcode integer default 0, day integer default 0, ryoukin integer default 0, sbetu integer default 0);
create index chryoukins_rcode on chryoukins (rcode, day);

create table baitai (code integer not null primary key, name text default '');
create table card (code integer not null primary key, name text default '', ryaku text default '');
create table dmmst (dmcode integer not null primary key, name text default '');
create table bikou (
  kubun integer not null, code integer not null, name text default '',
  primary key (kubun, code)
);
create table webmemo (code integer not null primary key, name text default '', memo text default '');
create table mailbody (
  kubun integer not null, code text collate nocase not null,
  name text default '', skbn integer default 0,
  primary key (kubun, code)
);

create table nouhin (
  id integer not null primary key, code integer default 0,
  jname text default '', tel text default '', minus integer default 0,
  oheader1 text default '', oheader2 text default '', no2 integer default 0,
  hkbn0 integer default 0, hkbn1 integer default 0, hkbn2 integer default 0, hkbn3 integer default 0,
  hkbn4 integer default 0, hkbn5 integer default 0, hkbn6 integer default 0,
  outnaire integer default 0, img_path text default ''
);
create table nouhin2 (
  code integer not null, kubun integer not null, title text default '',
  header1 text default '', header2 text default '', header3 text default '', header4 text default '',
  header5 text default '', header6 text default '', header7 text default '', header8 text default '',
  header9 text default '', header10 text default '', header11 text default '', header12 text default '',
  footer1 text default '', footer2 text default '', footer3 text default '', footer4 text default '',
  footer5 text default '',
  primary key (code, kubun)
);

create table offset (
  kubun integer not null, code integer not null,
  top real default 0, left real default 0, hight real default 0,
  primary key (kubun, code)
);

create table haisou (code integer not null primary key, chkd integer default 0);
create table testprn (
  prno integer not null primary key,
  denno integer default 0, mcode text collate nocase default '', omcode text collate nocase default '',
  pcode integer default 0
);

create table jyucard (denno integer not null primary key, jday integer default 0, renban integer default 0);
create index jyucard_jday on jyucard (jday, renban);

create table jpopserver (
  idno integer not null primary key, jpopsrv text default '', uid text default '', upw text default '',
  cnt integer default 0, delflg text default '0'
);

create table mailsend (denno integer default 0, kubun integer default 0);
create index mailsend_denno on mailsend (denno, kubun);

create table taxrate (date integer not null primary key, rate integer default 0);

create table operatlog (
  cname text default '', uname text default '', fname text default '',
  kubun integer default 0, sdate text default '', memo text default ''
);

create table yupackfile (ID integer not null primary key, rcode_now integer default 0);
)sql"},
        // The version of each slip number: every write of a slip's header or
        // payments, by any program on any workstation, raises it, and so does
        // deleting the slip (the row stays), so that a screen can tell at
        // save time whether the slip is still the one it loaded.
        {2, R"sql(
create table jyuver (denno integer not null primary key, ver integer not null default 0);
create trigger jyuver_jyuden_ins after insert on jyuden begin
  insert into jyuver (denno, ver) values (new.denno, 1) on conflict (denno) do update set ver = ver + 1;
end;
create trigger jyuver_jyuden_upd after update on jyuden begin
  insert into jyuver (denno, ver) values (new.denno, 1) on conflict (denno) do update set ver = ver + 1;
  insert into jyuver (denno, ver) select old.denno, 1 where old.denno <> new.denno
    on conflict (denno) do update set ver = ver + 1;
end;
create trigger jyuver_jyuden_del after delete on jyuden begin
  insert into jyuver (denno, ver) values (old.denno, 1) on conflict (denno) do update set ver = ver + 1;
end;
create trigger jyuver_inmoney_ins after insert on inmoney begin
  insert into jyuver (denno, ver) values (new.denno, 1) on conflict (denno) do update set ver = ver + 1;
end;
create trigger jyuver_inmoney_upd after update on inmoney begin
  insert into jyuver (denno, ver) values (new.denno, 1) on conflict (denno) do update set ver = ver + 1;
  insert into jyuver (denno, ver) select old.denno, 1 where old.denno <> new.denno
    on conflict (denno) do update set ver = ver + 1;
end;
create trigger jyuver_inmoney_del after delete on inmoney begin
  insert into jyuver (denno, ver) values (old.denno, 1) on conflict (denno) do update set ver = ver + 1;
end;
)sql"},
        // The highest customer number without reading every customer.
        {3, R"sql(
create index member_number on member (cast(trim(code) as integer))
  where trim(code) <> '' and trim(code) not glob '*[^0-9]*';
)sql"},
        // The customer lookup's "contains" searches on name, reading,
        // address and telephone: a trigram index over the same texts, kept
        // in step by triggers and keyed by the customer row's rowid (the
        // program never runs VACUUM, which could renumber those).
        {4, R"sql(
create virtual table member_fts using fts5(sname, skana, adr, tel, tokenize = 'trigram');
insert into member_fts (rowid, sname, skana, adr, tel)
  select rowid, ifnull(sname, ''), ifnull(skana, ''),
         ifnull(adr1, '') || ifnull(adr2, '') || ifnull(adr3, '') || ifnull(adr4, ''),
         ifnull(stel, '') || ' ' || ifnull(sktel, '') from member;
create trigger member_fts_ins after insert on member begin
  insert into member_fts (rowid, sname, skana, adr, tel) values (new.rowid, ifnull(new.sname, ''), ifnull(new.skana, ''),
    ifnull(new.adr1, '') || ifnull(new.adr2, '') || ifnull(new.adr3, '') || ifnull(new.adr4, ''),
    ifnull(new.stel, '') || ' ' || ifnull(new.sktel, ''));
end;
create trigger member_fts_del after delete on member begin
  delete from member_fts where rowid = old.rowid;
end;
create trigger member_fts_upd after update of sname, skana, adr1, adr2, adr3, adr4, stel, sktel on member begin
  delete from member_fts where rowid = old.rowid;
  insert into member_fts (rowid, sname, skana, adr, tel) values (new.rowid, ifnull(new.sname, ''), ifnull(new.skana, ''),
    ifnull(new.adr1, '') || ifnull(new.adr2, '') || ifnull(new.adr3, '') || ifnull(new.adr4, ''),
    ifnull(new.stel, '') || ' ' || ifnull(new.sktel, ''));
end;
)sql"},
    };
    // Every call returns the same vector, so callers may keep the reference. Its last entry
    // carries the highest version, 4.
    return list;
}

}  // namespace momiji::data
