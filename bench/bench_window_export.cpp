// The export of the totals window into a real LibreOffice Calc: Xls_Export of 100 and of 1,000
// pipe records into a Calc that is already running (warm), and the 100 when Calc has to start
// first (cold). The program runs headless in a temporary program folder that holds the shipped
// total.xls; Calc runs headless too, with a profile and a pipe of its own, and is ended at the
// end. Without LibreOffice (no spreadsheet modules, or Calc does not start) all are skipped.
//
// Each figure is wall-clock time (most of the work is done in the Calc process). The warm figure
// is the whole export: connecting, finding the open workbook, clearing, the titles, the records
// and the sums. Beside it, in the same run, the yardstick: the same cells written by a minimal
// client over a connection it keeps, in one call; the program's figure, the yardstick's and their
// ratio are printed at the end.

#include "base/sheet/sheet_cells.h"
#include "bench/headless_program.h"
#include "bench/window_bench_setup.h"
#include "spreadsheet/readback/calc_readback.h"
#include "totals/total.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace kalvano;

// Record i, a pipe record of 19 fields after the empty first part.
std::string record(int i) {
    return "\tProduct " + std::to_string(i) +
           "\tSteel pipe\t0.039\t12.5\t80\t15\t30\t48\t0.038\t0.039\t12.5\t19.3\t122.5"
           "\t18.4\t85%\t104.13\t1.5\t2\t" + std::to_string(i);
}

// Mean wall-clock milliseconds of one iteration, by benchmark name and record count.
std::map<std::pair<std::string, int>, double> g_means;

// Calc of our own, and the program with records in its totals window.
class ExportSetup {
public:
    ExportSetup() {
#ifdef KALVANO_READBACK_MODULE
        if (!m_profile.isValid() || !m_module.load())
            return;
        auto entry = reinterpret_cast<spreadsheet::OfficeEntry>(m_module.resolve(spreadsheet::kOfficeEntry));
        if (entry == nullptr)
            return;
        m_options.headless = true;
        m_options.pipeName = "kalvano_bench_" + std::to_string(::getpid());
        m_options.profileFolder = m_profile.path().toStdString();
        m_office.reset(entry(m_options));
        // The first start makes the profile: not a figure of ours.
        if (!m_office->start(std::chrono::seconds(120)) || !startProgram())
            m_office.reset();
#endif
    }
    ~ExportSetup() {
        m_headless.reset();
        if (m_office)
            m_office->end();
    }

    bool ready() const { return m_office && m_headless; }
    spreadsheet::Office& office() { return *m_office; }
    Total& total() { return m_headless->program()->form<Total>(QStringLiteral("Total")); }
    std::string workbook() const { return (m_headless->folder() / "total.xls").string(); }
    // The last record written into the workbook, read back.
    bool lastRecordWritten(int records) {
        auto cell = m_office->cell(workbook(), 1, std::string("B").append(std::to_string(records + 2)));
        return cell && cell->text == "Product " + std::to_string(records);
    }
    // That many pipe records in the totals table, before the spare element, and in the grid.
    void useRecords(int records) {
        auto& table = *m_headless->program()->data().arrTotal;
        table.erase(table.begin() + 1, table.end() - 1);
        for (int i = 1; i <= records; ++i)
            table.insert(table.end() - 1, record(i));
        total().Fill_Total_Table();
    }
    // The cells the export leaves in the sheet, from A1 on: the titles, an empty row, the
    // records, an empty row and the sums in Q:T.
    std::vector<std::vector<spreadsheet::CellValue>> exportedCells(int records) {
        const auto& table = *m_headless->program()->data().arrTotal;
        const auto empty = std::vector<spreadsheet::CellValue>(20, std::string());
        std::vector<std::vector<spreadsheet::CellValue>> rows;
        const auto titles = splitAt(table.front(), '~');
        rows.emplace_back(titles.begin(), titles.end());
        rows.push_back(empty);
        for (int i = 1; i <= records; ++i) {
            std::vector<spreadsheet::CellValue> row;
            for (const std::string& part : splitAt(record(i), '\t')) {
                char* end = nullptr;
                const double number = std::strtod(part.c_str(), &end);
                if (!part.empty() && end == part.c_str() + part.size())
                    row.emplace_back(number);
                else
                    row.emplace_back(part);
            }
            rows.push_back(row);
        }
        rows.push_back(empty);
        auto sums = empty;
        sums[16] = std::string("Total");
        sums[17] = 1.5 * records;
        sums[18] = 2.0 * records;
        sums[19] = records * (records + 1) / 2.0;
        rows.push_back(sums);
        return rows;
    }

private:
    bool startProgram() {
        m_headless = std::make_unique<bench::HeadlessProgram>();
        Program* program = m_headless->program();
        if (!program) {
            m_headless.reset();
            return false;
        }
        program->setSpreadsheetConnector(m_office->connector());
        useRecords(100);
        return true;
    }

    QTemporaryDir m_profile{QDir::tempPath() + QStringLiteral("/kalvano-bench-profile-XXXXXX")};
#ifdef KALVANO_READBACK_MODULE
    QLibrary m_module{QStringLiteral(KALVANO_READBACK_MODULE)};
#endif
    spreadsheet::CalcOptions m_options;
    std::unique_ptr<spreadsheet::Office> m_office;
    std::unique_ptr<bench::HeadlessProgram> m_headless;
};

std::unique_ptr<ExportSetup> g_setup;

// Times `body` over the state's iterations and keeps the mean for the summary.
template <typename Body>
void timed(benchmark::State& state, const char* name, Body body) {
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    if (state.iterations() > 0)
        g_means[{name, static_cast<int>(state.range(0))}] = total / static_cast<double>(state.iterations());
}

// The state's number of records in the table, exported once (that opens the workbook: not
// timed); 0 when the benchmark is skipped.
int prepare(benchmark::State& state) {
    if (!g_setup->ready()) {
        state.SkipWithError("LibreOffice Calc is not available");
        return 0;
    }
    const int records = static_cast<int>(state.range(0));
    g_setup->useRecords(records);
    g_setup->total().Xls_Export(QStringLiteral("total.xls"));
    if (!g_setup->lastRecordWritten(records)) {
        state.SkipWithError("the export did not reach Calc");
        return 0;
    }
    return records;
}

void BM_ExportRecords_WarmCalc(benchmark::State& state) {
    if (prepare(state) == 0)
        return;
    Total& total = g_setup->total();
    timed(state, "export", [&] { total.Xls_Export(QStringLiteral("total.xls")); });
    g_setup->office().closeAll();
}
BENCHMARK(BM_ExportRecords_WarmCalc)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The yardstick: the same cells, in one call, over a connection kept open.
void BM_ExportRecords_OneCallReference(benchmark::State& state) {
    const int records = prepare(state);
    if (records == 0)
        return;
    const auto cells = g_setup->exportedCells(records);
    const std::string workbook = g_setup->workbook();
    if (!g_setup->office().writeBlock(workbook, cells) || !g_setup->lastRecordWritten(records)) {
        state.SkipWithError("the reference did not reach Calc");
        return;
    }
    timed(state, "reference", [&] { g_setup->office().writeBlock(workbook, cells); });
    g_setup->office().closeAll();
}
BENCHMARK(BM_ExportRecords_OneCallReference)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Calc ended, then started again and the workbook opened by the export: what the user waits for
// at the first export of a session.
void BM_Export100Records_ColdCalc(benchmark::State& state) {
    if (!g_setup->ready()) {
        state.SkipWithError("LibreOffice Calc is not available");
        return;
    }
    g_setup->useRecords(100);
    Total& total = g_setup->total();
    for (auto _ : state) {
        state.PauseTiming();
        g_setup->office().end();
        state.ResumeTiming();
        g_setup->office().start(std::chrono::seconds(60));
        total.Xls_Export(QStringLiteral("total.xls"));
    }
}
BENCHMARK(BM_Export100Records_ColdCalc)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    kalvano::bench::WindowBenchSetup setup;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_setup = std::make_unique<ExportSetup>();
    benchmark::RunSpecifiedBenchmarks();
    for (const int records : {100, 1000}) {
        const auto exported = g_means.find({"export", records});
        const auto reference = g_means.find({"reference", records});
        if (exported != g_means.end() && reference != g_means.end() && reference->second > 0)
            std::printf("%5d records: export %.2f ms, one-call reference %.2f ms, ratio %.2f\n", records,
                        exported->second, reference->second, exported->second / reference->second);
    }
    g_setup.reset();
    benchmark::Shutdown();
    return 0;
}
