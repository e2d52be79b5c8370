#include <string>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {

namespace {

// What the script does to the ball before a step.
enum class Act { None, In, Away, DisableCollider, EnableCollider, DisableBody, Destroy, Handler };

struct Row {
    const char* name;
    // Each step: the act, then every callback it and the step raise, in order. Names are of
    // solid contacts; trigger rows expect the same with "trigger-" in front of the event.
    std::vector<std::pair<Act, std::vector<std::string>>> steps;
};

const std::vector<std::string> kNone;
const std::vector<std::string> kEnter{"Box enter Ball", "Ball enter Box"};
const std::vector<std::string> kStay{"Box stay Ball", "Ball stay Box"};
const std::vector<std::string> kExit{"Box exit Ball", "Ball exit Box"};

std::vector<std::string> AsTrigger(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        const size_t space = l.find(' ');
        out.push_back(l.substr(0, space + 1) + "trigger-" + l.substr(space + 1));
    }
    return out;
}

}  // namespace

// The step-to-step diff of touching pairs, for solid contacts and triggers alike: a pair new
// this step enters, one still there stays, one gone exits; a collider or body that leaves
// mid-contact exits once, and so does a ball that a handler destroys as it enters.
TEST_F(PhysicsTest, ContactDiffRaisesEnterStayExitOnce) {
    const Row rows[] = {
        {"new, kept, gone",
         {{Act::None, kNone},
          {Act::In, kEnter},
          {Act::None, kStay},
          {Act::None, kStay},
          {Act::Away, kExit},
          {Act::None, kNone},
          {Act::In, kEnter}}},
        // Disabling raises the exit at once, outside the step.
        {"collider disabled",
         {{Act::In, kEnter},
          {Act::DisableCollider, kExit},
          {Act::None, kNone},
          {Act::EnableCollider, kEnter},
          {Act::None, kStay}}},
        // The collider stays, as a static one that meets nothing static: the step sees it gone.
        {"body disabled", {{Act::In, kEnter}, {Act::DisableBody, kExit}, {Act::None, kNone}}},
        // A destroyed ball hears nothing more; the box hears it leave.
        {"ball destroyed", {{Act::In, kEnter}, {Act::Destroy, {"Box exit Ball"}}}},
        {"handler destroys the ball",
         {{Act::Handler, {"Box enter Ball", "Box exit Ball"}}, {Act::None, kNone}}},
    };
    for (bool trigger : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(trigger ? "trigger: " : "solid: ") + row.name);
            GameObject* box = StaticBox("Box", Vector3(0, -0.5f, 0), Vector3(4, 1, 4));
            box->GetComponent<Collider>()->SetIsTrigger(trigger);
            Recorder* boxRecorder = Record(box);
            // Frozen in place, so a solid contact keeps its depth from step to step.
            Rigidbody* ball = Ball("Ball", Vector3(0, 10, 0));
            ball->SetUseGravity(false);
            ball->SetConstraints(RigidbodyConstraints::FreezeAll);
            Record(ball->gameObject());
            GameObject* ballObject = ball->gameObject();
            auto destroyBall = [&] {
                engine->DestroyImmediate(ballObject);
                ballObject = nullptr;
            };
            int index = 0;
            for (const auto& [act, expected] : row.steps) {
                SCOPED_TRACE(testing::Message() << "step " << index++);
                events.clear();
                switch (act) {
                    case Act::None:
                        break;
                    case Act::In:
                        ball->SetPosition(Vector3(0, 0.45f, 0));
                        break;
                    case Act::Away:
                        ball->SetPosition(Vector3(0, 10, 0));
                        break;
                    case Act::DisableCollider:
                        ballObject->GetComponent<Collider>()->SetEnabled(false);
                        break;
                    case Act::EnableCollider:
                        ballObject->GetComponent<Collider>()->SetEnabled(true);
                        break;
                    case Act::DisableBody:
                        ball->SetEnabled(false);
                        break;
                    case Act::Destroy:
                        destroyBall();
                        break;
                    case Act::Handler:
                        boxRecorder->onTriggerEnter = [&](Collider*) { destroyBall(); };
                        boxRecorder->onCollisionEnter = [&](const Collision&) { destroyBall(); };
                        ball->SetPosition(Vector3(0, 0.45f, 0));
                        break;
                }
                host->Step(1);
                EXPECT_EQ(events, trigger ? AsTrigger(expected) : expected);
            }
            if (ballObject) engine->DestroyImmediate(ballObject);
            engine->DestroyImmediate(box);
            host->Step(1);
        }
    }
}

}  // namespace physics_test
