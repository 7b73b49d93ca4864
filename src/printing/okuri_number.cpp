/*
 * Handles tracking numbers as texts of digits: stepping them with or without a check digit,
 * reading a numbering range of sysfile row id 1 and choosing its next number, storing one drawn
 * number, and handing consecutive numbers to a batch of pre-numbered slips. rangeColumns maps a
 * range kind to its sysfile columns for both reading and storing. Every write goes through
 * data::gcnData inside a Transaction, each statement retried by execRetry. Numbers are stored with
 * their hyphens removed.
 */
#include "printing/okuri_number.h"

#include <algorithm>

#include "data/db.h"

namespace momiji::printing {

namespace {

// Adds one to a text of digits, keeping its length unless it runs over.
std::string plusOne(std::string digits) {
    // Walks from the rightmost digit and carries: "0199" becomes "0200", and the leading zero and
    // the length are kept.
    for (size_t i = digits.size(); i > 0; --i) {
        if (digits[i - 1] != '9') {
            ++digits[i - 1];
            return digits;
        }
        digits[i - 1] = '0';
    }
    // Reached only when every digit was 9, so "999" becomes "1000", one digit longer.
    return "1" + digits;
}

std::string withoutLeadingZeros(const std::string& digits) {
    // A text of zeros alone becomes "", which compareNumbers then treats as equal to "0".
    const size_t p = digits.find_first_not_of('0');
    return p == std::string::npos ? std::string() : digits.substr(p);
}

// Numeric comparison of two texts of digits of any length (-1, 0, 1); only
// the digits count ("" is 0).
int compareNumbers(const std::string& a, const std::string& b) {
    std::string x, y;
    for (char c : a)
        if (c >= '0' && c <= '9') x += c;
    for (char c : b)
        if (c >= '0' && c <= '9') y += c;
    x = withoutLeadingZeros(x);
    y = withoutLeadingZeros(y);
    // With leading zeros gone, the longer text is the larger number, and texts of equal length
    // compare numerically as text: "0012" against "9" gives 1 because "12" is longer than "9".
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
}

std::string trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

struct RangeColumns {
    const char* select;
    const char* lastColumn;
};

// The aliases make all three statements return sokuno, eokuno and lastno in that order, so
// fnReadOkuriRange can read them by position; lastColumn is the column fnStoreOkurino updates.
// Kinds other than 1 to 3 return false.
bool rangeColumns(int kind, RangeColumns& cols) {
    switch (kind) {
        case 1:
            cols = {"select sokuno,eokuno,lastno from sysfile where id=1", "lastno"};
            return true;
        case 2:
            cols = {"select dsokuno as sokuno,deokuno as eokuno,dlastno as lastno from sysfile where id=1", "dlastno"};
            return true;
        case 3:
            cols = {"select mdsokuno as sokuno,mdeokuno as eokuno,mdlastno as lastno from sysfile where id=1",
                    "mdlastno"};
            return true;
        default:
            return false;
    }
}

// One statement on the main connection, repeated while fnRetry allows.
bool execRetry(const std::string& sql, const data::Params& params, std::string& err) {
    // After each failure, count goes to data::fnRetry, which decides whether another attempt
    // follows; err keeps the text of the last failure.
    int count = 0;
    for (;;) {
        data::QueryResult r;
        if (data::gcnData->execute(sql, params, r, err)) return true;
        if (!data::fnRetry(count)) return false;
    }
}

bool connected(std::string& err) {
    if (data::gcnData && data::gcnData->isOpen()) return true;
    err = "データベースに接続されていません。";
    return false;
}

}  // namespace

// Hyphens are removed before trimming, so "4001-2345-6736 " gives "400123456736". Inner spaces
// stay and then fail fnIsOkurinoDigits.
std::string fnOkurinoDigits(const std::string& text) {
    std::string r;
    for (char c : text)
        if (c != '-') r += c;
    return trimmed(r);
}

bool fnIsOkurinoDigits(const std::string& digits) {
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string fnFormatOkurino(const std::string& digits) {
    if (!fnIsOkurinoDigits(digits)) return digits;
    std::string r;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A hyphen goes before each digit whose distance from the end is a multiple of four: ten
        // digits get hyphens after the second and sixth digit.
        if (i > 0 && (n - i) % 4 == 0) r += '-';
        r += digits[i];
    }
    return r;
}

bool fnOkurinoHasCheckDigit(int hcode) { return hcode != 22 && hcode != 23; }

std::string fnStepOkurino(const std::string& number, bool checkDigit) {
    if (!fnIsOkurinoDigits(number)) return {};
    // Without a check digit, or with a single digit, the whole number counts up: "0999" becomes
    // "1000".
    if (!checkDigit || number.size() < 2) return plusOne(number);
    // The base and the check digit step separately: "1230" becomes base "124" with check 1, giving
    // "1241"; "1996" becomes base "200" with check 7 wrapped to 0, giving "2000". A check digit of
    // 7 to 9 also becomes 0.
    std::string base = plusOne(number.substr(0, number.size() - 1));
    int c = number.back() - '0' + 1;
    if (c >= 7) c = 0;  // the check digit runs 0..6
    return base + static_cast<char>('0' + c);
}

std::string fnNthOkurino(const std::string& first, int n, bool checkDigit) {
    std::string r = first;
    // When n is 1 or less, first comes back unchanged. The loop stops early once a step returns
    // "".
    for (int i = 1; i < n && !r.empty(); ++i) r = fnStepOkurino(r, checkDigit);
    return r;
}

bool fnReadOkuriRange(int kind, OkuriRange& range, std::string& err) {
    RangeColumns cols{};
    if (!rangeColumns(kind, cols)) {
        err = "range kind " + std::to_string(kind);
        return false;
    }
    if (!connected(err)) return false;
    data::QueryResult r;
    if (!data::gcnData->execute(cols.select, {}, r, err)) return false;
    if (r.rows.empty()) {
        err = "sysfile";
        return false;
    }
    range.sokuno = trimmed(r.rows[0][0].toText());
    range.eokuno = trimmed(r.rows[0][1].toText());
    range.lastno = trimmed(r.rows[0][2].toText());
    return true;
}

bool fnOkuriRangeIsSet(const OkuriRange& range) {
    // Empty and all-zero texts both compare equal to "0", so either one in sokuno or eokuno makes
    // the range count as not set.
    return compareNumbers(range.sokuno, "0") != 0 && compareNumbers(range.eokuno, "0") != 0;
}

std::string fnNextOkurinoOf(const OkuriRange& r) {
    const std::string last = fnOkurinoDigits(r.lastno);
    // The end test compares the raw texts. Worked example: with sokuno "1000000005", eokuno
    // "1000000050" and lastno "1000000005", none of these conditions holds, so the step gives base
    // "100000001" with check 6, which is "1000000016".
    if (last.empty() || r.lastno == r.eokuno || compareNumbers(r.sokuno, last) > 0 ||
        compareNumbers(r.eokuno, last) < 0 || !fnIsOkurinoDigits(last))
        return r.sokuno;
    const std::string next = fnStepOkurino(last, true);
    // A number past the end belongs to nobody's stock: start again.
    if (compareNumbers(next, r.eokuno) > 0) return r.sokuno;
    return next;
}

std::string fnNextOkurino(int kind) {
    OkuriRange r;
    std::string err;
    if (!fnReadOkuriRange(kind, r, err)) return {};
    return fnNextOkurinoOf(r);
}

bool fnStoreOkurino(int kind, int64_t denno, const std::string& number, std::string& err) {
    RangeColumns cols{};
    if (!rangeColumns(kind, cols)) {
        err = "range kind " + std::to_string(kind);
        return false;
    }
    if (!connected(err)) return false;
    const std::string digits = fnOkurinoDigits(number);
    // Both updates share this transaction; an early return leaves it without a commit, so the
    // range and the slip change together or not at all.
    data::Transaction tx(*data::gcnData);
    if (!tx.ok()) {
        err = tx.error();
        return false;
    }
    if (!execRetry(std::string("update sysfile set ") + cols.lastColumn + "=? where id=1", {data::Value(digits)},
                   err))
        return false;
    if (!execRetry("update jyuden set okurino=?,oflag=1 where denno=" + std::to_string(denno),
                   {data::Value(digits)}, err))
        return false;
    if (!tx.commit()) {
        err = tx.error();
        return false;
    }
    return true;
}

OkurinoPair fnCheckOkurinoPair(const std::string& typedFirst, const std::string& typedLast, int n, int hcode) {
    OkurinoPair p;
    p.first = fnOkurinoDigits(typedFirst);
    p.last = fnOkurinoDigits(typedLast);
    // The boxes are compared as typed, as the operator sees them.
    if (typedFirst > typedLast) {
        std::swap(p.first, p.last);
        p.swapped = true;
    }
    // A non-numeric box or an n below 1 leaves expected empty and matches false.
    if (!fnIsOkurinoDigits(p.first) || !fnIsOkurinoDigits(p.last) || n < 1) return p;
    // For n = 3 and first "1230" with a check digit, the batch needs "1241" and then "1252", so
    // expected is "1252".
    p.expected = fnNthOkurino(p.first, n, fnOkurinoHasCheckDigit(hcode));
    p.matches = p.expected == p.last;
    return p;
}

bool fnStorePrenumbered(const std::vector<int64_t>& dennos, const std::string& first, int hcode,
                        const OkuriListSetter& toList, std::string& err) {
    if (!connected(err)) return false;
    if (!fnIsOkurinoDigits(first)) {
        err = first;
        return false;
    }
    const bool check = fnOkurinoHasCheckDigit(hcode);
    std::vector<std::pair<int64_t, std::string>> stored;
    {
        data::Transaction tx(*data::gcnData);
        if (!tx.ok()) {
            err = tx.error();
            return false;
        }
        // The k-th slip gets first stepped k - 1 times. Unlike fnStoreOkurino, this neither sets
        // oflag nor touches a sysfile range.
        std::string number = first;
        for (int64_t denno : dennos) {
            if (!execRetry("update jyuden set okurino=? where denno=" + std::to_string(denno),
                           {data::Value(number)}, err))
                return false;
            stored.emplace_back(denno, number);
            number = fnStepOkurino(number, check);
        }
        if (!tx.commit()) {
            err = tx.error();
            return false;
        }
    }
    // The list is told only after the transaction scope has committed; any failure has already
    // returned, so no row is changed.
    if (toList)
        for (const auto& [denno, number] : stored) toList(denno, number);
    return true;
}

std::vector<int64_t> fnBatchDennos(const std::string& batchSql) {
    std::vector<int64_t> out;
    std::string err;
    if (!connected(err)) return out;
    data::QueryResult r;
    if (!data::gcnData->execute(batchSql, {}, r, err)) return out;
    // When no column is named denno, column 0 is read, and if several columns match, the last one
    // wins. A missing connection or a failed query gives an empty list.
    int col = 0;
    for (size_t i = 0; i < r.names.size(); ++i)
        if (r.names[i] == "denno") col = static_cast<int>(i);
    for (const auto& row : r.rows) out.push_back(row[static_cast<size_t>(col)].toInt());
    return out;
}

}  // namespace momiji::printing
