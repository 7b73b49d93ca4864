// 1,000 carrier labels of each carrier family to a PDF file, the way the
// label batch builds them: each slip read from data1.dat, its print row
// built, the label report run, the pages rendered.  Pages per second and the
// process's peak memory (run one family per process for its own peak:
// --benchmark_filter=BM_Labels/11).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_sql.h"
#include "printing/okuri_rows.h"
#include "printing/print_shared.h"
#include "printing/report/qt/report_render.h"
#include "printing/rpt_okuri.h"

namespace {

using namespace momiji;
using namespace momiji::printing;

// Each family gets one label per slip: slips 1000 to 1999.
constexpr int kSlips = 1000;

void fill(const std::string& file) {
    bench::Sql s(file);
    s.exec("begin");
    s.exec("update sysfile set name='もみじ商店', zip='600-8001', adr1='京都府京都市下京区', adr2='四条通１番地',"
           " tel='075-123-4567', acount1='01234', acount2='5', acount3='67890', kanyu='モミジショウテン' where id=1");
    s.exec("insert into hktime (code, hkcode, hkname) values (1, 1, '午前中'), (1, 2, '12時～14時'),"
           " (2, 1, '午前'), (2, 2, '午後')");
    bench::fillGoods(s, 20);
    static const char* kPref[] = {"東京都千代田区丸の内", "大阪府大阪市北区梅田", "北海道札幌市中央区大通西",
                                  "福岡県福岡市博多区博多駅前", "愛知県名古屋市中村区名駅"};
    static const char* kName[] = {"山田　太郎", "鈴木　花子", "佐藤　一郎", "高橋　美咲", "田中　健太"};
    sqlite3_stmt* m = s.prepare("insert into member (code, name, zip, adr1, adr2, adr3, tel, keitai) "
                                "values (?, ?, ?, ?, ?, 'もみじマンション', ?, '090-1111-2222')");
    for (int i = 0; i < kSlips; ++i) {
        char zip[9];
        // Gives 100 to 999, a dash and four digits, 8 characters plus the terminator. For example,
        // i = 5 gives "105-0035".
        std::snprintf(zip, sizeof zip, "%03d-%04d", 100 + i % 900, i * 7 % 10000);
        bench::bindText(m, 1, "C" + std::to_string(i));
        bench::bindText(m, 2, kName[i % 5]);
        bench::bindText(m, 3, zip);
        bench::bindText(m, 4, kPref[i % 5]);
        bench::bindText(m, 5, std::to_string(i % 9 + 1) + "－" + std::to_string(i % 30 + 1));
        // Every fourth customer has no fixed telephone.
        bench::bindText(m, 6, i % 4 == 0 ? "" : "03-1234-" + std::to_string(1000 + i));
        s.step(m);
    }
    sqlite3_finalize(m);
    sqlite3_stmt* d = s.prepare(
        "insert into jyuden (denno, denku, jday, sday, haiday, htime, mcode, omcode, total, taxtotal, utax, memo,"
        " chilled, gift, rcode, saizu, hakosaizu, flnama) values (?, 0, 20241201, 20241203, ?, ?, ?, ?, ?, ?, ?,"
        " '割れ物注意・天地無用　到着後すぐに冷蔵庫へ', ?, ?, 1, 6000, 80, 1)");
    sqlite3_stmt* l = s.prepare("insert into jyumei (denno, line, gcode, zgname, suu) values (?, ?, ?, ?, 1)");
    for (int i = 0; i < kSlips; ++i) {
        sqlite3_bind_int(d, 1, 1000 + i);
        // Every third slip has no haiday.
        sqlite3_bind_int(d, 2, i % 3 == 0 ? 0 : 20241205);
        sqlite3_bind_int(d, 3, i % 6);
        // The slip's mcode is the next customer and its omcode this one, so the two differ; the
        // last slip wraps to C0.
        bench::bindText(d, 4, "C" + std::to_string((i + 1) % kSlips));
        bench::bindText(d, 5, "C" + std::to_string(i));
        // taxtotal and utax are both total / 11, rounded down.
        sqlite3_bind_int(d, 6, 1000 + i * 37);
        sqlite3_bind_int(d, 7, (1000 + i * 37) / 11);
        sqlite3_bind_int(d, 8, (1000 + i * 37) / 11);
        sqlite3_bind_int(d, 9, i % 3);
        sqlite3_bind_int(d, 10, i % 5 == 0 ? 1 : 0);
        s.step(d);
        for (int line = 1; line <= 3; ++line) {
            sqlite3_bind_int(l, 1, 1000 + i);
            sqlite3_bind_int(l, 2, line);
            bench::bindText(l, 3, line == 3 ? "xZa9s8d7f6Zx" : "G0" + std::to_string(line + i % 5));
            bench::bindText(l, 4, line == 3 ? "名入れ（手書き）" : "");
            s.step(l);
        }
    }
    sqlite3_finalize(d);
    sqlite3_finalize(l);
    s.exec("commit");
}

// Any message of a run fails it (there should be none).
class Messages : public Prompter {
public:
    // Every message is written to stderr and answered with its default button.
    int ask(const std::string& text, MsgButtons, MsgIcon, int def, const std::string&) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return def;
    }
};

// ru_maxrss is the process's peak resident size, in kilobytes on Linux.
long peakRssKb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

// One family: label code state.range(0).
void BM_Labels(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    // Gives the family, which picks the branch below, and perSheet for sheet families.
    const OkuriLabelSpec* spec = fnOkuriLabelSpec(code);
    OkuriContext ctx;
    ctx.printSender = true;
    ctx.shop = fnLoadOkuriShop();
    // OKURI_BENCH_PDF_DIR keeps the PDF files there (to look at them).
    const char* keepDir = std::getenv("OKURI_BENCH_PDF_DIR");
    const std::filesystem::path dir = keepDir ? std::filesystem::path(keepDir) : std::filesystem::temp_directory_path();
    const std::string pdf = (dir / ("okuri-bench-" + std::to_string(code) + ".pdf")).string();
    int64_t pages = 0;
    for (auto _ : state) {
        std::string err;
        report::ReportDocument doc;
        // Record-set families build one print row per slip and run one report over all of them.
        if (spec->family == OkuriFamily::RecordSet) {
            std::vector<OkuriRow> rows;
            rows.reserve(kSlips);
            for (int i = 0; i < kSlips; ++i) {
                OkuriSlip slip;
                // A slip that does not load is left out without an error.
                if (fnLoadOkuriSlip(1000 + i, slip)) rows.push_back(fnOkuriRow(code, slip, ctx));
            }
            auto rpt = rptOkuri::create(code, std::move(rows), PrintOffset{}, err);
            if (!rpt) {
                state.SkipWithError(err.c_str());
                return;
            }
            KeepSink keep;
            report::runReport(*rpt, keep);
            doc = std::move(keep.doc);
        } else {
            // Numbers from a counter: drawing and storing them is the batch's part.
            int64_t next = 400000000000;
            auto drawer = [&](int64_t) { return std::to_string(next++); };
            // One report per sheet of perSheet slips. With 4 per sheet that is 250 reports; the
            // condition i + p < kSlips stops a last partial sheet at slip 1999.
            for (int i = 0; i < kSlips; i += spec->perSheet) {
                auto rpt = rptOkuriSheet::create(code, ctx, drawer, PrintOffset{}, err);
                if (!rpt) {
                    state.SkipWithError(err.c_str());
                    return;
                }
                // Positions on the sheet are numbered from 1.
                for (int p = 0; p < spec->perSheet && i + p < kSlips; ++p) rpt->setDennoAt(p + 1, 1000 + i + p);
                KeepSink keep;
                report::runReport(*rpt, keep);
                // Caption and page layout come from the first sheet; later sheets add only their
                // pages.
                if (doc.pages.empty()) {
                    doc.caption = keep.doc.caption;
                    doc.page = keep.doc.page;
                }
                for (auto& page : keep.doc.pages) doc.pages.push_back(std::move(page));
            }
        }
        int errNo = 0;
        // Each iteration overwrites the same file.
        if (!report::qt::writePdf(doc, QString::fromStdString(pdf), errNo, err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        // Pages add up over both iterations, and kIsRate divides the sum by the run's real time.
        pages += static_cast<int64_t>(doc.pages.size());
    }
    state.counters["pages"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
    state.counters["labels"] = benchmark::Counter(static_cast<double>(kSlips) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    // The peak covers the whole process, so families run earlier in the same process raise it.
    state.counters["peak_rss_MiB"] = static_cast<double>(peakRssKb()) / 1024.0;
    // The size is read before the file is removed.
    state.counters["pdf_KiB"] = static_cast<double>(std::filesystem::file_size(pdf)) / 1024.0;
    if (!keepDir) std::filesystem::remove(pdf);
}
// Yamato, Sagawa, Kangaroo, Japan Post stock (B-2, cash on delivery with
// transfer form), Japan Post sheets (4 per page, 1 per page).
BENCHMARK(BM_Labels)->Arg(11)->Arg(13)->Arg(22)->Arg(1)->Arg(20)->Arg(16)->Arg(17)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    // Without a display, Qt uses the offscreen platform unless QT_QPA_PLATFORM is already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The QApplication is created before runOnFilledData and lives through all the benchmarks,
    // which render pages and write PDFs through Qt.
    QApplication app(argc, argv);
    return bench::runOnFilledData(argc, argv, fill, "1,000 slips with customers and lines",
                                  std::make_shared<Messages>());
}
