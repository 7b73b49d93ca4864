#include "import/import_list.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "common/app_path.h"
#include "common/dates.h"
#include "common/str_util.h"

namespace momiji::importer {

namespace fs = std::filesystem;

std::string sourceCaption(const std::string& kind) {
    if (kind == "yahoo") return "ヤフー";
    if (kind == "raku") return "楽天";
    if (kind == "tpro") return "通販プロ";
    return kind;
}

ImportList::ImportList(JyuReadSettings settings) : settings_(settings), checker_(settings) {}

bool ImportList::prepare() { return checker_.prepare(); }

void ImportList::setZoneLookup(orders::ZoneLookup lookup) {
    zone_ = lookup;
    checker_.setZoneLookup(std::move(lookup));
}

void ImportList::setSettings(const JyuReadSettings& s) {
    settings_ = s;
    checker_ = ImportChecker(s);
    checker_.prepare();
    checker_.setZoneLookup(zone_);
    for (auto& r : rows_)
        if (!r.registered()) checkRow(r);
}

void ImportList::checkRow(ImportRow& r) {
    r.checked = CheckedRow{};
    r.denno = 0;
    if (!r.record.faults.empty()) {
        r.mark = kMarkFault;
        r.error.clear();
        for (const auto& f : r.record.faults) r.error += f + " ";
        return;
    }
    r.checked = checker_.check(r.record);
    r.mark = r.checked.ok() ? kMarkReady : kMarkFault;
    r.error = r.checked.errorText();
}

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

bool ImportList::addRecordFile(const std::string& path, std::string& err, ImportProgress* progress) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err = "ファイルを開けません: " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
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

void ImportList::recheck(size_t index) {
    ImportRow& r = rows_.at(index);
    if (r.registered()) return;
    r.record = readRecordLine(r.line);
    checkRow(r);
}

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

RunSummary ImportList::registerAll(DuplicateChooser* chooser, ImportProgress* progress, bool refuseWithFaults,
                                   bool takeSingleMatches) {
    RunSummary sum;
    if (refuseWithFaults && hasFaults()) {
        sum.refused = true;
        return sum;
    }
    ImportRegistrar reg(chooser);
    reg.takeSingleMatches = takeSingleMatches;
    if (!reg.prepare()) {
        sum.failed = 1;
        return sum;
    }
    const int total = static_cast<int>(std::count_if(rows_.begin(), rows_.end(),
                                                     [](const ImportRow& r) { return r.mark == kMarkReady; }));
    int done = 0;
    for (auto& r : rows_) {
        if (r.mark != kMarkReady) continue;
        const RegisterResult res = reg.registerRow(r.checked);
        switch (res.status) {
        case RegisterStatus::Registered:
            r.mark = kMarkDone;
            r.denno = res.denno;
            r.error.clear();
            results_ += res.message + "\n" + std::string(50, '-') + "\n";
            ++sum.registered;
            break;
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
        case RegisterStatus::Stopped:
            sum.stopped = true;
            return sum;
        }
        ++done;
        if (progress) {
            progress->progress(done, total);
            if (progress->stopRequested()) {
                sum.stopped = true;
                return sum;
            }
        }
    }
    return sum;
}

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

std::string tproDownFolder() { return fnJoinPath(fnAppPath(), "TPRODOWN"); }

bool isTproDownWord(const std::string& word) {
    std::string w = trimBlanks(word);
    if (!w.empty() && (w[0] == '\\' || w[0] == '/')) w.erase(0, 1);
    return equalsNoCase(w, "TPRODOWN");
}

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
