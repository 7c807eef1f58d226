// Time of the totals window's own work: Fill_Total_Table with 10, 100 and 1000 records (the grid
// rebuilt, the sums and the totals line), and a whole export of 100 records against a
// spreadsheet program that answers every call at once, so that only our side is timed (the real
// program's own time comes on top). The whole program runs headless in a temporary program
// folder holding the files we ship and an empty total.xls. Reports only.

#include "bench/headless_program.h"
#include "bench/window_bench_setup.h"
#include "mainwindow/morvo.h"
#include "totals/total.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace kalvano;

// A spreadsheet program that takes every call at once and keeps nothing.
class InstantWorkbook : public spreadsheet::Workbook {
public:
    bool setVisible(bool) override { return true; }
    bool selectSheet(int) override { return true; }
    bool clearContents(const std::string&) override { return true; }
    bool setValue(const std::string&, const spreadsheet::CellValue&) override { return true; }
    bool setValues(const std::string&, const std::vector<spreadsheet::CellValue>&) override { return true; }
    bool setBlock(const std::string&, const std::vector<std::vector<spreadsheet::CellValue>>&) override { return true; }
    bool setBold(const std::string&, bool) override { return true; }
    bool readOnly() override { return false; }
};
class InstantApplication : public spreadsheet::Application {
public:
    bool setVisible(bool) override { return true; }
    std::unique_ptr<spreadsheet::Workbook> open(const std::string&) override { return std::make_unique<InstantWorkbook>(); }
};
class InstantConnector : public spreadsheet::Connector {
public:
    std::unique_ptr<spreadsheet::Application> attachOrStart(std::chrono::milliseconds) override {
        return std::make_unique<InstantApplication>();
    }
};

// The whole program with `records` pipe records added through the main window, and an empty
// total.xls in its folder; the totals window opened.
class TotalsProgram {
public:
    explicit TotalsProgram(int records) {
        Program* program = m_headless.program();
        if (!program) return;
        std::ofstream(m_headless.folder() / "total.xls") << "workbook";
        program->setSpreadsheetConnector(std::make_unique<InstantConnector>());
        Morvo& morvo = program->form<Morvo>(QStringLiteral("Morvo"));
        for (int i = 0; i < records; ++i) morvo.cmdAdd_Click();
        morvo.picTotal_Click();
    }

    Total* total() {
        Program* program = m_headless.program();
        return program ? &program->form<Total>(QStringLiteral("Total")) : nullptr;
    }

private:
    bench::HeadlessProgram m_headless;
};

void BM_FillTotalTable(benchmark::State& state) {
    TotalsProgram program(static_cast<int>(state.range(0)));
    Total* total = program.total();
    if (!total || total->grdResult.rows() != state.range(0) + 1) {
        state.SkipWithError("the totals window did not show the records");
        return;
    }
    for (auto _ : state) total->Fill_Total_Table();
}

void BM_ExportTotals(benchmark::State& state) {
    TotalsProgram program(static_cast<int>(state.range(0)));
    Total* total = program.total();
    if (!total) {
        state.SkipWithError("the program did not start");
        return;
    }
    for (auto _ : state) total->Xls_Export(QStringLiteral("total.xls"));
}

BENCHMARK(BM_FillTotalTable)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportTotals)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return kalvano::bench::runWindowBenchmarks(argc, argv);
}
