/*
 * Defines the code lists behind the popup window: for a list kind and sub-kind it gives the
 * caption and column captions, the SQL statement with its bound keys, and how each record becomes
 * a row's cells and keys. planPopupList first asks popupListSpec, so a kind or sub-kind without a
 * caption yields an empty statement, and loadPopupList then returns an empty result without
 * touching the database. The typed start code is trimmed of blanks, including wide ones, and is
 * bound as an integer for every kind except the mail templates. loadPopupList hands the statement
 * to fillLookup together with a per-kind row builder, and fillLookup applies the row limit.
 */
#include "lookups/popup_list.h"

#include "common/numbers.h"
#include "common/text.h"
#include "data/db.h"

namespace momiji::lookups {

using data::Value;

namespace {

// Every numeric key (start code, slip number, carrier, rate scheme) goes through this, so the
// statements compare integers rather than text.
int64_t number(const std::string& text) { return toWhole(fnVal(text)); }

// Sub-kind 2 and anything outside 0–6 get no caption, so popupListSpec returns false and no
// statement is built for them.
const char* bunruiCaption(int sub) {
    switch (sub) {
    case 0: return "受注方法一覧";
    case 1: return "入金方法一覧";
    case 3: return "分類一覧（送り状種類）";
    case 4: return "商品分類一覧";
    case 5: return "分類一覧（納品書）";
    case 6: return "分類一覧（タックシール）";
    default: return nullptr;
    }
}

// Only remark sub-kinds 0, 1 and 2 have a list.
const char* bikouCaption(int sub) {
    switch (sub) {
    case 0: return "受注備考一覧";
    case 1: return "送り状備考一覧";
    case 2: return "納品書備考一覧";
    default: return nullptr;
    }
}

// Only mail sub-kinds 0 to 3 have a list.
const char* mailCaption(int sub) {
    switch (sub) {
    case 0: return "メールテンプレート一覧（受注）";
    case 1: return "メールテンプレート一覧（出荷）";
    case 2: return "メールテンプレート一覧（入金）";
    case 3: return "メールテンプレート一覧（ＤＭ）";
    default: return nullptr;
    }
}

// A statement with the start condition when a start code was typed, the
// other one when not.
StatementPlan fromStart(const std::string& start, const char* withStart, const char* without) {
    if (start.empty()) return {without, {}};
    return {withStart, {Value(number(start))}};
}

LookupRow rowOf(std::vector<std::string> cells, std::vector<std::string> keys) {
    return LookupRow{std::move(cells), std::move(keys)};
}

}  // namespace

// Columns start as code and name, and each kind either keeps them, adds one or replaces them. On
// false, spec is left as the caller passed it.
bool popupListSpec(int kind, int sub, PopupListSpec& spec) {
    const char* caption = nullptr;
    std::vector<std::string> cols = {"コード", "名称"};
    switch (kind) {
    case kPopupBaitai: caption = "広告媒体一覧"; break;
    case kPopupBunrui:
        caption = bunruiCaption(sub);
        // Only the payment-method list shows the order column; loadPopupList adds the matching
        // cell under the same condition, so cells stay aligned with the columns.
        if (sub == 1) cols.push_back("順番");
        break;
    case kPopupInmoney:
        caption = "入金済み一覧";
        cols = {"入金日", "入金金額"};
        break;
    case kPopupCard:
        caption = "カード会社一覧";
        cols.push_back("略称");
        break;
    case kPopupSiiden:
        caption = "入庫伝票一覧";
        cols = {"伝票番号", "入庫日"};
        break;
    case kPopupTanaden:
        caption = "棚卸伝票一覧";
        cols = {"伝票番号", "棚卸日"};
        break;
    case kPopupNouhin:
        caption = "納品書ヘッダー設定一覧";
        cols = {"コード", "ヘッダー１名称", "ヘッダー２名称"};
        break;
    case kPopupDm: caption = "ＤＭ抽出一覧"; break;
    case kPopupBikou:
        caption = bikouCaption(sub);
        cols = {"コード", "内容"};
        break;
    case kPopupLabelKind: caption = "送り状種類マスター一覧"; break;
    case kPopupHktime:
        caption = "配送時間マスター一覧";
        cols = {"コード", "配送希望時間"};
        break;
    case kPopupChitai:
        caption = "地帯料金マスター一覧";
        cols = {"料金適用日", "差出し地"};
        break;
    case kPopupWebMemo: caption = "ウェブメモマスター一覧"; break;
    case kPopupMailBody:
        caption = mailCaption(sub);
        cols = {"区分", "件名"};
        break;
    default: break;
    }
    if (!caption) return false;
    spec.caption = caption;
    spec.columns = std::move(cols);
    return true;
}

StatementPlan planPopupList(int kind, int sub, const PopupKeys& keys) {
    PopupListSpec spec;
    if (!popupListSpec(kind, sub, spec)) return {};
    // The start is read once here, after the spec check, and is shared by every kind below.
    const std::string start = trimBlanksWide(keys.start);
    switch (kind) {
    case kPopupBaitai:
        // Without a start code, media are listed highest code first; with one, they are listed
        // ascending from it.
        return fromStart(start, "select * from baitai where code >= ? order by code",
                         "select * from baitai order by code desc");
    case kPopupBunrui:
    case kPopupLabelKind: {
        // Label kinds live in the classification table under list 3, so kind 23 and kind 2 with
        // sub-kind 3 build the same statement.
        const int list = kind == kPopupLabelKind ? 3 : sub;
        if (start.empty()) return {"select * from bunrui where kubun = ? order by kubun,code", {Value(list)}};
        return {"select * from bunrui where kubun = ? and code >= ? order by kubun,code",
                {Value(list), Value(number(start))}};
    }
    case kPopupInmoney:
        // This kind has no unfiltered form: it always lists the payments of the slip number taken
        // from the start key.
        return {"select * from inmoney where denno = ? order by nday", {Value(number(start))}};
    case kPopupCard:
        return fromStart(start, "select * from card where code >= ? order by code",
                         "select * from card order by code");
    case kPopupSiiden:
        return fromStart(start, "select denno,day from siiden where denno >= ? order by denno",
                         "select denno,day from siiden order by denno");
    case kPopupTanaden:
        return fromStart(start, "select denno,day from tanaden where denno >= ? order by denno",
                         "select denno,day from tanaden order by denno");
    case kPopupNouhin:
        return fromStart(start, "select * from nouhin where code >= ? order by code",
                         "select * from nouhin order by code desc");
    case kPopupDm: return {"select dmcode,name from dmmst order by dmcode", {}};
    case kPopupBikou:
        if (start.empty()) return {"select * from bikou where kubun = ? order by code", {Value(sub)}};
        return {"select * from bikou where kubun = ? and code >= ? order by code",
                {Value(sub), Value(number(start))}};
    case kPopupHktime: {
        // The times of one carrier; codes of the two carriers overlap, so a
        // list of one carrier never mixes in the other's.
        const int64_t carrier = number(trimBlanksWide(keys.key2));
        // A missing or non-positive carrier lists every delivery time of every carrier, ordered by
        // carrier code.
        if (carrier <= 0) return {"select * from hktime order by code", {}};
        return {"select * from hktime where code = ? and hkcode>=? order by hkcode",
                {Value(carrier), Value(number(start))}};
    }
    case kPopupChitai:
        // Pairs each distinct scheme and date of the rate table with the scheme's code-0 zone row,
        // which supplies adr1 as the sending place. Only dates from the typed start date on are
        // kept.
        return {"select r.day, i.adr1 from (select rcode,day from chryoukin group by rcode,day) as r, chitai as i"
                " where r.rcode = i.rcode"
                " and r.rcode = ?"
                " and r.day >= ?"
                " and i.code = 0"
                " group by r.rcode, r.day, i.adr1"
                " order by r.rcode, r.day, i.adr1",
                {Value(number(trimBlanksWide(keys.key2))), Value(number(start))}};
    case kPopupWebMemo:
        return fromStart(start, "select * from webmemo where code >= ? order by code",
                         "select * from webmemo order by code");
    case kPopupMailBody:
        // Unlike the other kinds, the start is bound as text and the comparison is strict, so a
        // template whose code equals the start is not listed.
        return {"select code,name,skbn from mailbody where kubun=? and code>? order by code",
                {Value(sub), Value(start)}};
    default: return {};
    }
}

LookupResult loadPopupList(int kind, int sub, const PopupKeys& keys, int maxLine) {
    const StatementPlan plan = planPopupList(kind, sub, keys);
    if (plan.sql.empty()) return {};
    const std::string key2 = trimBlanksWide(keys.key2);
    // key2 is captured by reference, so it must outlive the fillLookup call that runs the row
    // builder.
    return fillLookup(plan, maxLine, [kind, sub, &key2](const data::Recordset& rs) {
        switch (kind) {
        case kPopupBunrui:
        case kPopupLabelKind: {
            std::vector<std::string> cells = {rs.text("code"), rs.text("name")};
            if (kind == kPopupBunrui && sub == 1) cells.push_back(rs.text("jun"));
            // All three keys are always filled, jun included, even when the order column is
            // hidden.
            return rowOf(std::move(cells), {rs.text("code"), rs.text("name"), rs.text("jun")});
        }
        case kPopupInmoney:
            // The cells show a formatted date and amount, while the keys keep the stored values
            // plus the payer code for the caller.
            return rowOf({dateText(rs.integer("nday")), moneyText(rs.integer("money"))},
                         {rs.text("nday"), rs.text("money"), rs.text("pcode")});
        case kPopupCard:
            return rowOf({rs.text("code"), rs.text("name"), rs.text("ryaku")},
                         {rs.text("code"), rs.text("name"), rs.text("ryaku")});
        case kPopupSiiden:
        case kPopupTanaden:
            return rowOf({rs.text("denno"), dateText(rs.integer("day"))}, {rs.text("denno"), rs.text("day")});
        case kPopupNouhin:
            return rowOf({rs.text("code"), rs.text("oheader1"), rs.text("oheader2")},
                         {rs.text("code"), rs.text("oheader1"), rs.text("oheader2")});
        case kPopupDm:
            return rowOf({rs.text("dmcode"), rs.text("name")}, {rs.text("dmcode"), rs.text("name")});
        case kPopupBikou:
            return rowOf({rs.text("code"), rs.text("name")}, {rs.text("code"), rs.text("name"), rs.text("kubun")});
        case kPopupHktime:
            return rowOf({rs.text("hkcode"), rs.text("hkname")},
                         {rs.text("hkcode"), rs.text("hkname"), rs.text("code")});
        case kPopupChitai:
            // The statement returns no scheme column, so the scheme typed in key2 becomes the
            // third key of every row.
            return rowOf({dateText(rs.integer("day")), rs.text("adr1")}, {rs.text("day"), rs.text("adr1"), key2});
        case kPopupWebMemo:
            return rowOf({rs.text("code"), rs.text("name")}, {rs.text("code"), rs.text("name"), rs.text("memo")});
        case kPopupMailBody:
            // The template class is shown first, but the code stays the first key, matching the
            // rule that a picked row hands its code first.
            return rowOf({rs.text("skbn"), rs.text("name")}, {rs.text("code"), rs.text("name"), rs.text("skbn")});
        // Media is the only planned kind left at this point.
        default:  // media
            return rowOf({rs.text("code"), rs.text("name")}, {rs.text("code"), rs.text("name")});
        }
    });
}

int readPopupMaxLine() { return readSysfileInt("select maxline from sysfile where id = 1", "maxline", 0); }

}  // namespace momiji::lookups
