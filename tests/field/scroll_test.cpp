// The field's slide after each shot in Vertical levels: the lowest ball is brought to y = 0.2,
// up with one more row of cells, down only while the top bar is above the screen.
#include <algorithm>
#include <cmath>

#include "field/creator_ball.hpp"
#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/transform.hpp"
#include "field/ball.hpp"
#include "tests/levelplay/game_fixture.hpp"

namespace popfield::test {

namespace {
// `rows` full rows of alternating colours from the top.
std::vector<int> Rows(int rows) {
    std::vector<int> map(kMapCells, 0);
    for (int i = 0; i < rows * 11; ++i) map[static_cast<size_t>(i)] = 1 + i % 3;
    return map;
}

class ScrollTest : public GameTest {
  protected:
    void StartRows(int rows) {
        ASSERT_TRUE(Start(72, LevelText(0, 30, Rows(rows))));
        Play();
        field = pf::Find("-Meshes");
        ASSERT_NE(field, nullptr);
    }
    float Lowest() const {
        float y = 1e9f;
        for (pf::Transform* t : mainscript::Instance->Balls->transform().children())
            y = std::min(y, t->position().y);
        return y;
    }
    float Top() const { return mainscript::Instance->TopBorder->transform().position().y; }
    size_t Cells() const { return pf::FindObjectsWithTag("Mesh").size(); }
    void Slide() {
        creatorBall::Instance->MoveLevelDown();
        Frames(150);
    }
    pf::SceneObject* field = nullptr;
};
}  // namespace

TEST_F(ScrollTest, TallFieldComesDownUntilItsLowestBallIsAtTheLine) {
    StartRows(14);  // lifted at the start: lowest at 1.2, top bar far above the screen
    ASSERT_NEAR(Lowest(), 1.2f, 0.02f);
    const size_t cells = Cells();
    Slide();
    EXPECT_NEAR(Lowest(), 0.2f, 0.02f);
    EXPECT_EQ(Cells(), cells);
    EXPECT_EQ(GamePlay::Instance->GameStatus(), GameState::Playing);
}

TEST_F(ScrollTest, DownwardSlideStopsOnceTheTopBarReachesTheScreen) {
    StartRows(7);  // on screen, lowest ball high above the line
    // Top bar just above 5.5: the slide heads 1.5 units down but stops within a few frames.
    field->transform().SetPosition(field->transform().position() + pf::Vector3{0, 5.6f - Top(), 0});
    const float lowest = Lowest();
    ASSERT_GT(lowest, 1.5f);
    Slide();
    EXPECT_LE(Top(), 5.5f);
    EXPECT_GT(Top(), 5.4f);
    EXPECT_GT(Lowest(), lowest - 0.2f);
}

TEST_F(ScrollTest, OnScreenFieldMovesOnlyUpForABallBelowTheLineAddingOneRow) {
    StartRows(4);  // short: never lifted, its top bar on screen
    field->transform().SetPosition(field->transform().position() +
                                   pf::Vector3{0, 4.95f - Top(), 0});
    const float y0 = field->transform().position().y;
    Slide();
    EXPECT_FLOAT_EQ(field->transform().position().y, y0);  // nothing below -0.3: no move

    // A destroyed ball below the line does not count.
    pf::Transform* low = mainscript::Instance->Balls->transform().children().back();
    low->SetPosition({low->position().x, -0.8f, 0});
    ball* b = low->sceneObject().GetComponent<ball>();
    b->destroyed = true;
    const size_t cells = Cells();
    Slide();
    EXPECT_FLOAT_EQ(field->transform().position().y, y0);
    EXPECT_EQ(Cells(), cells);

    // A ball at rest there: one row of cells is added and the field goes up.
    b->destroyed = false;
    Slide();
    EXPECT_NEAR(Lowest(), 0.2f, 0.02f);
    EXPECT_EQ(Cells(), cells + 11);
}

TEST_F(ScrollTest, SlideEndingAfterTheLevelEndedKeepsThatState) {
    StartRows(14);
    creatorBall::Instance->MoveLevelDown();
    GamePlay::Instance->GameStatus(GameState::GameOver);
    Frames(150);
    EXPECT_EQ(GamePlay::Instance->GameStatus(), GameState::GameOver);
}

}  // namespace popfield::test
