// One committed key-value write and one read through PlayerPrefs, on a real prefs.db in a
// temporary data folder. Run with --benchmark_repetitions=N to get medians.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

class PrefsBench : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "skyroll-bench-XXXXXX").string();
        dir_ = mkdtemp(tmpl.data());
        engine::HostSettings s;
        s.dataPath = dir_;
        engine_ = std::make_unique<engine::Engine>(s);
        // A store the size of a played-for-a-while game's.
        for (int i = 0; i < 200; ++i)
            engine::PlayerPrefs::SetInt("level" + std::to_string(i), i);
        engine::PlayerPrefs::SetInt("coins", 0);
    }
    void TearDown(benchmark::State&) override {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

protected:
    std::string dir_;
    std::unique_ptr<engine::Engine> engine_;
};

BENCHMARK_DEFINE_F(PrefsBench, SetIntCommitted)(benchmark::State& state) {
    int coins = 0;
    for (auto _ : state)
        engine::PlayerPrefs::SetInt("coins", ++coins);
}
BENCHMARK_REGISTER_F(PrefsBench, SetIntCommitted);

BENCHMARK_DEFINE_F(PrefsBench, GetInt)(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt("coins", -1));
}
BENCHMARK_REGISTER_F(PrefsBench, GetInt);

}  // namespace

BENCHMARK_MAIN();
