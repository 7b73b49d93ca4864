/*
 * Tracking-number entry for a list of slips of one carrier. search loads the matching slips and
 * records for each row both the shown number (okurino) and the number last read from the database
 * (stored). fillRun changes okurino, and a row counts as unstored while the two differ. Writes go
 * through write, which re-reads each slip inside one slip transaction and refuses when its number
 * no longer matches stored. writeReported turns the result into messages, updates both fields and
 * logs each change.
 */
#include "printing/toiban.h"

#include <algorithm>

#include "common/dates.h"
#include "common/messages.h"
#include "common/oplog.h"
#include "common/prompter.h"
#include "common/str_util.h"
#include "common/text.h"
#include "data/db.h"
#include "orders/slip_store.h"
#include "printing/okuri_number.h"

namespace momiji::printing {

namespace {

// Only these two source codes have a display name. Any other code gives an empty string, which
// also blanks the other-number cell.
std::string sourceName(const std::string& otherkbn) {
    if (otherkbn == "raku") return "楽天";
    if (otherkbn == "yahoo") return "Yahoo";
    return "";
}

std::string logSet(int64_t denno, const std::string& number) {
    return "伝票番号:" + std::to_string(denno) + "　　送り状番号設定:" + number;
}

std::string logClear(int64_t denno) { return "伝票番号:" + std::to_string(denno) + "　　送り状番号クリア"; }

std::string changedText(int64_t denno) {
    return "伝票番号:" + std::to_string(denno) + " のお問合わせ番号は他の端末で変更されています。" +
           "もう一度検索してください";
}

}  // namespace

std::vector<CodeName> fnLoadToibanCarriers() {
    std::vector<CodeName> out;
    data::Recordset rs;
    // Reads the code and the name (trimmed with trimBlanksWide) of each listed carrier, ordered by
    // jun and then code.
    data::fnOpenRs(rs, "select * from bunrui where kubun=3 and jun>0 and code not in(6,9,10,15,16,17,18,99) order by jun,code",
                   false, 1);
    for (; !rs.eof(); rs.moveNext())
        out.push_back({static_cast<int>(rs.integer("code")), trimBlanksWide(rs.text("name"))});
    return out;
}

// Selects slips in both the day range and the slip-number range (inclusive), with denku 0 and the
// chosen carrier. withNumber picks slips that already have a number or slips that have none.
std::string fnToibanSelectSql(const ToibanSelection& s) {
    return std::string("select denno,okurino,sday,otherkbn,otherno,zip,adr1,adr2,adr3,adr4,name,tel,keitai") +
           " from jyuden d, member m " + " where d.omcode=m.code" + " and sday between " + std::to_string(s.day1) +
           " and " + std::to_string(s.day2) + " and denno between " + std::to_string(s.denno1) + " and " +
           std::to_string(s.denno2) + " and denku=0" + " and hcode=" + std::to_string(s.hcode) +
           (s.withNumber ? " and trim(okurino)<>''" : " and trim(okurino)=''") + "order by sday,denno";
}

const std::vector<std::string>& toibanColumns() {
    static const std::vector<std::string> c = {"伝票番号", "郵便番号",   "住所",   "名前",  "電話番号",
                                               "お問合わせ番号", "他種別", "他番号", "出荷日"};
    return c;
}

std::vector<std::string> fnToibanCells(const ToibanRow& r) {
    const std::string source = sourceName(r.otherkbn);
    // Cells follow the order of toibanColumns, and the other number is shown only for a named
    // source.
    return {std::to_string(r.denno), r.zip, r.adr, r.name, r.tel, r.okurino, source,
            source.empty() ? std::string() : r.otherno, formatYmd(r.sday)};
}

ToibanList::ToibanList(std::string subject) : subject_(std::move(subject)) {}

int ToibanList::search(const ToibanSelection& sel) {
    rows_.clear();
    // hcode_ is kept for the check-digit rule that runNumbers and checkRun use.
    hcode_ = sel.hcode;
    data::Recordset rs;
    data::fnOpenRs(rs, fnToibanSelectSql(sel), false, 1);
    for (; !rs.eof(); rs.moveNext()) {
        ToibanRow r;
        r.denno = rs.integer("denno");
        r.sday = static_cast<int>(rs.integer("sday"));
        r.otherkbn = trimBlanks(rs.text("otherkbn"));
        r.otherno = trimBlanks(rs.text("otherno"));
        r.zip = rs.text("zip");
        r.adr = rs.text("adr1") + rs.text("adr2") + rs.text("adr3") + rs.text("adr4");
        r.name = rs.text("name");
        // The mobile number is used when the landline is blank after trimBlanksWide.
        r.tel = trimBlanksWide(rs.text("tel")).empty() ? rs.text("keitai") : rs.text("tel");
        // Both fields start equal, so a freshly loaded list has nothing unstored.
        r.okurino = r.stored = trimBlanks(rs.text("okurino"));
        rows_.push_back(std::move(r));
    }
    if (rows_.empty()) fnMsg("ﾃﾞｰﾀなし");
    return static_cast<int>(rows_.size());
}

void ToibanList::clear() { rows_.clear(); }

std::vector<std::string> ToibanList::runNumbers(const std::string& first) const {
    std::vector<std::string> out;
    const std::string digits = fnOkurinoDigits(first);
    // Returns no numbers when the first number is not valid digits.
    if (!fnIsOkurinoDigits(digits)) return out;
    const bool checkDigit = fnOkurinoHasCheckDigit(hcode_);
    std::string n = digits;
    for (size_t i = 0; i < rows_.size(); ++i) {
        // Each row after the first gets the previous number stepped once. With 3 rows the result
        // is first, step(first), step(step(first)).
        if (i) n = fnStepOkurino(n, checkDigit);
        out.push_back(n);
    }
    return out;
}

bool ToibanList::checkRun(const std::string& first, const std::string& last) const {
    const std::string a = fnOkurinoDigits(first), b = fnOkurinoDigits(last);
    if (!fnIsOkurinoDigits(a) || !fnIsOkurinoDigits(b)) {
        showMessage(kToibanNotNumeric, MsgIcon::Exclamation);
        return false;
    }
    // The last number must equal what fnNthOkurino gives for the first number and the row count,
    // and an empty list never passes.
    if (rows_.empty() || fnNthOkurino(a, static_cast<int>(rows_.size()), fnOkurinoHasCheckDigit(hcode_)) != b) {
        showMessage(kToibanMismatch, MsgIcon::Exclamation);
        return false;
    }
    return true;
}

void ToibanList::fillRun(const std::string& first) {
    const auto numbers = runNumbers(first);
    // An invalid first number yields no numbers and leaves every row unchanged.
    for (size_t i = 0; i < numbers.size() && i < rows_.size(); ++i) rows_[i].okurino = numbers[i];
}

int ToibanList::unstoredCount() const {
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const ToibanRow& r) { return r.okurino != r.stored; }));
}

ToibanList::Write ToibanList::write(const std::vector<size_t>& idx, const std::vector<std::string>& numbers,
                                    std::string& err, int64_t& changed) {
    bool moved = false;
    const bool ok = orders::inSlipTransaction(
        [&](std::string& e) {
            for (size_t k = 0; k < idx.size(); ++k) {
                const ToibanRow& r = rows_[idx[k]];
                // Asked about what the list showed: a number written meanwhile
                // elsewhere is not overwritten.
                data::Recordset rs;
                std::string why;
                if (!rs.open(data::gcnData, "select okurino from jyuden where denno=?", {data::Value(r.denno)}, false,
                             why)) {
                    e = why;
                    return false;
                }
                if (!rs.eof() && trimBlanks(rs.text("okurino")) != r.stored) {
                    // Returning false here ends the transaction callback with moved set, which
                    // write reports as Changed rather than Failed.
                    moved = true;
                    changed = r.denno;
                    return false;
                }
                const std::string& n = numbers[k];
                // oflag is 1 when a number is set and 0 when it is cleared.
                orders::SlipFields f = {{"okurino", data::Value(n)}, {"oflag", data::Value(int64_t{n.empty() ? 0 : 1})}};
                // Clearing a number also zeroes these five columns of the slip.
                if (n.empty())
                    for (const char* col : {"hikiday", "kouday", "matomeday", "cday", "nphaisou"})
                        f.emplace_back(col, data::Value(int64_t{0}));
                if (!orders::setSlipColumns(r.denno, f, e)) return false;
            }
            return true;
        },
        err);
    if (ok) return Write::Done;
    // Any other failure, such as a query or update error, is reported as Failed with err set.
    return moved ? Write::Changed : Write::Failed;
}

bool ToibanList::writeReported(const std::vector<size_t>& idx, const std::vector<std::string>& numbers) {
    std::string err;
    int64_t changed = 0;
    switch (write(idx, numbers, err, changed)) {
    case Write::Changed:
        showMessage(changedText(changed), MsgIcon::Exclamation);
        return false;
    case Write::Failed:
        fnMsg("記録エラー", err);
        return false;
    case Write::Done: break;
    }
    // Only after a successful write do the rows take the new numbers as stored, and each change
    // gets an operation-log entry.
    for (size_t k = 0; k < idx.size(); ++k) {
        ToibanRow& r = rows_[idx[k]];
        r.okurino = r.stored = numbers[k];
        fnOpLog(subject_, kOpRecord, numbers[k].empty() ? logClear(r.denno) : logSet(r.denno, numbers[k]));
    }
    return true;
}

bool ToibanList::setNumber(size_t i, const std::string& typed) {
    if (i >= rows_.size()) return false;
    const std::string n = fnOkurinoDigits(typed);
    // An empty entry or the number already stored writes nothing and returns false without a
    // message.
    if (n.empty() || n == rows_[i].stored) return false;
    if (!fnIsOkurinoDigits(n)) {
        showMessage(kToibanNotNumeric, MsgIcon::Exclamation);
        return false;
    }
    return writeReported({i}, {n});
}

bool ToibanList::clearNumber(size_t i) {
    if (i >= rows_.size()) return false;
    // The question defaults to No, and only Yes clears the number.
    if (prompter().ask(kToibanClearQuestion, MsgButtons::YesNo, MsgIcon::Question, kAnsNo) != kAnsYes) return false;
    return writeReported({i}, {std::string()});
}

bool ToibanList::storeRun() {
    std::vector<size_t> idx;
    std::vector<std::string> numbers;
    // Every row whose shown number differs from stored is written in one call.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].okurino != rows_[i].stored) {
            idx.push_back(i);
            numbers.push_back(rows_[i].okurino);
        }
    // When nothing is unstored, no question is asked and the function returns false.
    if (idx.empty()) return false;
    // Ask first, then write.
    if (prompter().ask(kToibanStoreQuestion, MsgButtons::YesNo, MsgIcon::Question, kAnsYes) != kAnsYes) return false;
    return writeReported(idx, numbers);
}

bool ToibanList::exportCsv(const std::string& path, CsvCharset charset) {
    CsvWriter csv;
    std::string err;
    if (csv.open(path, charset, err)) {
        for (const ToibanRow& r : rows_)
            if (!csv.writeLine(fnToibanCells(r), true)) break;  // commit() reports the failure
        if (csv.commit(err)) {
            showMessage("お問合わせCSVデータを[" + path + "]に出力しました", MsgIcon::Information);
            return true;
        }
    }
    // Reached when the file cannot be opened or committed; err is shown as a critical message and
    // false is returned.
    showMessage(err, MsgIcon::Critical);
    return false;
}

}  // namespace momiji::printing
