/*
 * Turns the settings text into an AdsSettings whose flags tell which features may run.
 * LoadAdsSettings fetches the text and ReadAdsSettings parses it; ReadGroup then takes each group
 * through a table of keys, destinations and format checks. A group is on only if all its values
 * pass, while the other games are judged one by one. Failures are logged and never thrown, so the
 * caller gets a usable result with the failed features off.
 */
#include "ads/ads_settings.hpp"

#include <cctype>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"

namespace {
using Json = nlohmann::json;
// The size limit handed to LoadText when the file is read.
constexpr size_t kMaxSettingsBytes = 64 * 1024;

// Tests the half-open range [from, to). An empty range is false, so a missing number does not pass
// as digits.
bool AllDigits(const std::string& s, size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// PUBLISHER SEP NUMBER: a 1-20 digit publisher number and a 10-digit number.
bool PublisherAnd(const std::string& s, char sep) {
    // For "12345/1234567890" the separator is at 5 and the size is 16, so 16 - 5 - 1 = 10 digits
    // follow. A second separator fails the digit test on the right-hand part.
    const size_t at = s.find(sep);
    if (at == std::string::npos || at == 0 || at > 20) return false;
    return AllDigits(s, 0, at) && s.size() - at - 1 == 10 && AllDigits(s, at + 1, s.size());
}

// `want` is worded to follow "is not" and `off` names the consequence. The value is cut to 60
// characters to keep the log line short.
void Bad(const std::string& key, const std::string& value, const char* want, const char* off) {
    pf::Log("ads",
            "settings: " + key + " '" + value.substr(0, 60) + "' is not " + want + "; " + off);
}

// The text at obj[key], or "" (a missing key or one that is not text reads as empty).
std::string Text(const Json& obj, const char* key) {
    // An entry that is a number or a list has no keys, so it reads as empty too.
    if (!obj.is_object()) return "";
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : "";
}

// One row of a group's table. `into` points into the AdsSettings being filled, so the row must not
// outlive it.
struct Check {
    const char* key;
    std::string* into;
    bool (*ok)(const std::string&);
    const char* want;
};

// Every value of a group checked; any bad one turns the group off (each logged once).
bool ReadGroup(const Json& root, const char* group, const Check* checks, size_t n,
               const char* off) {
    // Indexing a const object by a missing key is not allowed in this JSON library, hence the
    // contains test first.
    const Json* obj = root.contains(group) ? &root[group] : nullptr;
    bool on = true;
    for (size_t i = 0; i < n; ++i) {
        // A missing group or key becomes "", which every format check refuses, so absence is
        // reported like a bad value. The loop carries on after a failure to log all the bad values
        // in one run.
        const std::string v = obj ? Text(*obj, checks[i].key) : "";
        if (!checks[i].ok(v)) {
            Bad(std::string(group) + "." + checks[i].key, v, checks[i].want, off);
            on = false;
        } else {
            *checks[i].into = v;
        }
    }
    // Values that passed are stored even when the group ends up off. Users must test the flag, not
    // whether a string is empty.
    return on;
}
}  // namespace

// Differs from an application identifier only in the separator, so one put in the other's place is
// refused.
bool IsAdUnitId(const std::string& s) {
    return PublisherAnd(s, '/');
}
bool IsDisplayAppId(const std::string& s) {
    return PublisherAnd(s, '~');
}
bool IsVideoGameId(const std::string& s) {
    return s.size() == 7 && AllDigits(s, 0, 7);
}
// Upper and lower case digits both pass.
bool IsTestDeviceId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
bool IsHostName(const std::string& s) {
    // Labels of letters, digits and inner hyphens, at least two of them.
    if (s.empty() || s.size() > 253) return false;
    size_t labels = 0, len = 0;
    // Runs one step past the end so that the last label is closed like the others. At i == size
    // the first test short-circuits, so s[i] is not read there.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == '.') {
            // The zero-length test comes first, which also keeps s[i - 1] in range. It refuses
            // "a..b" and a trailing dot.
            if (len == 0 || len > 63 || s[i - 1] == '-') return false;
            ++labels;
            len = 0;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (!(std::isalnum(c) || (c == '-' && len > 0))) return false;
        ++len;
    }
    // "play.example.com" has three labels and passes; "localhost" has one and does not.
    return labels >= 2;
}
bool IsPackageName(const std::string& s) {
    // Java-style: two or more dot-separated names, each starting with a letter.
    if (s.empty() || s.size() > 150) return false;
    size_t parts = 0, len = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        // The end of the string closes the last name just as a dot does, so "com.example." fails
        // on its empty last name.
        if (i == s.size() || s[i] == '.') {
            if (len == 0) return false;
            ++parts;
            len = 0;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The first character of a name must be a letter; digits and underscores may follow.
        // "com.game2" passes, "com.2game" does not.
        if (len == 0 ? !std::isalpha(c) : !(std::isalnum(c) || c == '_')) return false;
        ++len;
    }
    return parts >= 2;
}
bool IsDeveloperName(const std::string& s) {
    // Inner spaces are allowed, but not at either end.
    if (s.empty() || s.size() > 64 || s.front() == ' ' || s.back() == ' ') return false;
    for (char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (!(std::isalnum(c) || c == ' ' || c == '.' || c == '-' || c == '_')) return false;
    }
    return true;
}

AdsSettings ReadAdsSettings(const std::string& text) {
    AdsSettings s;
    // The false turns exceptions off: malformed text yields a discarded value, tested next.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        pf::Log("ads", std::string("settings: ") + kAdsSettingsPath +
                           " is not a JSON object; every ad network stays off");
        return s;
    }
    const Check display[] = {
        {"application", &s.application, IsDisplayAppId,
         "a publisher number, '~' and a 10-digit application number"},
        {"banner", &s.banner, IsAdUnitId, "a publisher number, '/' and a 10-digit unit number"},
        {"interstitial", &s.interstitial, IsAdUnitId,
         "a publisher number, '/' and a 10-digit unit number"},
        {"rewarded", &s.rewarded, IsAdUnitId, "a publisher number, '/' and a 10-digit unit number"},
        {"testDevice", &s.testDevice, IsTestDeviceId, "32 hexadecimal digits"},
    };
    s.displayOn =
        ReadGroup(root, "display", display, std::size(display), "the display network stays off");
    const Check video[] = {{"gameId", &s.videoGameId, IsVideoGameId, "7 decimal digits"}};
    s.videoOn = ReadGroup(root, "video", video, std::size(video), "the video network stays off");
    const Check store[] = {
        {"host", &s.storeHost, IsHostName, "a host name like play.example.com"},
        {"application", &s.storeApplication, IsPackageName, "a package name like com.example.game"},
        {"package", &s.ownPackage, IsPackageName, "a package name like com.example.game"},
        {"developer", &s.developer, IsDeveloperName,
         "a developer name of letters, digits, spaces, '.', '-' or '_'"},
    };
    s.storeOn = ReadGroup(root, "store", store, std::size(store), "the store pages stay off");
    // The list is optional: without it, `otherGames` stays empty and nothing is logged.
    if (root.contains("otherGames") && root["otherGames"].is_array()) {
        int i = 0;
        for (const Json& g : root["otherGames"]) {
            // Counts bad entries too, from 1, so the log names the entry's place in the file.
            ++i;
            // Only the application is checked; a missing name is kept as "".
            AdsSettings::Game game{Text(g, "name"), Text(g, "application")};
            if (!IsPackageName(game.application))
                Bad("otherGames[" + std::to_string(i) + "].application", game.application,
                    "a package name like com.example.game", "that game's button stays off");
            else
                s.otherGames.push_back(game);
        }
    }
    return s;
}

AdsSettings LoadAdsSettings() {
    std::string why;
    auto text = pf::Resources::LoadText(kAdsSettingsPath, kMaxSettingsBytes, &why);
    if (!text) {
        pf::Log("ads", std::string("settings: cannot read ") + kAdsSettingsPath + " (" +
                           (why.empty() ? "no such file" : why) + "); every ad network stays off");
        return AdsSettings();
    }
    return ReadAdsSettings(*text);
}
