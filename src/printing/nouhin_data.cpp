/*
 * Reads one slip with its goods lines and customers, the note texts and the shop's note settings,
 * and turns them into printable field values. `fnLoadNoteSlip` fills a `NoteSlip`.
 * `fnLoadNoteTexts` and `fnLoadNoteSettings` supply titles, header and footer lines, hiding
 * switches and the logo path. `fnNoteRows` joins these into header, line and footer maps keyed by
 * report field names, plus the labels to hide and the picture. `noteCsvHeader` and
 * `fnNoteCsvValues` give the CSV export the same 33 columns in matching order.
 */
#include "printing/nouhin_data.h"

#include <filesystem>

#include "common/dates.h"
#include "common/numbers.h"
#include "common/text.h"
#include "data/db.h"

namespace momiji::printing {

namespace {

// The note statement: one record per goods line of the slip with both
// customers and the slip's remarks.
std::string noteSql(int64_t denno) {
    // Aliases are `jm` or `om` plus a field name, so `customerOf` reads either customer by prefix.
    // The orderer's mail columns are named `jmail` and `jmkmail` and are read separately. Every
    // record repeats the slip and customer columns, and the lines come in `m.line` order.
    return "select 1 as kbn,d.denno as ddenno,m.line as line,d.mcode as jmcode,jm.name as jmname,"
           "jm.zip as jmzip,jm.adr1 as jmadr1,jm.adr2 as jmadr2,jm.adr3 as jmadr3,jm.adr4 as jmadr4,"
           "jm.tel as jmtel,jm.keitai as jmktel,jm.sex as jmsex,jm.mail as jmail,jm.kmail as jmkmail,"
           "d.omcode as omcode,om.name as omname,om.zip as omzip,om.adr1 as omadr1,om.adr2 as omadr2,"
           "om.adr3 as omadr3,om.adr4 as omadr4,om.tel as omtel,om.keitai as omktel,om.sex as omsex,"
           "d.jday as jday,d.sday as sday,m.gcode as gcode,m.suu as suu,m.tanka as tanka,m.total as total,"
           "d.memo2 as dmemo1,d.nbikou2 as dmemo2,d.total as dtotal,d.taxtotal as taxtotal,d.pcode as pcode,"
           "m.zgname as gname,d.memo3 as memo3,d.dbikou2 as dbikou2,d.memo as omemo,d.obikou2 as obikou2,"
           "d.otherno as otherno"
           "  from jyuden d,jyumei m,member jm,member om"
           " where d.denno=m.denno"
           "   and d.mcode=jm.code"
           "   and d.omcode=om.code"
           "   and d.denno=" +
           std::to_string(denno) + " order by m.line";
}

NoteCustomer customerOf(const data::Recordset& rs, const std::string& p) {
    NoteCustomer c;
    // Each field is read as the prefix plus a suffix; for example, `om` with `ktel` reads
    // `omktel`.
    c.code = rs.text(p + "code");
    c.name = rs.text(p + "name");
    c.zip = rs.text(p + "zip");
    c.adr1 = rs.text(p + "adr1");
    c.adr2 = rs.text(p + "adr2");
    c.adr3 = rs.text(p + "adr3");
    c.adr4 = rs.text(p + "adr4");
    c.tel = rs.text(p + "tel");
    c.keitai = rs.text(p + "ktel");
    c.sex = static_cast<int>(rs.integer(p + "sex"));
    return c;
}

// The mobile number is used when the landline is blank after `trimBlanksWide`.
std::string phoneOf(const NoteCustomer& c) { return trimBlanksWide(c.tel).empty() ? c.keitai : c.tel; }

// A blank zip gives an empty text instead of a lone 〒 mark.
std::string zipText(const std::string& zip) { return trimBlanksWide(zip).empty() ? std::string() : "〒" + zip; }

std::string withTitle(const std::string& title, int titleKbn) {
    // A blank title falls back to 納品書. With `titleKbn` 1, a stored title 御請求書 becomes 御請求書（再発行）.
    std::string t = trimBlanksWide(title).empty() ? std::string("納品書") : title;
    if (titleKbn == 1) t += "（再発行）";
    return t;
}

bool allEmpty(const std::array<std::string, 12>& lines) {
    for (const auto& l : lines)
        if (!trimBlanksWide(l).empty()) return false;
    return true;
}

}  // namespace

bool fnLoadNoteSlip(int64_t denno, NoteSlip& out, std::string& err) {
    // `out` is reset first, so on failure it holds only `denno` and `err` names the slip.
    out = NoteSlip{};
    out.denno = denno;
    data::Recordset rs;
    data::fnOpenRs(rs, noteSql(denno), false, 1);
    if (!rs.isOpen()) {
        err = "伝票番号:" + std::to_string(denno) + " を読めません。";
        return false;
    }
    if (rs.eof()) {
        err = "伝票番号:" + std::to_string(denno) + " の明細がありません。";
        return false;
    }
    // The header fields are taken from the first record; later records repeat them and only their
    // goods columns are read.
    rs.moveFirst();
    out.jday = static_cast<int>(rs.integer("jday"));
    out.sday = static_cast<int>(rs.integer("sday"));
    out.pcode = static_cast<int>(rs.integer("pcode"));
    out.dtotal = rs.integer("dtotal");
    out.taxtotal = rs.integer("taxtotal");
    out.dmemo1 = rs.text("dmemo1");
    out.dmemo2 = rs.text("dmemo2");
    out.memo3 = rs.text("memo3");
    out.dbikou2 = rs.text("dbikou2");
    out.omemo = rs.text("omemo");
    out.obikou2 = rs.text("obikou2");
    out.otherno = rs.text("otherno");
    out.orderer = customerOf(rs, "jm");
    out.orderer.mail = rs.text("jmail");
    out.orderer.kmail = rs.text("jmkmail");
    out.consignee = customerOf(rs, "om");
    for (; !rs.eof(); rs.moveNext()) {
        NoteLine l;
        l.line = static_cast<int>(rs.integer("line"));
        l.gcode = rs.text("gcode");
        l.suu = rs.integer("suu");
        l.tanka = rs.integer("tanka");
        l.total = rs.integer("total");
        // Free goods carry their name on the slip line. Other codes are looked up in goods, and an
        // unknown code leaves both name and unit empty.
        if (l.gcode == kFreeGoodsCode) {
            l.gname = rs.text("gname");
        } else {
            data::Recordset g;
            data::fnOpenRs(g, "select name,unit from goods where code=?", false, 1, {data::Value(l.gcode)});
            if (!g.eof()) {
                l.gname = g.text("name");
                l.unit = g.text("unit");
            }
        }
        out.lines.push_back(std::move(l));
    }
    return true;
}

NoteTexts fnLoadNoteTexts(int pcode, int kubun) {
    NoteTexts t;
    data::Recordset rs;
    data::fnOpenRs(rs,
                   "select * from nouhin2 where code=" + std::to_string(pcode) + " and kubun=" + std::to_string(kubun),
                   false, 1);
    // With no row for this payment code and kind, every text stays empty, and `withTitle` later
    // falls back to its default title.
    if (rs.eof()) return t;
    t.title = rs.text("title");
    for (size_t i = 0; i < t.header.size(); ++i) t.header[i] = rs.text("header" + std::to_string(i + 1));
    for (size_t i = 0; i < t.footer.size(); ++i) t.footer[i] = rs.text("footer" + std::to_string(i + 1));
    return t;
}

NoteSettings fnLoadNoteSettings() {
    NoteSettings s;
    data::Recordset rs;
    // A missing settings row leaves every setting at its default, so nothing is hidden.
    data::fnOpenRs(rs, "select * from nouhin where id=1", false, 1);
    if (!rs.eof()) {
        s.jname = rs.text("jname");
        s.tel = rs.text("tel");
        s.minus = static_cast<int>(rs.integer("minus"));
        s.oheader1 = rs.text("oheader1");
        s.oheader2 = rs.text("oheader2");
        s.no2 = static_cast<int>(rs.integer("no2"));
        // The hiding switches are numbered from `hkbn0`, while the naire and header columns start
        // at 1.
        for (size_t i = 0; i < s.hkbn.size(); ++i) s.hkbn[i] = static_cast<int>(rs.integer("hkbn" + std::to_string(i)));
        s.outnaire = static_cast<int>(rs.integer("outnaire"));
        s.imgPath = rs.text("img_path");
    }
    data::Recordset sys;
    data::fnOpenRs(sys, "select * from sysfile where id=1", false, 1);
    if (!sys.eof())
        for (size_t i = 0; i < s.naire.size(); ++i) s.naire[i] = sys.text("naire" + std::to_string(i + 1));
    return s;
}

std::string fnNotePayText(int pcode) {
    // Fixed payment codes map to fixed texts. Any other code is looked up in bunrui kind 1, and an
    // unknown code gives an empty text.
    switch (pcode) {
    case 1:
    case 10: return "郵便振替";
    case 2: return "代金引換";
    case 3:
    case 11: return "銀行振込";
    case 4:
    case 8: return "クレジットカード";
    case 6: return "郵便振替、コンビニエンスストア決済";
    case 9: return "NP後払い";
    default: break;
    }
    data::Recordset rs;
    data::fnOpenRs(rs, "select name from bunrui where kubun=1 and code=" + std::to_string(pcode), false, 1);
    return rs.eof() ? std::string() : rs.text("name");
}

// Sex code 3 takes 御中; every other value takes 様.
std::string fnHonorific(const std::string& name, int sex) { return name + " " + (sex == 3 ? "御中" : "様"); }

std::string fnNoteYen(int64_t amount, bool triangle) {
    // The sign is dropped before formatting and placed in front of the yen mark. For example,
    // -1500 gives ▲¥ followed by `formatComma(1500)` with `triangle` set, and -¥ followed by the
    // same digits without it.
    const std::string yen = "¥" + formatComma(amount < 0 ? -amount : amount);
    if (amount >= 0) return yen;
    return (triangle ? "▲" : "-") + yen;
}

NotePrintRows fnNoteRows(const NoteSlip& slip, const NoteTexts& texts, const NoteSettings& st,
                         const NoteOptions& opt) {
    NotePrintRows r;
    // A part is hidden only when its switch is exactly 1.
    auto hide = [&](NoteHide h) { return st.hkbn[static_cast<size_t>(h)] == 1; };
    auto& h = r.header;

    h["lblTitle"] = withTitle(texts.title, opt.titleKbn);
    h["txtDenno"] = std::to_string(slip.denno);
    h["txtJday"] = hide(kHideOrderDate) ? std::string() : formatYmd(slip.jday);
    h["txtSday"] = formatYmd(slip.sday);
    // The other order number shows only when `no2` is 1 and the number is not blank.
    h["txtOtherNo"] = st.no2 == 1 && !trimBlanksWide(slip.otherno).empty() ? "ご注文番号 " + slip.otherno : "";
    if (hide(kHideOrderDate)) r.hidden.push_back("lblJday");

    // ご注文者
    const NoteCustomer& j = slip.orderer;
    h["lblJtitle"] = trimBlanksWide(st.oheader1).empty() ? "ご注文者" : st.oheader1;
    h["txtJcode"] = hide(kHideCodes) ? std::string() : trimBlanksWide(j.code);
    h["txtJzip"] = zipText(j.zip);
    h["txtJadr1"] = j.adr1;
    h["txtJadr2"] = j.adr2;
    h["txtJadr3"] = j.adr3;
    h["txtJadr4"] = j.adr4;
    h["txtJname"] = fnHonorific(j.name, j.sex);
    h["txtJtel"] = hide(kHidePhones) ? std::string() : phoneOf(j);
    // Mail appears only when `opt.mail` is set, with the PC address preferred and the mobile
    // address as fallback.
    h["txtJmail"] = opt.mail ? (trimBlanksWide(j.mail).empty() ? j.kmail : j.mail) : std::string();

    // お届け先
    const NoteCustomer& o = slip.consignee;
    h["lblOtitle"] = trimBlanksWide(st.oheader2).empty() ? "お届け先" : st.oheader2;
    // When both codes match after trimming, the consignee block is blanked and its name reads
    // ご注文者と同じ.
    const bool same = trimBlanksWide(o.code) == trimBlanksWide(j.code);
    h["txtOcode"] = same || hide(kHideCodes) ? std::string() : trimBlanksWide(o.code);
    h["txtOzip"] = same ? std::string() : zipText(o.zip);
    h["txtOadr1"] = same ? std::string() : o.adr1;
    h["txtOadr2"] = same ? std::string() : o.adr2;
    h["txtOadr3"] = same ? std::string() : o.adr3;
    h["txtOadr4"] = same ? std::string() : o.adr4;
    h["txtOname"] = same ? std::string("ご注文者と同じ") : fnHonorific(o.name, o.sex);
    h["txtOtel"] = same || hide(kHidePhones) ? std::string() : phoneOf(o);

    // 自社
    h["txtJisya"] = st.jname;
    h["txtJisyaTel"] = trimBlanksWide(st.tel).empty() ? std::string() : "TEL " + st.tel;
    // The sysfile naire lines replace the header only when `outnaire` is 1 and all 12 header texts
    // are blank. Otherwise the header texts are used, even if some are blank.
    const bool shopLines = st.outnaire == 1 && allEmpty(texts.header);
    for (size_t i = 0; i < 12; ++i)
        h["txtNaire" + std::to_string(i + 1)] = shopLines ? st.naire[i] : texts.header[i];
    h["txtPay"] = hide(kHidePayment) ? std::string() : fnNotePayText(slip.pcode);
    if (hide(kHidePayment)) r.hidden.push_back("lblPay");
    // The logo is set only when it is not hidden and its path names an existing regular file. The
    // `error_code` overload keeps a bad path from throwing.
    if (!hide(kHideLogo) && !trimBlanksWide(st.imgPath).empty()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(st.imgPath, ec)) r.picture = st.imgPath;
    }

    // 明細
    const bool tri = st.minus == 1;
    if (hide(kHideGoodsCodes)) r.hidden.push_back("lblHcode");
    for (const NoteLine& l : slip.lines) {
        std::map<std::string, std::string> m;
        // Free goods never show their code, which is meaningful only to the database.
        m["txtGcode"] = hide(kHideGoodsCodes) || l.gcode == kFreeGoodsCode ? std::string() : l.gcode;
        // Goods names are cut to `kNoteNameBytes` through `leftB`.
        m["txtGname"] = leftB(l.gname, kNoteNameBytes);
        m["txtSuu"] = formatComma(l.suu);
        m["txtUnit"] = l.unit;
        // Without amounts, the price keys are absent from the map rather than empty.
        if (opt.withAmounts) {
            m["txtTanka"] = fnNoteYen(l.tanka, tri);
            m["txtKingaku"] = fnNoteYen(l.total, tri);
        }
        r.lines.push_back(std::move(m));
    }

    // 合計, 備考, フッター
    auto& f = r.footer;
    if (opt.withAmounts) {
        f["txtTotal"] = fnNoteYen(slip.dtotal, tri);
        f["txtTax"] = fnNoteYen(slip.taxtotal, tri);
    }
    f["txtNmemo1"] = hide(kHideRemarks) ? std::string() : slip.dmemo1;
    f["txtNmemo2"] = hide(kHideRemarks) ? std::string() : slip.dmemo2;
    // Exactly five footer texts are used, whatever the size of `footer`.
    for (size_t i = 0; i < 5; ++i) f["txtFooter" + std::to_string(i + 1)] = texts.footer[i];
    return r;
}

const std::vector<std::string>& noteCsvHeader() {
    // Built once on first use. Its 33 captions must stay in the order of `fnNoteCsvValues`.
    static const std::vector<std::string> h = {
        "受注顧客コード", "受注顧客郵便番号", "受注顧客住所１", "受注顧客住所2", "受注顧客住所3",
        "受注顧客住所4", "受注顧客氏名", "受注顧客電話番号", "配送先顧客コード", "配送先顧客郵便番号",
        "配送先顧客住所1", "配送先顧客住所2", "配送先顧客住所3", "配送先顧客住所4", "配送先顧客氏名",
        "配送先顧客電話番号", "伝票番号", "受注日", "出荷日", "伝票合計額",
        "消費税額", "納品書備考1", "納品書備考2", "受注備考1", "受注備考2",
        "送り状備考1", "送り状備考2", "商品コード", "商品名称", "数量",
        "単位", "単価", "金額",
    };
    return h;
}

std::vector<std::string> fnNoteCsvValues(const NoteSlip& s, const NoteLine& l) {
    const NoteCustomer& j = s.orderer;
    const NoteCustomer& o = s.consignee;
    // The raw landline is written, not the `phoneOf` fallback. Dates and amounts are written as
    // stored integers, without formatting or commas.
    return {j.code, j.zip, j.adr1, j.adr2, j.adr3, j.adr4, j.name, j.tel,
            o.code, o.zip, o.adr1, o.adr2, o.adr3, o.adr4, o.name, o.tel,
            std::to_string(s.denno), std::to_string(s.jday), std::to_string(s.sday),
            std::to_string(s.dtotal), std::to_string(s.taxtotal),
            s.dmemo1, s.dmemo2, s.memo3, s.dbikou2, s.omemo, s.obikou2,
            l.gcode, l.gname, std::to_string(l.suu), l.unit, std::to_string(l.tanka), std::to_string(l.total)};
}

}  // namespace momiji::printing
