/*
 * Forwards static calls to the running engine's PrefsStore. Everything goes through Store(), whose
 * null result turns reads into defaults and writes into no-ops. PrefsBatch::Commit takes the same
 * route but hands over all its writes in one Apply.
 */
#include "platform/storage/PlayerPrefs.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PrefsStore.h"

namespace engine {

PrefsStore* PlayerPrefs::Store() {
    if (Engine::Exists()) return &Engine::Get().Service<PrefsStore>();
    // A call before start-up or after shutdown: answer with defaults rather than crash.
    static bool logged = false;
    // The flag is never reset, so this is logged once per process.
    if (!logged) Debug::LogError("PlayerPrefs used with no engine running; nothing is stored");
    logged = true;
    return nullptr;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    PrefsStore* s = Store();
    return s ? s->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (PrefsStore* s = Store()) s->SetInt(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    PrefsStore* s = Store();
    return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (PrefsStore* s = Store()) s->SetFloat(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    PrefsStore* s = Store();
    return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (PrefsStore* s = Store()) s->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    PrefsStore* s = Store();
    return s && s->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (PrefsStore* s = Store()) s->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (PrefsStore* s = Store()) s->DeleteAll();
}

bool PrefsBatch::Commit() {
    PrefsStore* s = PlayerPrefs::Store();
    if (!s) {
        // Apply would have emptied the batch; without a store the writes are dropped here, so a
        // second Commit can't retry them.
        writes_.clear();
        return false;
    }
    // On false the writes still reach the store's cache, so reads in this session see them.
    return s->Apply(*this);
}

void PlayerPrefs::Save() {
    // Sets are already committed by now; this only asks SQLite for a passive WAL checkpoint, and
    // only when the store is persistent.
    if (PrefsStore* s = Store()) s->Save();
}

}  // namespace engine
