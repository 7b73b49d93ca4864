/*
 * Keeps the rows read from import record files, checks each one through an ImportChecker,
 * registers the ready rows in grouped commits, and supplies the list's column texts, a take-over
 * slip and whole-folder runs. Each line becomes a row through addRecord, and checkRow gives it a
 * mark of fault or ready. registerAll passes the ready rows to ImportRegistrar inside one
 * CommitGroup, and its flush marks the pending rows done or left by the outcome of the commit.
 * setSettings rebuilds the checker and checks the unregistered rows again. fnReadFolder chains
 * reading, registration, and moving finished files to "old".
 */
#include "import/import_list.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "common/app_path.h"
#include "common/dates.h"
#include "common/prompter.h"
#include "common/str_util.h"
#include "data/db.h"
#include "orders/customer.h"

namespace momiji::importer {

namespace fs = std::filesystem;

// Caption of the source kind shown in column 2 for field 1; an unknown kind is shown as written.
std::string sourceCaption(const std::string& kind) {
    if (kind == "yahoo") return "ヤフー";
    if (kind == "raku") return "楽天";
    if (kind == "tpro") return "通販プロ";
    return kind;
}

ImportList::ImportList(JyuReadSettings settings) : settings_(settings), checker_(settings) {}

bool ImportList::prepare() { return checker_.prepare(); }

// The lookup is also kept in zone_ because setSettings replaces the checker and must hand the
// lookup to the new one.
void ImportList::setZoneLookup(orders::ZoneLookup lookup) {
    zone_ = lookup;
    checker_.setZoneLookup(std::move(lookup));
}

// A new checker starts with empty lists and an empty goods cache, so it is prepared and given the
// kept zone lookup before the unregistered rows are checked again; registered rows keep their mark
// and slip number.
void ImportList::setSettings(const JyuReadSettings& s) {
    settings_ = s;
    checker_ = ImportChecker(s);
    checker_.prepare();
    checker_.setZoneLookup(zone_);
    for (auto& r : rows_)
        if (!r.registered()) checkRow(r);
}

// Clears the earlier result and slip number first. Faults found while reading the line take
// precedence and skip the field checks; otherwise the checker's result decides between the ready
// and fault marks.
void ImportList::checkRow(ImportRow& r) {
    r.checked = CheckedRow{};
    r.denno = 0;
    if (!r.record.faults.empty()) {
        r.mark = kMarkFault;
        r.error.clear();
        // Each read fault is followed by one blank, so the joined text ends in a blank.
        for (const auto& f : r.record.faults) r.error += f + " ";
        return;
    }
    r.checked = checker_.check(r.record);
    r.mark = r.checked.ok() ? kMarkReady : kMarkFault;
    r.error = r.checked.errorText();
}

// Numbers come from nextNo_, which neither removeRow nor clear resets, so row numbers stay
// distinct across removals. The returned index is valid only until an earlier row is removed.
size_t ImportList::addRecord(const std::string& line, const std::string& mailBody, const std::string& sourceFile) {
    ImportRow r;
    r.no = nextNo_++;
    r.line = line;
    r.record = readRecordLine(line);
    r.mailBody = mailBody;
    r.sourceFile = sourceFile;
    checkRow(r);
    rows_.push_back(std::move(r));
    return rows_.size() - 1;
}

// Reads the whole file as bytes and adds every record line with the path as its source, which
// finishedFiles later uses to group rows by file. A stop request ends the loop after the current
// line, but the rows added so far stay and the result is still true. With 3 lines, progress
// reports 1/3, 2/3 and 3/3.
bool ImportList::addRecordFile(const std::string& path, std::string& err, ImportProgress* progress) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err = "ファイルを開けません: " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // Only a read error is reported; an empty file yields no lines and still succeeds.
    if (in.bad()) {
        err = "ファイルを読めません: " + path;
        return false;
    }
    const std::vector<std::string> lines = recordFileLines(ss.str());
    const int total = static_cast<int>(lines.size());
    for (int i = 0; i < total; ++i) {
        addRecord(lines[static_cast<size_t>(i)], {}, path);
        if (progress) {
            progress->progress(i + 1, total);
            if (progress->stopRequested()) break;
        }
    }
    return true;
}

// Registered rows are never reread; any other row is parsed again from its kept line, so read
// faults are rebuilt before the field checks.
void ImportList::recheck(size_t index) {
    ImportRow& r = rows_.at(index);
    if (r.registered()) return;
    r.record = readRecordLine(r.line);
    checkRow(r);
}

// An index past the end does nothing; every later row moves down one index.
void ImportList::removeRow(size_t index) {
    if (index < rows_.size()) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
}

void ImportList::clear() {
    rows_.clear();
    results_.clear();
}

bool ImportList::hasFaults() const {
    return std::any_of(rows_.begin(), rows_.end(), [](const ImportRow& r) { return r.mark == kMarkFault; });
}

bool ImportList::hasUnregistered() const {
    return std::any_of(rows_.begin(), rows_.end(), [](const ImportRow& r) { return !r.registered(); });
}

namespace {

// Registration writes several rows to one commit; anything that waits on the
// operator first ends that commit, so that no other workstation waits on a
// question.
class CommitFirstPrompter final : public Prompter {
public:
    // flush runs before every question is passed to the inner prompter.
    CommitFirstPrompter(std::shared_ptr<Prompter> inner, std::function<void()> flush)
        : inner_(std::move(inner)), flush_(std::move(flush)) {}
    int ask(const std::string& text, MsgButtons buttons, MsgIcon icon, int defaultAnswer,
            const std::string& title) override {
        // Committing first puts the rows already written on disk and marks them before the
        // operator is asked anything.
        flush_();
        return inner_->ask(text, buttons, icon, defaultAnswer, title);
    }

private:
    std::shared_ptr<Prompter> inner_;
    std::function<void()> flush_;
};

class CommitFirstChooser final : public DuplicateChooser {
public:
    // registerAll builds the registrar with this chooser only when a real chooser was given, so
    // inner_ is set whenever the registrar calls it.
    CommitFirstChooser(DuplicateChooser* inner, std::function<void()> flush) : inner_(inner), flush_(std::move(flush)) {}
    DuplicateAnswer chooseDuplicate(int tab, const orders::CustomerPanel& read,
                                    const std::vector<orders::CustomerHit>& candidates) override {
        flush_();
        return inner_->chooseDuplicate(tab, read, candidates);
    }

private:
    DuplicateChooser* inner_;
    std::function<void()> flush_;
};

}  // namespace

// With refuseWithFaults, a single fault-marked row refuses the whole run before anything is
// written. No open data connection, or a registrar that fails to prepare, counts as one failure.
// Rows already-read or failed are marked left at once; registered rows wait in pending until a
// flush.
RunSummary ImportList::registerAll(DuplicateChooser* chooser, ImportProgress* progress, bool refuseWithFaults,
                                   bool takeSingleMatches) {
    RunSummary sum;
    if (refuseWithFaults && hasFaults()) {
        sum.refused = true;
        return sum;
    }
    if (!data::gcnData || !data::gcnData->isOpen()) {
        sum.failed = 1;
        return sum;
    }
    // Every row is its own transaction (a savepoint of the group's), written
    // whole or not at all; a row counts as registered only once the commit
    // that holds it is on the disk.
    data::CommitGroup group(*data::gcnData);
    std::vector<std::pair<size_t, RegisterResult>> pending;
    // Settles every pending row by one commit: three pending rows and a failed commit give three
    // left rows and failed += 3. pending is emptied either way, so no row is counted twice.
    auto flush = [&] {
        std::string err;
        const bool ok = group.commit(err);
        for (auto& [index, res] : pending) {
            ImportRow& r = rows_[index];
            if (ok) {
                r.mark = kMarkDone;
                r.denno = res.denno;
                r.error.clear();
                results_ += res.message + "\n" + std::string(50, '-') + "\n";
                ++sum.registered;
            } else {
                r.mark = kMarkLeft;
                r.error = "伝票の記録に失敗しました。" + err;
                ++sum.failed;
            }
        }
        pending.clear();
    };
    // The prompter is swapped for the whole run; Restore puts the shown one back on every return,
    // including the early return after a failed prepare.
    const auto shownPrompter = currentPrompter();
    setPrompter(std::make_shared<CommitFirstPrompter>(shownPrompter, flush));
    struct Restore {
        std::shared_ptr<Prompter> p;
        ~Restore() { setPrompter(p); }
    } restore{shownPrompter};
    CommitFirstChooser firstCommit(chooser, flush);

    ImportRegistrar reg(chooser ? &firstCommit : nullptr);
    reg.takeSingleMatches = takeSingleMatches;
    if (!reg.prepare()) {
        sum.failed = 1;
        return sum;
    }
    // total counts the ready rows before the loop starts: with 4 ready rows among 10, progress
    // runs from 1/4 to 4/4.
    const int total = static_cast<int>(std::count_if(rows_.begin(), rows_.end(),
                                                     [](const ImportRow& r) { return r.mark == kMarkReady; }));
    int done = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        ImportRow& r = rows_[i];
        if (r.mark != kMarkReady) continue;
        std::string err;
        group.open(err);  // without it each row commits on its own
        RegisterResult res = reg.registerRow(r.checked);
        switch (res.status) {
        // A registered row stays marked ready until the flush that commits it.
        case RegisterStatus::Registered: pending.emplace_back(i, std::move(res)); break;
        case RegisterStatus::AlreadyRead:
            r.mark = kMarkLeft;
            r.denno = res.denno;
            r.error = res.message;
            ++sum.alreadyRead;
            break;
        case RegisterStatus::Failed:
            r.mark = kMarkLeft;
            r.error = res.message;
            ++sum.failed;
            break;
        // The rows written before the stop are committed. The stopping row itself is neither
        // pending nor marked, so it stays ready.
        case RegisterStatus::Stopped:
            flush();
            sum.stopped = true;
            return sum;
        }
        // When the group reports its unit done, the pending rows are committed and marked before
        // the next row is written.
        if (group.unitDone()) flush();
        ++done;
        if (progress) {
            progress->progress(done, total);
            // Pending rows are flushed before returning, so a stop never drops rows already
            // written.
            if (progress->stopRequested()) {
                flush();
                sum.stopped = true;
                return sum;
            }
        }
    }
    flush();
    return sum;
}

// A file counts as finished when each of its rows is registered, or left with a slip number
// (already read). A single row that is still ready, faulted or failed keeps the file out. Rows
// without a source file are ignored, and the set returns the files in sorted order.
std::vector<std::string> ImportList::finishedFiles() const {
    std::set<std::string> files, open;
    for (const auto& r : rows_) {
        if (r.sourceFile.empty()) continue;
        files.insert(r.sourceFile);
        const bool finished = r.registered() || (r.mark == kMarkLeft && r.denno != 0);
        if (!finished) open.insert(r.sourceFile);
    }
    std::vector<std::string> out;
    for (const auto& f : files)
        if (!open.count(f)) out.push_back(f);
    return out;
}

// Looks up a slip already recorded for the trimmed source kind (field 1) and order number (field
// 2). When one is found, the row is marked done with that slip number and a result line is added,
// as if it had been registered; 0 means none was found.
bool ImportList::markIfRecorded(size_t index) {
    ImportRow& r = rows_.at(index);
    if (r.registered()) return false;
    const int64_t denno = ImportRegistrar::readSlipOf(trimBlanks(r.record.field(1)), trimBlanks(r.record.field(2)));
    if (denno == 0) return false;
    r.mark = kMarkDone;
    r.denno = denno;
    r.error.clear();
    results_ += "記録された伝票番号は、" + std::to_string(denno) + " です\n" + std::string(50, '-') + "\n";
    return true;
}

namespace {

// Headings in the order importListCell reads them: row, mark, fields 1 to 83 with their number,
// the three computed columns, seven columns for each goods group, and four tail columns. For
// example, index 3 gives "氏名(4)".
std::vector<std::string> buildHeadings() {
    static const char* const customer[] = {
        "顧客コード", "氏名", "カナ", "郵便番号", "住所１", "住所２", "住所３", "住所４", "電話番号", "ＦＡＸ",
        "携帯番号", "性別", "誕生日", "ＰＣﾒｰﾙｱﾙｱﾄﾞﾚｽ", "携帯ﾒｰﾙｱﾙｱﾄﾞﾚｽ", "DM抽出ﾌﾗｸﾞ", "ＰＣﾒｰﾘﾝｸﾞﾘｽﾄﾌﾗｸﾞ",
        "携帯ﾒｰﾘﾝｸﾞﾘｽﾄﾌﾗｸﾞ", "単価ﾚﾍﾞﾙ", "備考", "予備欄１", "予備欄２", "予備欄３", "予備欄４", "予備欄５"};
    static const char* const slip[] = {
        "伝票番号", "受付日", "出荷日", "受注方法", "入金方法", "媒体ｺｰﾄﾞ", "送り状種類", "配送希望日",
        "配送希望時間", "受注備考１", "受注備考２", "送り状備考１", "送り状備考２", "納品書備考１", "納品書備考２",
        "冷蔵･冷凍", "郵便設定", "納品書印刷区分", "予備欄", "予備欄", "合計金額", "送料金額", "手数料金額",
        "値引き金額", "商品合計金額", "送り主区分", "予備欄１", "予備欄２", "予備欄３", "予備欄４"};
    std::vector<std::string> names = {"相手先種別", "相手先番号"};
    for (const char* c : customer) names.emplace_back(c);  // fields 3..27
    names.emplace_back("別送り先区分");                      // 28
    for (const char* c : customer) names.emplace_back(c);  // fields 29..53
    for (const char* c : slip) names.emplace_back(c);      // fields 54..83
    std::vector<std::string> out = {"  行", "ﾁｪｯｸ"};
    for (size_t i = 0; i < names.size(); ++i) {
        out.push_back(names[i] + "(" + std::to_string(i + 1) + ")");
        // The computed headings follow field 62's heading, matching kComputed in importListCell,
        // so both must change together.
        if (i + 1 == 62) out.insert(out.end(), {"地帯(", "サイズ", "重量"});
    }
    for (int g = 0; g < kMaxGoodsGroups; ++g)
        out.insert(out.end(), {"商品番号", "読込商品名称", "単価", "数量", "税区分", "明細備考", "商品区分"});
    out.insert(out.end(), {"エラーメッセージ", "項目数", "明細終わり", "MAILBODY"});
    return out;
}

}  // namespace

const std::vector<std::string>& importListHeadings() {
    static const std::vector<std::string> headings = buildHeadings();
    return headings;
}

std::string importListCell(const ImportRow& row, int column) {
    // With these offsets, column 2 shows field 1's caption, columns 64 to 66 show zone, size and
    // weight, and column 67 shows field 63.
    constexpr int kFirstField = 2;                        // field 1
    constexpr int kComputed = kFirstField + 62;           // 地帯(, サイズ, 重量
    constexpr int kAfterComputed = kComputed + 3;         // field 63
    constexpr int kGoods = kAfterComputed + kHeaderFields - 62;
    constexpr int kTail = kGoods + kMaxGoodsGroups * 7;
    if (column == 0) return std::to_string(row.no);
    if (column == 1) return row.mark;
    if (column < kComputed) {
        const int n = column - kFirstField + 1;
        return n == 1 ? sourceCaption(row.record.field(1)) : row.record.field(n);
    }
    if (column < kAfterComputed) {
        const std::string* computed[] = {&row.checked.zone, &row.checked.size, &row.checked.weight};
        return *computed[column - kComputed];
    }
    if (column < kGoods) return row.record.field(63 + column - kAfterComputed);
    if (column < kTail) {
        const size_t g = static_cast<size_t>((column - kGoods) / 7);
        const int part = (column - kGoods) % 7;
        // A goods group that the record lacks shows empty cells.
        if (g >= row.record.goods.size()) return {};
        const GoodsGroupText& t = row.record.goods[g];
        // Slot 1 only fills the index: part 1 returns the name before the array is read, and part
        // 6 returns the goods kind from the check.
        const std::string* parts[] = {&t.code, &t.price, &t.price, &t.quantity, &t.tax, &t.memo};
        if (part == 1) return t.name;
        if (part == 6) return g < row.checked.goodsKinds.size() ? row.checked.goodsKinds[g] : std::string();
        return *parts[part];
    }
    switch (column - kTail) {
    case 0: return row.error;
    case 1: return std::to_string(row.record.fieldCount);
    case 2: return row.record.endFlag;
    case 3: return row.mailBody;
    default: return {};
    }
}

// Prefers the customer code of the slip recorded for this row, then the checked orderer's code.
// Otherwise it searches by the orderer panel and takes a code only when exactly one candidate is
// found; an empty name gives an empty code.
std::string rowCustomerCode(const ImportRow& row) {
    if (row.denno != 0) {
        data::Recordset rs;
        data::fnOpenRs(rs, "select mcode from jyuden where denno=?", false, 1, {data::Value(row.denno)});
        if (!rs.eof()) return rs.text("mcode");
    }
    const orders::CustomerPanel& orderer = row.checked.slip.customers[orders::kOrderingTab];
    if (!orderer.code.empty()) return orderer.code;
    if (orderer.name.empty()) return {};
    const auto hits = findImportCandidates(orderer);
    return hits.size() == 1 ? hits.front().code : std::string();
}

// Copies the checked slip as a new, unsaved slip. Each positive amount in fields 75 to 77
// (shipping, fee, discount) adds a free-text line, unless a line of that goods kind already exists
// or the slip is full. For example, field 77 "1,200" adds a discount line with quantity -1 at
// 1200.
orders::SlipModel takeOverModel(const ImportRow& row) {
    orders::SlipModel m = row.checked.slip;
    m.stored = false;
    m.header.denno = 0;
    static const char* const names[] = {"", "送料", "手数料", "値引き"};
    for (int kind = 1; kind <= 3; ++kind) {
        int64_t amount = 0;
        // An amount that is unparsable, zero or negative adds no line.
        if (!parseAmount(row.record.field(74 + kind), amount) || amount <= 0) continue;
        const bool mapped = std::any_of(m.rows.begin(), m.rows.end(), [kind](const orders::OrderLine& l) {
            return static_cast<int>(l.gkubun) == kind;
        });
        if (mapped || m.rows.size() >= static_cast<size_t>(orders::kMaxSlipLines)) continue;
        orders::OrderLine l;
        l.gcode = orders::kFreeTextGoodsCode;
        l.gname = l.zgname = names[kind];
        l.gkubun = static_cast<orders::GoodsKind>(kind);
        l.suu = kind == 3 ? -1 : 1;  // a discount is a negative quantity, as the checked lines write it
        l.tanka = amount;
        l.taxkbn = orders::TaxKind::Included;
        m.rows.push_back(l);
    }
    // Amounts and totals by the order-line rules, as the checked lines have them.
    orders::OrderLinesModel lines(orders::loadLineSettings());
    lines.setPriceLevel(m.customers[orders::kOrderingTab].tlevel);
    lines.setOrderDate(m.header.jday);
    // Lines are numbered from 1; the rows and totals of the copy are then replaced by the model's
    // own results.
    for (size_t i = 0; i < m.rows.size(); ++i) lines.setLine(static_cast<int>(i) + 1, m.rows[i]);
    m.rows = lines.linesForSave();
    m.totals = lines.totals();
    return m;
}

// Reads every record file of the folder in path order, then registers all ready rows of the list
// (earlier rows included) without refusing on faults. A file that cannot be read adds its message
// to errors and is skipped. A stop during reading returns before registration, and rows counts
// only the rows added here.
FolderRunSummary fnReadFolder(ImportList& list, const std::string& folder, DuplicateChooser* chooser,
                              ImportProgress* progress, bool takeSingleMatches) {
    FolderRunSummary sum;
    const size_t before = list.rows().size();
    for (const std::string& file : recordFilesIn(folder)) {
        std::string err;
        if (!list.addRecordFile(file, err, progress)) {
            sum.errors.push_back(err);
            continue;
        }
        ++sum.files;
        if (progress && progress->stopRequested()) break;
    }
    sum.rows = static_cast<int>(list.rows().size() - before);
    if (progress && progress->stopRequested()) {
        sum.run.stopped = true;
        return sum;
    }
    sum.run = list.registerAll(chooser, progress, false, takeSingleMatches);
    for (const std::string& file : list.finishedFiles()) {
        // Only files whose parent path equals folder as written are moved, so finished files from
        // other folders stay where they are.
        if (fs::path(file).parent_path() != fs::path(folder)) continue;
        std::string err;
        if (!moveToOld(file, err)) sum.errors.push_back(err);
    }
    return sum;
}

std::string tproDownFolder() { return fnJoinPath(fnAppPath(), "TPRODOWN"); }

// Accepts surrounding blanks, one leading slash or backslash, and any letter case: " /tprodown"
// matches.
bool isTproDownWord(const std::string& word) {
    std::string w = trimBlanks(word);
    if (!w.empty() && (w[0] == '\\' || w[0] == '/')) w.erase(0, 1);
    return equalsNoCase(w, "TPRODOWN");
}

// Collects regular files whose names isRecordFileName accepts, sorted by full path. A folder that
// cannot be opened gives an empty list, an error during iteration keeps the files found so far,
// and an entry whose type cannot be read is skipped.
std::vector<std::string> recordFilesIn(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code fe;
        if (!it->is_regular_file(fe) || fe) continue;
        const std::string name = it->path().filename().string();
        if (isRecordFileName(name)) out.push_back(it->path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Moves the file into an "old" subfolder beside it, creating the subfolder if needed. The new name
// is the time stamp with slashes and colons removed and blanks turned to underscores, then "_" and
// the file name.
bool moveToOld(const std::string& path, std::string& err) {
    const fs::path p(path);
    const fs::path dir = p.parent_path() / "old";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        err = "フォルダを作成できません: " + dir.string();
        return false;
    }
    // Stamped, so that a file of the same name read another day is kept too.
    std::string stamp = nowStamp();
    std::erase_if(stamp, [](char c) { return c == '/' || c == ':'; });
    std::replace(stamp.begin(), stamp.end(), ' ', '_');
    fs::rename(p, dir / (stamp + "_" + p.filename().string()), ec);
    if (ec) {
        err = "ファイルを移動できません: " + path;
        return false;
    }
    return true;
}

}  // namespace momiji::importer
