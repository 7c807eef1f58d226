// Time of the totals window's own work: Fill_Total_Table with 10, 100 and 1000 records (the grid
// rebuilt, the sums and the totals line); the same fill followed by the window painted, for 1000,
// 10000 and 20000 records, beside a plain QTableView over a plain model that is filled with the
// same records and painted; and a whole export of 100 records against a spreadsheet program that
// answers every call at once, so that only our side is timed (the real program's own time comes
// on top). The whole program runs headless in a temporary program folder holding the files we
// ship and an empty total.xls. Reports only; the ratios are printed at the end.

#include "bench/headless_program.h"
#include "bench/window_bench_setup.h"
#include "mainwindow/morvo.h"
#include "totals/total.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kalvano;

// A spreadsheet program that takes every call at once and keeps nothing.
class InstantWorkbook : public spreadsheet::Workbook {
public:
    bool setVisible(bool) override { return true; }
    bool selectSheet(int) override { return true; }
    bool clearContents(const std::string&) override { return true; }
    bool clearContentsDown(const std::string&) override { return true; }
    bool setValue(const std::string&, const spreadsheet::CellValue&) override { return true; }
    bool setValues(const std::string&, const std::vector<spreadsheet::CellValue>&) override { return true; }
    bool setBlock(const std::string&, const std::vector<std::vector<spreadsheet::CellValue>>&) override { return true; }
    bool setBold(const std::string&, bool) override { return true; }
    bool readOnly() override { return false; }
};
class InstantProgram : public spreadsheet::SpreadsheetProgram {
public:
    bool setVisible(bool) override { return true; }
    std::unique_ptr<spreadsheet::Workbook> open(const std::string&) override { return std::make_unique<InstantWorkbook>(); }
};
class InstantConnector : public spreadsheet::Connector {
public:
    std::unique_ptr<spreadsheet::SpreadsheetProgram> attachOrStart(std::chrono::milliseconds) override {
        return std::make_unique<InstantProgram>();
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
        Morvo& morvo = program->form<Morvo>(windows::kMorvo);
        for (int i = 0; i < records; ++i) morvo.cmdAdd_Click();
        morvo.picTotal_Click();
    }

    Total* total() {
        Program* program = m_headless.program();
        return program ? &program->form<Total>(windows::kTotal) : nullptr;
    }
    ModuleData* data() {
        Program* program = m_headless.program();
        return program ? &program->data() : nullptr;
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

// --- fill and paint, the program beside a plain table view ---

// The seconds of every timed fill and paint, by "program/N" and "reference/N", over all runs and
// repetitions: the ratio line takes their medians, which a busy machine disturbs less than means.
std::map<std::string, std::vector<double>> g_seconds;

// The program with N records and its totals window open, shared by the two cases of one N.
std::map<int, std::unique_ptr<TotalsProgram>> g_programs;

TotalsProgram& programWith(int records) {
    if (!g_programs.count(records)) {
        g_programs.clear();  // the cases of the last N are done
        g_programs[records] = std::make_unique<TotalsProgram>(records);
    }
    return *g_programs[records];
}

// A table of texts and nothing else.
class PlainModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : static_cast<int>(m_rows.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_cols; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        const QStringList& row = m_rows[static_cast<size_t>(index.row())];
        return index.column() < row.size() ? row[index.column()] : QString();
    }
    // The header split at "~", then each record split at its tabs.
    void fill(const std::vector<std::string>& table) {
        beginResetModel();
        m_rows.clear();
        m_rows.push_back(QString::fromStdString(table.front()).split(u'~'));
        m_cols = static_cast<int>(m_rows.front().size());
        for (size_t i = 1; i + 1 < table.size(); ++i) m_rows.push_back(QString::fromStdString(table[i]).split(u'\t'));
        endResetModel();
    }

private:
    std::vector<QStringList> m_rows;
    int m_cols = 0;
};

// Runs `fillAndPaint` once per iteration and times it; keeps the times under `name`.
template <class Work>
void timeFillAndPaint(benchmark::State& state, const std::string& name, Work fillAndPaint) {
    std::vector<double>& times = g_seconds[name];
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        fillAndPaint();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
}

// Fill_Total_Table, the events it leaves pending, and the whole totals window painted (into an
// image: the window of the headless program is not on any screen).
void BM_FillAndPaint_Program(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    Total* total = programWith(records).total();
    if (!total || total->grdResult.rows() != records + 1 || !total->grdResult.widget()->isVisible()) {
        state.SkipWithError("the totals window did not show the records");
        return;
    }
    QWidget* window = total->containerWidget();
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    timeFillAndPaint(state, "program/" + std::to_string(records), [&] {
        total->Fill_Total_Table();
        QCoreApplication::processEvents();
        window->render(&image);
    });
}

// The same records into a plain model behind a QTableView of the grid's size, font, row height
// and column widths, which is then painted.
void BM_FillAndPaint_Reference(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    TotalsProgram& program = programWith(records);
    Total* total = program.total();
    if (!total || !program.data() || !program.data()->arrTotal) {
        state.SkipWithError("the program did not start");
        return;
    }
    const std::vector<std::string>& table = *program.data()->arrTotal;
    const auto* grid = static_cast<const QTableView*>(total->grdResult.widget());
    std::vector<int> widths;
    for (int c = 0; c < grid->model()->columnCount(); ++c) widths.push_back(grid->columnWidth(c));
    PlainModel model;
    QTableView view;
    view.setModel(&model);
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.verticalHeader()->setMinimumSectionSize(grid->verticalHeader()->minimumSectionSize());
    view.verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
    view.setFont(grid->font());
    view.resize(grid->size());
    view.show();
    QCoreApplication::processEvents();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    timeFillAndPaint(state, "reference/" + std::to_string(records), [&] {
        model.fill(table);
        for (int c = 0; c < static_cast<int>(widths.size()); ++c) view.setColumnWidth(c, widths[static_cast<size_t>(c)]);
        QCoreApplication::processEvents();
        view.render(&image);
    });
}

BENCHMARK(BM_FillTotalTable)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
// Fixed order: for each N the program, then the reference.
BENCHMARK(BM_FillAndPaint_Program)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndPaint_Reference)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndPaint_Program)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndPaint_Reference)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndPaint_Program)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndPaint_Reference)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportTotals)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (const int failed = kalvano::bench::runWindowBenchmarks(argc, argv, [] { g_programs.clear(); })) return failed;
    for (const int records : {1000, 10000, 20000}) {
        const double program = bench::median(g_seconds["program/" + std::to_string(records)]);
        const double reference = bench::median(g_seconds["reference/" + std::to_string(records)]);
        if (program <= 0 || reference <= 0) continue;
        std::fprintf(stderr, "fill and paint, %d records (medians): program %.2f ms, QTableView %.2f ms, ratio %.2f\n",
                     records, program * 1e3, reference * 1e3, program / reference);
    }
    return 0;
}
