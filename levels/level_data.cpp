#include "levels/level_data.hpp"

#include <cstdint>

#include "levels/tmx_reader.hpp"

#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/resources.hpp"
#include "platform/xml/xml.hpp"

std::optional<BallColor> DrawColor(const std::map<int, BallColor>& list) {
    if (list.empty()) return std::nullopt;
    // The upper bound of Range is exclusive, as the index into kPool below also needs: a list of 3
    // looks up key 0, 1 or 2.
    const auto it = list.find(pf::Random::Range(0, static_cast<int>(list.size())));
    if (it == list.end()) return std::nullopt;  // keys not 0 to n-1: not a colour list
    return it->second;
}

std::array<int, kMapCells> LevelData::map{};
ModeGame LevelData::mode = ModeGame::Vertical;
float LevelData::limitAmount = 40.0f;
int LevelData::colors = 0;
int LevelData::star1 = 0;
int LevelData::star2 = 0;
int LevelData::star3 = 0;
std::map<int, BallColor> LevelData::colorsDict;
int LevelData::key = 0;
std::vector<Mission> LevelData::requestMissions;
bool LevelData::startReadData = false;

namespace {

// Yellow and red plus the three colours of kPool. With a higher cap the search for an unused
// colour in FillFromColors would never end.
constexpr int kMaxColors = 5;

// Optional sign and digits only, within int: no spaces, no fractions, no hex.
bool ParseDecimal(std::string_view s, int* out) {
    int64_t v = 0;
    // The limit bounds the digits without their sign, so it is one above INT32_MAX to let
    // -2147483648 through; the range test then refuses +2147483648.
    if (!tmx::ParseSignedDigits(s, int64_t{INT32_MAX} + 1, &v) || v < INT32_MIN || v > INT32_MAX)
        return false;
    *out = static_cast<int>(v);
    return true;
}

using tmx::Trim;

std::string RemoveAll(std::string_view s, std::string_view what) {
    std::string out;
    size_t pos = 0;
    // `what` must not be empty: find would hit at pos each time and the loop would not advance.
    for (size_t hit; (hit = s.find(what, pos)) != std::string_view::npos; pos = hit + what.size())
        out.append(s.substr(pos, hit - pos));
    out.append(s.substr(pos));
    return out;
}

// The parts are views into s, so the callers keep the string in a named variable while they use
// them. Empty parts are dropped and later ones move up: "5//3" gives two parts, not three.
std::vector<std::string_view> SplitNonEmpty(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find(sep, start);
        if (end == std::string_view::npos) end = s.size();
        if (end > start) parts.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

void Report(std::string_view source, const std::string& what) {
    pf::Log("levels", std::string(source) + ": " + what);
}

// Why a file's move limit cannot be played, or "" when it can.
std::string MovesFault(int moves) {
    if (moves <= kMaxLevelMoves) return "";
    return std::to_string(moves) + " moves, more than the " + std::to_string(kMaxLevelMoves) +
           " a level may give";
}

// Texts handed to the readers directly (tests, tools) meet the bound of a level file too.
bool WithinBound(std::string_view text, std::string_view source) {
    if (text.size() <= kMaxLevelFileBytes) return true;
    Report(source, std::to_string(text.size()) + " bytes, more than the " +
                       std::to_string(kMaxLevelFileBytes) + " it may hold");
    return false;
}

// "Levels/7 (content/Levels/7.tmx)", or the bare path when no file backs it.
std::string Describe(const std::string& path) {
    std::string file = pf::Resources::ResolveText(path);
    return file.empty() ? path : path + " (" + file + ")";
}

bool ValidMode(int v) {
    return Modes().OfValue(v) != nullptr;
}

bool Holds(const std::map<int, BallColor>& dict, BallColor c) {
    for (const auto& [k, v] : dict)
        if (v == c) return true;
    return false;
}

// A map without plain colours: yellow and red, then blue, green and violet in random order.
void FillFromColors(std::map<int, BallColor>& dict, int colors) {
    // The list must be empty on entry, so that at most three picks are made from these three
    // colours.
    static constexpr BallColor kPool[] = {BallColor::blue, BallColor::green, BallColor::violet};
    dict[0] = BallColor::yellow;
    dict[1] = BallColor::red;
    // For colors = 4 this runs twice and fills keys 2 and 3; for 0 it does not run, and the list
    // still holds yellow and red.
    for (int i = 0; i < colors - 2; ++i) {
        BallColor c;
        // Draws again until the colour is not in the list yet, which keeps the colours distinct.
        do {
            c = kPool[pf::Random::Range(0, 3)];
        } while (Holds(dict, c));
        dict[i + 2] = c;
    }
}

// The level's file text, and in `source` how log lines name it; logs a missing file.
std::optional<std::string> LoadLevelText(int level, std::string* source) {
    const std::string path = LevelData::LevelPath(level);
    *source = Describe(path);
    std::string why;
    std::optional<std::string> text = pf::Resources::LoadText(path, kMaxLevelFileBytes, &why);
    if (!text) Report(*source, why == "no such file" ? "no such level file" : why);
    return text;
}

}  // namespace

std::string LevelData::LevelPath(int level) {
    return "Levels/" + std::to_string(level);
}

int LevelData::CreatureCount(const std::array<int, kMapCells>& m) {
    int n = 0;
    for (int v : m)
        if (const PieceRow* piece = PieceOfValue(v)) n += piece->freedByFalling ? 1 : 0;
    return n;
}

// Repeats the initialisers at the top of the file, so a change to one needs the same change here.
void LevelData::ResetToStartValues() {
    map.fill(0);
    mode = ModeGame::Vertical;
    limitAmount = 40.0f;
    colors = 0;
    star1 = star2 = star3 = 0;
    colorsDict.clear();
    key = 0;
    requestMissions.clear();
    startReadData = false;
}

bool LevelData::LoadDataFromXML(int currentLevel) {
    std::string source;
    std::optional<std::string> text = LoadLevelText(currentLevel, &source);
    if (!text) return false;
    // Returning here, before the goals are cleared, keeps the old goals when the file is refused.
    if (!ProcessGameDataFromXML(*text, source)) return false;
    // Goals belong to text files; a tile map has none.
    requestMissions.clear();
    return true;
}

bool LevelData::ProcessGameDataFromXML(std::string_view text, std::string_view source) {
    if (!WithinBound(text, source)) return false;
    pf::XmlDocument doc;
    std::string error;
    if (!doc.Parse(text, &error)) {
        Report(source, error);
        return false;
    }

    // Everything goes into copies first, so a bad file leaves the level before it intact.
    int newMode = static_cast<int>(mode);
    float newLimit = limitAmount;
    int newColors = colors, newStar1 = star1, newStar2 = star2, newStar3 = star3;
    for (const pf::XmlElement& p : doc.GetElementsByTagName("property")) {
        const std::string name = p.Attribute("name");
        int* slot = nullptr;
        int limit = 0;
        if (name == "GM")
            slot = &newMode;
        else if (name == "LMT")
            slot = &limit;
        else if (name == "COLORS")
            slot = &newColors;
        else if (name == "STAR1")
            slot = &newStar1;
        else if (name == "STAR2")
            slot = &newStar2;
        else if (name == "STAR3")
            slot = &newStar3;
        if (!slot) continue;
        if (!p.HasAttribute("value")) {
            Report(source, "property " + name + " has no value");
            return false;
        }
        const std::string value = p.Attribute("value");
        if (!ParseDecimal(value, slot)) {
            Report(source, "property " + name + ": value " + tmx::Quote(value) +
                               " is not a decimal integer");
            return false;
        }
        if (slot == &limit) {
            if (const std::string fault = MovesFault(limit); !fault.empty()) {
                Report(source, "property LMT: " + fault);
                return false;
            }
            newLimit = static_cast<float>(limit);
        }
    }
    if (!ValidMode(newMode)) {
        Report(source, "property GM: " + std::to_string(newMode) + " is not a game mode (0-" +
                           std::to_string(Modes().count - 1) + ")");
        return false;
    }

    std::vector<int> cells;
    std::string fault;
    if (!tmx::ReadField(doc, kColumns, kRows, &cells, &fault)) {
        Report(source, fault);
        return false;
    }
    std::array<int, kMapCells> newMap{};
    std::map<int, BallColor> newDict;
    int newKey = 0;
    bool listed[static_cast<int>(BallColor::yellow) + 1] = {};
    for (int i = 0; i < kMapCells; ++i) {
        const int v = cells[i];
        if (v >= static_cast<int>(BallColor::blue) && v <= static_cast<int>(BallColor::yellow) &&
            !listed[v]) {
            listed[v] = true;
            newDict[newKey++] = static_cast<BallColor>(v);
        }
        newMap[i] = v;
    }

    // Its goal is to free every creature: without one the level could never be won.
    if (Modes().OfValue(newMode)->goal == ModeGoal::RescuePieces && CreatureCount(newMap) == 0) {
        Report(source, "an Animals level (GM 2) with no creature (map value " +
                           std::to_string(kCreatureValue) + ") cannot be won");
        return false;
    }

    // Only five plain colours exist to fill a colour list from.
    if (newColors > kMaxColors) {
        Report(source,
               "COLORS " + std::to_string(newColors) + " capped at " + std::to_string(kMaxColors));
        newColors = kMaxColors;
    }
    if (newDict.empty()) FillFromColors(newDict, newColors);

    map = newMap;
    mode = static_cast<ModeGame>(newMode);
    limitAmount = newLimit;
    colors = newColors;
    star1 = newStar1;
    star2 = newStar2;
    star3 = newStar3;
    colorsDict = std::move(newDict);
    key = newKey;
    return true;
}

bool LevelData::LoadDataFromLocal(int currentLevel) {
    std::string source;
    std::optional<std::string> text = LoadLevelText(currentLevel, &source);
    if (!text) return false;
    std::vector<Mission> before;
    // The reader appends to requestMissions, so it must start from an empty list or the goals of
    // two levels would pile up. The old goals wait in `before` and are swapped back if the text is
    // refused.
    before.swap(requestMissions);
    if (ProcessGameDataFromString(*text, source)) return true;
    requestMissions.swap(before);
    return false;
}

bool LevelData::ProcessGameDataFromString(std::string_view mapText, std::string_view source) {
    if (!WithinBound(mapText, source)) return false;
    int newMode = static_cast<int>(mode);
    float newLimit = limitAmount;
    std::vector<Mission> newMissions = requestMissions;
    bool newStartReadData = startReadData;
    std::array<int, kMapCells> newMap = map;

    int lineNo = 0, row = 0;
    auto fail = [&](const std::string& what) {
        Report(source, "line " + std::to_string(lineNo) + ": " + what);
        return false;
    };
    auto notInteger = [&](std::string_view piece) {
        return fail(tmx::Quote(piece) + " is not a decimal integer");
    };
    auto startsWith = [](std::string_view s, std::string_view p) {
        return s.substr(0, p.size()) == p;
    };

    size_t start = 0;
    while (start < mapText.size()) {
        size_t end = mapText.find('\n', start);
        if (end == std::string_view::npos) end = mapText.size();
        const std::string_view line = mapText.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (line.empty()) continue;

        int v = 0;
        if (startsWith(line, "GM=")) {
            const std::string s = RemoveAll(line, "GM=");
            if (!ParseDecimal(Trim(s), &v)) return notInteger(Trim(s));
            if (!ValidMode(v))
                return fail(std::to_string(v) + " is not a game mode (0-" +
                            std::to_string(Modes().count - 1) + ")");
            newMode = v;
        } else if (startsWith(line, "LMT=")) {
            const std::string s = RemoveAll(line, "LMT=");
            if (!ParseDecimal(Trim(s), &v)) return notInteger(Trim(s));
            if (const std::string fault = MovesFault(v); !fault.empty())
                return fail("LMT: " + fault);
            newLimit = static_cast<float>(v);
        } else if (startsWith(line, "MNS")) {
            const std::string s = RemoveAll(line, "MNS");
            const std::vector<std::string_view> pieces = SplitNonEmpty(Trim(s), '/');
            for (size_t i = 0; i < pieces.size(); ++i) {
                if (!ParseDecimal(Trim(pieces[i]), &v)) return notInteger(Trim(pieces[i]));
                if (v > 0) newMissions.emplace_back(v, static_cast<MissionType>(i));
            }
        } else if (startsWith(line, "data=")) {
            newStartReadData = true;
        } else if (newStartReadData) {
            if (row >= kRows) return fail("more than " + std::to_string(kRows) + " map rows");
            const std::string s = RemoveAll(line, "\r");
            const std::vector<std::string_view> pieces = SplitNonEmpty(s, ',');
            if (pieces.size() > static_cast<size_t>(kColumns))
                return fail(std::to_string(pieces.size()) + " values in a map row, at most " +
                            std::to_string(kColumns));
            for (size_t j = 0; j < pieces.size(); ++j) {
                if (!ParseDecimal(Trim(pieces[j]), &v)) return notInteger(Trim(pieces[j]));
                newMap[row * kColumns + static_cast<int>(j)] = v;
            }
            ++row;
        }
    }

    mode = static_cast<ModeGame>(newMode);
    limitAmount = newLimit;
    requestMissions = std::move(newMissions);
    startReadData = newStartReadData;
    map = newMap;
    return true;
}

void LevelData::LoadDataFromURL(int /*currentLevel*/) {}

int LevelData::GetScoreTarget(int currentLevel) {
    // This is a full load, not a mere query: on success the statics describe currentLevel
    // afterwards.
    if (!LoadDataFromLocal(currentLevel)) return 0;
    std::optional<Mission> stars = GetMission(MissionType::Stars);
    return stars ? stars->amount : 0;
}

std::optional<Mission> LevelData::GetMission(MissionType type) {
    for (const Mission& m : requestMissions)
        if (m.type == type) return m;
    return std::nullopt;
}
