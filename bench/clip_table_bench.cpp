// Reading a clip table: the repeat check must stay linear in the number of clips.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/anim_clip.h"
#include "engine/core/data_set.h"
#include "engine/data/load_context.h"

namespace eng {
namespace {

void BM_ReadClipList(benchmark::State& state) {
  nlohmann::json clips = nlohmann::json::array();
  for (int i = 0; i < state.range(0); ++i) clips.push_back({{"name", "Clip_" + std::to_string(i)}});
  std::vector<AnimClip> out;
  DataSet data;  // nothing is loaded: the fields name no asset
  for (auto _ : state) {
    LoadContext ctx(data, "bench.json", "asset \"Bench\"");
    FieldCodec<std::vector<AnimClip>>::Read(clips, out, ctx);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadClipList)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

}  // namespace
}  // namespace eng
