// The export of the totals window into a real LibreOffice Calc: Xls_Export of 100 pipe records
// into a Calc that is already running (warm), and the same export when Calc has to start first
// (cold). The program runs headless in a temporary program folder that holds the shipped
// total.xls; Calc runs headless too, with a profile and a pipe of its own, and is ended at the
// end. Without LibreOffice (no spreadsheet module, or Calc does not start) both are skipped.
//
// Each figure is wall-clock time (most of the work is done in the Calc process). The warm figure
// is the whole export: connecting, finding the open workbook, clearing, 102 rows and the sums.

#include "bench/headless_program.h"
#include "bench/window_bench_setup.h"
#include "spreadsheet/calc_module.h"
#include "totals/total.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace kalvano;

constexpr int kRecords = 100;

// Calc of our own, and the program with 100 records in its totals window.
class ExportSetup {
public:
    ExportSetup() {
#ifdef KALVANO_SPREADSHEET_MODULE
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
    // The records written into the workbook, read back.
    bool lastRecordWritten() {
        auto cell = m_office->cell((m_headless->folder() / "total.xls").string(), 1, "B" + std::to_string(kRecords + 2));
        return cell && cell->text == "Product " + std::to_string(kRecords);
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
        // 100 pipe records of 19 fields, before the spare element.
        auto& table = *program->data().arrTotal;
        for (int i = 1; i <= kRecords; ++i)
            table.insert(table.end() - 1, "\tProduct " + std::to_string(i) +
                                              "\tSteel pipe\t0.039\t12.5\t80\t15\t30\t48\t0.038\t0.039\t12.5\t19.3\t122.5"
                                              "\t18.4\t85%\t104.13\t1.5\t2\t" + std::to_string(i));
        total().Fill_Total_Table();
        return true;
    }

    QTemporaryDir m_profile{QDir::tempPath() + QStringLiteral("/kalvano-bench-profile-XXXXXX")};
#ifdef KALVANO_SPREADSHEET_MODULE
    QLibrary m_module{QStringLiteral(KALVANO_SPREADSHEET_MODULE)};
#endif
    spreadsheet::CalcOptions m_options;
    std::unique_ptr<spreadsheet::Office> m_office;
    std::unique_ptr<bench::HeadlessProgram> m_headless;
};

std::unique_ptr<ExportSetup> g_setup;

void BM_Export100Records_WarmCalc(benchmark::State& state) {
    if (!g_setup->ready()) {
        state.SkipWithError("LibreOffice Calc is not available");
        return;
    }
    Total& total = g_setup->total();
    total.Xls_Export(QStringLiteral("total.xls"));  // opens the workbook: not timed
    if (!g_setup->lastRecordWritten()) {
        state.SkipWithError("the export did not reach Calc");
        return;
    }
    for (auto _ : state)
        total.Xls_Export(QStringLiteral("total.xls"));
    g_setup->office().closeAll();
}
BENCHMARK(BM_Export100Records_WarmCalc)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Calc ended, then started again and the workbook opened by the export: what the user waits for
// at the first export of a session.
void BM_Export100Records_ColdCalc(benchmark::State& state) {
    if (!g_setup->ready()) {
        state.SkipWithError("LibreOffice Calc is not available");
        return;
    }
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
    g_setup.reset();
    benchmark::Shutdown();
    return 0;
}
