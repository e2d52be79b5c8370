// Cold start of the game binary to its first frame: `skyroll --headless --frames 1` from spawn
// to exit, on a fresh data folder each time (a first start also makes the save). Wall time;
// read the median. SKYROLL_STARTUP_BINARY runs another build of the game instead (give it
// --assets through SKYROLL_STARTUP_ARGS when it is not beside its source tree).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Exit code of the run, -1 when it could not be started or did not exit.
int RunOnce(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    const char* other = std::getenv("SKYROLL_STARTUP_BINARY");
    std::string binary = other && *other ? other : SKYROLL_BINARY;
    std::string tmpl = (fs::temp_directory_path() / "skyroll-startup-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path dir = tmpl;
    std::vector<std::string> args{binary, "--headless", "--frames", "1", "--data-dir", ""};
    if (const char* extra = std::getenv("SKYROLL_STARTUP_ARGS")) {
        std::istringstream in(extra);
        for (std::string a; in >> a;)
            args.push_back(a);
    }
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        args[5] = (dir / std::to_string(run++)).string();
        state.ResumeTiming();
        if (int rc = RunOnce(args); rc != 0) {
            state.SkipWithError(("the game exited with " + std::to_string(rc)).c_str());
            break;
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_ColdStartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
