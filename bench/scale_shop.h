/*
 * Builds a large, repeatable shop in an empty data file for the scale benchmarks. The place,
 * surname and given-name tables feed customerOf, which turns a customer number into fixed field
 * values. fillScaleShop stores exactly those values, and the benchmarks call customerOf again to
 * know what to search for. fillScaleShop writes the settings and goods rows first. It then has
 * dropIndexesAndTriggers remove the schema of the bulk tables and hand it back, inserts customers
 * and slips, and runs the returned statements only once every row is in. All of this happens in
 * one transaction, with analyze and the switch to WAL after the commit.
 */
#pragma once
// A shop ten years in, written straight into a fresh data1.dat: customers
// with Japanese names, readings, telephone numbers and addresses over real
// postal codes, and slips of three goods lines each with their ledger,
// stock and payment rows, as the slip store leaves them.  Customer 1 is the
// regular who holds kRegularSlips of the slips.
//
// Speed: one transaction on a connection of its own with the journal off,
// the indexes and triggers of the written tables dropped first and made
// again from the rows at the end (a sort each instead of a million random
// inserts); slip versions are filled in one statement, as the triggers
// would have left them.
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench_sql.h"
#include "orders/customer.h"

namespace momiji::bench::scale {

// The regular's share once there are at least this many slips; below that, every slip belongs to
// customer 1.
constexpr int kRegularSlips = 5000;
// Goods codes run A0001 to A0200; the benchmarks' lineOf relies on the same count.
constexpr int kGoods = 200;
constexpr int kLinesPerSlip = 3;

// Real postal codes with their prefecture and city, and the town the code
// stands for.
struct Place {
    const char* zip;
    const char* city;  // prefecture and city: adr1
    const char* town;  // adr2 begins with it
};
// Built once on first call and shared by reference; customerOf indexes it by (i / 7) modulo its
// size, so seven consecutive customers share a place.
inline const std::vector<Place>& places() {
    static const std::vector<Place> p = {
        {"060-0001", "北海道札幌市中央区", "北一条西"},   {"040-0001", "北海道函館市", "五稜郭町"},
        {"030-0801", "青森県青森市", "新町"},             {"020-0021", "岩手県盛岡市", "中央通"},
        {"980-0021", "宮城県仙台市青葉区", "中央"},       {"010-0001", "秋田県秋田市", "中通"},
        {"990-0042", "山形県山形市", "七日町"},           {"960-8031", "福島県福島市", "栄町"},
        {"310-0011", "茨城県水戸市", "三の丸"},           {"320-0802", "栃木県宇都宮市", "江野町"},
        {"371-0023", "群馬県前橋市", "本町"},             {"330-0063", "埼玉県さいたま市浦和区", "高砂"},
        {"260-0013", "千葉県千葉市中央区", "中央"},       {"100-0005", "東京都千代田区", "丸の内"},
        {"104-0061", "東京都中央区", "銀座"},             {"150-0001", "東京都渋谷区", "神宮前"},
        {"160-0022", "東京都新宿区", "新宿"},             {"170-0013", "東京都豊島区", "東池袋"},
        {"180-0004", "東京都武蔵野市", "吉祥寺本町"},     {"220-0011", "神奈川県横浜市西区", "高島"},
        {"210-0007", "神奈川県川崎市川崎区", "駅前本町"}, {"950-0087", "新潟県新潟市中央区", "東大通"},
        {"930-0001", "富山県富山市", "明輪町"},           {"920-0853", "石川県金沢市", "本町"},
        {"910-0006", "福井県福井市", "中央"},             {"400-0031", "山梨県甲府市", "丸の内"},
        {"380-0823", "長野県長野市", "南千歳"},           {"500-8833", "岐阜県岐阜市", "神田町"},
        {"420-0852", "静岡県静岡市葵区", "紺屋町"},       {"460-0008", "愛知県名古屋市中区", "栄"},
        {"514-0009", "三重県津市", "羽所町"},             {"520-0044", "滋賀県大津市", "京町"},
        {"600-8216", "京都府京都市下京区", "東塩小路町"}, {"530-0001", "大阪府大阪市北区", "梅田"},
        {"542-0076", "大阪府大阪市中央区", "難波"},       {"650-0021", "兵庫県神戸市中央区", "三宮町"},
        {"630-8122", "奈良県奈良市", "三条本町"},         {"640-8331", "和歌山県和歌山市", "美園町"},
        {"680-0833", "鳥取県鳥取市", "末広温泉町"},       {"690-0003", "島根県松江市", "朝日町"},
        {"700-0023", "岡山県岡山市北区", "駅前町"},       {"730-0011", "広島県広島市中区", "基町"},
        {"753-0042", "山口県山口市", "惣太夫町"},         {"770-0831", "徳島県徳島市", "寺島本町西"},
        {"760-0011", "香川県高松市", "浜ノ町"},           {"790-0001", "愛媛県松山市", "一番町"},
        {"780-0841", "高知県高知市", "帯屋町"},           {"810-0001", "福岡県福岡市中央区", "天神"},
        {"840-0801", "佐賀県佐賀市", "駅前中央"},         {"850-0057", "長崎県長崎市", "大黒町"},
        {"860-0806", "熊本県熊本市中央区", "花畑町"},     {"870-0035", "大分県大分市", "中央町"},
        {"880-0805", "宮崎県宮崎市", "橘通東"},           {"890-0053", "鹿児島県鹿児島市", "中央町"},
        {"900-0015", "沖縄県那覇市", "久茂地"},
    };
    return p;
}

// customerOf picks from these kanji and half-width reading pairs by i modulo the 100 entries.
inline const std::vector<std::pair<const char*, const char*>>& surnames() {
    static const std::vector<std::pair<const char*, const char*>> s = {
        {"佐藤", "ｻﾄｳ"},   {"鈴木", "ｽｽﾞｷ"},   {"高橋", "ﾀｶﾊｼ"},   {"田中", "ﾀﾅｶ"},     {"伊藤", "ｲﾄｳ"},
        {"渡辺", "ﾜﾀﾅﾍﾞ"}, {"山本", "ﾔﾏﾓﾄ"},   {"中村", "ﾅｶﾑﾗ"},   {"小林", "ｺﾊﾞﾔｼ"},   {"加藤", "ｶﾄｳ"},
        {"吉田", "ﾖｼﾀﾞ"},  {"山田", "ﾔﾏﾀﾞ"},   {"佐々木", "ｻｻｷ"},  {"山口", "ﾔﾏｸﾞﾁ"},   {"松本", "ﾏﾂﾓﾄ"},
        {"井上", "ｲﾉｳｴ"},  {"木村", "ｷﾑﾗ"},    {"林", "ﾊﾔｼ"},      {"斎藤", "ｻｲﾄｳ"},    {"清水", "ｼﾐｽﾞ"},
        {"山崎", "ﾔﾏｻﾞｷ"}, {"森", "ﾓﾘ"},       {"池田", "ｲｹﾀﾞ"},   {"橋本", "ﾊｼﾓﾄ"},    {"阿部", "ｱﾍﾞ"},
        {"石川", "ｲｼｶﾜ"},  {"山下", "ﾔﾏｼﾀ"},   {"中島", "ﾅｶｼﾞﾏ"},  {"石井", "ｲｼｲ"},     {"小川", "ｵｶﾞﾜ"},
        {"前田", "ﾏｴﾀﾞ"},  {"岡田", "ｵｶﾀﾞ"},   {"長谷川", "ﾊｾｶﾞﾜ"}, {"藤田", "ﾌｼﾞﾀ"},   {"後藤", "ｺﾞﾄｳ"},
        {"近藤", "ｺﾝﾄﾞｳ"}, {"村上", "ﾑﾗｶﾐ"},   {"遠藤", "ｴﾝﾄﾞｳ"},  {"青木", "ｱｵｷ"},     {"坂本", "ｻｶﾓﾄ"},
        {"斉藤", "ｻｲﾄｳ"},  {"福田", "ﾌｸﾀﾞ"},   {"太田", "ｵｵﾀ"},    {"西村", "ﾆｼﾑﾗ"},    {"藤井", "ﾌｼﾞｲ"},
        {"金子", "ｶﾈｺ"},   {"岡本", "ｵｶﾓﾄ"},   {"藤原", "ﾌｼﾞﾜﾗ"},  {"中野", "ﾅｶﾉ"},     {"三浦", "ﾐｳﾗ"},
        {"原田", "ﾊﾗﾀﾞ"},  {"中川", "ﾅｶｶﾞﾜ"},  {"松田", "ﾏﾂﾀﾞ"},   {"竹内", "ﾀｹｳﾁ"},    {"小野", "ｵﾉ"},
        {"田村", "ﾀﾑﾗ"},   {"中山", "ﾅｶﾔﾏ"},   {"和田", "ﾜﾀﾞ"},    {"石田", "ｲｼﾀﾞ"},    {"森田", "ﾓﾘﾀ"},
        {"上田", "ｳｴﾀﾞ"},  {"原", "ﾊﾗ"},       {"柴田", "ｼﾊﾞﾀ"},   {"酒井", "ｻｶｲ"},     {"工藤", "ｸﾄﾞｳ"},
        {"横山", "ﾖｺﾔﾏ"},  {"宮崎", "ﾐﾔｻﾞｷ"},  {"宮本", "ﾐﾔﾓﾄ"},   {"内田", "ｳﾁﾀﾞ"},    {"高木", "ﾀｶｷﾞ"},
        {"安藤", "ｱﾝﾄﾞｳ"}, {"谷口", "ﾀﾆｸﾞﾁ"},  {"大野", "ｵｵﾉ"},    {"丸山", "ﾏﾙﾔﾏ"},    {"今井", "ｲﾏｲ"},
        {"高田", "ﾀｶﾀﾞ"},  {"藤本", "ﾌｼﾞﾓﾄ"},  {"武田", "ﾀｹﾀﾞ"},   {"村田", "ﾑﾗﾀ"},     {"上野", "ｳｴﾉ"},
        {"杉山", "ｽｷﾞﾔﾏ"}, {"増田", "ﾏｽﾀﾞ"},   {"平野", "ﾋﾗﾉ"},    {"大塚", "ｵｵﾂｶ"},    {"千葉", "ﾁﾊﾞ"},
        {"久保", "ｸﾎﾞ"},   {"松井", "ﾏﾂｲ"},    {"小島", "ｺｼﾞﾏ"},   {"岩崎", "ｲﾜｻｷ"},    {"桜井", "ｻｸﾗｲ"},
        {"野口", "ﾉｸﾞﾁ"},  {"松尾", "ﾏﾂｵ"},    {"野村", "ﾉﾑﾗ"},    {"木下", "ｷﾉｼﾀ"},    {"菊地", "ｷｸﾁ"},
        {"佐野", "ｻﾉ"},    {"大西", "ｵｵﾆｼ"},   {"杉本", "ｽｷﾞﾓﾄ"},  {"新井", "ｱﾗｲ"},     {"浜田", "ﾊﾏﾀﾞ"},
    };
    return s;
}

// Picked by (i / 97) modulo the 50 entries, so the given name changes every 97 customers while the
// surname changes with each one.
inline const std::vector<std::pair<const char*, const char*>>& givenNames() {
    static const std::vector<std::pair<const char*, const char*>> g = {
        {"太郎", "ﾀﾛｳ"},   {"花子", "ﾊﾅｺ"},   {"一郎", "ｲﾁﾛｳ"},   {"美咲", "ﾐｻｷ"},   {"健太", "ｹﾝﾀ"},
        {"陽子", "ﾖｳｺ"},   {"大輔", "ﾀﾞｲｽｹ"}, {"愛", "ｱｲ"},       {"翔", "ｼｮｳ"},     {"由美", "ﾕﾐ"},
        {"誠", "ﾏｺﾄ"},     {"恵子", "ｹｲｺ"},   {"浩", "ﾋﾛｼ"},      {"真理", "ﾏﾘ"},    {"拓也", "ﾀｸﾔ"},
        {"優子", "ﾕｳｺ"},   {"隆", "ﾀｶｼ"},     {"久美", "ｸﾐ"},     {"直樹", "ﾅｵｷ"},   {"明美", "ｱｹﾐ"},
        {"修", "ｵｻﾑ"},     {"裕子", "ﾕｳｺ"},   {"剛", "ﾂﾖｼ"},      {"智子", "ﾄﾓｺ"},   {"聡", "ｻﾄｼ"},
        {"洋子", "ﾖｳｺ"},   {"和也", "ｶｽﾞﾔ"},  {"幸子", "ｻﾁｺ"},    {"哲也", "ﾃﾂﾔ"},   {"京子", "ｷｮｳｺ"},
        {"達也", "ﾀﾂﾔ"},   {"直美", "ﾅｵﾐ"},   {"秀樹", "ﾋﾃﾞｷ"},   {"香織", "ｶｵﾘ"},   {"亮", "ﾘｮｳ"},
        {"舞", "ﾏｲ"},      {"学", "ﾏﾅﾌﾞ"},    {"彩", "ｱﾔ"},       {"勇気", "ﾕｳｷ"},   {"千尋", "ﾁﾋﾛ"},
        {"健一", "ｹﾝｲﾁ"},  {"礼子", "ﾚｲｺ"},   {"正人", "ﾏｻﾄ"},    {"順子", "ｼﾞｭﾝｺ"}, {"大樹", "ﾀﾞｲｷ"},
        {"麻衣", "ﾏｲ"},    {"祐介", "ﾕｳｽｹ"},  {"理恵", "ﾘｴ"},     {"悟", "ｻﾄﾙ"},     {"紀子", "ﾉﾘｺ"},
    };
    return g;
}

// Customer i (1-based): the same values every time, so that the
// benchmarks can search for what is stored.
struct Customer {
    // Empty strings mean absent fields: keitai, adr3 and mail are set for only some i.
    std::string code, name, kana, tel, keitai, zip, adr1, adr2, adr3, mail;
};
// Depends on i alone. For i = 1 it takes surname 1, given name 0 and place 0, tel 04-1000-0001 and
// adr2 of the town plus 2-2-2, and leaves keitai, adr3 and mail empty, since 1 is not a multiple
// of 3, 4 or 2.
inline Customer customerOf(int i) {
    const auto& s = surnames()[static_cast<size_t>(i) % surnames().size()];
    const auto& g = givenNames()[static_cast<size_t>(i / 97) % givenNames().size()];
    const Place& p = places()[static_cast<size_t>(i / 7) % places().size()];
    Customer c;
    c.code = orders::padCustomerCode(std::to_string(i));
    // A full-width space separates the kanji name and an ASCII space the reading; the stored
    // search forms come from searchName and searchKana.
    c.name = std::string(s.first) + "　" + g.first;
    c.kana = std::string(s.second) + " " + g.second;
    char b[64];
    // Area 03 to 09 by i % 7, middle 1000 + i / 10000, last four digits i % 10000; those two parts
    // together give back i, so each customer below 90,000,000 has its own number.
    std::snprintf(b, sizeof b, "0%d-%04d-%04d", 3 + i % 7, 1000 + i / 10000 % 9000, i % 10000);
    c.tel = b;
    if (i % 3 == 0) {
        std::snprintf(b, sizeof b, "090-%04d-%04d", 1000 + i / 10000 % 9000, (i * 7) % 10000);
        c.keitai = b;
    }
    c.zip = p.zip;
    c.adr1 = p.city;
    // The block is a single digit from i % 5 followed by a hyphen, which partOf's address cut
    // depends on.
    c.adr2 = std::string(p.town) + std::to_string(1 + i % 5) + "-" + std::to_string(1 + i % 23) + "-" +
             std::to_string(1 + i % 17);
    if (i % 4 == 0) c.adr3 = "メゾン" + std::string(s.first) + std::to_string(100 + i % 400) + "号室";
    if (i % 2 == 0) c.mail = "user" + std::to_string(i) + "@example.jp";
    return c;
}

// The indexes and triggers on the given tables: their statements, for
// making them again after the rows are in.
inline std::vector<std::string> dropIndexesAndTriggers(Sql& s, const std::vector<std::string>& tables) {
    // The statements are returned in the order they were found, for the caller to run after
    // loading.
    std::vector<std::string> again;
    for (const auto& t : tables) {
        // Only rows that have sql: the indexes SQLite makes itself for PRIMARY KEY and UNIQUE have
        // none, so they stay in place.
        sqlite3_stmt* q = s.prepare(
            "select type, name, sql from sqlite_master where tbl_name = ? and type in ('index', 'trigger') "
            "and sql is not null");
        bindText(q, 1, t);
        std::vector<std::pair<std::string, std::string>> found;
        while (sqlite3_step(q) == SQLITE_ROW) {
            found.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)),
                               reinterpret_cast<const char*>(sqlite3_column_text(q, 2)));
            again.push_back(found.back().second);
            // Turns the name into "index name" or "trigger name", so the drop below reads "drop
            // index name".
            found.back().first = std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) + " " +
                                 found.back().first;
        }
        sqlite3_finalize(q);
        // The drops run only after the query is finalized, so the schema does not change while
        // sqlite_master is being read.
        for (const auto& f : found) s.exec("drop " + f.first);
    }
    return again;
}

// Fills data1.dat (made by the admin set-up, still empty) with `customers`
// customers and `slips` slips.
inline void fillScaleShop(const std::string& file, int customers, int slips) {
    Sql s(file);
    // With no journal and no syncing, a process that dies during the fill can leave the file
    // corrupt, and it must then be made again.
    s.exec("pragma journal_mode=off");
    s.exec("pragma synchronous=off");
    // A negative cache size is in KiB: about a gigabyte of page cache.
    s.exec("pragma cache_size=-1000000");
    s.exec("begin");
    // Lists show at most 500 rows, as shops set them.
    s.exec("update sysfile set mno = 1, inmoney = 1, zaiko = 1, hsite = 0, ysite = 0, maesite = 0, maxline = 500 "
           "where id = 1");
    // 8% from 1900-01-01 and 10% from 2019-10-01.
    s.exec("insert into taxrate (date, rate) values (19000101, 8), (20191001, 10)");
    s.exec("insert into bunrui (kubun, code, name, jun, flag, flag2) values "
           "(0, 1, '電話', 1, 0, 0), (0, 2, 'ＦＡＸ', 2, 0, 0), (0, 4, 'インターネット', 3, 0, 0),"
           "(1, 1, '郵便振替', 1, 0, 0), (1, 2, '代金引換', 2, 0, 0), (1, 3, '銀行振込', 3, 1, 0),"
           "(3, 1, 'ゆうパック', 1, 0, 1), (3, 13, 'メール便', 5, 0, 2), (3, 99, 'なし', 6, 0, 0)");
    s.exec("insert into hktime (code, hkcode, hkname) values (1, 1, '午前中')");
    {
        // goods is not in the dropped list, so these inserts go through its indexes and triggers.
        sqlite3_stmt* g = s.prepare(
            "insert into goods (code, name, kana, skana, sname, unit, gkubun, tkubun, zkubun, ntanka1, tanka1, "
            "stanka, weight) values (?, ?, ?, ?, ?, '個', 0, 0, 1, ?, ?, ?, 300)");
        const char* const kinds[] = {"りんご", "みかん", "ぶどう", "もも", "なし", "いちご", "メロン", "すいか"};
        const char* const kindKana[] = {"ﾘﾝｺﾞ", "ﾐｶﾝ", "ﾌﾞﾄﾞｳ", "ﾓﾓ", "ﾅｼ", "ｲﾁｺﾞ", "ﾒﾛﾝ", "ｽｲｶ"};
        for (int i = 1; i <= kGoods; ++i) {
            char code[16];
            std::snprintf(code, sizeof code, "A%04d", i);
            // The kind comes from i % 8. For i = 1: list price 510, tanka1 510 × 11 / 10 = 561,
            // stanka 305.
            const std::string name = std::string(kinds[i % 8]) + " " + std::to_string(i) + "号";
            const std::string kana = std::string(kindKana[i % 8]) + std::to_string(i);
            bindText(g, 1, code);
            bindText(g, 2, name);
            bindText(g, 3, kana);
            bindText(g, 4, kana);
            bindText(g, 5, orders::searchName(name));
            sqlite3_bind_int(g, 6, 500 + i * 10);
            sqlite3_bind_int(g, 7, (500 + i * 10) * 11 / 10);
            sqlite3_bind_int(g, 8, 300 + i * 5);
            s.step(g);
        }
        sqlite3_finalize(g);
    }

    // Dropped before the bulk inserts; again runs only after all rows and jyuver are in, so no
    // recreated trigger fires on the fill.
    const std::vector<std::string> again =
        dropIndexesAndTriggers(s, {"member", "jyuden", "jyumei", "cdai", "gdai", "inmoney"});

    sqlite3_stmt* m = s.prepare(
        "insert into member (code, kana, name, skana, sname, stel, sktel, zip, adr1, adr2, adr3, tel, keitai, "
        "mail, sex, tlevel, dmflg, lastjcode, lastpcode, lasthcode, sdate) "
        "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,1,1,1,1,1,1,'2016/04/01 10:00:00')");
    for (int i = 1; i <= customers; ++i) {
        const Customer c = customerOf(i);
        bindText(m, 1, c.code);
        bindText(m, 2, c.kana);
        bindText(m, 3, c.name);
        bindText(m, 4, orders::searchKana(c.kana));
        bindText(m, 5, orders::searchName(c.name));
        bindText(m, 6, orders::searchTel(c.tel));
        // Customers without a mobile get searchTel of an empty string in sktel.
        bindText(m, 7, orders::searchTel(c.keitai));
        bindText(m, 8, c.zip);
        bindText(m, 9, c.adr1);
        bindText(m, 10, c.adr2);
        bindText(m, 11, c.adr3);
        bindText(m, 12, c.tel);
        bindText(m, 13, c.keitai);
        bindText(m, 14, c.mail);
        s.step(m);
    }
    sqlite3_finalize(m);

    sqlite3_stmt* j = s.prepare(
        "insert into jyuden (denno, jday, sday, nday, jcode, pcode, hcode, mcode, omcode, total, ttotal, stax, "
        "gtotalzn, taxtotal, sdate) values (?,?,?,?,1,?,1,?,?,?,?,?,?,?,'2024/01/01 10:00:00')");
    sqlite3_stmt* l = s.prepare(
        "insert into jyumei (denno, line, gcode, suu, tanka, total, taxkbn, stanka, weight, tintanka, touttanka, "
        "taxtanka, tinmoney, toutmoney, taxmoney) values (?,?,?,?,?,?,0,?,300,?,?,?,?,?,?)");
    sqlite3_stmt* cd = s.prepare("insert into cdai (mcode, day, kubun, denno, line) values (?,?,?,?,?)");
    sqlite3_stmt* gd = s.prepare("insert into gdai (gcode, day, denno, line, kubun, suu) values (?,?,?,?,1,?)");
    sqlite3_stmt* im = s.prepare("insert into inmoney (denno, nday, pcode, money, sdate) values (?,?,?,?,?)");
    // Every (slips / kRegularSlips)-th slip is the regular's.
    const int regularEvery = slips >= kRegularSlips ? slips / kRegularSlips : 1;
    for (int d = 1; d <= slips; ++d) {
        // Ten years of days, in slip-number order.
        const int dayIndex = static_cast<int>(static_cast<int64_t>(d - 1) * 3650 / slips);
        const int year = 2016 + dayIndex / 365, doy = dayIndex % 365;
        // Months of 31 days cut at day 28, so every date is built from digits within range; it is
        // not a calendar conversion.
        const int day = year * 10000 + (1 + doy / 31 % 12) * 100 + 1 + doy % 28;
        // Any other slip goes to 1 + d × 7919 modulo customers, so consecutive slips land on
        // customers far apart.
        const int who = d % regularEvery == 0 ? 1 : 1 + static_cast<int>((static_cast<int64_t>(d) * 7919) % customers);
        const std::string mc = orders::padCustomerCode(std::to_string(who));
        const int pcode = 1 + d % 3;
        int64_t sum = 0;
        for (int ln = 1; ln <= kLinesPerSlip; ++ln) {
            const int gi = 1 + (d * 3 + ln * 17) % kGoods;
            char code[16];
            std::snprintf(code, sizeof code, "A%04d", gi);
            const int tanka = 500 + gi * 10, suu = 1 + (d + ln) % 3;
            sqlite3_bind_int(l, 1, d);
            sqlite3_bind_int(l, 2, ln);
            bindText(l, 3, code);
            sqlite3_bind_int(l, 4, suu);
            sqlite3_bind_int(l, 5, tanka);
            sqlite3_bind_int(l, 6, suu * tanka);
            sqlite3_bind_int(l, 7, 300 + gi * 5);
            sqlite3_bind_int(l, 8, tanka);
            sqlite3_bind_int(l, 9, tanka + tanka / 10);
            sqlite3_bind_int(l, 10, tanka / 10);
            sqlite3_bind_int(l, 11, suu * tanka);
            sqlite3_bind_int(l, 12, suu * (tanka + tanka / 10));
            sqlite3_bind_int(l, 13, suu * (tanka / 10));
            s.step(l);
            bindText(cd, 1, mc);
            sqlite3_bind_int(cd, 2, day);
            sqlite3_bind_int(cd, 3, 0);
            sqlite3_bind_int(cd, 4, d);
            sqlite3_bind_int(cd, 5, ln);
            s.step(cd);
            bindText(gd, 1, code);
            sqlite3_bind_int(gd, 2, day);
            sqlite3_bind_int(gd, 3, d);
            sqlite3_bind_int(gd, 4, ln);
            sqlite3_bind_int(gd, 5, suu);
            s.step(gd);
            sum += static_cast<int64_t>(suu) * tanka;
        }
        // Tax is 10% of the line sum, rounded down; total includes it, while ttotal and gtotalzn
        // do not.
        const int64_t tax = sum / 10;
        sqlite3_bind_int(j, 1, d);
        sqlite3_bind_int(j, 2, day);
        sqlite3_bind_int(j, 3, day);
        sqlite3_bind_int(j, 4, day);
        sqlite3_bind_int(j, 5, pcode);
        bindText(j, 6, mc);
        bindText(j, 7, mc);
        sqlite3_bind_int64(j, 8, sum + tax);
        sqlite3_bind_int64(j, 9, sum);
        sqlite3_bind_int64(j, 10, tax);
        sqlite3_bind_int64(j, 11, sum);
        sqlite3_bind_int64(j, 12, tax);
        s.step(j);
        // Four slips in five are paid in full on the day after shipping.
        if (d % 5 != 0) {
            // Only slips with d not a multiple of 5 get a payment; at a million slips the
            // regular's slips are multiples of 200, so none of them get one.
            sqlite3_bind_int(im, 1, d);
            sqlite3_bind_int(im, 2, day + 1);
            sqlite3_bind_int(im, 3, pcode);
            sqlite3_bind_int64(im, 4, sum + tax);
            bindText(im, 5, "2024/01/02 10:00:00");
            s.step(im);
            bindText(cd, 1, mc);
            sqlite3_bind_int(cd, 2, day + 1);
            sqlite3_bind_int(cd, 3, 3);
            sqlite3_bind_int(cd, 4, d);
            sqlite3_bind_int(cd, 5, 1);
            s.step(cd);
        }
    }
    for (auto* st : {j, l, cd, gd, im}) sqlite3_finalize(st);
    // Version 1 for every slip in one statement; insert or replace leaves one row per slip.
    s.exec("insert or replace into jyuver (denno, ver) select denno, 1 from jyuden");
    for (const auto& sql : again) s.exec(sql);
    // The customers' trigram index, as its triggers would have filled it.
    s.exec("insert into member_fts (rowid, sname, skana, adr, tel) select rowid, sname, skana, "
           "adr1 || adr2 || adr3 || adr4, stel || ' ' || sktel from member");
    // Committed before the journal change, since SQLite will not switch to WAL inside a
    // transaction.
    s.exec("commit");
    // Fresh statistics, so the query planner sees the full tables when the benchmarks run.
    s.exec("analyze");
    // WAL is kept in the file, so later connections, the program's and the raw twins', open it in
    // WAL mode.
    s.exec("pragma journal_mode=wal");
}

}  // namespace momiji::bench::scale
