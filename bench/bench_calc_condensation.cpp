// The condensation calculation: the thickness search for ordinary inputs, for the slowest case
// the input rules allow (medium -50 °C, ambient 50 °C at 95 %, a 915 mm steel pipe, α at its
// default), and for a search that gives up at its 10 m bound. Each reports its step count.

#include "base/calc/condensation.h"
#include "base/calc/size_tables.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalvano;

const DewPointTable& dewTable() {
    static const DewPointTable table = [] {
        DewPointTable t;
        Load_DewPointTable(t, [](auto, auto, auto, auto) {});
        return t;
    }();
    return table;
}

void runCase(benchmark::State& state, int16_t type, const char* diameter, const char* medium, const char* ambient,
             const char* humidity, const char* alpha) {
    CondensationInputs in;
    in.intCalcType = type;
    in.txtC = {medium, ambient, "", diameter, humidity};
    in.alphaText = alpha;
    const DewPointTable& table = dewTable();
    int steps = 0;
    for (auto _ : state) {
        const CondensationResults r = computeCondensation(in, table);
        benchmark::DoNotOptimize(r.thicknessText.data());
        steps = r.steps;
    }
    state.counters["steps"] = steps;
}

void BM_StartUpExample(benchmark::State& state) { runCase(state, SteelPipe, "10", "10", "24", "60", ""); }
void BM_Steel48Cold(benchmark::State& state) { runCase(state, SteelPipe, "48", "-10", "24", "80", ""); }
void BM_Sheet(benchmark::State& state) { runCase(state, FlatSheet, "", "-10", "24", "80", ""); }
void BM_SlowestAllowed(benchmark::State& state) { runCase(state, SteelPipe, "915", "-50", "50", "95", ""); }
void BM_GivesUpAt10m(benchmark::State& state) { runCase(state, SteelPipe, "48", "-10", "24", "80", "0.0001"); }

void BM_DewPointLookup(benchmark::State& state) {
    const DewPointTable& table = dewTable();
    for (auto _ : state) benchmark::DoNotOptimize(Trt_DauwPunt(table, 50.0f, 95.0f));
}

BENCHMARK(BM_StartUpExample);
BENCHMARK(BM_Steel48Cold);
BENCHMARK(BM_Sheet);
BENCHMARK(BM_SlowestAllowed);
BENCHMARK(BM_GivesUpAt10m)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DewPointLookup);

}  // namespace

BENCHMARK_MAIN();
