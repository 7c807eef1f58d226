// Time of one heat-loss calculation, from the box texts to the result texts, for a pipe and
// a sheet. Reports only.
#include "base/calc/heat_loss.h"
#include "base/calc/size_tables.h"

#include <benchmark/benchmark.h>

namespace {

kalvano::HeatLossInputs pipeInputs() {
    kalvano::HeatLossInputs in;
    in.intCalcType = kalvano::SteelPipe;
    in.txtT = {"80", "15", "30", "48"};
    in.alphaText = "12.5";
    return in;
}

kalvano::HeatLossInputs sheetInputs() {
    kalvano::HeatLossInputs in;
    in.intCalcType = kalvano::FlatSheet;
    in.txtT = {"80", "15", "30", ""};
    in.alphaText = "12.5";
    return in;
}

void BM_HeatLoss(benchmark::State& state, kalvano::HeatLossInputs in) {
    for (auto _ : state) {
        kalvano::HeatLossResults r = kalvano::computeHeatLoss(in);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK_CAPTURE(BM_HeatLoss, pipe, pipeInputs());
BENCHMARK_CAPTURE(BM_HeatLoss, sheet, sheetInputs());

}  // namespace

BENCHMARK_MAIN();
