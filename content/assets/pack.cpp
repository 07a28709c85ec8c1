/*
 * Packs pictures and clips into a single file and hands them back by name. The file holds a magic,
 * a count and an index, followed by the raw pixels and samples the index points to. Bake makes
 * every item the art and sound lists name and writes the file. Open reads and checks the index
 * alone; Picture and Clip then look up an entry and fetch its bytes through Read, which opens the
 * file again for each request. Open has to succeed before a lookup finds anything, and the file
 * must stay unchanged while the pack is in use.
 */
#include "content/assets/pack.hpp"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "content/art/art.hpp"
#include "content/art/parallax_layers.hpp"
#include "content/sound/sound.hpp"

namespace popfield::content {

namespace {

// Open compares all eight bytes, the closing zero included, so changing one makes it reject files
// baked before. Do so whenever the layout of the index changes.
constexpr char kMagic[8] = {'P', 'F', 'P', 'A', 'C', 'K', '1', '\0'};
constexpr uint8_t kPicture = 0, kClip = 1;
// Far more than the game has; a larger count means a damaged file.
constexpr uint32_t kMaxEntries = 100000;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Copies the value's bytes as they lie in memory, so the baking and the reading machine must agree
// on byte order. Calls name T outright, which fixes the field's width in the file.
template <class T>
void Put(std::vector<uint8_t>& out, T v) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.insert(out.end(), b, b + sizeof(T));
}

template <class T>
bool Get(std::FILE* f, T* v) {
    return std::fread(v, sizeof(T), 1, f) == 1;
}

}  // namespace

bool Pack::Bake(const std::string& path, std::string* why) {
    struct Item {
        std::string name;
        Entry e;
        std::vector<uint8_t> bytes;
    };
    std::vector<Item> items;
    auto picture = [&items](const std::string& name, pf::Image img) {
        Item it{name, {}, std::move(img.rgba)};
        it.e.kind = kPicture;
        it.e.width = img.width, it.e.height = img.height;
        it.e.pixelsPerUnit = img.pixelsPerUnit, it.e.pivotX = img.pivotX, it.e.pivotY = img.pivotY;
        items.push_back(std::move(it));
    };
    for (const std::string& name : art::Names()) picture(name, art::Make(name));
    for (const std::string& name : art::ParallaxNames())
        picture(name, art::MakeParallaxLayer(name));
    for (const std::string& name : sound::Names()) {
        pf::ClipData clip = sound::Make(name);
        // Clips share the picture's entry fields: width holds the sample rate and height the
        // number of samples.
        Item it{name, {}, {}};
        it.e.kind = kClip;
        it.e.width = clip.sampleRate;
        it.e.height = static_cast<int32_t>(clip.samples.size());
        it.bytes.resize(clip.samples.size() * sizeof(int16_t));
        if (!it.bytes.empty()) std::memcpy(it.bytes.data(), clip.samples.data(), it.bytes.size());
        items.push_back(std::move(it));
    }
    std::vector<uint8_t> index(kMagic, kMagic + sizeof kMagic);
    Put<uint32_t>(index, static_cast<uint32_t>(items.size()));
    size_t indexSize = index.size();
    // Has to match the fields written below byte for byte, as the first item's data starts right
    // after the index. A name of 5 letters takes 1 + 2 + 5 + 20 + 16 = 44 bytes.
    for (const Item& it : items) indexSize += 1 + 2 + it.name.size() + 4 * 5 + 8 * 2;
    uint64_t offset = indexSize;
    for (const Item& it : items) {
        Put<uint8_t>(index, it.e.kind);
        Put<uint16_t>(index, static_cast<uint16_t>(it.name.size()));
        index.insert(index.end(), it.name.begin(), it.name.end());
        Put<int32_t>(index, it.e.width);
        Put<int32_t>(index, it.e.height);
        Put<float>(index, it.e.pixelsPerUnit);
        Put<float>(index, it.e.pivotX);
        Put<float>(index, it.e.pivotY);
        Put<uint64_t>(index, offset);
        Put<uint64_t>(index, it.bytes.size());
        offset += it.bytes.size();
    }
    // Written under another name and renamed once complete, so a failed write does not leave half
    // a pack at path.
    const std::string tmp = path + ".part";
    File f(std::fopen(tmp.c_str(), "wb"), std::fclose);
    if (!f) {
        *why = "cannot write " + tmp;
        return false;
    }
    bool ok = std::fwrite(index.data(), 1, index.size(), f.get()) == index.size();
    for (const Item& it : items)
        ok = ok && (it.bytes.empty() ||
                    std::fwrite(it.bytes.data(), 1, it.bytes.size(), f.get()) == it.bytes.size());
    // Closing can still report a failed write, so its result counts. It comes first in the test to
    // run even after an error, and release keeps the pointer from closing the file again.
    ok = std::fclose(f.release()) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        *why = "cannot write " + path;
        return false;
    }
    return true;
}

bool Pack::Open(const std::string& path, std::string* why) {
    // Cleared first, so a failed Open leaves an empty pack rather than the previous one.
    path_.clear();
    entries_.clear();
    File f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) {
        *why = "no such file";
        return false;
    }
    char magic[sizeof kMagic];
    uint32_t count = 0;
    if (std::fread(magic, 1, sizeof magic, f.get()) != sizeof magic ||
        std::memcmp(magic, kMagic, sizeof magic) != 0 || !Get(f.get(), &count) ||
        count > kMaxEntries) {
        *why = "not a content pack";
        return false;
    }
    std::fseek(f.get(), 0, SEEK_END);
    const uint64_t fileSize = static_cast<uint64_t>(std::ftell(f.get()));
    std::fseek(f.get(), static_cast<long>(sizeof magic + sizeof count), SEEK_SET);
    for (uint32_t i = 0; i < count; ++i) {
        Entry e;
        uint16_t len = 0;
        std::string name;
        bool ok = Get(f.get(), &e.kind) && Get(f.get(), &len);
        if (ok) {
            name.resize(len);
            ok = std::fread(name.data(), 1, len, f.get()) == len;
        }
        ok = ok && Get(f.get(), &e.width) && Get(f.get(), &e.height) &&
             Get(f.get(), &e.pixelsPerUnit) && Get(f.get(), &e.pivotX) && Get(f.get(), &e.pivotY) &&
             Get(f.get(), &e.offset) && Get(f.get(), &e.size);
        // Multiplied in 64 bits so that large sizes do not wrap; a 96 by 96 picture needs 36864
        // bytes. Negative sizes are turned away by the test below.
        const uint64_t want = e.kind == kPicture ? uint64_t(e.width) * uint64_t(e.height) * 4
                                                 : uint64_t(e.height) * sizeof(int16_t);
        if (!ok || (e.kind != kPicture && e.kind != kClip) || e.width < 0 || e.height < 0 ||
            e.size != want || e.offset > fileSize || e.size > fileSize - e.offset) {
            entries_.clear();
            *why = "damaged content pack (entry " + std::to_string(i) + ")";
            return false;
        }
        entries_[name] = e;
    }
    path_ = path;
    return true;
}

// The buffer must hold e.size bytes; callers size it from width and height, which Open has matched
// against that size.
bool Pack::Read(const Entry& e, void* to) const {
    if (e.size == 0) return true;
    File f(std::fopen(path_.c_str(), "rb"), std::fclose);
    return f && std::fseek(f.get(), static_cast<long>(e.offset), SEEK_SET) == 0 &&
           std::fread(to, 1, e.size, f.get()) == e.size;
}

std::optional<pf::Image> Pack::Picture(const std::string& name) const {
    auto it = entries_.find(name);
    if (it == entries_.end() || it->second.kind != kPicture) return std::nullopt;
    const Entry& e = it->second;
    pf::Image img(e.width, e.height);
    img.pixelsPerUnit = e.pixelsPerUnit, img.pivotX = e.pivotX, img.pivotY = e.pivotY;
    if (!Read(e, img.rgba.data())) return std::nullopt;
    return img;
}

std::optional<pf::ClipData> Pack::Clip(const std::string& name) const {
    auto it = entries_.find(name);
    if (it == entries_.end() || it->second.kind != kClip) return std::nullopt;
    const Entry& e = it->second;
    pf::ClipData clip;
    clip.sampleRate = e.width;
    clip.samples.resize(static_cast<size_t>(e.height));
    if (!Read(e, clip.samples.data())) return std::nullopt;
    return clip;
}

// Answers from the index without touching the samples: 44100 samples at 22050 per second give 2. A
// negative result means there is no such clip or its rate is not positive.
double Pack::ClipSeconds(const std::string& name) const {
    auto it = entries_.find(name);
    if (it == entries_.end() || it->second.kind != kClip || it->second.width <= 0) return -1;
    return static_cast<double>(it->second.height) / it->second.width;
}

}  // namespace popfield::content
