/*
 * Parses the text body of one Rakuten or Yahoo order mail into a tab-joined import record.
 * BodyCreateRaku and BodyCreateYahoo fill an 83-slot header vector by label lookups through
 * GetStr, GetStrSouhu and GetStrSouhuYahoo. They then append six-field goods groups and the end
 * flag from the goods scanners, and joinRecord joins the result. Indexes are 0-based in code while
 * comments count fields from 1, so f[15] is field 16. GetStrSouhuYahoo writes the member block_,
 * so its result must be copied before the next call overwrites it.
 */
#include "import/cls_analysis.h"

#include <cctype>

#include "common/cp932.h"
#include "common/str_util.h"
#include "common/text.h"
#include "common/utf8.h"
#include "import/mail_text.h"

namespace momiji::importer {

namespace {

constexpr const char* kGoodsEndLine = "********************";

// Characters first..first+count-1 (1-based, as the mail layouts count them).
std::string mid(const std::string& s, size_t first, size_t count = std::string::npos) {
    // Counts UTF-8 characters, not bytes; e.g. mid(s, 9, 16) on a zip line takes characters 9..24,
    // the first address part after the 8-character postal code, and a start past the end gives "".
    const auto chars = utf8Chars(s);
    if (first < 1 || first > chars.size()) return {};
    const size_t b = first - 1;
    const size_t e = count == std::string::npos ? chars.size() : std::min(chars.size(), b + count);
    if (e <= b) return {};
    return s.substr(chars[b].pos, chars[e - 1].pos + chars[e - 1].len - chars[b].pos);
}

std::string left(const std::string& s, size_t count) { return mid(s, 1, count); }

std::string before(const std::string& s, const std::string& mark) {
    const size_t p = s.find(mark);
    return p == std::string::npos ? s : s.substr(0, p);
}

bool startsWith(const std::string& s, const std::string& head) { return s.compare(0, head.size(), head) == 0; }

bool isBlankLine(const std::string& line) { return trimMailText(line).empty(); }

// VB's IsNumeric for the amounts of a mail: digits with group commas, an
// optional sign and decimal point.
bool isNumericText(const std::string& text) {
    std::string t = trimMailText(text);
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.erase(0, 1);
    bool digit = false, point = false;
    // Commas are ignored anywhere before the point: "1,234.5" and "-1,2" pass, "1.2.3" and "1.2,3"
    // fail, and a lone sign fails because no digit was seen.
    for (char c : t) {
        if (std::isdigit(static_cast<unsigned char>(c))) digit = true;
        else if (c == ',' && !point) continue;
        else if (c == '.' && !point) point = true;
        else return false;
    }
    return digit;
}

// "Whether the two blocks name the same person at the same place": used to
// tell a gift order (a separate destination) from an order shipped to the
// orderer.  Blanks, hyphens and the honorific do not count.
std::string personKey(const std::string& name, const std::string& zip, const std::vector<std::string>& adr,
                      const std::string& tel) {
    std::string a;
    for (const auto& p : adr) a += p;
    std::string n = fnDelSpace(name);
    // "様" is three bytes in UTF-8, so the last three bytes are compared and dropped, and a name
    // with the honorific keys the same as one without.
    if (n.size() >= 3 && n.compare(n.size() - 3, 3, "様") == 0) n.erase(n.size() - 3);
    return n + "\t" + fnDelStr(fnNarrow(zip), "-") + "\t" + fnDelSpace(fnNarrow(a)) + "\t" +
           fnDelStr(fnNarrow(tel), "-");
}

void setMail(std::vector<std::string>& f, const std::string& address) {
    // Fields 16 (PC) and 17 (mobile).
    if (address.empty()) return;
    // fnIsMobileMail picks the slot, so an address fills exactly one of the two fields; an empty
    // address leaves both as they were.
    if (fnIsMobileMail(address)) f[16] = address;
    else f[15] = address;
}

}  // namespace

// ---------------------------------------------------------------------------
// Line search

std::vector<std::string> clsAnalysis::lines(const std::string& body) { return splitMailLines(body); }

bool clsAnalysis::CntStr(const std::string& line, const std::string& text) {
    // An empty search text matches every line, so GetStr with an empty label returns the first
    // line; only ASCII letters are folded.
    if (text.empty()) return true;
    return toLowerAscii(line).find(toLowerAscii(text)) != std::string::npos;
}

std::string clsAnalysis::GetStr(const std::string& body, const std::string& label) {
    // The first matching line wins, and the label is stripped wherever it occurs in that line.
    for (const auto& line : lines(body))
        if (CntStr(line, label)) return trimMailText(fnDelStr(line, label));
    return {};
}

std::string clsAnalysis::GetStrSouhu(const std::string& body, const std::string& label,
                                     const std::string& section) {
    bool inSection = false;
    for (const auto& line : lines(body)) {
        if (!inSection && CntStr(line, section)) inSection = true;
        if (inSection && CntStr(line, label)) return trimMailText(fnDelStr(line, label));
    }
    return {};
}

// ---------------------------------------------------------------------------
// Rakuten

void clsAnalysis::fnGetHtime_forStr(const std::string& body, std::string& text, int& code) {
    text.clear();
    code = 0;
    const std::string head = "[配送日時指定]";
    const size_t h = body.find(head);
    if (h == std::string::npos) return;
    // The search starts on the head's own closing bracket, so close lands on it and the text
    // begins right after the head.
    const size_t close = body.find(']', h + head.size() - 1);
    const size_t end = body.find("[備考]", h);
    // Missing either marker, or "[備考]" before the bracket, leaves text empty and code 0.
    if (close == std::string::npos || end == std::string::npos || end < close + 1) return;
    text = trimMailText(fnDelCrLf(body.substr(close + 1, end - close - 1)));
    // "～" is written U+FF5E by Windows and U+301C by JIS converters.
    if (text == "20時～21時" || text == "20時〜21時") code = 6;
}

std::string clsAnalysis::fnGetJyuchuBikou(const std::string& body) {
    const std::string head = "[備考]";
    const size_t h = body.find(head);
    if (h == std::string::npos) return {};
    const size_t end = body.find("[ショップ名]", h);
    if (end == std::string::npos) return {};
    std::string remark = body.substr(h + head.size(), end - h - head.size());
    // Blanks and line breaks are cut before trimMailText, so a remark on its own lines loses them;
    // an all-blank remark gives "".
    const size_t b = remark.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    remark = remark.substr(b, remark.find_last_not_of(" \t\r\n") - b + 1);
    return trimMailText(remark);
}

std::vector<std::string> clsAnalysis::GetStrShohinraku(const std::string& body) {
    std::vector<std::string> out;
    bool inGoods = false;
    std::string name;
    for (const auto& line : lines(body)) {
        // The asterisk line counts only inside the goods part; without it the list ends with no
        // end flag.
        if (inGoods && line.find(kGoodsEndLine) != std::string::npos) {
            out.emplace_back(kEndFlag);
            break;
        }
        const bool priceLine = startsWith(line, "価格 ");
        // Every non-blank, non-divider line up to the price line is appended, so a name wrapped
        // over several lines joins without a separator.
        if (inGoods && !priceLine && !isBlankLine(line) && line.find("--------") == std::string::npos)
            name += line;
        if (inGoods && priceLine) {
            // Goods code: between the last "(" and the last ")" of the name,
            // only when it is all single-byte characters.
            std::string code;
            const size_t open = name.rfind('('), close = name.rfind(')');
            if (open != std::string::npos && close != std::string::npos && close > open) {
                code = name.substr(open + 1, close - open - 1);
                if (static_cast<size_t>(fnLenB(code)) != utf8Length(code)) code.clear();
            }
            // E.g. "価格 1,000(円) x 2(個)" gives price "1,000" and, from " x 2" with the x removed,
            // quantity "2"; without " x " the quantity stays empty.
            const std::string priceText = trimMailText(line.substr(std::string("価格 ").size()));
            const std::string price = trimMailText(before(priceText, "(円"));
            std::string quantity;
            const size_t x = priceText.find(" x ");
            if (x != std::string::npos) {
                std::string q = priceText.substr(x);
                q = before(q, "(個");
                quantity = trimMailText(fnDelStr(q, "x"));
            }
            const std::string tax = line.find("税別") != std::string::npos ? "0" : "1";
            out.insert(out.end(), {code, trimMailText(name), price, quantity, tax, ""});
            name.clear();
        }
        // Set after the other tests, so the marker line itself is neither name text nor a price
        // line.
        if (line.find("[商品]") != std::string::npos) inGoods = true;
    }
    return out;
}

std::string rakutenPaymentCode(const std::string& text) {
    const std::string t = trimMailText(text);
    if (t == "郵便振替") return "1";
    if (t == "代金引換" || t == "ｅ－コレクト") return "2";
    if (t == "銀行振込") return "3";
    if (t == "コンビニ" || t == "コンビニエンス決済") return "6";
    if (t == "現金") return "7";
    if (t == "インターネットカード" || t == "クレジットカード決済 一括払い") return "8";
    return {};
}

void clsAnalysis::BodyCreateRaku(const std::string& kind, const std::string& orderNo, const std::string& body,
                                 const std::string& /*from*/, const std::string& /*subject*/,
                                 const std::string& /*date*/, const std::string& to, std::string& record) {
    std::vector<std::string> f(kHeaderFields);
    f[0] = kind;
    f[1] = orderNo;

    // Orderer, fields 4..11.
    const std::string orderer = GetStr(body, "[注文者]");
    // Expects "name (reading) ..."; without " (" fields 4 and 5 stay empty, and a missing ") "
    // lets the reading run to the line end before before() cuts it at ")".
    const size_t open = orderer.find(" (");
    if (open != std::string::npos) {
        f[3] = trimMailText(orderer.substr(0, open));
        const size_t close = orderer.find(") ", open);
        const std::string reading =
            orderer.substr(open + 2, close == std::string::npos ? std::string::npos : close - open - 2);
        f[4] = trimMailText(fnNarrow(before(reading, ")")));
    }
    const std::string zipLine = GetStr(body, "〒");
    // GetStr takes the first "〒" line of the whole body: 8 characters of postal code, then four
    // 16-character address parts from characters 9, 25, 41 and 57.
    f[5] = left(zipLine, 8);
    for (int i = 0; i < 4; ++i) f[6 + i] = trimMailText(mid(zipLine, 9 + 16 * i, 16));
    f[10] = GetStr(body, "(TEL)");

    // Mail address, fields 16/17: the To address of the mail, else the body's.
    std::string mail;
    const std::string toText = trimMailText(to);
    // A bare "To:" counts as no address, and the body's [E-mail] line is used instead.
    if (!toText.empty() && toLowerAscii(toText) != "to:") {
        mail = toText;
        // With a quoted display name followed by a blank, the second blank-separated part is taken
        // as the address before the angle brackets are dropped.
        if (mail.find("\" ") != std::string::npos) {
            std::vector<std::string> parts;
            fnSplitCsv(mail, parts, " ");
            mail = parts.size() > 1 ? parts[1] : std::string();
        }
        mail = trimMailText(fnDelStr(fnDelStr(mail, "<"), ">"));
    } else {
        mail = GetStr(body, "[E-mail]");
    }
    setMail(f, mail);

    // Destination, fields 29..37, only with a "[送付先]" block.
    const std::string dest = GetStr(body, "[送付先]");
    bool hasDest = false;
    // Scanned separately because GetStr returns "" both when the block is missing and when its
    // line holds only the label.
    for (const auto& line : lines(body))
        if (line.find("[送付先]") != std::string::npos) hasDest = true;
    if (hasDest) {
        const size_t dOpen = dest.find(" (");
        if (dOpen != std::string::npos) {
            f[29] = trimMailText(dest.substr(0, dOpen));
            const size_t dClose = dest.find(") ", dOpen);
            if (dClose != std::string::npos)
                f[30] = trimMailText(fnNarrow(dest.substr(dOpen + 2, dClose - dOpen - 2)));
        } else {
            f[29] = trimMailText(before(dest, " 様"));
        }
        // GetStrSouhu searches only from the "[送付先]" line on, so these are the destination's zip
        // and telephone, not the orderer's.
        const std::string dZip = GetStrSouhu(body, "〒", "[送付先]");
        f[31] = left(dZip, 8);
        for (int i = 0; i < 4; ++i) f[32 + i] = trimMailText(mid(dZip, 9 + 16 * i, 16));
        f[36] = GetStrSouhu(body, "(TEL)", "[送付先]");
        // A destination that is the orderer again is no separate destination.
        const bool separate =
            personKey(f[29], f[31], {f[32], f[33], f[34], f[35]}, f[36]) !=
            personKey(f[3], f[5], {f[6], f[7], f[8], f[9]}, f[10]);
        f[27] = separate ? "1" : "0";
    } else {
        f[27] = "0";
    }

    // Order date, method, payment.
    f[54] = left(fnDelStr(GetStr(body, "[日時]"), "-"), 8);
    f[56] = "4";
    const std::string payment = GetStr(body, "[支払方法]");
    f[57] = rakutenPaymentCode(payment);
    std::string request;
    int timeCode = 0;
    fnGetHtime_forStr(body, request, timeCode);
    f[61] = timeCode == 0 ? std::string() : std::to_string(timeCode);
    f[62] = payment;
    f[64] = request;

    // Amounts.
    auto amount = [&](const std::string& label) { return trimMailText(fnDelStr(GetStr(body, label), "(円)")); };
    f[73] = amount("合計 ");
    std::string shipping = amount("送料 ");
    // A value with trailing words is cut to its first blank-separated part, so "500 extra" gives
    // "500"; a non-numeric first part gives "0".
    if (!isNumericText(shipping)) {
        std::vector<std::string> parts;
        fnSplitCsv(shipping, parts, " ");
        shipping = !parts.empty() && isNumericText(parts[0]) ? parts[0] : "0";
    }
    f[74] = shipping;
    f[75] = amount("代引料 ");
    // Drops the minus so used points are stored as a positive amount.
    f[76] = fnDelStr(amount("ポイント利用 "), "-");

    std::vector<std::string> all = std::move(f);
    for (auto& g : GetStrShohinraku(body)) all.push_back(std::move(g));
    record = joinRecord(all);
}

// ---------------------------------------------------------------------------
// Yahoo

void clsAnalysis::GetStrSouhuYahoo(const std::string& body, const std::string& label,
                                   const std::string& stopLabel) {
    // Reset first, so a label that is never found leaves an empty block.
    block_ = YahooBlock{};
    bool inBlock = false;
    int n = 0;
    for (const auto& line : lines(body)) {
        // Both stop tests run on every line from the top of the body, before the label test, so a
        // "同上" or stop label anywhere before the block ends the scan with nothing read.
        if (line.find("同上") != std::string::npos || CntStr(line, stopLabel)) break;
        if (!inBlock && CntStr(line, label)) inBlock = true;
        if (!inBlock || isBlankLine(line)) continue;
        const std::string t = trimMailText(line);
        switch (n) {
        case 0:
            // The block's own label goes, whichever block it is.
            block_.name = trimMailText(fnDelStr(fnDelStr(line, label), "お届け先"));
            break;
        case 2:
            block_.zip = left(t, 8);
            block_.adr1 = trimMailText(mid(t, 9));
            break;
        case 3: block_.adr2 = t; break;
        case 4:
            if (!isNumericText(fnDelStr(t, "-"))) block_.adr3 = t;
            else block_.tel = t;
            break;
        case 5:
            if (t.find("ギフト包装") == std::string::npos) block_.tel = t;
            break;
        default: break;
        }
        ++n;
    }
}

std::vector<std::string> clsAnalysis::GetStrShohinYahoo(const std::string& body) {
    std::vector<std::string> out;
    bool inGoods = false;
    std::string code, name, quantity, price, memo;
    for (const auto& line : lines(body)) {
        if (inGoods && line.find("小計") != std::string::npos) {
            out.emplace_back(kEndFlag);
            break;
        }
        if (inGoods && line.find("------------------------------") == std::string::npos &&
            line.find("商品コード") == std::string::npos && line.find("価格（税込）") == std::string::npos &&
            !isBlankLine(line)) {
            std::string l = line;
            // Runs of two blanks become tabs so columns split; e.g. "a    b" gives two tabs, and
            // the empty middle piece is skipped.
            for (size_t p; (p = l.find("  ")) != std::string::npos;) l.replace(p, 2, "\t");
            int part = 0;
            size_t start = 0;
            for (;;) {
                const size_t tab = l.find('\t', start);
                const std::string piece = trimMailText(l.substr(start, tab == std::string::npos ? tab : tab - start));
                if (!piece.empty()) {
                    ++part;
                    // Non-empty pieces are numbered per line as name, code, quantity, price
                    // without 円 and remark; part restarts on each line while the values carry
                    // over.
                    switch (part) {
                    case 1: name = piece; break;
                    case 2: code = piece; break;
                    case 3: quantity = piece; break;
                    case 4: price = trimMailText(fnDelStr(piece, "円")); break;
                    case 5: memo = piece; break;
                    default: break;
                    }
                }
                if (tab == std::string::npos) break;
                start = tab + 1;
            }
            // A group is emitted once code, name, quantity and price are all set, in record order:
            // code, name, price, quantity, empty tax kind, remark.
            if (!code.empty() && !name.empty() && !quantity.empty() && !price.empty()) {
                out.insert(out.end(), {code, name, price, quantity, "", memo});
                code.clear();
                name.clear();
                price.clear();
                memo.clear();
                // Quantity becomes "0" rather than empty, so the next group needs only code, name
                // and price.
                quantity = "0";
            }
        }
        // The header line with 商品名 opens the goods part; the other header lines are skipped by the
        // test above.
        if (line.find("商品名") != std::string::npos) inGoods = true;
    }
    return out;
}

std::string yahooPaymentCode(const std::string& text) {
    const std::string t = trimMailText(text);
    if (t == "郵便振替") return "1";
    if (t == "代金引換" || t == "商品代引") return "2";
    if (t == "銀行振込") return "3";
    if (t == "コンビニ") return "6";
    if (t == "現金") return "7";
    if (t == "インターネットカード" || t == "クレジットカード決済" || t == "モバイルSuica") return "8";
    return {};
}

void clsAnalysis::BodyCreateYahoo(const std::string& kind, const std::string& orderNo, const std::string& body,
                                  const std::string& /*from*/, const std::string& /*subject*/,
                                  const std::string& /*date*/, const std::string& /*to*/, std::string& record) {
    std::vector<std::string> f(kHeaderFields);
    f[0] = kind;
    f[1] = orderNo;

    // The buyer is billed: the ordering customer is the billing block
    // ("ご請求先"), and the delivery block ("お届け先") is a separate
    // destination.  A billing block written "同上" means the buyer receives
    // the parcel: one customer, from the delivery block.
    GetStrSouhuYahoo(body, "お届け先", "ご請求先");
    const YahooBlock delivery = block_;
    GetStrSouhuYahoo(body, "ご請求先", "お支払い回数");
    const YahooBlock billing = block_;
    // Writes a block from index first: name, zip at +2, address parts at +3..+5, telephone at +7;
    // +1 and +6 are left untouched.
    auto put = [&](const YahooBlock& b, int first) {
        f[first] = b.name;
        f[first + 2] = b.zip;
        f[first + 3] = b.adr1;
        f[first + 4] = b.adr2;
        f[first + 5] = b.adr3;
        f[first + 7] = b.tel;
    };
    // An empty billing block means one customer, taken from the delivery block into fields 4
    // onward.
    const bool separate =
        !billing.empty() && personKey(billing.name, billing.zip, {billing.adr1, billing.adr2, billing.adr3},
                                      billing.tel) !=
                                personKey(delivery.name, delivery.zip,
                                          {delivery.adr1, delivery.adr2, delivery.adr3}, delivery.tel);
    if (separate) {
        put(billing, 3);
        put(delivery, 29);
        f[27] = "1";
    } else {
        put(delivery, 3);
        f[27] = "0";
    }

    setMail(f, trimMailText(fnDelStr(GetStr(body, "メールアドレス"), "（送信済）")));

    std::string day = GetStr(body, "ご注文日");
    for (const char* unit : {"年", "月", "日"}) day = fnDelStr(day, unit);
    day = trimMailText(left(day, 8));
    // Blanks left after the date units are removed become zeros in the 8-character date.
    for (auto& c : day)
        if (c == ' ') c = '0';
    f[54] = day;
    f[56] = "4";
    const std::string payment = GetStr(body, "お支払方法");
    f[57] = yahooPaymentCode(payment);
    f[62] = payment;

    auto amount = [&](const std::string& label) { return trimMailText(fnDelStr(GetStr(body, label), "円")); };
    // The padded labels match only lines with that many blanks after the word, and the blanks are
    // removed with the label.
    f[73] = amount("合計     ");
    f[74] = amount("送料     ");
    f[75] = amount("代引料   ");
    // Falls back to the 手数料 line when no 代引料 line gives a value.
    if (f[75].empty()) f[75] = amount("手数料   ");

    std::vector<std::string> all = std::move(f);
    for (auto& g : GetStrShohinYahoo(body)) all.push_back(std::move(g));
    record = joinRecord(all);
}

// ---------------------------------------------------------------------------

std::string joinRecord(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out += '\t';
        for (char c : fields[i]) {
            // An embedded tab or line break would split the record into extra fields, so each
            // becomes one blank.
            if (c == '\t' || c == '\r' || c == '\n') out += ' ';
            else if (c == '"') out += "＂";
            else out += c;
        }
    }
    return out;
}

}  // namespace momiji::importer
