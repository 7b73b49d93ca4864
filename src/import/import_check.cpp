/*
 * Validates one import record field by field and turns it into an order slip for registration.
 * ImportChecker::prepare() must run first: it loads line and date settings, the default sex, the
 * parcel-post scheme code and the code lists (order methods, payment methods, label kinds, media,
 * delivery times) that check() consults, and empties the goods cache that goods() fills on demand.
 * check() walks the numbered fields into the slip header, calls checkCustomer() for the ordering
 * customer and, when asked, a separate receiving customer, and calls buildLines() for goods and
 * charge lines. It then passes the lines through OrderLinesModel for totals and derives zone, box
 * size and weight. Each fault becomes a string prefixed with its three-digit field number, sorted
 * by that prefix at the end; a row with faults still returns its partial slip.
 */
#include "import/import_check.h"

#include <algorithm>
#include <cctype>

#include "common/cp932.h"
#include "common/dates.h"
#include "common/domain.h"
#include "common/str_util.h"
#include "common/text.h"
#include "common/yupack_rcode.h"
#include "data/db.h"
#include "import/mail_text.h"
#include "orders/customer.h"

namespace momiji::importer {

using orders::CustomerPanel;
using orders::OrderLine;
using orders::TaxKind;

namespace {

// Payment-method code that picks settings_.doku as the default label kind, and the only payment
// allowed with registered mail.
constexpr int kPayCashOnDelivery = 2;
// Upper bound for h.saizu (the limit fnWeightClass returns) when the cool field is 2 with a
// parcel-post or cool label kind; a larger class fails field 069.
constexpr int kFrozenLimitGrams = 21000;
// Time table used for field 62 when the label kind is unknown or its flag2 is 0.
constexpr int kDefaultTimeTable = 2;

// Zero-pads to three digits: 5 gives "005", 78 gives "078", 1234 stays "1234". The final sort
// compares these prefixes, so field order depends on this width.
std::string num3(int n) {
    const std::string s = std::to_string(n);
    return s.size() >= 3 ? s : std::string(3 - s.size(), '0') + s;
}

// Empty text is not all digits, so callers that allow a blank field test for empty first.
bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (!std::isdigit(c)) return false;
    return true;
}

// A code of a list: digits only (half-width after narrowing).
bool parseCode(const std::string& text, int& value) {
    // The 9-digit cap keeps std::stoi inside int range; e.g. " ２ " narrows and trims to "2" and
    // yields 2, while "" or "2a" fails.
    const std::string t = trimMailText(fnNarrow(text));
    if (!allDigits(t) || t.size() > 9) return false;
    value = std::stoi(t);
    return true;
}

// Byte length as fnLenB counts it; every FieldLimits length check compares against this, not
// against character count.
int bytes(const std::string& s) { return fnLenB(s); }

std::string field(const ImportRecord& r, int n) { return trimMailText(r.field(n)); }

// Accepts only digits and hyphens with at least one digit: "03-1234-5678" passes, "---", "" and
// "(03)1234" fail.
bool isPhoneText(const std::string& s) {
    bool digit = false;
    for (unsigned char c : s) {
        if (std::isdigit(c)) digit = true;
        else if (c != '-') return false;
    }
    return digit;
}

// Zone lists of the order screen: schemes 1 and 2 (and none) use the
// prefecture list, every other scheme the city list.
bool zoneListed(int rcode, long zone) {
    // Schemes 0, 1 and 2 read area list 0, all others list 1; a zone equal to kChcodeNone never
    // counts as listed even if the list holds it.
    const int list = (rcode == 0 || rcode == 1 || rcode == 2) ? 0 : 1;
    for (const auto& e : orders::DeliveryModel::areaEntries(list))
        if (e.code == zone && zone != orders::kChcodeNone) return true;
    return false;
}

// Box size from the parcel weight (the carriers' size classes by weight).
int sizeForWeight(int64_t grams) {
    // Limits are inclusive: 2000 g gives 60, 2001 g gives 80, 25000 g gives 160 and anything
    // heavier 170; zero or negative weight gives 60.
    const struct {
        int64_t limit;
        int size;
    } classes[] = {{2000, 60}, {5000, 80}, {10000, 100}, {15000, 120}, {20000, 140}, {25000, 160}};
    for (const auto& c : classes)
        if (grams <= c.limit) return c.size;
    return 170;
}

// Inserts a comma every three digits from the right: 1234567 gives "1,234,567", -1000 gives
// "-1,000", 999 stays "999".
std::string groupNumber(int64_t v) {
    std::string s = std::to_string(v < 0 ? -v : v);
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<size_t>(i), ",");
    return v < 0 ? "-" + s : s;
}

}  // namespace

// Messages are concatenated with no separator added; any spacing comes from the messages
// themselves.
std::string CheckedRow::errorText() const {
    std::string out;
    for (const auto& e : errors) out += e;
    return out;
}

// Narrows and trims, then rebuilds exactly seven digits as "ddd-dddd": "１２３４５６７" and "12-34567"
// both give "123-4567". Anything else is returned narrowed and trimmed but otherwise as given.
std::string normaliseZip(const std::string& zip) {
    const std::string narrow = trimMailText(fnNarrow(zip));
    const std::string digits = fnDelStr(narrow, "-");
    if (digits.size() != 7 || !allDigits(digits)) return narrow;
    return digits.substr(0, 3) + "-" + digits.substr(3);
}

// Commas are removed and one leading minus is allowed: "1,234" gives 1234, "-50" gives -50, while
// "1.5", "-" and "" fail. The 18-digit cap keeps std::stoll within int64.
bool parseAmount(const std::string& text, int64_t& value) {
    std::string t = fnDelStr(trimMailText(fnNarrow(text)), ",");
    bool negative = false;
    if (!t.empty() && t[0] == '-') {
        negative = true;
        t.erase(0, 1);
    }
    if (!allDigits(t) || t.size() > 18) return false;
    value = std::stoll(t);
    if (negative) value = -value;
    return true;
}

ImportChecker::ImportChecker(JyuReadSettings settings) : settings_(std::move(settings)) {}

// Returns false only without an open connection; otherwise every list is reloaded from scratch, so
// a second call refreshes them and also empties the goods cache.
bool ImportChecker::prepare() {
    if (!data::gcnData || !data::gcnData->isOpen()) return false;
    lineSettings_ = orders::loadLineSettings();
    dateSettings_ = orders::loadDateSettings();
    data::Recordset sys;
    data::fnOpenRs(sys, "select * from sysfile where id = 1", false, 1);
    // A missing sysfile row gives 0; checkCustomer() additionally falls back to 0 for values
    // outside 0..3.
    defaultSex_ = sys.eof() ? 0 : static_cast<int>(sys.integer("sex"));
    rcodeText_ = fnGetYuPackRcode();
    // Digit strings under five characters are parsed, so "3" gives 3; an empty or non-numeric
    // setting gives scheme 0.
    rcode_ = allDigits(rcodeText_) && rcodeText_.size() < 5 ? std::stoi(rcodeText_) : 0;

    // Loads the bunrui rows of one kubun keyed by code; a repeated code keeps the row read last.
    // check() uses jun (payment methods with jun <= 0 are refused), flag (payment timing) and
    // flag2 (the label kind's time table).
    auto readList = [](int kubun, CodeList& list) {
        list.clear();
        data::Recordset rs;
        data::fnOpenRs(rs, "select * from bunrui where kubun=" + std::to_string(kubun), false, 1);
        for (; !rs.eof(); rs.moveNext())
            list[static_cast<int>(rs.integer("code"))] = {rs.text("name"), static_cast<int>(rs.integer("jun")),
                                                          static_cast<int>(rs.integer("flag")),
                                                          static_cast<int>(rs.integer("flag2"))};
    };
    readList(0, orderMethods_);
    readList(1, payMethods_);
    readList(3, labelKinds_);
    media_.clear();
    data::Recordset bt;
    data::fnOpenRs(bt, "select * from baitai", false, 1);
    for (; !bt.eof(); bt.moveNext()) media_[bt.integer("code")] = bt.text("name");
    times_.clear();
    data::Recordset tm;
    data::fnOpenRs(tm, "select code,hkcode,hkname from hktime", false, 1);
    // Keyed by (table, time code), the pair hasTime() and field 62 look up.
    for (; !tm.eof(); tm.moveNext())
        times_[{static_cast<int>(tm.integer("code")), static_cast<int>(tm.integer("hkcode"))}] = tm.text("hkname");
    goods_.clear();
    return true;
}

bool ImportChecker::hasTime(int table, int code) { return times_.count({table, code}) != 0; }

const GoodsInfo* ImportChecker::goods(const std::string& code) {
    // The cache key is lower-cased ASCII, so "AB1" and "ab1" share an entry; an unknown code is
    // cached as an empty optional, so it is queried once per prepare().
    auto it = goods_.find(toLowerAscii(code));
    if (it == goods_.end()) {
        std::optional<GoodsInfo> info;
        data::Recordset rs;
        // The query uses the code as given; the returned info carries the code as stored, which
        // becomes the line's gcode.
        data::fnOpenRs(rs, "select * from goods where code = ?", false, 1, {data::Value(code)});
        if (!rs.eof()) {
            GoodsInfo g;
            g.code = rs.text("code");
            g.name = rs.text("name");
            g.unit = rs.text("unit");
            g.gkubun = static_cast<int>(rs.integer("gkubun"));
            g.tkubun = static_cast<int>(rs.integer("tkubun"));
            g.zkubun = static_cast<int>(rs.integer("zkubun"));
            g.weight = rs.integer("weight");
            g.stanka = rs.value("stanka").toDouble();
            for (int i = 0; i < 3; ++i) {
                g.tanka[i] = rs.integer("tanka" + std::to_string(i + 1));
                g.ntanka[i] = rs.integer("ntanka" + std::to_string(i + 1));
            }
            info = g;
        }
        it = goods_.emplace(toLowerAscii(code), info).first;
    }
    return it->second ? &*it->second : nullptr;
}

// ---------------------------------------------------------------------------

void ImportChecker::checkCustomer(const ImportRecord& r, int offset, CheckedRow& out, CustomerPanel& p) {
    // err adds the offset to the field number, so the same checks report 003..022 for the ordering
    // customer and 029..048 for the receiving customer (offset 26).
    auto err = [&](int n, const std::string& text) { out.errors.push_back(num3(n + offset) + ":" + text); };
    auto f = [&](int n) { return field(r, n + offset); };

    // A registered code short-circuits: the panel is filled from the stored row and no other
    // customer field of the record is checked. A code that is too long or unknown is reported, and
    // the remaining fields are then checked as for a new customer.
    const std::string code = f(3);
    if (!code.empty()) {
        if (bytes(code) > FieldLimits::kCode) {
            err(3, "顧客コードが桁数オーバーです ");
        } else {
            data::Recordset rs;
            if (orders::readMember(orders::padCustomerCode(code), rs)) {
                // A customer named by code is used as it is stored.
                orders::fillPanelFromRow(p, rs);
                return;
            }
            err(3, "顧客コードが未登録です ");
        }
    }

    p.name = f(4);
    if (p.name.empty()) err(4, "氏名が未記入です ");
    else if (bytes(p.name) > FieldLimits::kName) err(4, "氏名が桁数オーバーです ");
    // Kana is narrowed before its byte length is checked, so wide kana count at narrowed size.
    p.kana = fnNarrow(f(5));
    if (bytes(p.kana) > FieldLimits::kKana) err(5, "カナが桁数オーバーです ");

    const std::string zipText = trimMailText(fnNarrow(f(6)));
    // Checks run in order: empty, non-digits after removing hyphens, not seven digits, then
    // layout. "12-34567" has seven digits but fails the layout test because its fourth character
    // is not '-'.
    if (zipText.empty()) {
        err(6, "郵便番号が未記入です ");
    } else {
        const std::string digits = fnDelStr(zipText, "-");
        if (!allDigits(digits)) err(6, "郵便番号が不正です ");
        else if (digits.size() != 7) err(6, "郵便番号の桁数が一致しません ");
        else if (zipText.size() != 7 && !(zipText.size() == 8 && zipText[3] == '-'))
            err(6, "郵便番号のフォーマットが正しくありません ");
    }
    // Normalised even when a fault was reported, so the panel always holds the trimmed narrowed
    // text at least.
    p.zip = normaliseZip(zipText);

    std::string* adr[] = {&p.adr1, &p.adr2, &p.adr3, &p.adr4};
    static const char* const adrName[] = {"住所１", "住所２", "住所３", "住所４"};
    // Only address 1 is required; each address is length-checked against the same limit and
    // reported under its own field number (7..10).
    for (int i = 0; i < 4; ++i) {
        *adr[i] = f(7 + i);
        if (i == 0 && adr[i]->empty()) err(7, std::string(adrName[i]) + "が未記入です ");
        else if (bytes(*adr[i]) > FieldLimits::kAddress) err(7 + i, std::string(adrName[i]) + "が桁数オーバーです ");
    }

    const struct {
        int n;
        const char* name;
        std::string* value;
    } phones[] = {{11, "電話番号", &p.tel}, {12, "ＦＡＸ", &p.fax}, {13, "携帯番号", &p.keitai}};
    for (const auto& ph : phones) {
        *ph.value = trimMailText(fnNarrow(f(ph.n)));
        if (ph.value->empty()) continue;
        if (bytes(*ph.value) > FieldLimits::kPhone) err(ph.n, std::string(ph.name) + "が桁数オーバーです ");
        else if (!isPhoneText(*ph.value)) err(ph.n, std::string(ph.name) + "が不正です ");
    }

    const std::string sex = trimMailText(fnNarrow(f(14)));
    // The sysfile default applies when the field is blank; an out-of-range default falls back to
    // 0.
    p.sex = defaultSex_ >= 0 && defaultSex_ <= 3 ? defaultSex_ : 0;
    if (!sex.empty()) {
        // After the one-byte check, the string comparison accepts exactly "0" to "3"; e.g. "2"
        // sets 2, "4" is refused.
        if (bytes(sex) > 1) err(14, "性別が桁数オーバーです ");
        else if (sex < "0" || sex > "3") err(14, "性別が不正です ");
        else p.sex = sex[0] - '0';
    }

    const std::string birthday = trimMailText(fnNarrow(f(15)));
    if (!birthday.empty()) {
        if (bytes(birthday) > FieldLimits::kDate) err(15, "誕生日が桁数オーバーです ");
        else if (!allDigits(birthday) || !isValidYmd(std::stoi(birthday))) err(15, "誕生日が不正です ");
        else p.birthday = std::stoi(birthday);
    }

    p.mail = f(16);
    if (bytes(p.mail) > FieldLimits::kMail) err(16, "ＰＣメールアドレスが桁数オーバーです ");
    p.kmail = f(17);
    if (bytes(p.kmail) > FieldLimits::kMail) err(17, "携帯メールアドレスが桁数オーバーです ");

    const std::string dm = trimMailText(fnNarrow(f(18)));
    // Only "0" or "1" are accepted; a blank field leaves p.dm unchanged.
    if (!dm.empty()) {
        if (bytes(dm) > 1) err(18, "ＤＭ抽出フラグが桁数オーバーです");
        else if (dm != "0" && dm != "1") err(18, "ＤＭ抽出フラグが不正です ");
        else p.dm = dm == "1";
    }

    const std::string level = trimMailText(fnNarrow(f(21)));
    // Level 1 unless the field holds "1", "2" or "3"; check() passes the ordering customer's level
    // to buildLines() to pick the price column.
    p.tlevel = 1;
    if (!level.empty()) {
        if (level != "1" && level != "2" && level != "3") err(21, "単価レベルが不正です ");
        else p.tlevel = level[0] - '0';
    }

    p.memo = f(22);
    if (bytes(p.memo) > FieldLimits::kMemo) err(22, "備考が桁数オーバーです ");
}

void ImportChecker::addCharge(const ImportRecord& r, int field, int64_t amount, const std::string& gcode, int kind,
                              CheckedRow& out, std::vector<OrderLine>& lines) {
    static const char* const what[] = {"", "送料", "手数料", "値引き"};
    // A zero charge adds no line and no fault, even when no goods code is configured for its kind.
    if (amount == 0) return;
    if (gcode.empty()) {
        out.errors.push_back(num3(field) + ":読込データ中に" + what[kind] + "[" + trimMailText(r.field(field)) +
                             "]がありますが、" + what[kind] + "となる商品コードが設定されていません ");
        return;
    }
    OrderLine l;
    // A discount (kind 3) is quantity -1 against a positive unit price; postage and fee are
    // quantity 1.
    l.suu = kind == 3 ? -1 : 1;
    l.tanka = amount;
    const GoodsInfo* g = goods(gcode);
    if (!g) {
        // Only the first unregistered charge is reported; the line still goes in with the
        // configured code and the charge kind as its goods kind.
        if (out.registrationFault.empty())
            out.registrationFault = std::string(what[kind]) + "が未登録です「" + kSettingsCaption + "」で確認してください";
        l.gcode = gcode;
        l.gkubun = static_cast<orders::GoodsKind>(kind);
    } else {
        l.gcode = g->code;
        l.gname = g->name;
        l.unit = g->unit;
        // The stored goods kind is used when it is 0..3, otherwise the charge kind; a tax kind
        // outside 0..2 becomes 0.
        l.gkubun = static_cast<orders::GoodsKind>(g->gkubun >= 0 && g->gkubun <= 3 ? g->gkubun : kind);
        l.taxkbn = static_cast<TaxKind>(g->tkubun >= 0 && g->tkubun <= 2 ? g->tkubun : 0);
        l.weight = g->weight;
        l.stanka = g->stanka;
    }
    // The lookup runs before this limit check, so an unregistered code still sets
    // registrationFault even when the line is then refused.
    if (lines.size() >= static_cast<size_t>(orders::kMaxSlipLines)) {
        out.errors.push_back(num3(field) + ":明細数が多すぎます");
        return;
    }
    lines.push_back(l);
}

void ImportChecker::buildLines(const ImportRecord& r, CheckedRow& out, int priceLevel) {
    std::vector<OrderLine> lines;
    // Every goods group yields a line and a goodsKinds entry in record order, faults or not; the
    // kind stays empty when a code is given but too long or unregistered.
    for (size_t gi = 0; gi < r.goods.size(); ++gi) {
        const GoodsGroupText& gt = r.goods[gi];
        const int g = static_cast<int>(gi);
        // Field numbers come from goodsFieldNumber(group, part) with parts 0 code, 1 name, 2
        // price, 3 quantity, 4 tax, 5 memo.
        auto num = [&](int part) { return num3(ImportRecord::goodsFieldNumber(g, part)); };
        OrderLine l;
        const std::string code = trimMailText(gt.code);
        const std::string name = trimMailText(gt.name);
        const std::string price = trimMailText(gt.price);
        const std::string qty = trimMailText(gt.quantity);
        const std::string tax = trimMailText(fnNarrow(gt.tax));
        l.memo = trimMailText(gt.memo);
        const GoodsInfo* info = nullptr;
        std::string kind;
        // With a code the goods must be registered; without one, name, price and tax are all
        // required and the line becomes a free-text line.
        if (!code.empty()) {
            if (bytes(code) > FieldLimits::kGoodsCode) out.errors.push_back(num(0) + ":商品番号が桁数オーバーです ");
            else if (!(info = goods(code))) out.errors.push_back(num(0) + ":商品番号[" + code + "]が未登録です");
        } else {
            if (name.empty()) out.errors.push_back(num(1) + ":商品コード指定が無しの場合、商品名称は必須です");
            if (price.empty()) out.errors.push_back(num(2) + ":商品コード指定が無しの場合、単価は必須です");
            if (tax.empty()) out.errors.push_back(num(4) + ":商品コード指定が無しの場合、税区分は必須です");
        }
        if (info) {
            l.gcode = info->code;
            l.gname = info->name;
            l.unit = info->unit;
            l.gkubun = static_cast<orders::GoodsKind>(info->gkubun >= 0 && info->gkubun <= 3 ? info->gkubun : 0);
            l.taxkbn = static_cast<TaxKind>(info->tkubun >= 0 && info->tkubun <= 2 ? info->tkubun : 0);
            l.weight = info->weight;
            l.stanka = info->stanka;
            // Price levels 1..3 map to columns 0..2, anything else to column 0; tkubun 1 selects
            // tanka, any other value ntanka. E.g. level 2 with tkubun 1 gives tanka[1].
            const int lv = priceLevel >= 1 && priceLevel <= 3 ? priceLevel - 1 : 0;
            l.tanka = info->tkubun == 1 ? info->tanka[lv] : info->ntanka[lv];
            static const char* const kinds[] = {"商品", "送料", "手数料", "値引き"};
            kind = kinds[static_cast<int>(l.gkubun)];
        } else if (code.empty()) {
            l.gcode = orders::kFreeTextGoodsCode;
            // The free-text name is cut to the goods-name byte limit and copied to zgname.
            l.gname = leftB(name, FieldLimits::kGoodsName);
            l.zgname = l.gname;
            kind = "自由入力";
        }
        // A price in the record replaces the stored one; negatives are refused, and the limit
        // counts decimal digits of the value.
        if (!price.empty()) {
            int64_t v = 0;
            if (!parseAmount(price, v) || v < 0) out.errors.push_back(num(2) + ":単価が不正です ");
            else if (std::to_string(v).size() > FieldLimits::kAmountDigits)
                out.errors.push_back(num(2) + ":単価が桁数オーバーです ");
            else l.tanka = v;
        }
        int64_t q = 0;
        // A quantity is required and must be non-zero; negatives pass, with the sign left out of
        // the digit count.
        if (qty.empty()) out.errors.push_back(num(3) + ":数量が未記入です ");
        else if (!parseAmount(qty, q) || q == 0) out.errors.push_back(num(3) + ":数量が不正です ");
        else if (std::to_string(q < 0 ? -q : q).size() > FieldLimits::kQuantityDigits)
            out.errors.push_back(num(3) + ":数量が桁数オーバーです ");
        else l.suu = q;
        // A tax kind in the record replaces the stored one.
        if (!tax.empty()) {
            if (tax != "0" && tax != "1" && tax != "2") out.errors.push_back(num(4) + ":税区分が不正です ");
            else l.taxkbn = static_cast<TaxKind>(tax[0] - '0');
        }
        if (bytes(l.memo) > FieldLimits::kLineMemo) out.errors.push_back(num(5) + ":明細備考が桁数オーバーです ");
        out.goodsKinds.push_back(kind);
        lines.push_back(l);
    }

    // The slip's goods total without goods lines: one free-text line.
    int64_t goodsTotal = 0;
    const std::string goodsTotalText = field(r, 78);
    if (!goodsTotalText.empty()) {
        // An invalid total is reset to 0 so it adds no line below.
        if (!parseAmount(goodsTotalText, goodsTotal) || goodsTotal < 0) {
            out.errors.push_back("078:商品合計が不正です ");
            goodsTotal = 0;
        } else if (std::to_string(goodsTotal).size() > FieldLimits::kAmountDigits) {
            out.errors.push_back("078:商品合計が桁数オーバーです ");
            goodsTotal = 0;
        }
    }
    // Only a record with no goods groups turns field 78 into a line; with goods groups the total
    // is checked but not used.
    if (r.goods.empty() && goodsTotal != 0) {
        OrderLine l;
        l.gcode = orders::kFreeTextGoodsCode;
        l.gname = l.zgname = "商品金額";
        l.suu = 1;
        l.tanka = goodsTotal;
        l.taxkbn = TaxKind::Included;
        lines.push_back(l);
    }

    static const char* const names[] = {"", "送料金額", "手数料金額", "値引き金額"};
    const std::string* gcodes[] = {nullptr, &settings_.gcode1, &settings_.gcode2, &settings_.gcode3};
    // Charges use fields 75, 76 and 77 with settings_.gcode1..3. E.g. field 75 = "500" with gcode1
    // blank logs "075:…" and adds no line.
    for (int kind = 1; kind <= 3; ++kind) {
        const int n = 74 + kind;
        const std::string text = field(r, n);
        if (text.empty()) continue;
        int64_t v = 0;
        if (!parseAmount(text, v) || v < 0) {
            out.errors.push_back(num3(n) + ":" + names[kind] + "が不正です ");
            continue;
        }
        if (std::to_string(v).size() > FieldLimits::kAmountDigits) {
            out.errors.push_back(num3(n) + ":" + names[kind] + "が桁数オーバーです ");
            continue;
        }
        addCharge(r, n, v, trimBlanks(*gcodes[kind]), kind, out, lines);
    }
    // Reported as field 084 so the sort places it after the line fields.
    if (lines.empty()) out.errors.push_back("084:明細がありません");

    out.slip.rows = lines;
}

// ---------------------------------------------------------------------------

CheckedRow ImportChecker::check(const ImportRecord& r) {
    // Checks run in field order where possible; later sections read header values set by earlier
    // ones (pcode, hcode, h.sday), so reordering them changes results.
    CheckedRow out;
    orders::SlipHeader& h = out.slip.header;
    auto err = [&](int n, const std::string& text) { out.errors.push_back(num3(n) + ":" + text); };

    // Source and the shop system's order number.
    const std::string source = field(r, 1);
    // Only these five source names are accepted; the value is stored in the header even when
    // refused.
    if (source.empty()) err(1, "外部システム種別が未記入です ");
    else if (bytes(source) > FieldLimits::kSource) err(1, "他システム種別が桁数オーバーです ");
    else if (source != "raku" && source != "yahoo" && source != "tpro" && source != "user" && source != "wiz")
        err(1, "他システム種別エラーです ");
    const std::string orderNo = field(r, 2);
    if (orderNo.empty()) err(2, "外部システムキーが未記入です ");
    else if (bytes(orderNo) > FieldLimits::kOrderNo) err(2, "他システムユニーク番号桁数オーバーです ");
    h.otherkbn = source;
    h.otherno = orderNo;

    // Customers.
    checkCustomer(r, 0, out, out.slip.customers[orders::kOrderingTab]);
    const std::string separate = trimMailText(fnNarrow(r.field(28)));
    // Only "1" asks for a separate destination, checked at offset 26; any other value, including a
    // refused one, uses the ordering customer.
    if (!separate.empty() && separate != "0" && separate != "1") err(28, "別送り先区分が不正です ");
    out.separateDestination = separate == "1";
    if (out.separateDestination) checkCustomer(r, 26, out, out.slip.customers[orders::kReceivingTab]);

    // Dates.
    auto date = [&](int n, const char* name, int& value) {
        // A blank date leaves the value 0; the caller decides any default.
        const std::string t = trimMailText(fnNarrow(r.field(n)));
        if (t.empty()) return;
        if (bytes(t) > FieldLimits::kDate) err(n, std::string(name) + "が桁数オーバーです ");
        else if (!allDigits(t) || !isValidYmd(std::stoi(t))) err(n, std::string(name) + "が不正です ");
        else value = std::stoi(t);
    };
    int jday = 0, sday = 0;
    date(55, "受注日", jday);
    date(56, "出荷日", sday);
    // Today applies only when field 55 is blank; an invalid date leaves 0, which also skips the
    // ship-date comparison below.
    if (trimMailText(r.field(55)).empty()) jday = todayYmd();
    if (jday != 0 && sday != 0 && sday < jday)
        err(56, "出荷日が受注日より過去になっています    [出荷日:" + formatYmd(sday) + "/受注日:" + formatYmd(jday) + "]");

    // Order method, payment method, medium.  A code is 0 when it is fine,
    // 1 when too long, 2 when it is no code of its list.
    auto listCode = [&](int n, const CodeList& list, int& value) {
        // A blank field fails parseCode and reports 2, so order and payment methods are
        // effectively required; on a fault the header keeps its default.
        const std::string t = trimMailText(r.field(n));
        if (bytes(t) > FieldLimits::kListCode) return 1;
        if (!parseCode(t, value) || list.count(value) == 0) return 2;
        return 0;
    };
    int jcode = orders::kNoSelection, pcode = orders::kNoSelection;
    switch (listCode(57, orderMethods_, jcode)) {
    case 1: err(57, "受注方法が桁数オーバーです "); break;
    case 2: err(57, "受注方法が不正です"); break;
    default: h.jcode = jcode; break;
    }
    switch (listCode(58, payMethods_, pcode)) {
    case 1: err(58, "入金方法予定が桁数オーバーです "); break;
    case 2: err(58, "入金方法予定が不正です"); break;
    default:
        // Refunds and hidden methods are not offered on the order screen either.
        if (pcode == 5 || payMethods_.at(pcode).jun <= 0) err(58, "指定された入金方法は使用出来ません");
        else h.pcode = pcode;
        break;
    }
    // From here pcode is the header's value, so a refused payment method does not feed the label,
    // date and postal checks.
    pcode = h.pcode;

    const std::string media = trimMailText(fnNarrow(r.field(59)));
    if (!media.empty()) {
        if (bytes(media) > FieldLimits::kMedia) err(59, "媒体コードが桁数オーバーです ");
        else if (!allDigits(media)) err(59, "媒体コードが不正です ");
        else if (media_.count(std::stoll(media)) == 0) err(59, "媒体コードが未登録です");
        else h.baitai = std::to_string(std::stoll(media));
    }

    // Label kind: the record's, else the settings' kind for prepaid or
    // cash-on-delivery orders.
    int hcode = 0;
    const std::string label = trimMailText(r.field(60));
    if (!label.empty()) {
        if (bytes(label) > FieldLimits::kListCode) err(60, "送り状種類が桁数オーバーです ");
        else if (!parseCode(label, hcode) || labelKinds_.count(hcode) == 0) {
            err(60, "送り状種類が不正です ");
            hcode = 0;
        }
    } else {
        // Without field 60 the label kind defaults from settings_, doku for cash on delivery and
        // moku otherwise; an unconfigured or unknown default becomes 0 and is reported.
        hcode = pcode == kPayCashOnDelivery ? settings_.doku : settings_.moku;
        if (hcode != 0 && labelKinds_.count(hcode) == 0) hcode = 0;
        if (hcode == 0) err(60, "送り状種類が不正です ");
    }
    // The payment/label pairing is checked only when both are known.
    if (hcode != 0 && pcode != orders::kNoSelection && !fnCheckPayHaisouCode(pcode, hcode, 0, false))
        err(60, "入金予定方法と送り状種類の関係が矛盾しています");
    h.hcode = hcode;

    // Dates the order-entry rules give: post-paid orders ship after hsite
    // days; a prepaid order ships when the payment arrives.
    const bool known = pcode != orders::kNoSelection && payMethods_.count(pcode) != 0;
    const bool postPaid = known && payMethods_.at(pcode).flag == 0;
    const bool shipsAfterPayment = known && payMethods_.at(pcode).flag == 1;
    orders::DeliveryDates dates(dateSettings_);
    const orders::SlipDates derived = dates.derive(jday, pcode);
    h.jday = jday;
    // The record's ship date is kept unless the payment method has flag 1; otherwise post-paid
    // orders take the derived date and the rest 0. E.g. flag 1 with field 56 filled still gives 0.
    h.sday = sday != 0 && !shipsAfterPayment ? sday : (postPaid ? derived.sday : 0);
    h.nday = dates.dueDateForSave({jday, h.sday, derived.nday}, pcode);

    // Delivery request: only kinds that take a tracking number carry one.
    const bool withRequest = orders::takesTrackingNumber(hcode);
    int haiday = 0;
    date(61, "配送希望日", haiday);
    // The wish date is validated even when the label kind drops it, so a past date is still
    // reported.
    if (haiday != 0 && h.sday != 0 && haiday < h.sday) err(61, "配送希望日が不正です ");
    h.haiday = withRequest ? haiday : 0;
    const std::string time = trimMailText(fnNarrow(r.field(62)));
    if (!time.empty()) {
        int code = 0;
        int table = kDefaultTimeTable;
        if (labelKinds_.count(hcode) && labelKinds_.at(hcode).flag2 != 0) table = labelKinds_.at(hcode).flag2;
        // The time code is checked in the label kind's table, and kept only for label kinds that
        // take a tracking number.
        if (bytes(time) > FieldLimits::kListCode) err(62, "配送希望時間が桁数オーバーです ");
        else if (!parseCode(time, code) || !hasTime(table, code)) err(62, "配送希望時間が不正です ");
        else h.htime = withRequest ? code : 0;
    }

    // Remarks.
    const struct {
        int n;
        const char* name;
        std::string* column;
    } remarks[] = {{63, "受注備考１", &h.memo3}, {64, "受注備考２", &h.dbikou2}, {65, "送り状備考１", &h.memo},
                   {66, "送り状備考２", &h.obikou2}, {67, "納品書備考１", &h.memo2}, {68, "納品書備考２", &h.nbikou2}};
    for (const auto& rm : remarks) {
        *rm.column = trimMailText(fnDelCrLf(r.field(rm.n)));
        if (bytes(*rm.column) > FieldLimits::kRemark) err(rm.n, std::string(rm.name) + "が桁数オーバーです ");
    }

    // Cool delivery.
    const std::string cool = trimMailText(fnNarrow(r.field(69)));
    // Accepts 0, 1 or 2; any non-zero value needs a parcel-post or cool label kind.
    if (!cool.empty()) {
        if (bytes(cool) > 1) err(69, "冷蔵・冷凍が桁数オーバーです ");
        else if (cool != "0" && cool != "1" && cool != "2") err(69, "冷蔵・冷凍が不正です ");
        else if (cool != "0" && !orders::isParcelPostKind(hcode) && !orders::isCoolKind(hcode))
            err(69, "冷蔵・冷凍が不正です（送り状種類が対応していません。） ");
        else h.chilled = cool[0] - '0';
    }

    // Postal settings: two digits, express and registered mail.
    const std::string postal = trimMailText(fnNarrow(r.field(70)));
    // Two 0/1 characters: express ('1' first) needs a parcel-post label kind; registered ('1'
    // second) needs a label kind offering it and cash on delivery. E.g. "10" with a parcel-post
    // kind sets only sokutatu.
    if (!postal.empty()) {
        if (bytes(postal) > 2) err(70, "郵便設定が桁数オーバーです ");
        else if (bytes(postal) < 2) err(70, "郵便設定の桁数が足りません ");
        else if ((postal[0] != '0' && postal[0] != '1') || (postal[1] != '0' && postal[1] != '1') ||
                 (postal[0] == '1' && !orders::isParcelPostKind(hcode)) ||
                 (postal[1] == '1' && (!orders::offersRegistered(hcode) || pcode != kPayCashOnDelivery)))
            err(70, "郵便設定が不正です ");
        else {
            h.sokutatu = postal[0] == '1';
            h.kakitome = postal[1] == '1';
        }
    }

    // Delivery-note print kind: two digits, 納品書兼請求書 and 納品書(金額なし).
    const std::string note = trimMailText(fnNarrow(r.field(71)));
    // Two 0/1 characters set sout and nout in that order; blank leaves both as the header held
    // them.
    if (!note.empty()) {
        if (bytes(note) > 2) err(71, "納品書印刷区分が桁数オーバーです ");
        else if (bytes(note) < 2) err(71, "納品書印刷区分の桁数が足りません ");
        else if ((note[0] != '0' && note[0] != '1') || (note[1] != '0' && note[1] != '1'))
            err(71, "納品書印刷区分が不正です ");
        else {
            h.sout = note[0] == '1';
            h.nout = note[1] == '1';
        }
    }

    // Lines, totals, weight.
    const int level = out.slip.customers[orders::kOrderingTab].tlevel;
    buildLines(r, out, level);

    // Sender on the label: the ordering customer (only for a separate destination).
    const std::string sender = trimMailText(fnNarrow(r.field(79)));
    if (!sender.empty()) {
        // "1" is refused unless a separate destination was given.
        if (bytes(sender) > 1) err(79, "送り状送り主区分が桁数オーバーです ");
        else if ((sender != "0" && sender != "1") || (sender == "1" && !out.separateDestination))
            err(79, "送り状送り主区分が不正です ");
        else h.gift = sender == "1";
    }

    orders::OrderLinesModel model(lineSettings_);
    model.setPriceLevel(level);
    model.setOrderDate(h.jday);
    // Only the first kMaxSlipLines rows are passed, numbered from 1; rows and totals are then
    // replaced by what the model returns.
    for (size_t i = 0; i < out.slip.rows.size() && i < static_cast<size_t>(orders::kMaxSlipLines); ++i)
        model.setLine(static_cast<int>(i) + 1, out.slip.rows[i]);
    out.slip.rows = model.linesForSave();
    out.slip.totals = model.totals();

    // Zone, size and weight.
    h.rcode = rcode_;
    const CustomerPanel& receiving = out.separateDestination ? out.slip.customers[orders::kReceivingTab]
                                                             : out.slip.customers[orders::kOrderingTab];
    h.chcode = orders::kChcodeNone;
    // A zone is sought only with a real label kind, a zone_ callback and a destination zip; z is
    // kept only when it appears in the scheme's list.
    if (hcode != 0 && hcode != orders::kHcodeNone && zone_ && !receiving.zip.empty()) {
        const long z = zone_(receiving.zip, rcode_);
        if (zoneListed(rcode_, z)) h.chcode = static_cast<int>(z);
        if (orders::isParcelPostKind(hcode) && rcode_ != 0) {
            // For parcel post with a scheme set, -2 is reported against the sender's zip and -1
            // against the destination's zip, under 032 or 006 depending on which customer holds it
            // (6+26=32).
            if (z == -2)
                out.errors.push_back(
                    "006:ゆうパックの配送地帯が特定出来ません　　システム設定の送り主の郵便番号を確認してください");
            else if (z == -1)
                out.errors.push_back(std::string(out.separateDestination ? "032" : "006") +
                                     ":ゆうパックの配送地帯が特定出来ません　　配送先の郵便番号を確認してください");
        }
    }
    const int64_t weight = out.slip.totals.weight;
    if (hcode != 0 && hcode != orders::kHcodeNone) {
        int limit = 0;
        // Weight is capped at 1,000,000 g for fnWeightClass; scheme 3 gets no box size.
        fnWeightClass(static_cast<int>(std::min<int64_t>(weight, 1000000)), limit);
        h.saizu = limit;
        h.hakosaizu = rcode_ == 3 ? 0 : sizeForWeight(weight);
    }
    // Tested after saizu is known, so this fault comes late; the sort below moves it to field 069.
    if (h.chilled == 2 && (orders::isParcelPostKind(hcode) || orders::isCoolKind(hcode)) && h.saizu > kFrozenLimitGrams)
        err(69, "冷蔵・冷凍が不正です ");

    // Faults in field order, as the checks run down the record.
    std::stable_sort(out.errors.begin(), out.errors.end(),
                     [](const std::string& a, const std::string& b) { return a.substr(0, 3) < b.substr(0, 3); });

    // Display strings: "なし" for no zone, an empty size for 0, and the weight with digit grouping.
    out.zone = h.chcode == orders::kChcodeNone ? "なし" : std::to_string(h.chcode);
    out.size = h.hakosaizu == 0 ? "" : std::to_string(h.hakosaizu);
    out.weight = groupNumber(weight);
    out.slip.stored = false;
    return out;
}

}  // namespace momiji::importer
