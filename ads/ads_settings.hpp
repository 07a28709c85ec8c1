#pragma once
// The ad networks' identifiers and the store pages, read from one settings file of the content.
// Every value is checked against its network's format when read; a bad one is one log line and
// leaves its network (or the store pages, or that other game) off.
#include <string>
#include <vector>

struct AdsSettings {
    // Display network: application "PUBLISHER~APP", ad units "PUBLISHER/UNIT" (a publisher
    // number of 1 to 20 digits, 10-digit application and unit numbers), 32 hex digits of test
    // device.
    bool displayOn = false;
    std::string application, banner, interstitial, rewarded, testDevice;
    // Video network: a 7-digit game identifier.
    bool videoOn = false;
    std::string videoGameId;
    // Store pages: the web host, the application whose page `Rate` opens, the game's own package
    // (the fallback) and the developer whose page `More` opens.
    bool storeOn = false;
    std::string storeHost, storeApplication, ownPackage, developer;
    struct Game {
        std::string name, application;
    };
    std::vector<Game> otherGames;  // only the ones that read well
};

// The file the game reads, as a resource path.
inline constexpr const char* kAdsSettingsPath = "settings/ads.json";

// Parses the settings text; what is bad is logged and left off.
AdsSettings ReadAdsSettings(const std::string& text);
// Reads kAdsSettingsPath; a missing or unreadable file leaves everything off, with one line.
AdsSettings LoadAdsSettings();

// The format checks, one per kind of value.
bool IsAdUnitId(const std::string& s);
bool IsDisplayAppId(const std::string& s);
bool IsVideoGameId(const std::string& s);
bool IsTestDeviceId(const std::string& s);
bool IsHostName(const std::string& s);
bool IsPackageName(const std::string& s);
bool IsDeveloperName(const std::string& s);
