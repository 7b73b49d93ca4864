// The demo shop: a sweets and local-goods shop in Hiroshima with eight
// customers and three slips (one shipped and paid, one cash on delivery
// shipped as a gift, one prepaid and waiting for the money).  Amounts and
// ledger rows are worked out as order entry records them: tax per slip at
// 10 %, fractions cut.
#include "app/demo_data.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "orders/customer.h"

namespace momiji::app {
using data::Connection;
using data::Params;
using data::QueryResult;
using data::Value;

namespace {

using Cols = std::initializer_list<std::pair<const char*, Value>>;

// Builds one parameterised insert from the pairs in the order given. For example, {{"id",1}}
// becomes "insert into sysfile (id) values (?)" with 1 bound. Table and column names go into the
// SQL text as written, and every caller here passes literal names. On failure err is prefixed with
// the table name, so the fill's message says which table stopped it.
bool insertRow(Connection& c, const char* table, Cols cols, std::string& err) {
    std::string names, marks;
    Params params;
    // Names and placeholders are comma-joined in step, so the k-th "?" binds the k-th value pushed
    // into params.
    for (const auto& [name, value] : cols) {
        if (!names.empty()) {
            names += ",";
            marks += ",";
        }
        names += name;
        marks += "?";
        params.push_back(value);
    }
    QueryResult r;
    if (!c.execute(std::string("insert into ") + table + " (" + names + ") values (" + marks + ")", params, r, err)) {
        err = std::string(table) + ": " + err;
        return false;
    }
    return true;
}

// Returns the table's row count, or -1 when the query fails or returns no row; fillDemoShop treats
// a negative count as an unreadable database. Only the first column of the first row is read.
int64_t countRows(Connection& c, const char* table, std::string& err) {
    QueryResult r;
    if (!c.execute(std::string("select count(*) from ") + table, {}, r, err) || r.rows.empty()) return -1;
    return r.rows.front().front().toInt();
}

// Erases each occurrence and searches again from the start, until none is left; for example
// ("ABC-1-2", "-") gives "ABC12".
std::string removeAll(std::string s, const std::string& what) {
    for (size_t p; (p = s.find(what)) != std::string::npos;) s.erase(p, what.size());
    return s;
}

// ---- the shop ------------------------------------------------------------

constexpr const char* kShopName = "有限会社もみじ堂";
// These constants feed the sysfile row, and the name and telephone are reused for the
// delivery-note settings in fillPrintSettings. The texts there and in sysfile's naire values that
// spell out the zip, address, telephone and fax are separate literals and must be changed along
// with these.
constexpr const char* kShopZip = "730-0011";
constexpr const char* kShopAdr1 = "広島県広島市中区";
constexpr const char* kShopAdr2 = "基町１０－１";
constexpr const char* kShopTel = "082-555-0123";
constexpr const char* kShopFax = "082-555-0124";

// Makes sure sysfile row id 1 exists, inserting a bare row when it is absent, and then overwrites
// all its settings with one update. An update that matches no row is not an SQL error, so without
// the insert the settings would silently not be stored. An existing row 1 keeps its id and gets
// every listed column replaced.
bool fillSysfile(Connection& c, std::string& err) {
    QueryResult r;
    if (!c.execute("select id from sysfile where id = 1", {}, r, err)) return false;
    if (r.rows.empty() && !insertRow(c, "sysfile", {{"id", 1}}, err)) return false;
    // Tracking-number ranges end in their check digit (the number before it
    // modulo 7): 1234567890-0 → check 2, and so on.
    const Params p = {
        kShopName, kShopZip, kShopAdr1, kShopAdr2, "", "", kShopTel, kShopFax,
        /*inmoney*/ 1, /*zaiko*/ 1, /*maxline*/ 500, /*mno*/ 1, /*gno*/ 0, /*rnou*/ 1, /*hasuu*/ 0, /*calc*/ 0,
        /*hsite*/ 1, /*ysite*/ 30, /*maesite*/ 7, "0,0,0,0,0,0,0",
        "01370", "5", "123456", kShopName, 0,
        "123456789002", "123456798990", "",
        "223456789006", "223456798994", "",
        "323456789003", "323456798991", "",
        "12345", "730",
        kShopName, "〒730-0011 広島県広島市中区基町１０－１", "TEL 082-555-0123  FAX 082-555-0124",
        "営業時間 9:00～18:00（土日祝休み）",
    };
    // The 40 placeholders here and the 40 values in p are matched by position; a new column needs
    // its value at the same place in p, or every later value shifts into the wrong column.
    return c.execute(
        "update sysfile set name=?, zip=?, adr1=?, adr2=?, adr3=?, adr4=?, tel=?, fax=?,"
        " inmoney=?, zaiko=?, maxline=?, mno=?, gno=?, rnou=?, hasuu=?, calc=?,"
        " hsite=?, ysite=?, maesite=?, opt=?,"
        " acount1=?, acount2=?, acount3=?, kanyu=?, ypkbn=?,"
        " sokuno=?, eokuno=?, lastno=?, dsokuno=?, deokuno=?, dlastno=?, mdsokuno=?, mdeokuno=?, mdlastno=?,"
        " mdsdcode=?, mdkycode=?, naire1=?, naire2=?, naire3=?, naire4=? where id = 1",
        p, r, err);
}

// ---- classification lists ------------------------------------------------

struct Bunrui {
    // kubun picks the list an entry belongs to, and code identifies it inside that list, so each
    // (kubun, code) pair appears once here. jun is the display order and is 0 for several label
    // kinds. Every kubun 3 entry except code 99 also gets a print-offset row in fillPrintSettings,
    // so adding a label kind here adds its offset row too.
    int kubun, code;
    const char* name;
    int jun, flag, flag2;
};

// Payment methods: flag 1 = goods leave only after the money has come.
// Label kinds: flag2 = the delivery-time table of the carrier (1 Japan Post,
// 2 the other carriers; the cash-on-delivery labels with transfer form print
// the second table's names, so they use it).
const Bunrui kBunrui[] = {
    {0, 1, "電話", 1, 0, 0},
    {0, 2, "FAX", 2, 0, 0},
    {0, 3, "はがき", 3, 0, 0},
    {0, 4, "店頭", 4, 0, 0},
    {0, 5, "ｲﾝﾀｰﾈｯﾄ", 5, 0, 0},
    {0, 8, "メール", 6, 0, 0},

    {1, 1, "郵便振替", 1, 0, 0},
    {1, 2, "代金引換", 2, 0, 0},
    {1, 3, "銀行振込", 3, 0, 0},
    {1, 4, "カード", 4, 0, 0},
    {1, 5, "返金", 11, 0, 0},
    {1, 6, "郵便振替/コンビニ", 5, 0, 0},
    {1, 7, "自動入金", 6, 0, 0},
    {1, 10, "前払い(郵便振替)", 7, 1, 0},
    {1, 11, "前払い(銀行振込)", 8, 1, 0},
    {1, 12, "前払い(カード)", 9, 1, 0},

    {3, 1, "ゆうパック(B-2)", 1, 0, 1},
    {3, 2, "ゆうパック(4面ラベル)", 0, 0, 1},
    {3, 3, "ゆうパック(2面ラベル)", 0, 0, 1},
    {3, 4, "ゆうパック代金引換", 0, 0, 1},
    {3, 5, "ゆうパックコンビニ払込", 0, 0, 1},
    {3, 6, "ゆうパック代引まとめ送金(ユ00770)", 0, 0, 1},
    {3, 7, "ゆうパック(C)", 2, 0, 1},
    {3, 8, "ゆうパック代金引換(書留)", 0, 0, 1},
    {3, 9, "チルドゆうパック", 0, 0, 1},
    {3, 10, "チルドゆうパック代金引換", 0, 0, 1},
    {3, 11, "ヤマト宅急便", 3, 0, 2},
    {3, 12, "ヤマト宅急便コレクト", 4, 0, 2},
    {3, 13, "佐川急便 飛脚宅配便", 5, 0, 2},
    {3, 14, "佐川急便 e-コレクト", 6, 0, 2},
    {3, 15, "ゆうパックラベル（ユ00780）", 7, 0, 1},
    {3, 16, "ゆうパックラベル（ユ00781）", 8, 0, 1},
    {3, 17, "ゆうパックラベル（ユ00782）", 9, 0, 1},
    {3, 18, "ゆうパック代引ラベル（ユ00422）", 10, 0, 1},
    {3, 19, "ゆうメール", 0, 0, 1},
    {3, 20, "ゆうパック代引(ユ00768 通常払込)", 11, 0, 2},
    {3, 21, "ゆうパック代引(ユ00769 電信払込)", 12, 0, 2},
    {3, 22, "カンガルー便 元払", 13, 0, 2},
    {3, 23, "カンガルー便 代引", 14, 0, 2},
    {3, 99, "なし", 99, 0, 0},

    {4, 1, "和菓子", 1, 0, 0},
    {4, 2, "飲料", 2, 0, 0},
    {4, 3, "工芸品", 3, 0, 0},
    {4, 4, "ギフトセット", 4, 0, 0},
    {4, 9, "送料・手数料", 9, 0, 0},

    // delivery-note kinds: with amounts, without amounts, CSV data
    {5, 3, "Ａ４縦（納品書兼請求書）", 1, 0, 0},
    {5, 5, "Ａ４縦（納品書）", 2, 0, 0},
    {5, 6, "納品書データ（ＣＳＶ）", 3, 0, 0},

    {6, 1, "タックシール（12面）", 1, 0, 0},
    {6, 2, "タックシール（24面）", 2, 0, 0},
};

// code is the delivery-time table number that label kinds carry in flag2 (1 or 2), and hkcode
// numbers the six slots within each table.
struct Hktime {
    int code, hkcode;
    const char* name;
};

// Both tables list their slots with hkcode 1 to 6, and only the wording of the names differs
// between them.
const Hktime kHktime[] = {
    {1, 1, "午前中"},       {1, 2, "12時頃～14時頃"}, {1, 3, "14時頃～16時頃"},
    {1, 4, "16時頃～18時頃"}, {1, 5, "18時頃～20時頃"}, {1, 6, "19時頃～21時頃"},
    {2, 1, "午前中"},       {2, 2, "12時～14時"},     {2, 3, "14時～16時"},
    {2, 4, "16時～18時"},   {2, 5, "18時～20時"},     {2, 6, "19時～21時"},
};

// date is a yyyymmdd start day and rate a whole percent; the rows are in ascending date order.
struct TaxRate {
    int date, rate;
};
// The demo slips are all worked at the last rate of 10 %, so 3500 of goods gives a tax of 350.
const TaxRate kTaxRates[] = {{19890401, 3}, {19970401, 5}, {20140401, 8}, {20191001, 10}};

// ---- goods ----------------------------------------------------------------

struct Goods {
    // ntanka holds three price levels without tax, and tanka holds the same levels with 10 %
    // added; for example, 1000 becomes 1100. The customer with tlevel 3 is charged the third
    // level, as slip 3 shows with 800 for G0002.
    const char* code;
    const char* name;
    const char* kana;
    const char* unit;
    int ntanka[3];
    int tanka[3];
    // stanka is stored as a real with two decimals, unlike the integer prices, and jyumei copies
    // it per line.
    double stanka;
    // weight is in grams, the unit the CSV loader checks. zkubun 0 marks stock-managed goods, the
    // only ones given a stocktaking count and stock moves. gkubun 0 is ordinary goods, while 1, 2
    // and 3 mark the shipping, fee and discount lines, which never move stock.
    int weight, bunrui, gkubun, tkubun, zkubun, stop;
};

// The three 12-character service codes have gkubun 1 to 3 and zkubun 1, so they get no stocktaking
// count and no stock moves. Their tanka already includes tax, matching slip lines that use taxkbn
// 1.
const Goods kGoods[] = {
    {"G0001", "もみじ饅頭 こしあん 10個入", "ﾓﾐｼﾞﾏﾝｼﾞｭｳ ｺｼｱﾝ 10ｺｲﾘ", "箱", {1000, 900, 800}, {1100, 990, 880}, 420.00,
     350, 1, 0, 0, 0, 0},
    {"G0002", "もみじ饅頭 つぶあん 10個入", "ﾓﾐｼﾞﾏﾝｼﾞｭｳ ﾂﾌﾞｱﾝ 10ｺｲﾘ", "箱", {1000, 900, 800}, {1100, 990, 880}, 420.00,
     350, 1, 0, 0, 0, 0},
    {"G0003", "もみじ饅頭 詰合せ 20個入", "ﾓﾐｼﾞﾏﾝｼﾞｭｳ ﾂﾒｱﾜｾ 20ｺｲﾘ", "箱", {3000, 2700, 2400}, {3300, 2970, 2640},
     1250.50, 800, 4, 0, 0, 0, 0},
    {"G0004", "レモンケーキ 6個入", "ﾚﾓﾝｹｰｷ 6ｺｲﾘ", "箱", {1500, 1350, 1200}, {1650, 1485, 1320}, 610.25, 300, 1, 0, 0,
     0, 0},
    {"G0005", "牡蠣の佃煮 120g", "ｶｷﾉﾂｸﾀﾞﾆ 120G", "瓶", {1200, 1080, 960}, {1320, 1188, 1056}, 480.00, 200, 1, 0, 0, 0,
     0},
    {"G0006", "お好みソース 500ml", "ｵｺﾉﾐｿｰｽ 500ML", "本", {500, 450, 400}, {550, 495, 440}, 185.80, 560, 1, 0, 0, 0, 0},
    {"G0007", "レモンサイダー 6本入", "ﾚﾓﾝｻｲﾀﾞｰ 6ﾎﾟﾝｲﾘ", "ケース", {1800, 1620, 1440}, {1980, 1782, 1584}, 900.00, 2100,
     2, 0, 1, 0, 0},
    {"G0008", "化粧筆 熊野", "ｹｼｮｳﾌﾃﾞ ｸﾏﾉ", "本", {4500, 4050, 3600}, {4950, 4455, 3960}, 2100.00, 50, 3, 0, 0, 0, 0},
    {"G0009", "しゃもじ 大", "ｼｬﾓｼﾞ ﾀﾞｲ", "本", {800, 720, 640}, {880, 792, 704}, 300.00, 120, 3, 0, 0, 1, 0},
    {"G0010", "季節の詰合せ 2023", "ｷｾﾂﾉﾂﾒｱﾜｾ 2023", "箱", {5000, 4500, 4000}, {5500, 4950, 4400}, 2500.00, 1500, 4,
     0, 0, 0, 1},
    // shipping, fee and discount lines (tax included)
    {"S99999999999", "送料", "ｿｳﾘｮｳ", "", {800, 800, 800}, {880, 880, 880}, 0, 0, 9, 1, 1, 1, 0},
    {"T99999999999", "代引手数料", "ﾀﾞｲﾋﾞｷﾃｽｳﾘｮｳ", "", {300, 300, 300}, {330, 330, 330}, 0, 0, 9, 2, 1, 1, 0},
    {"N99999999999", "値引き", "ﾈﾋﾞｷ", "", {0, 0, 0}, {0, 0, 0}, 0, 0, 9, 3, 1, 1, 0},
};

// ---- customers ------------------------------------------------------------

struct Member {
    // The short code here is padded through memberCode wherever it is stored or referred to, so
    // slip mcode and omcode strings must name codes of this table.
    const char* code;
    const char* name;
    const char* kana;
    const char* zip;
    const char* adr1;
    const char* adr2;
    const char* adr3;
    int area;  // municipality code of the address
    const char* cbar;
    const char* tel;
    const char* keitai;
    const char* fax;
    const char* mail;
    const char* kmail;
    // sex takes 1, 2 or 3 in these rows, and birthday is yyyymmdd or 0 for the company. dmflg is 0
    // for the one customer whose memo asks for no mail.
    int sex, tlevel, birthday, dmflg;
    const char* memo;
    int lastjcode, lastpcode, lastbaitai, lasthcode;
};

// The slips refer to customers "1" to "4". Slip 2 has different mcode and omcode ("2" and "3"),
// which is the gift case, and its ledger rows are filed under mcode.
const Member kMembers[] = {
    {"1", "山田 太郎", "ﾔﾏﾀﾞ ﾀﾛｳ", "100-0005", "東京都千代田区", "丸の内１－２－３", "", 13101, "10000051-2-3",
     "03-3211-0001", "090-1234-5678", "", "taro.yamada@example.jp", "", 1, 1, 19750512, 1, "", 1, 1, 1, 11},
    {"2", "佐藤 花子", "ｻﾄｳ ﾊﾅｺ", "530-0001", "大阪府大阪市北区", "梅田２－４－９", "ブリーゼタワー１２Ｆ", 27127,
     "53000012-4-9-12", "06-6345-0002", "080-2345-6789", "", "", "hanako.sato@docomo.ne.jp", 2, 1, 19820320, 1, "",
     5, 2, 4, 12},
    {"3", "高橋 一郎", "ﾀｶﾊｼ ｲﾁﾛｳ", "730-0011", "広島県広島市中区", "基町６－７８", "", 34101, "73000116-78",
     "082-221-0003", "", "", "", "", 1, 2, 19480101, 1, "佐藤様のお父様", 0, 0, 0, 0},
    {"4", "株式会社瀬戸内商事", "ｶﾌﾞｼｷｶﾞｲｼｬ ｾﾄｳﾁｼｮｳｼﾞ", "760-0019", "香川県高松市", "サンポート２－１",
     "高松シンボルタワー　タワー棟１０Ｆ", 37201, "76000192-1-10", "087-811-0004", "", "087-811-0005",
     "info@setouchi.example.co.jp", "", 3, 3, 0, 0, "卸価格（単価３）", 2, 10, 0, 1},
    {"5", "田中 美咲", "ﾀﾅｶ ﾐｻｷ", "460-0008", "愛知県名古屋市中区", "栄３－５－１", "", 23106, "46000083-5-1", "",
     "070-3456-7890", "", "", "misaki.tanaka@ezweb.ne.jp", 2, 1, 19990705, 1, "", 0, 0, 0, 0},
    {"6", "伊藤 健", "ｲﾄｳ ｹﾝ", "812-0011", "福岡県福岡市博多区", "博多駅前１－１－１", "", 40132, "81200111-1-1",
     "092-431-0006", "", "", "ken.ito@example.com", "", 1, 1, 19680214, 0, "ＤＭ不要", 0, 0, 0, 0},
    {"7", "渡辺 由美", "ﾜﾀﾅﾍﾞ ﾕﾐ", "980-0021", "宮城県仙台市青葉区", "中央１－３－１", "アエル２０Ｆ", 4101,
     "98000211-3-1-20", "022-224-0007", "", "", "", "", 2, 1, 19900909, 1, "", 0, 0, 0, 0},
    {"8", "中村 翔", "ﾅｶﾑﾗ ｼｮｳ", "060-0005", "北海道札幌市中央区", "北五条西２－５", "ＪＲタワー３８Ｆ", 1101,
     "06000052-5-38", "011-209-0008", "090-8765-4321", "", "sho.nakamura@example.net", "", 1, 2, 19851130, 1, "", 0,
     0, 0, 0},
};

// ---- slips ----------------------------------------------------------------

struct Line {
    // tanka equals tintanka when taxkbn is 0 and touttanka when taxkbn is 1. fillSlips relies on
    // this when it derives the money columns, so a new line must keep to it.
    const char* gcode;
    int suu, tanka, taxkbn;
    int tintanka, touttanka, taxtanka;  // per unit: without tax, with tax, tax
};

struct Slip {
    // A day of 0 means the step has not happened; fillSlips uses sday 0 to date the ledger by jday
    // and to skip stock moves.
    int denno, jday, sday, nday, haiday, htime, cday, baitai, jcode, pcode;
    const char* mcode;
    const char* omcode;
    const char* okurino;
    int hcode;
    // Slip 1 shows how the totals fit together. ttotal 3500 is goods without tax, and stax 350 is
    // 10 % of it. uttotal 880 is shipping with tax, and utax is its tax of 80. total is 3500 + 350
    // + 880 = 4730, and taxtotal is 350 + 80 = 430. gtotalzn, souryouzn, tesuuzn and nebikizn hold
    // the goods, shipping, fee and discount amounts without tax.
    int stax, utax, total, ttotal, uttotal, gtotalzn, souryouzn, tesuuzn, nebikizn, taxtotal;
    const char* memo2;
    const char* memo3;
    int oflag, uflag, nflag, gift, hakosaizu, saizu;
    const char* sdate;
    std::vector<Line> lines;
};

// Each slip's totals must agree with its lines. In slip 3, 10 × 800 = 8000 of goods gives stax
// 800. The discount of -500 with tax gives utax -45 and nebikizn -455. So total is 8000 + 800 -
// 500 = 8300, and taxtotal is 800 - 45 = 755.
const Slip kSlips[] = {
    // Postal transfer, Yamato label printed with its number, delivery note
    // and transfer slip printed, paid on 2024/02/01.
    {1, 20240115, 20240116, 20240215, 20240118, 1, 20240116, 1, 1, 1, "1", "1", "400123456736", 11,
     350, 80, 4730, 3500, 880, 3500, 800, 0, 0, 430, "いつもありがとうございます。", "", 1, 1, 1, 0, 60, 2000,
     "2024/01/15 10:12:00",
     {{"G0001", 2, 1000, 0, 1000, 1100, 100},
      {"G0004", 1, 1500, 0, 1500, 1650, 150},
      {"S99999999999", 1, 880, 1, 800, 880, 80}}},
    // Cash on delivery, sent by the orderer as a gift to her father; label
    // not printed yet.
    {2, 20240201, 20240202, 20240303, 0, 0, 0, 4, 5, 2, "2", "3", "", 12,
     300, 110, 4510, 3000, 1210, 3000, 800, 300, 0, 410, "", "お誕生日の贈り物", 0, 0, 0, 1, 60, 2000,
     "2024/02/01 14:40:00",
     {{"G0003", 1, 3000, 0, 3000, 3300, 300},
      {"S99999999999", 1, 880, 1, 800, 880, 80},
      {"T99999999999", 1, 330, 1, 300, 330, 30}}},
    // Prepaid order of a company at its wholesale price, with a discount;
    // ships when the money has come.
    {3, 20240301, 0, 20240308, 0, 0, 0, 0, 2, 10, "4", "4", "", 1,
     800, -45, 8300, 8000, -500, 8000, 0, 0, -455, 755, "", "FAX注文 前払い", 0, 0, 0, 0, 80, 4000,
     "2024/03/01 11:05:00",
     {{"G0002", 10, 800, 0, 800, 880, 80},
      {"N99999999999", -1, 500, 1, 455, 500, 45}}},
};

// Finds the goods row by a linear search on the code, giving the slip lines their stanka, weight
// and class flags.
const Goods& goodsOf(const std::string& code) {
    for (const auto& g : kGoods)
        if (code == g.code) return g;
    return kGoods[0];  // not reached: every slip line names a goods row above
}

// Advertising-media codes; slip baitai and customer lastbaitai values refer to these codes.
const std::pair<int, const char*> kBaitai[] = {
    {1, "新聞広告"}, {2, "雑誌"}, {3, "チラシ"}, {4, "ホームページ"}, {5, "ご紹介"}, {6, "楽天市場"}, {7, "Yahoo!ショッピング"},
};

// Inserts the fixed lists one row at a time and returns false at the first failed insert, with err
// naming the table. The caller's transaction then commits nothing.
bool fillLists(Connection& c, std::string& err) {
    for (const auto& b : kBunrui)
        if (!insertRow(c, "bunrui",
                       {{"kubun", b.kubun}, {"code", b.code}, {"name", b.name}, {"jun", b.jun}, {"flag", b.flag},
                        {"flag2", b.flag2}},
                       err))
            return false;
    for (const auto& h : kHktime)
        if (!insertRow(c, "hktime", {{"code", h.code}, {"hkcode", h.hkcode}, {"hkname", h.name}}, err)) return false;
    for (const auto& t : kTaxRates)
        if (!insertRow(c, "taxrate", {{"date", t.date}, {"rate", t.rate}}, err)) return false;
    for (const auto& [code, name] : kBaitai)
        if (!insertRow(c, "baitai", {{"code", code}, {"name", name}}, err)) return false;

    // Cards are numbered 1 to 5 in array order through the shared counter code.
    const std::pair<const char*, const char*> cards[] = {
        {"VISA", "VISA"}, {"MasterCard", "MC"}, {"JCB", "JCB"}, {"American Express", "AMEX"}, {"Diners Club", "DC"}};
    int code = 1;
    for (const auto& [name, ryaku] : cards)
        if (!insertRow(c, "card", {{"code", code++}, {"name", name}, {"ryaku", ryaku}}, err)) return false;

    const char* dm[] = {"春のカタログ", "お中元のご案内", "お歳暮のご案内"};
    // The counter is reset so the DM codes also start at 1.
    code = 1;
    for (const char* name : dm)
        if (!insertRow(c, "dmmst", {{"dmcode", code++}, {"name", name}}, err)) return false;

    struct Remark {
        int kubun, code;
        const char* text;
    };
    // kinds: 0 order remarks, 1 label remarks, 2 delivery-note remarks
    const Remark remarks[] = {
        {0, 1, "贈答用 のし紙付き"},          {0, 2, "配達前に電話連絡"},
        {1, 1, "天地無用"},                   {1, 2, "ワレモノ注意"},
        {2, 1, "いつもありがとうございます。"}, {2, 2, "またのご利用をお待ちしております。"},
    };
    for (const auto& r : remarks)
        if (!insertRow(c, "bikou", {{"kubun", r.kubun}, {"code", r.code}, {"name", r.text}}, err)) return false;

    // The two mail templates share the text code "001" and are told apart by kubun 0 and 1. The ||
    // chain stops at the first failure.
    if (!insertRow(c, "mailbody", {{"kubun", 0}, {"code", "001"}, {"name", "ご注文ありがとうございます"}, {"skbn", 0}},
                   err) ||
        !insertRow(c, "mailbody", {{"kubun", 1}, {"code", "001"}, {"name", "商品を発送いたしました"}, {"skbn", 0}}, err) ||
        !insertRow(c, "webmemo", {{"code", 1}, {"name", "営業日カレンダー"}, {"memo", "土日祝日は休業いたします。"}},
                   err))
        return false;
    return true;
}

// Goods search columns drop blanks through searchName and then also drop "-" through removeAll,
// while customer search names keep "-". For example, "もみじ饅頭 こしあん 10個入" is stored as
// "もみじ饅頭こしあん10個入".
bool fillGoods(Connection& c, std::string& err) {
    for (const auto& g : kGoods) {
        const std::string name = g.name, kana = g.kana;
        if (!insertRow(c, "goods",
                       {{"code", g.code}, {"name", g.name}, {"kana", g.kana},
                        {"sname", removeAll(searchName(name), "-")}, {"skana", removeAll(searchName(kana), "-")},
                        {"unit", g.unit}, {"tanka1", g.tanka[0]}, {"tanka2", g.tanka[1]}, {"tanka3", g.tanka[2]},
                        {"ntanka1", g.ntanka[0]}, {"ntanka2", g.ntanka[1]}, {"ntanka3", g.ntanka[2]},
                        {"stanka", g.stanka}, {"weight", g.weight}, {"bunrui", g.bunrui}, {"gkubun", g.gkubun},
                        {"tkubun", g.tkubun}, {"zkubun", g.zkubun}, {"kakuho", 0}, {"stop", g.stop}},
                       err))
            return false;
    }
    // Stocktaking of 2024/01/01: 100 of every stock-managed item.
    if (!insertRow(c, "tanaden", {{"denno", 1}, {"day", 20240101}}, err)) return false;
    int line = 1;
    for (const auto& g : kGoods) {
        if (g.zkubun != 0) continue;
        // Each stocktaking count of 100 has a matching gdai stock-ledger row of kind 9, with the
        // same slip number 1, day and line. The || stops at the first failed insert.
        if (!insertRow(c, "tanamei", {{"denno", 1}, {"gcode", g.code}, {"suu", 100}}, err) ||
            !insertRow(c, "gdai",
                       {{"gcode", g.code}, {"day", 20240101}, {"denno", 1}, {"line", line++}, {"kubun", 9},
                        {"suu", 100}},
                       err))
            return false;
    }
    return true;
}

// Search columns come from the same helpers order entry uses. mlflg and mlkflg are 1 exactly when
// mail and kmail are non-empty, so a customer with only a kmail address gets 0 and 1.
bool fillMembers(Connection& c, std::string& err) {
    for (const auto& m : kMembers) {
        if (!insertRow(c, "member",
                       {{"code", memberCode(m.code)}, {"kana", m.kana}, {"name", m.name},
                        {"skana", searchName(m.kana)}, {"sname", searchName(m.name)}, {"stel", searchTel(m.tel)},
                        {"sktel", searchTel(m.keitai)}, {"zip", m.zip}, {"adr1", m.adr1}, {"adr2", m.adr2},
                        {"adr3", m.adr3}, {"adr4", ""}, {"area", m.area}, {"tel", m.tel}, {"keitai", m.keitai},
                        {"fax", m.fax}, {"mail", m.mail}, {"kmail", m.kmail}, {"dmflg", m.dmflg},
                        {"mlflg", *m.mail ? 1 : 0}, {"mlkflg", *m.kmail ? 1 : 0}, {"inmoney", 1}, {"sex", m.sex},
                        {"birthday", m.birthday}, {"tlevel", m.tlevel}, {"memo", m.memo}, {"cbar", m.cbar},
                        {"lastjcode", m.lastjcode}, {"lastpcode", m.lastpcode}, {"lastbaitai", m.lastbaitai},
                        {"lasthcode", m.lasthcode}, {"sdate", "2024/01/10 09:00:00"}},
                       err))
            return false;
    }
    return true;
}

// Stores each slip's header, then a jyumei line and a cdai ledger row per line, plus a gdai stock
// move for shipped stock-managed goods. For example, slip 1 moves G0001 ×2 and G0004 ×1, and slip
// 3 moves nothing because sday is 0. It ends by recording slip 1's payment of 4730, exactly its
// total, with a kind 3 ledger row and a testprn row.
bool fillSlips(Connection& c, std::string& err) {
    for (const auto& s : kSlips) {
        // Both codes are padded once, so the header, ledger and print rows all use the same stored
        // form.
        const std::string mcode = memberCode(s.mcode), omcode = memberCode(s.omcode);
        if (!insertRow(c, "jyuden",
                       {{"denno", s.denno}, {"denku", 0}, {"jday", s.jday}, {"sday", s.sday}, {"nday", s.nday},
                        {"hday", 0}, {"haiday", s.haiday}, {"htime", s.htime}, {"cday", s.cday},
                        {"baitai", s.baitai}, {"jcode", s.jcode}, {"pcode", s.pcode}, {"mcode", mcode},
                        {"omcode", omcode}, {"okurino", s.okurino}, {"hcode", s.hcode}, {"stax", s.stax},
                        {"utax", s.utax}, {"total", s.total}, {"ttotal", s.ttotal}, {"uttotal", s.uttotal},
                        {"httotal", 0}, {"gtotalzn", s.gtotalzn}, {"souryouzn", s.souryouzn},
                        {"tesuuzn", s.tesuuzn}, {"nebikizn", s.nebikizn}, {"taxtotal", s.taxtotal},
                        {"memo2", s.memo2}, {"memo3", s.memo3}, {"oflag", s.oflag}, {"uflag", s.uflag},
                        {"sout", 1}, {"nout", 0}, {"nflag", s.nflag}, {"n2flag", 0}, {"rcode", 1},
                        {"chcode", 99}, {"hakosaizu", s.hakosaizu}, {"saizu", s.saizu}, {"gift", s.gift},
                        {"sdate", s.sdate}},
                       err))
            return false;
        // Ledger rows are dated with the shipping date, or the order date
        // while the slip has not shipped.
        const int ledgerDay = s.sday ? s.sday : s.jday;
        // Line numbers start at 1 within each slip and are shared by the jyumei, cdai and gdai
        // rows of the same line.
        int line = 0;
        for (const auto& l : s.lines) {
            ++line;
            const Goods& g = goodsOf(l.gcode);
            // Here is a worked trace. G0001 with 2 × 1000, taxkbn 0, gives amount 2000, withTax
            // 2200 and withoutTax 2000, so taxmoney is 200. The discount with -1 × 500, taxkbn 1
            // and taxtanka 45 gives -500, -500 and -500 + 45 = -455, so taxmoney is -45.
            const int amount = l.suu * l.tanka;
            const int withTax = l.suu * l.touttanka;
            const int withoutTax = l.taxkbn == 0 ? amount : amount - l.suu * l.taxtanka;
            if (!insertRow(c, "jyumei",
                           {{"denno", s.denno}, {"line", line}, {"gcode", l.gcode}, {"suu", l.suu},
                            {"tanka", l.tanka}, {"total", amount}, {"taxkbn", l.taxkbn}, {"stanka", g.stanka},
                            {"weight", g.weight}, {"tintanka", l.tintanka}, {"touttanka", l.touttanka},
                            {"taxtanka", l.taxtanka}, {"tinmoney", withoutTax}, {"toutmoney", withTax},
                            {"taxmoney", withTax - withoutTax}},
                           err) ||
                !insertRow(c, "cdai",
                           {{"mcode", mcode}, {"day", ledgerDay}, {"kubun", 0}, {"denno", s.denno}, {"line", line}},
                           err))
                return false;
            // Stock moves for stock-managed goods once the slip has shipped.
            if (s.sday && g.zkubun == 0 && g.gkubun == 0 &&
                !insertRow(c, "gdai",
                           {{"gcode", l.gcode}, {"day", s.sday}, {"denno", s.denno}, {"line", line}, {"kubun", 1},
                            {"suu", l.suu}},
                           err))
                return false;
        }
    }
    // Slip 1 was paid by postal transfer.
    return insertRow(c, "inmoney",
                     {{"denno", 1}, {"nday", 20240201}, {"pcode", 1}, {"money", 4730}, {"inflag", 0}, {"bikou", ""},
                      {"sdate", "2024/02/01 09:30:00"}},
                     err) &&
           insertRow(c, "cdai",
                     {{"mcode", memberCode("1")}, {"day", 20240201}, {"kubun", 3}, {"denno", 1}, {"line", 1}}, err) &&
           insertRow(c, "testprn",
                     {{"prno", 1}, {"denno", 1}, {"mcode", memberCode("1")}, {"omcode", memberCode("1")}, {"pcode", 1}},
                     err);
}

// Adds one zero offset row of kind 0 for each label kind in kBunrui except code 99, which makes 23
// rows. Then it adds one kind 2 row and the single-row print settings.
bool fillPrintSettings(Connection& c, std::string& err) {
    // Every label kind and the transfer form can be printed from the start.
    for (const auto& b : kBunrui) {
        if (b.kubun != 3 || b.code == 99) continue;
        if (!insertRow(c, "offset", {{"kubun", 0}, {"code", b.code}, {"top", 0.0}, {"left", 0.0}, {"hight", 0.0}}, err))
            return false;
    }
    // The nouhin header repeats the shop name and telephone from the constants above; the || chain
    // stops at the first failure.
    if (!insertRow(c, "offset", {{"kubun", 2}, {"code", 1}, {"top", 0.0}, {"left", 0.0}, {"hight", 0.0}}, err) ||
        !insertRow(c, "yupackfile", {{"ID", 1}, {"rcode_now", 1}}, err) ||
        !insertRow(c, "haisou", {{"code", 1}, {"chkd", 0}}, err) ||
        !insertRow(c, "nouhin",
                   {{"id", 1}, {"code", 1}, {"jname", kShopName}, {"tel", kShopTel}, {"minus", 0},
                    {"oheader1", "このたびはご注文ありがとうございました。"}, {"oheader2", "下記の通り納品いたします。"},
                    {"no2", 0}, {"outnaire", 1}, {"img_path", ""}},
                   err))
        return false;

    // Delivery-note texts per payment method, with amounts (0) and without (1).
    struct Footer {
        int pcode;
        const char* line1;
        const char* line2;
    };
    // The pcode values are the ten payment-method codes of kBunrui kubun 1, so every payment
    // method has its delivery-note texts.
    const Footer footers[] = {
        {1, "同封の払込取扱票にて、お支払期日までにお振込みください。", "振込手数料は当店が負担いたします。"},
        {2, "代金は商品お届けの際に配達員へお支払いください。", ""},
        {3, "下記口座へお支払期日までにお振込みください。", "広島もみじ銀行 本店 普通 1234567 ﾕ)ﾓﾐｼﾞﾄﾞｳ"},
        {4, "クレジットカードにてお支払いいただきました。", ""},
        {5, "返金いたしました。", ""},
        {6, "同封の払込票にて、郵便局またはコンビニエンスストアでお支払いください。", ""},
        {7, "お支払いは完了しております。", ""},
        {10, "ご入金を確認いたしました。ありがとうございました。", ""},
        {11, "ご入金を確認いたしました。ありがとうございました。", ""},
        {12, "クレジットカードにてお支払いいただきました。", ""},
    };
    for (const auto& f : footers) {
        // Two rows per payment method, 20 in all. kubun 0 gets the invoice title and kubun 1 the
        // plain one, with the same footers.
        for (int kubun = 0; kubun <= 1; ++kubun) {
            if (!insertRow(c, "nouhin2",
                           {{"code", f.pcode}, {"kubun", kubun}, {"title", kubun == 0 ? "納品書兼請求書" : "納品書"},
                            {"header1", kShopName}, {"header2", "〒730-0011"}, {"header3", "広島県広島市中区基町１０－１"},
                            {"header4", "TEL 082-555-0123"}, {"header5", "FAX 082-555-0124"},
                            {"footer1", f.line1}, {"footer2", f.line2},
                            {"footer3", "商品に関するお問合わせは上記までご連絡ください。"}},
                           err))
                return false;
        }
    }
    return true;
}

}  // namespace

// Thin wrappers over the orders functions, so the demo rows and the CSV loader store search forms
// and codes exactly as order entry does.
std::string searchTel(const std::string& tel) { return orders::searchTel(tel); }

std::string searchName(const std::string& name) { return orders::searchName(name); }

std::string memberCode(const std::string& code) { return orders::padCustomerCode(code); }

// Checks only the four guarded tables before writing. Other tables such as taxrate are not
// checked, and sysfile row 1 is overwritten. Each count gets its own err, so a message names the
// failing query's text.
bool fillDemoShop(Connection& c, std::string& message) {
    // A shop's own data are never mixed with the demo.
    const std::pair<const char*, const char*> guarded[] = {
        {"jyuden", "受注伝票"}, {"member", "顧客"}, {"goods", "商品"}, {"bunrui", "分類"}};
    for (const auto& [table, what] : guarded) {
        std::string err;
        const int64_t n = countRows(c, table, err);
        if (n < 0) {
            message = "データベースを読めません: " + err;
            return false;
        }
        if (n > 0) {
            message = std::string("このデータフォルダには既に") + what +
                      "のデータがあります。デモデータは空のデータフォルダにだけ作成できます。";
            return false;
        }
    }
    // All six fill steps run inside this one transaction and stop at the first failure through &&.
    // A failed step leaves the transaction uncommitted.
    data::Transaction tx(c);
    if (!tx.ok()) {
        message = "デモデータを作成できません: " + tx.error();
        return false;
    }
    std::string err;
    const bool ok = fillSysfile(c, err) && fillLists(c, err) && fillGoods(c, err) && fillMembers(c, err) &&
                    fillSlips(c, err) && fillPrintSettings(c, err);
    // When every step succeeded but the commit failed, the message takes the transaction's error;
    // otherwise it takes the failing step's err.
    if (!ok || !tx.commit()) {
        message = "デモデータを作成できません: " + (ok ? tx.error() : err);
        return false;
    }
    // The counts come from the array sizes: 8 customers, 13 goods (the three service lines
    // included) and 3 slips.
    message = "デモデータを作成しました（顧客 " + std::to_string(std::size(kMembers)) + " 件、商品 " +
              std::to_string(std::size(kGoods)) + " 件、受注伝票 " + std::to_string(std::size(kSlips)) + " 件）";
    return true;
}

}  // namespace momiji::app
