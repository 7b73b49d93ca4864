/*
 * Implements the shared print helpers: characters dealt from the right into form boxes, printed
 * slips marked in one database transaction with retries, the count question, and CSV output.
 * CsvWriter writes every line into path plus ".tmp", converting it to code page 932 when the
 * charset is Shift_JIS. commit flushes, closes and renames that temporary file over the target. A
 * failed commit, abandon and the destructor delete the temporary file instead.
 */
#include "printing/print_shared.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/app_path.h"
#include "common/cp932.h"
#include "common/utf8.h"
#include "common/prompter.h"
#include "data/db.h"

namespace momiji::printing {

std::vector<std::string> fnDealRight(const std::string& text, int boxes) {
    // A negative box count gives an empty vector rather than a size error.
    std::vector<std::string> out(static_cast<size_t>(std::max(boxes, 0)));
    std::vector<std::string> chars;
    // Splitting into whole UTF-8 characters first makes a multibyte character fill one box, not
    // one box per byte.
    for (const Utf8Char& c : utf8Chars(text)) chars.push_back(text.substr(c.pos, c.len));
    size_t box = out.size();
    // Walks text and boxes from the end together; for example "12345" into 8 boxes leaves boxes
    // 0..2 empty and puts "1".."5" into boxes 3..7.
    for (size_t k = chars.size(); k > 0 && box > 0; --k) out[--box] = chars[k - 1];
    return out;
}

void fnDealRightInto(std::map<std::string, std::string>& fields, const std::string& prefix, int first,
                     const std::string& text, int boxes) {
    const auto dealt = fnDealRight(text, boxes);
    // dealt always has exactly boxes entries, so indexing it for 0..boxes-1 stays in range.
    for (int i = 0; i < boxes; ++i) fields[prefix + std::to_string(first + i)] = dealt[static_cast<size_t>(i)];
}

bool fnMarkSlips(const std::vector<int64_t>& dennos, const std::string& setClause, std::string& err) {
    if (dennos.empty()) return true;
    if (!data::gcnData || !data::gcnData->isOpen()) {
        err = "データベースに接続されていません。";
        return false;
    }
    data::Transaction tx(*data::gcnData);
    if (!tx.ok()) {
        err = tx.error();
        return false;
    }
    for (int64_t denno : dennos) {
        const std::string sql = "update jyuden set " + setClause + " where denno=" + std::to_string(denno);
        int count = 0;
        for (;;) {
            data::QueryResult r;
            if (data::gcnData->execute(sql, {}, r, err)) break;
            // fnRetry(count) decides whether the same update runs again; when it declines, the
            // function returns false with err from the failed execute and without committing.
            if (!data::fnRetry(count)) return false;
        }
    }
    if (!tx.commit()) {
        err = tx.error();
        return false;
    }
    return true;
}

bool fnAskCount(int n, const std::string& question) {
    return prompter().ask("該当件数は" + std::to_string(n) + "件です。" + question, MsgButtons::YesNo,
                          MsgIcon::Question, kAnsYes, "確認") == kAnsYes;
}

CsvCharset fnCsvCharset(const std::string& section) {
    std::string v = data::fnGetIniString(section, "CsvCharset", "", fnIniFile());
    for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The value is upper-cased first, so "utf-8" also selects UTF-8; a missing or empty key gives
    // Shift_JIS.
    return v == "UTF-8" || v == "UTF8" ? CsvCharset::Utf8 : CsvCharset::ShiftJis;
}

std::string fnCsvQuote(const std::string& value) {
    std::string r = "\"";
    for (char c : value) {
        // Each quote is written twice: a"b becomes "a""b".
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

std::string fnCsvLine(const std::vector<std::string>& values, bool quoted) {
    std::string line;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) line += ',';
        line += quoted ? fnCsvQuote(values[i]) : values[i];
    }
    return line;
}

CsvWriter::~CsvWriter() { abandon(); }

bool CsvWriter::open(const std::string& path, CsvCharset charset, std::string& err) {
    // Reopening discards an unfinished earlier file before starting the new one.
    abandon();
    path_ = path;
    temp_ = path + ".tmp";
    charset_ = charset;
    failed_ = false;
    f_ = std::fopen(temp_.c_str(), "wb");
    if (!f_) {
        err = path + ": " + std::strerror(errno);
        // temp_ is cleared so abandon will not try to delete a file that was never created.
        temp_.clear();
        return false;
    }
    return true;
}

bool CsvWriter::writeLine(const std::vector<std::string>& values, bool quoted) {
    if (!f_ || failed_) return false;
    std::string line = fnCsvLine(values, quoted);
    // Conversion runs on the whole line after quoting and joining, and before the CR LF is added.
    if (charset_ == CsvCharset::ShiftJis) line = toCp932(line);
    line += "\r\n";
    // One short write sets failed_, after which every writeLine and commit return false.
    if (std::fwrite(line.data(), 1, line.size(), f_) != line.size()) failed_ = true;
    return !failed_;
}

bool CsvWriter::commit(std::string& err) {
    if (!f_) {
        err = "file not open";
        return false;
    }
    const int saved = errno;
    bool ok = !failed_ && std::fflush(f_) == 0;
    if (!ok) err = path_ + ": " + std::strerror(errno ? errno : saved);
    // fclose runs even after a failed flush so the handle is always released; its error replaces
    // err only when nothing failed before.
    if (std::fclose(f_) != 0 && ok) {
        ok = false;
        err = path_ + ": " + std::strerror(errno);
    }
    f_ = nullptr;
    if (ok) {
        std::error_code ec;
        // The target is replaced only after every byte was flushed and the file closed, so an
        // older target survives any earlier failure.
        std::filesystem::rename(temp_, path_, ec);
        if (ec) {
            ok = false;
            err = path_ + ": " + ec.message();
        }
    }
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(temp_, ec);
    }
    temp_.clear();
    return ok;
}

void CsvWriter::abandon() {
    // After a successful commit temp_ is empty, so a later abandon or the destructor never touches
    // the committed file.
    if (f_) {
        std::fclose(f_);
        f_ = nullptr;
    }
    if (!temp_.empty()) {
        std::error_code ec;
        std::filesystem::remove(temp_, ec);
        temp_.clear();
    }
}

}  // namespace momiji::printing
