// Frame loop cost against the number of live entities: the cost per entity per
// frame must stay flat from 1,000 to 10,000 entities.
#include <benchmark/benchmark.h>

#include "engine/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
struct Spinner : engine::Component {
    float angle = 0;
    void update() override { angle += 1.5f; }
};

void BM_FrameWithUpdatingEntities(benchmark::State& state) {
    engine::Application::reset();
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine::Entity::create("E")->addComponent<Spinner>();
    engine::Application::runFrame(1.0f / 60);  // start() of everything
    for (auto _ : state) engine::Application::runFrame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_entity"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Application::reset();
}
BENCHMARK(BM_FrameWithUpdatingEntities)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
}  // namespace
