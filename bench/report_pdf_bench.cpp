// Rendering a batch of 1,000 Yamato labels to a PDF file through the report
// layer: pages per second and the process's peak memory.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_home.h"
#include "printing/report/layout_file.h"
#include "printing/report/qt/report_output.h"
#include "printing/report/report.h"

namespace {

using namespace momiji;
using namespace momiji::report;

// Records rendered per run; the pages a run produces are counted from the report's result, not
// assumed from this number.
constexpr int kLabels = 1000;

// One record: denno is the slip number handed to addPrinted at the report's end, and the strings
// go straight into label controls.
struct Label {
    int64_t denno;
    std::string zip, tel, adr1, adr2, name, goods, note;
};

// Deterministic: each field cycles through the fixed tables by i modulo their size. For i = 3 the
// zip is 1000111, tel 03-1003-5678, the fourth address, lot 4－4－4, and the note is set because 3 %
// 3 == 0.
std::vector<Label> makeLabels(int n) {
    static const char* kPref[] = {"東京都千代田区丸の内", "大阪府大阪市北区梅田", "北海道札幌市中央区大通西",
                                  "福岡県福岡市博多区博多駅前", "愛知県名古屋市中村区名駅"};
    static const char* kName[] = {"山田　太郎", "鈴木　花子", "佐藤　一郎", "高橋　美咲", "田中　健太"};
    static const char* kGoods[] = {"緑茶ティーバッグ（５０袋入）", "煎茶　深蒸し", "ほうじ茶　徳用", "玄米茶"};
    std::vector<Label> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        char zip[8];
        // The modulo binds before the addition, so for i below 1000 the code is 1000000 + 37i,
        // always seven digits; onDetailFormat relies on that when it slices seven characters.
        std::snprintf(zip, sizeof zip, "%07d", 1000000 + i * 37 % 8999999);
        out.push_back({100000 + i, zip, "03-" + std::to_string(1000 + i % 9000) + "-5678",
                       kPref[i % 5], std::to_string(i % 9 + 1) + "－" + std::to_string(i % 30 + 1) + "－" +
                                         std::to_string(i % 12 + 1),
                       kName[i % 5], kGoods[i % 4], i % 3 == 0 ? "割れ物注意・天地無用" : ""});
    }
    return out;
}

// One label per record: the controls filled from the record in the detail
// handler, the slip numbers recorded at the end like the label screens do.
class LabelBatch : public Report {
public:
    // labels_ keeps a reference, so the vector must outlive the report.
    LabelBatch(ReportLayout l, const std::vector<Label>& labels) : Report(std::move(l)), labels_(labels) {}

protected:
    // Hands out records in vector order; returning false once they run out ends the data.
    bool onFetchData() override {
        if (next_ >= labels_.size()) return false;
        cur_ = &labels_[next_++];
        return true;
    }
    // Reads the record set by the latest successful onFetchData through cur_. Sender, date and
    // time-slot fields are constants, the same on every label.
    void onDetailFormat() override {
        const Label& r = *cur_;
        // One control per postal-code digit, txtZip1 to txtZip7; slicing by byte works because the
        // code is ASCII digits.
        for (int i = 0; i < 7; ++i) setText("txtZip" + std::to_string(i + 1), r.zip.substr(static_cast<size_t>(i), 1));
        setText("txtTel", r.tel);
        setText("txtAdr1", r.adr1);
        setText("txtAdr2", r.adr2);
        setText("txtName", r.name);
        setText("lblName", "株式会社もみじ商店");
        setText("lblAdr1", "京都府京都市左京区");
        setText("lblTel", "075-123-4567");
        setText("lblGname1", r.goods);
        setText("txtBikou", r.note);
        setText("lblNen", "2024");
        setText("lblTuki", "03");
        setText("lblHi", "05");
        setText("lblHktime3", "○");
    }
    void onReportEnd() override {
        // next_ equals the number of records fetched, so every handed-out slip number is recorded.
        for (size_t i = 0; i < next_; ++i) addPrinted(labels_[i].denno);
    }

private:
    const std::vector<Label>& labels_;
    size_t next_ = 0;
    const Label* cur_ = nullptr;
};

// Peak for the whole process so far, so it covers the labels, the layout and every earlier
// iteration, not one run alone.
long peakRssKb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;  // kilobytes on Linux
}

void BM_LabelBatchToPdf(benchmark::State& state) {
    bench::BenchHome home;
    ReportLayout layout;
    std::string err;
    // Loaded once before the timing loop, so parsing the layout is not measured; a missing layout
    // skips the benchmark.
    if (!loadLayout("rptOkuriYamato", layout, err)) {
        state.SkipWithError(("layout: " + err).c_str());
        return;
    }
    const std::vector<Label> labels = makeLabels(kLabels);
    // Every iteration overwrites the same file, so pdf_KiB below is the size of the last run's
    // output.
    const QString pdf = QString::fromStdString(home.file("labels.pdf"));
    int64_t pages = 0;
    for (auto _ : state) {
        // A fresh report per iteration, given its own copy of the layout, so the fetch position
        // starts at zero each time.
        LabelBatch rpt(layout, labels);
        RunResult r = qt::pdfReport(rpt, pdf);
        if (!r.done()) {
            state.SkipWithError(("pdf: " + r.error).c_str());
            return;
        }
        pages += r.pages;
    }
    // kIsRate divides the page total by elapsed time, giving pages per second.
    state.counters["pages"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
    state.counters["peak_rss_MiB"] = static_cast<double>(peakRssKb()) / 1024.0;
    state.counters["pages_per_run"] = static_cast<double>(pages) / static_cast<double>(state.iterations());
    state.counters["pdf_KiB"] = static_cast<double>(std::filesystem::file_size(pdf.toStdString())) / 1024.0;
}
BENCHMARK(BM_LabelBatchToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication exists, because Qt picks its platform plugin when it is constructed;
    // an explicit setting in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Any argument left over after the library has taken its own flags ends the program with
    // status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
