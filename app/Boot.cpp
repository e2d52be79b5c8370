/*
 * Turns a parsed command line into a running game. Start prepares the folders, engine, types,
 * content and first scene in a fixed order, and Run or Step then drives the frames. A refused
 * setting goes through Fail, which prints one line and yields exit code 2, while -1 from Start
 * means ready. Start also picks between a window, which runs its own loop, and a headless host
 * stepped from here; window_ and host_ record that choice and the later methods branch on them.
 */
#include "app/Boot.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "app/NetworkKey.h"
#include "framework/ads/AdsTypes.h"
#include "framework/app/AppTypes.h"
#include "framework/app/ApplicationStart.h"
#include "framework/audio/FrameworkAudioTypes.h"
#include "framework/userlog/UserLogTypes.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/levels/LevelSceneManager.h"
#include "platform/anim/AnimTypes.h"
#include "platform/async/AsyncTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/AssetCheck.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplay.h"
#include "platform/input/InputTypes.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/WindowHost.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/RxTypes.h"
#include "platform/sdk/SdkTypes.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"
#include "platform/vcam/VcamTypes.h"
#include "ui/panels/UiPanelTypes.h"

namespace {

// A variable that is set but empty counts as unset. With neither XDG_DATA_HOME nor HOME the folder
// lands under the working directory, as ./.local/share/skyroll.
std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return (std::filesystem::path(xdg) / "skyroll").string();
    const char* home = std::getenv("HOME");
    return (std::filesystem::path(home && *home ? home : ".") / ".local/share/skyroll").string();
}

// The content folder: --assets, else ./assets, else the one beside the build (build/bin/..).
std::string FindAssets(const std::string& given) {
    namespace fs = std::filesystem;
    // Returned as given, without checking that the folder exists.
    if (!given.empty()) return given;
    std::error_code ec;
    if (fs::is_directory("assets", ec)) return "assets";
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For a binary at build/bin/skyroll, parent_path is build/bin, so two steps up reach the
        // folder that holds build, and assets is looked for there. Where /proc/self/exe cannot be
        // read, ec is set and this step is skipped.
        fs::path beside = exe.parent_path() / ".." / ".." / "assets";
        if (fs::is_directory(beside, ec)) return fs::weakly_canonical(beside, ec).string();
    }
    return "assets";
}

// Returns the exit code so that a caller can print and leave in one statement, as in "return
// Fail(...)".
int Fail(const std::string& line) {
    std::fprintf(stderr, "skyroll: %s\n", line.c_str());
    return 2;
}

// "Level 2" before "Level 10".
bool NaturalLess(const std::string& a, const std::string& b) {
    // Walks both names in step: a run of digits compares as a whole number, anything else
    // character by character. For "Level 2" and "Level 10" the first six characters match, then 2
    // < 10 decides, where a plain text compare would put '1' before '2'.
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // The cast matters because isdigit is undefined for a negative char, which a UTF-8 name
        // can contain.
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie])))
                ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je])))
                ++je;
            unsigned long long x = std::stoull(a.substr(i, ie - i));
            unsigned long long y = std::stoull(b.substr(j, je - j));
            if (x != y) return x < y;
            // Equal numbers skip both runs whole, even when their lengths differ, so "01" and "1"
            // tie here and the rest of the names decides.
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // With one name used up, the one with less left sorts first: "Level" before "Level 2". Names
    // that tie give false both ways round, as std::sort requires.
    return a.size() - i < b.size() - j;
}

std::string JoinNames(std::vector<std::string> names) {
    std::sort(names.begin(), names.end(), NaturalLess);
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Keeps the build index order instead of sorting, so the first name listed is the scene that a run
// without --scene starts from.
std::string BuildListNames() {
    std::vector<std::string> names;
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
        names.push_back(engine::SceneManager::GetSceneNameByBuildIndex(i));
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

std::string LevelNames() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing; the list just stays
    // empty or short, which is enough for an error message. The stem is the form --level takes:
    // "Level 3.json" is listed as "Level 3".
    for (fs::directory_iterator it(fs::path(engine::Resources::Root()) / "LevelPaths", ec), end;
         !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    return JoinNames(std::move(names));
}

// Every scene the build list names must be there: a missing one would only show as a loading
// screen that never ends.
std::string MissingBuildScene() {
    // Gives an empty string when nothing is missing, else a line about the first absent scene
    // only. Entries that are not strings are passed over.
    std::string file = (std::filesystem::path(engine::Resources::Root()) / "build.json").string();
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("scenes")) return {};  // LoadBuildList has judged it
    for (auto& s : doc["scenes"])
        if (s.is_string() && !engine::Resources::Get().Exists(s.get<std::string>()))
            return file + ": the scene '" + s.get<std::string>() + "' is not in the assets";
    return {};
}

// --check-assets: every content file is loaded once, the bad ones listed one line each. A
// normal start checks only what it loads (each load refuses a bad file with its line): checking
// everything took most of the start-up time.
int CheckAssets() {
    auto problems = engine::AssetCheck::CheckAll();
    for (const std::string& p : problems)
        std::fprintf(stderr, "skyroll: %s\n", p.c_str());
    return problems.empty() ? 0 : 2;
}

}  // namespace

// Settings files of the data folder whose mistakes are worth a line even with the log off (the
// log is off for the whole run unless --verbose).
class SettingsWarnings {
public:
    // Makes one prefix per settings file, the joined path plus a colon, and echoes a warning or
    // error only when its text starts with one of them. The match is purely textual, so a message
    // that spells the same path differently is not echoed.
    explicit SettingsWarnings(const std::string& dataDir) {
        for (const char* name : {"sdk.json", "remote_config.json", "account.json"})
            prefixes_.push_back((std::filesystem::path(dataDir) / name).string() + ":");
        // The sink captures this, so the object must stay in place while registered: copying is
        // deleted and the destructor removes the sink.
        sink_ = engine::Debug::AddSink([this](engine::LogLevel level, std::string_view msg) {
            if (level == engine::LogLevel::Info) return;
            for (const std::string& p : prefixes_)
                if (msg.substr(0, p.size()) == p) {
                    // A string_view need not end in a zero byte, so the length is passed along
                    // with the pointer.
                    std::fprintf(stderr, "skyroll: %.*s\n", static_cast<int>(msg.size()),
                                 msg.data());
                    return;
                }
        });
    }
    ~SettingsWarnings() { engine::Debug::RemoveSink(sink_); }
    SettingsWarnings(const SettingsWarnings&) = delete;
    SettingsWarnings& operator=(const SettingsWarnings&) = delete;

private:
    std::vector<std::string> prefixes_;
    int sink_ = 0;
};

void RegisterAllTypes() {
    engine::RegisterRenderTypes();
    engine::RegisterInputTypes();
    engine::RegisterVcamTypes();
    engine::RegisterAudioTypes();
    engine::RegisterAnimTypes();
    engine::RegisterAsyncTypes();
    engine::RegisterRxTypes();
    engine::RegisterTweenTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterUiTypes();
    engine::RegisterSdkTypes();
    RegisterFrameworkAudioTypes();
    RegisterAppTypes();
    RegisterUserLogTypes();
    RegisterAdsTypes();
    RegisterGameplayTypes();
    RegisterUiPanelTypes();
    // Mesh colliders take their triangles from the render meshes.
    engine::MeshCollider::SetMeshSource([](const std::string& path,
                                           std::vector<engine::Vector3>& vertices,
                                           std::vector<uint32_t>& indices) {
        // Copies the triangles into the caller's vectors. When no mesh loads, both are left
        // untouched and false is returned.
        auto* mesh = engine::Resources::Get().Load<engine::Mesh>(path);
        if (!mesh) return false;
        vertices = mesh->vertices;
        indices = mesh->triangles;
        return true;
    });
}

// The constructor and destructor are defined here because the header only forward-declares the
// types held by unique_ptr, and destroying them needs the full types. Members go in reverse order
// of declaration: the host before the engine it refers to, and the settings sink last, so it still
// hears warnings logged while the engine shuts down.
GameRun::GameRun() = default;
GameRun::~GameRun() = default;

// Valid only once Start has created the engine; before that engine_ is null.
engine::Engine& GameRun::engine() {
    return *engine_;
}

int GameRun::Start(const CommandLine& command) {
    // Kept as a copy because Step, Run and the level-finished handler read it after Start has
    // returned.
    cmd_ = command;
    const CommandLine& cmd = cmd_;
    engine::HostSettings hs;
    hs.screenWidth = cmd.width;
    hs.screenHeight = cmd.height;
    hs.safeArea = {0, 0, static_cast<float>(cmd.width), static_cast<float>(cmd.height)};
    hs.dataPath = cmd.dataDir.empty() ? DefaultDataDir() : cmd.dataDir;
    if (cmd.offline) hs.reachability = engine::NetworkReachability::NotReachable;
    std::error_code ec;
    std::filesystem::create_directories(hs.dataPath, ec);
    if (ec) return Fail("cannot make the data folder '" + hs.dataPath + "': " + ec.message());
    // Checked up front because the picture is written only late in the run. A bare file name has
    // an empty parent path and is accepted; "shots/a.png" needs the folder shots.
    if (!cmd.screenshot.empty()) {
        std::filesystem::path folder = std::filesystem::path(cmd.screenshot).parent_path();
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
            return Fail("cannot save the screenshot to '" + cmd.screenshot + "': the folder '" +
                        folder.string() + "' does not exist");
    }
    // With --verbose the log already goes to stderr, and this sink would print the same lines
    // twice.
    if (!cmd.verbose) settingsWarnings_ = std::make_unique<SettingsWarnings>(hs.dataPath);

    engine::Debug::SetLogEnabled(cmd.verbose);
    // --assets wins over SKYROLL_ASSETS. With only the variable set, the root is left alone here.
    if (!cmd.assetsDir.empty() || !std::getenv("SKYROLL_ASSETS"))
        engine::Resources::SetRoot(FindAssets(cmd.assetsDir));
    engine_ = std::make_unique<engine::Engine>(hs);
    // The seed is an optional, so --seed 0 counts as given.
    if (cmd.seed) engine::Random::InitState(*cmd.seed);
    // A registration fault is the code's own; it still gets its one line and exit 2.
    try {
        RegisterAllTypes();
    } catch (const engine::TypeRegistrationError& e) {
        return Fail(std::string("type registration: ") + e.what());
    }

    std::string error;
    if (!engine::ProjectSettings::Load(error)) return Fail(error);
    if (!engine::SceneManager::LoadBuildList(error)) return Fail(error);
    if (std::string missing = MissingBuildScene(); !missing.empty()) return Fail(missing);
    // Index 0 is the default first scene; a negative index from the lookup means the name is
    // unknown.
    int first = 0;
    if (!cmd.scene.empty()) {
        first = engine::SceneManager::GetBuildIndexByName(cmd.scene);
        if (first < 0)
            return Fail("scene '" + cmd.scene + "' is not in the build list (" + BuildListNames() +
                        ")");
    }
    if (!cmd.level.empty() && !engine::Resources::Get().Exists("LevelPaths/" + cmd.level))
        return Fail("no level '" + cmd.level + "' under assets/LevelPaths (" + LevelNames() + ")");
    // Settings and build list have passed by now, and no window, sound or input has been opened
    // yet. The result is 0 or 2, never -1, so the caller exits.
    if (cmd.checkAssets) return CheckAssets();

    if (!cmd.headless) {
        window_ = &engine_->Service<engine::WindowHost>();
        if (!window_->Open("Skyroll", cmd.width, cmd.height))
            return Fail("no window could be opened (try --headless)");
        engine::AudioSystem::Get().OpenDevice();  // no device: a warning, then silence
        window_->AddEventHandler([](const SDL_Event& e) { HandleNetworkKey(e); });
        // Let the loading bar be seen filling rather than flash by.
        engine::SceneManager::Get().minimumLoadSeconds = 1.5f;
    }
    engine::Input::Get();  // hears the window's events from the first frame on
    if (!cmd.input.empty() && !engine::InputReplay::Load(cmd.input, error)) return Fail(error);
    if (!cmd.record.empty() && !engine::InputRecorder::Start(cmd.record, &error))
        return Fail(error);
    // The game's own start-up runs before the first scene loads.
    ApplicationStart::KeepLogOn = cmd.verbose;
    // Cleared first so that a second Start in the same process does not run the hook twice.
    engine::SceneManager::ClearStartupHooks();
    engine::SceneManager::AddStartupHook(&ApplicationStart::OnStartBeforeSceneLoad);
    if (!engine::SceneManager::StartWith(first, error)) return Fail(error);
    // The scene is built but has not started: the driver reads its level name before its first
    // frame.
    if (!cmd.level.empty()) {
        // Parse points --level at LEVEL_SCENE, but a CommandLine filled in by hand can name
        // another scene, so the driver may be absent.
        auto* driver = engine::FindObjectOfType<LevelSceneManager>();
        if (!driver) return Fail("the scene '" + cmd.scene + "' has no level driver");
        driver->isManualBuildWorld = true;
        driver->levelName = cmd.level;
        // Said on stdout, so a replayed run can be checked from outside.
        using Velmaro::Scripts::GameEntities::Player::BallController;
        // finished_ holds the subscription for the life of the run. The flush gets the line out at
        // once, since stdout is usually block-buffered when piped.
        finished_ = BallController::OnLevelComplete().Subscribe([this](const bool&) {
            std::printf("level finished: %s\n", cmd_.level.c_str());
            std::fflush(stdout);
        });
    }
    // Exactly one of window_ and host_ is set from here on.
    if (!window_) host_ = std::make_unique<engine::HeadlessHost>(*engine_, cmd.frameTime);
    return -1;
}

bool GameRun::Step() {
    // A replay runs at the speed it was recorded at, then the virtual clock takes over.
    float dt = cmd_.frameTime;
    engine::InputReplay::NextFrameDelta(dt);
    return Step(dt);
}

bool GameRun::Step(float dt) {
    // Covers a windowed run, which has no host, and a quit asked for before this frame. A quit
    // during the frame still counts it, then returns false.
    if (!host_ || engine_->quitRequested) return false;
    host_->SetFrameTime(dt);
    host_->Step();
    ++frame_;
    return !engine_->quitRequested;
}

int GameRun::Run() {
    const CommandLine& cmd = cmd_;
    if (window_) {
        std::error_code ec;
        if (!cmd.screenshot.empty()) {
            window_->screenshotPath = cmd.screenshot;
            // With --frames 120 the picture is of frame 120; with no limit there is no known last
            // frame, so frame 1 is taken.
            window_->screenshotFrame = cmd.frames > 0 ? cmd.frames : 1;
        }
        window_->Run(cmd.frames);
        engine::InputRecorder::Stop();
        if (!cmd.screenshot.empty() && !std::filesystem::exists(cmd.screenshot, ec))
            return Fail("no screenshot was written to '" + cmd.screenshot + "'");
        return 0;
    }
    // frame_ also counts frames a caller stepped before Run: with --frames 10 and 4 already
    // stepped, 6 remain. The limit is tested before Step, so no extra frame runs.
    while ((cmd.frames == 0 || frame_ < cmd.frames) && Step()) {
    }
    return 0;
}

int RunGame(const CommandLine& cmd) {
    GameRun run;
    // Any code from 0 up ends the process here, including the 0 of a clean --check-assets.
    if (int code = run.Start(cmd); code >= 0) return code;
    return run.Run();
}
