/*
 * Turns the two JSON files of the data folder into a settings object, starting from the defaults
 * and overwriting only what is present and valid. Load reads the files, Parse handles the
 * behaviour settings and ParseRemoteValues the flat map of server values. Parse gives each section
 * its own short-lived reader, which checks types and ranges, remembers which keys were asked for
 * and reports the rest when it is destroyed. Problems in the content become log warnings rather
 * than exceptions, so a bad entry costs only itself.
 */
#include "platform/sdk/SdkSettings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Reads one section of the file; every problem is one warning and leaves the default in place.
class SectionReader {
public:
    // When the section is absent or not an object, _json stays null and every later read leaves
    // its output alone. Otherwise _json points into root, so root must outlive the reader.
    SectionReader(const Json& root, const char* section, const std::string& file)
        : _file(file), _section(section) {
        if (!root.contains(section)) return;
        const Json& s = root.at(section);
        if (!s.is_object()) {
            Warn("", "should be an object");
            return;
        }
        _json = &s;
        for (auto it = s.begin(); it != s.end(); ++it)
            _unread.insert(it.key());
    }
    // Whatever was never taken is reported here, so a reader must go out of scope only after all
    // its known keys have been read. A new setting needs a read call in Parse, or its key is
    // reported as unknown.
    ~SectionReader() {
        for (const auto& key : _unread)
            Warn(key, "is not a known setting");
    }

    // Because v is a double, the call below picks the double overload rather than recursing. If
    // the value is rejected, v still holds the old float, which converts back unchanged.
    void Number(const char* key, float& out, float min = 0.f) {
        double v = out;
        Number(key, v, min);
        out = static_cast<float>(v);
    }
    void Number(const char* key, double& out, double min = 0.0) {
        const Json* v = Take(key);
        if (!v) return;
        // The type test must come first, since get<double>() throws on a string. The minimum
        // itself is accepted: with min 0, a value of 0 passes and -0.5 is refused.
        if (!v->is_number() || v->get<double>() < min)
            return Warn(key, "should be a number of at least " + Text(min));
        out = v->get<double>();
    }
    void Integer(const char* key, long long& out) {
        const Json* v = Take(key);
        if (!v) return;
        // A number written with a fraction is refused even when it is whole: 1500 is accepted,
        // 1500.0 is not.
        if (!v->is_number_integer()) return Warn(key, "should be an integer");
        out = v->get<long long>();
    }
    void Bool(const char* key, bool& out) {
        const Json* v = Take(key);
        if (!v) return;
        if (!v->is_boolean()) return Warn(key, "should be true or false");
        out = v->get<bool>();
    }
    void String(const char* key, std::string& out) {
        const Json* v = Take(key);
        if (!v) return;
        if (!v->is_string()) return Warn(key, "should be a string");
        out = v->get<std::string>();
    }
    void Strings(const char* key, std::vector<std::string>& out) {
        const Json* v = Take(key);
        if (!v) return;
        // The list is built aside so that one bad element rejects all of it: ["a", 3] leaves out
        // as it was. An empty array is valid and replaces the default with an empty list.
        std::vector<std::string> list;
        if (v->is_array()) {
            for (const auto& e : *v) {
                if (!e.is_string()) return Warn(key, "should be a list of strings");
                list.push_back(e.get<std::string>());
            }
            out = std::move(list);
            return;
        }
        Warn(key, "should be a list of strings");
    }
    // Names match exactly, including case. With the thread names, "worker" sets the value and
    // returns, while "Worker" or a non-string falls through the loop, which has by then collected
    // "main, worker" for the warning.
    template <class E>
    void Choice(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
        const Json* v = Take(key);
        if (!v) return;
        std::string all;
        for (const auto& [name, value] : names) {
            if (v->is_string() && v->get<std::string>() == name) {
                out = value;
                return;
            }
            all += all.empty() ? "" : ", ";
            all += name;
        }
        Warn(key, "should be one of " + all);
    }
    // "always", "never" or a probability in [0, 1].
    void Fill(const char* key, FillMode& mode, float& probability) {
        const Json* v = Take(key);
        if (!v) return;
        // Any number selects Probability, even 0 or 1, and both ends are allowed. The words set
        // only the mode and leave the probability as it was.
        if (v->is_number()) {
            double p = v->get<double>();
            if (p < 0.0 || p > 1.0) return Warn(key, "should be a probability from 0 to 1");
            mode = FillMode::Probability;
            probability = static_cast<float>(p);
            return;
        }
        if (v->is_string() && v->get<std::string>() == "always") {
            mode = FillMode::Always;
            return;
        }
        if (v->is_string() && v->get<std::string>() == "never") {
            mode = FillMode::Never;
            return;
        }
        Warn(key, "should be \"always\", \"never\" or a probability from 0 to 1");
    }

private:
    // The key counts as read before its value is checked, so a bad value gets its own warning and
    // not a second one as an unknown setting. The returned pointer refers into the parsed
    // document; null means there is nothing to read.
    const Json* Take(const char* key) {
        if (!_json || !_json->contains(key)) return nullptr;
        _unread.erase(key);
        return &_json->at(key);
    }
    // An empty key names the section alone. For latency in push the line reads "push.latency
    // should be a number of at least 0", after the file name.
    void Warn(const std::string& key, const std::string& what) {
        std::string where = _section + (key.empty() ? "" : "." + key);
        Debug::LogWarning(_file + ": " + where + " " + what + "; using the default");
    }
    // Stream formatting keeps the limit short in messages: 0 prints as "0", where std::to_string
    // would give "0.000000".
    static std::string Text(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }

    std::string _file;
    std::string _section;
    const Json* _json = nullptr;
    std::set<std::string> _unread;
};

// At namespace scope the list's backing array lives as long as the program, so both ad sections
// can share it.
const std::initializer_list<std::pair<const char*, EventThread>> THREADS = {
    {"main", EventThread::Main}, {"worker", EventThread::Worker}};

// A missing file returns false silently, while one that exists but cannot be opened also logs a
// warning. In both cases out is left untouched. The error code overload keeps exists() from
// throwing.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogWarning(path.string() + ": cannot be read; using the defaults");
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

SdkSettings SdkSettings::Parse(const std::string& text, const std::string& fileName) {
    SdkSettings s;
    // The false argument turns parse exceptions off; malformed text yields a discarded value,
    // which is tested next.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Debug::LogWarning(fileName + ": not a JSON object; using the default SDK settings");
        return s;
    }
    // A new section must be listed here as well as read below, or it is reported as unknown. The
    // plain bool reachable is listed for the same reason.
    static const std::set<std::string> SECTIONS = {"ads",  "appOpen", "analytics", "remoteConfig",
                                                   "push", "review",  "reachable"};
    for (auto it = root.begin(); it != root.end(); ++it)
        if (!SECTIONS.count(it.key()))
            Debug::LogWarning(fileName + ": " + it.key() + " is not a known setting; ignored");
    {
        // The braces around each reader end its life there, so its leftover keys are reported
        // before the next section starts.
        SectionReader r(root, "ads", fileName);
        r.Fill("fill", s.ads.fill, s.ads.fillProbability);
        r.Strings("noFillUnits", s.ads.noFillUnits);
        r.Number("initLatency", s.ads.initLatency);
        r.Number("loadLatency", s.ads.loadLatency);
        r.Choice("rewardedOutcome", s.ads.rewardedOutcome,
                 {{"watched", RewardedOutcome::Watched},
                  {"skipped", RewardedOutcome::Skipped},
                  {"displayFailed", RewardedOutcome::DisplayFailed},
                  {"rewardAfterHidden", RewardedOutcome::RewardAfterHidden}});
        r.Choice("interstitialOutcome", s.ads.interstitialOutcome,
                 {{"shown", InterstitialOutcome::Shown},
                  {"displayFailed", InterstitialOutcome::DisplayFailed}});
        r.Choice("eventThread", s.ads.eventThread, THREADS);
        r.Number("showSeconds", s.ads.showSeconds);
        r.Number("countdownSeconds", s.ads.countdownSeconds);
        r.Number("revenue", s.ads.revenue);
        r.String("networkName", s.ads.networkName);
        r.Bool("appStateOnShow", s.ads.appStateOnShow);
    }
    {
        SectionReader r(root, "appOpen", fileName);
        r.Fill("fill", s.appOpen.fill, s.appOpen.fillProbability);
        r.Strings("failingUnits", s.appOpen.failingUnits);
        r.Number("loadLatency", s.appOpen.loadLatency);
        r.Bool("presentFails", s.appOpen.presentFails);
        r.Choice("eventThread", s.appOpen.eventThread, THREADS);
        r.Number("showSeconds", s.appOpen.showSeconds);
        r.String("currencyCode", s.appOpen.currencyCode);
        r.Integer("paidValueMicros", s.appOpen.paidValueMicros);
    }
    {
        SectionReader r(root, "analytics", fileName);
        r.Choice("dependencies", s.analytics.dependencies,
                 {{"available", DependencyOutcome::Available},
                  {"unavailable", DependencyOutcome::Unavailable},
                  {"fault", DependencyOutcome::Fault},
                  {"never", DependencyOutcome::Never}});
        r.Number("checkLatency", s.analytics.checkLatency);
    }
    {
        SectionReader r(root, "remoteConfig", fileName);
        r.Choice("fetchOutcome", s.remoteConfig.fetchOutcome,
                 {{"success", FetchOutcome::Success},
                  {"failure", FetchOutcome::Failure},
                  {"throttled", FetchOutcome::Throttled},
                  {"fault", FetchOutcome::Fault},
                  {"never", FetchOutcome::Never}});
        r.Number("fetchLatency", s.remoteConfig.fetchLatency);
        r.Number("throttleSeconds", s.remoteConfig.throttleSeconds);
    }
    {
        SectionReader r(root, "push", fileName);
        r.String("token", s.push.token);
        r.Number("latency", s.push.latency);
    }
    {
        SectionReader r(root, "review", fileName);
        r.Choice("requestError", s.review.requestError,
                 {{"none", ReviewErrorCode::NoError},
                  {"storeNotFound", ReviewErrorCode::StoreNotFound},
                  {"serviceUnavailable", ReviewErrorCode::ServiceUnavailable},
                  {"invalidRequest", ReviewErrorCode::InvalidRequest},
                  {"internalError", ReviewErrorCode::InternalError}});
        r.Number("latency", s.review.latency);
    }
    if (root.contains("reachable")) {
        // Indexing a non-const object inserts a null for a missing key, so the contains() test has
        // to come first.
        if (root["reachable"].is_boolean())
            s.reachable = root["reachable"].get<bool>();
        else
            Debug::LogWarning(fileName + ": reachable should be true or false; using the default");
    }
    return s;
}

std::map<std::string, std::string> SdkSettings::ParseRemoteValues(const std::string& text,
                                                                  const std::string& fileName) {
    std::map<std::string, std::string> values;
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Debug::LogWarning(fileName + ": not a JSON object of remote values; no remote keys");
        return values;
    }
    // The service keeps every value as text: strings as they are, numbers and bools as written.
    for (auto it = root.begin(); it != root.end(); ++it) {
        // Strings are taken with get because dump() would add quotes. Numbers and bools are
        // written from the parsed value: true gives "true" and 1.50 gives "1.5". Null, arrays and
        // objects are left out with a warning, and the other keys are kept.
        const Json& v = it.value();
        if (v.is_string())
            values[it.key()] = v.get<std::string>();
        else if (v.is_number() || v.is_boolean())
            values[it.key()] = v.dump();
        else
            Debug::LogWarning(fileName + ": " + it.key() +
                              " should be a string, number or bool; key left out");
    }
    return values;
}

SdkSettings SdkSettings::Load(const std::string& dataPath) {
    if (dataPath.empty()) return {};
    std::filesystem::path dir(dataPath);
    std::string text;
    SdkSettings s;
    // Parse replaces the whole object, so it has to run before the remote values are stored or it
    // would wipe them. The files are independent: without sdk.json, remote values still load on
    // top of the defaults.
    if (ReadFile(dir / "sdk.json", text)) s = Parse(text, (dir / "sdk.json").string());
    if (ReadFile(dir / "remote_config.json", text))
        s.remoteConfig.values = ParseRemoteValues(text, (dir / "remote_config.json").string());
    return s;
}

}  // namespace engine
