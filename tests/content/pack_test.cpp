// The baked content pack: what the game reads back is what the art and sound code make, a
// damaged or missing pack is refused with a reason, and the game then makes the content itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "content/art/art.hpp"
#include "content/art/parallax_layers.hpp"
#include "content/assets/pack.hpp"
#include "content/sound/sound.hpp"

namespace popfield::content {
namespace {

// Bakes the pack once for the whole suite, since that makes every picture and clip. The tests
// share the file through path_ and must leave it unchanged; the damage test writes its copies
// under another name.
class PackTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // One file per process: CTest runs each case as its own process, side by side.
        path_ = (std::filesystem::temp_directory_path() /
                 ("popfield_pack_test_" + std::to_string(getpid()) + ".pack"))
                    .string();
        std::string why;
        ASSERT_TRUE(Pack::Bake(path_, &why)) << why;
    }
    static void TearDownTestSuite() { std::remove(path_.c_str()); }
    static std::string path_;
};
std::string PackTest::path_;

TEST_F(PackTest, EveryPictureAndClipReadsBackAsMade) {
    Pack p;
    std::string why;
    ASSERT_TRUE(p.Open(path_, &why)) << why;
    // Takes the maker as a parameter so that both families of pictures get the same checks. A
    // failed ASSERT leaves just this lambda, so the second family is still checked after the first
    // one fails.
    auto pictures = [&p](const std::vector<std::string>& names,
                         pf::Image (*make)(const std::string&)) {
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            pf::Image made = make(name);
            auto read = p.Picture(name);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->width, made.width);
            EXPECT_EQ(read->height, made.height);
            EXPECT_EQ(read->pixelsPerUnit, made.pixelsPerUnit);
            EXPECT_EQ(read->pivotX, made.pivotX);
            EXPECT_EQ(read->pivotY, made.pivotY);
            // Compared inside EXPECT_TRUE so that a mismatch does not print whole pixel buffers.
            EXPECT_TRUE(read->rgba == made.rgba);
        }
    };
    pictures(art::Names(), art::Make);
    pictures(art::ParallaxNames(), art::MakeParallaxLayer);
    for (const std::string& name : sound::Names()) {
        SCOPED_TRACE(name);
        pf::ClipData made = sound::Make(name);
        auto read = p.Clip(name);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->sampleRate, made.sampleRate);
        EXPECT_TRUE(read->samples == made.samples);
        EXPECT_DOUBLE_EQ(p.ClipSeconds(name), made.seconds());
    }
    EXPECT_FALSE(p.Picture("no_such_picture"));
    EXPECT_FALSE(p.Clip("ball_blue"));  // a picture is not a clip
    // A negative length marks an unknown clip, which keeps it apart from a real clip of zero
    // seconds.
    EXPECT_LT(p.ClipSeconds("no_such_clip"), 0);
}

TEST_F(PackTest, MissingShortOrDamagedFilesAreRefusedWithAReason) {
    const std::string bad = path_ + ".bad";
    std::ifstream in(path_, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A std::string
    // holds zero bytes as well, so the binary file survives whole.
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // The first two cases fail on what the file starts with, the last two on its length: one keeps
    // 40 bytes, the other loses its final 10.
    const Case cases[] = {
        {"empty", "", "not a content pack"},
        {"another file", "<map></map>", "not a content pack"},
        {"cut in its index", whole.substr(0, 40), "damaged content pack"},
        {"cut in its data", whole.substr(0, whole.size() - 10), "damaged content pack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before Open reads them. Opening it also empties the file left by the case before.
        std::ofstream(bad, std::ios::binary) << c.bytes;
        Pack p;
        std::string why;
        EXPECT_FALSE(p.Open(bad, &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        // A refused pack must stay closed and give out nothing, even for a name that a good pack
        // holds.
        EXPECT_FALSE(p.open());
        EXPECT_FALSE(p.Picture("ball_blue"));
    }
    std::remove(bad.c_str());
    Pack p;
    std::string why;
    // Nothing creates this path, so it tests a missing file, and the reason has to match word for
    // word.
    EXPECT_FALSE(p.Open(path_ + ".none", &why));
    EXPECT_EQ(why, "no such file");
}

}  // namespace
}  // namespace popfield::content
