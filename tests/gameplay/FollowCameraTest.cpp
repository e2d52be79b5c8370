#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "LevelLoopFixture.h"

namespace {

using engine::Vector3;

// The follow camera over the first seconds of a new ball in the play scene, as a player sees
// them: never down at the course or under it, and with a clear view of the ball past the
// gates' poles, looking down the course.
class FollowCameraTest : public LevelLoopTest {
protected:
    struct Watch {
        float lowestOverCourse = std::numeric_limits<float>::infinity();
        int blockedFrames = 0;
        std::string blockedBy;
    };

    // Every gate pole standing: checkpoint poles, finish pillars and lock gate bars.
    static std::vector<engine::Transform*> Poles() {
        std::vector<engine::Transform*> out;
        for (engine::GameObject* o :
             engine::Engine::Get().FindObjectsOfType<engine::GameObject>()) {
            const std::string& n = o->name();
            const bool pole =
                n.rfind("Pole", 0) == 0 || n.rfind("Pillar", 0) == 0 || n.rfind("Bar", 0) == 0;
            if (pole && o->activeInHierarchy()) out.push_back(o->transform());
        }
        return out;
    }

    // Whether the segment passes through the object's unit cube (the poles are scaled cubes).
    static bool Crosses(const engine::Transform& box, const Vector3& from, const Vector3& to) {
        const Vector3 a = box.InverseTransformPoint(from);
        const Vector3 b = box.InverseTransformPoint(to);
        float enter = 0.f, leave = 1.f;
        for (int i = 0; i < 3; ++i) {
            const float d = b[i] - a[i];
            if (std::fabs(d) < 1e-6f) {
                if (std::fabs(a[i]) > 0.5f) return false;
                continue;
            }
            float t0 = (-0.5f - a[i]) / d, t1 = (0.5f - a[i]) / d;
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return false;
        }
        return true;
    }

    // Steps for the seconds given, watching the drawn view against the course top and the poles.
    Watch WatchNewBall(float seconds, float courseTop) {
        Watch w;
        engine::GameObject* camera = eng().FindWithTag("MainCamera");
        EXPECT_NE(camera, nullptr);
        const std::vector<engine::Transform*> poles = Poles();
        const float until = engine::Time::time() + seconds;
        while (camera && engine::Time::time() < until) {
            Step();
            BallController* ball = Spawner()->CurrentBall();
            if (!ball || !ball->gameObject()->activeInHierarchy()) continue;
            const Vector3 eye = camera->transform()->position();
            w.lowestOverCourse = std::min(w.lowestOverCourse, eye.y - courseTop);
            for (engine::Transform* p : poles)
                if (Crosses(*p, eye, ball->transform()->position())) {
                    ++w.blockedFrames;
                    w.blockedBy = p->gameObject()->name();
                }
        }
        return w;
    }
};

TEST_F(FollowCameraTest, ANewBallIsSeenFromAboveTheCourseDownItsHeadingAndPastTheGatePoles) {
    struct Case {
        const char* name;
        int level;       // stored level index; the one before stands behind it with its gates
        int checkPoint;  // where the ball comes back after a fall; -1: only the start
    };
    const Case cases[] = {
        {"the first level's start", 0, -1},
        {"a later level, its start and a fall", 4, 0},
        {"a fall back onto a turned checkpoint", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        if (c.level > 0) {
            engine::PlayerPrefs::SetInt("_previousLevel", c.level - 1);
            engine::PlayerPrefs::SetInt("_currentLevel", c.level);
            engine::PlayerPrefs::SetInt("_nextLevel", c.level + 1);
            engine::PlayerPrefs::SetInt("_lastLevelIndex", c.level);
        }
        ASSERT_TRUE(OpenPlayScene());
        TapToPlay();
        const float courseTop = Current()->FirstCheckPoint()->position().y;
        Watch start = WatchNewBall(3.f, courseTop);
        EXPECT_GT(start.lowestOverCourse, 1.5f) << "at the start";
        EXPECT_EQ(start.blockedFrames, 0) << "at the start, behind " << start.blockedBy;
        if (c.checkPoint < 0) continue;

        engine::Transform* back = Current()->checkPointParent->GetChild(c.checkPoint);
        ASSERT_NE(back, nullptr);
        Current()->CurrentCheckPoint = back;
        int falls = 0;
        subscriptions.push_back(
            BallController::OnFallen().Subscribe([&falls](const bool&) { ++falls; }));
        BallController* fallen = Spawner()->CurrentBall();
        PushOffCourse(fallen);
        ASSERT_GT(StepUntilFallen(&falls), 0.f);
        ASSERT_TRUE(StepUntil(
            [&] {
                BallController* b = Spawner()->CurrentBall();
                return b && b->gameObject()->activeInHierarchy() &&
                       engine::Magnitude(b->transform()->position() - back->position()) < 1.f;
            },
            600))
            << "a new ball on the checkpoint";
        Watch respawn = WatchNewBall(3.f, back->position().y);
        EXPECT_GT(respawn.lowestOverCourse, 1.5f) << "after the fall";
        EXPECT_EQ(respawn.blockedFrames, 0) << "after the fall, behind " << respawn.blockedBy;
        // Behind the ball along the checkpoint's heading, looking down the course.
        Vector3 view = eng().FindWithTag("MainCamera")->transform()->forward();
        Vector3 ahead = back->forward();
        view.y = ahead.y = 0.f;
        EXPECT_GT(glm::dot(engine::Normalized(view), engine::Normalized(ahead)), 0.98f);
        ClearSubscriptions();
    }
}

}  // namespace
