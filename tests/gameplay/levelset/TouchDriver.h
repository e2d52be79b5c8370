#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gameplay/entities/BallController.h"
#include "gameplay/levels/BaseLevel.h"
#include "gameplay/traps/MovingElevatorTrap.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/vcam/VirtualCamera.h"

// A test player: one finger that steers the ball along a level's course, read from the level's
// own tiles, as a person would drag it on the phone. Each frame, before the frame runs, it
// works out the push it wants in the world, turns that into a drag as seen through the follow
// camera (as the ball's input reads it back), and moves the finger by that much. When the
// finger nears the screen's edge it is lifted and put down again in the middle.
class TouchDriver {
public:
    using BaseLevel = Velmaro::Scripts::GameEntities::Levels::BaseLevel;
    using BallController = Velmaro::Scripts::GameEntities::Player::BallController;
    using Elevator = Velmaro::Scripts::GameEntities::Trap::MovingElevatorTrap;

    // Push per metre per second of missing speed, in screen fractions of one frame's drag.
    static constexpr float GAIN = 0.03f;
    static constexpr float MAX_DRAG = 0.2f;
    static constexpr float LOOK_AHEAD = 2.5f;
    static constexpr float EDGE = 40.f;  // pixels

    // Reads the route from the level's course and its moving platforms; call before the level
    // turns live, while the platforms still stand at their first stop.
    explicit TouchDriver(BaseLevel* level) {
        engine::Transform* course = level->transform()->Find("Course");
        if (course) {
            for (engine::Transform* piece : course->children()) {
                if (piece->gameObject()->name().find("Corner") != std::string::npos) continue;
                engine::Transform* tile = piece->Find("Tile");
                if (!tile) tile = piece->Find("Deck");
                if (!tile) continue;
                const engine::Vector3 entry = Flat(piece->position());
                const engine::Vector3 exit = entry + Flat(piece->forward()) * tile->localScale().z;
                if (_route.empty() || engine::Magnitude(_route.back() - entry) > 0.01f)
                    _route.push_back(entry);
                _route.push_back(exit);
            }
        }
        if (engine::Transform* traps = level->trapParent.get()) {
            for (engine::Transform* t : traps->children()) {
                auto* e = t->gameObject()->GetComponent<Elevator>();
                if (!e || e->pivotPositions.size() < 2) continue;
                Platform lift;
                lift.body = e;
                lift.near = t->TransformPoint(e->pivotPositions.front());
                lift.far = t->TransformPoint(e->pivotPositions.back());
                _lifts.push_back(lift);
            }
        }
    }

    size_t routePoints() const { return _route.size(); }

    // Cruise speeds tried in turn after each fall, so a trap that caught the ball once is met
    // at another moment the next time.
    void SetAttempt(int attempt) {
        static constexpr float SPEEDS[] = {6.f, 4.5f, 7.5f, 3.5f, 5.f, 8.5f};
        _cruise = SPEEDS[attempt % (sizeof SPEEDS / sizeof SPEEDS[0])];
        _segment = -1;
    }

    // Called once before each frame.
    void Drive(BallController* ball, const engine::VirtualCamera* camera, float now) {
        if (!ball || !camera || !ball->IsPhysicActive() || _route.size() < 2) {
            Lift();
            return;
        }
        const engine::Vector3 at = ball->transform()->position();
        const engine::Vector3 velocity = Flat(ball->GetVelocity());
        const engine::Vector3 want = WantedVelocity(at, now);
        engine::Vector3 push = (want - velocity) * GAIN;
        push = engine::ClampMagnitude(push, MAX_DRAG);

        engine::Vector3 forward = Flat(camera->transform()->forward());
        forward = engine::Normalized(forward);
        const engine::Vector3 right(forward.z, 0.f, -forward.x);
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        const engine::Vector2 drag(glm::dot(push, right) * w, glm::dot(push, forward) * h);

        if (!_down) {
            _finger = {w * 0.5f, h * 0.5f};
            engine::Input::InjectTouchDown(0, _finger);
            _down = true;
            return;
        }
        const engine::Vector2 next = _finger + drag;
        if (next.x < EDGE || next.y < EDGE || next.x > w - EDGE || next.y > h - EDGE) {
            Lift();
            return;
        }
        _finger = next;
        engine::Input::InjectTouchMove(0, _finger);
    }

    void Lift() {
        if (!_down) return;
        engine::Input::InjectTouchUp(0, _finger);
        _down = false;
    }

private:
    struct Platform {
        Elevator* body = nullptr;
        engine::Vector3 near{0.f}, far{0.f};
        engine::Vector3 last{0.f};
        float arrivedAt = -100.f;
        bool wasNear = false;
    };

    static engine::Vector3 Flat(engine::Vector3 v) {
        v.y = 0.f;
        return v;
    }

    // Nearest point of the route, as a segment index and the distance along that segment.
    void Locate(const engine::Vector3& p, int& segment, float& along) const {
        float best = 1e9f;
        const int count = static_cast<int>(_route.size()) - 1;
        const int from = _segment < 0 ? 0 : std::max(0, _segment - 1);
        const int to = _segment < 0 ? count : std::min(count, _segment + 3);
        for (int i = from; i < to; ++i) {
            const engine::Vector3 a = _route[i], b = _route[i + 1];
            const engine::Vector3 ab = b - a;
            const float len = engine::Magnitude(ab);
            const float t = std::clamp(glm::dot(Flat(p) - a, ab) / std::max(len, 1e-4f), 0.f, len);
            const float d = engine::Magnitude(Flat(p) - (a + ab * (t / std::max(len, 1e-4f))));
            if (d < best - 1e-3f || (d < best + 0.05f && i > segment)) {
                best = std::min(best, d);
                segment = i;
                along = t;
            }
        }
    }

    engine::Vector3 PointAhead(int segment, float along, float distance) const {
        float left = along + distance;
        for (int i = segment; i + 1 < static_cast<int>(_route.size()); ++i) {
            const engine::Vector3 ab = _route[i + 1] - _route[i];
            const float len = engine::Magnitude(ab);
            if (left <= len || i + 2 == static_cast<int>(_route.size()))
                return _route[i] + ab * (left / std::max(len, 1e-4f));
            left -= len;
        }
        return _route.back();
    }

    engine::Vector3 WantedVelocity(const engine::Vector3& at, float now) {
        int segment = _segment < 0 ? 0 : _segment;
        float along = 0.f;
        Locate(at, segment, along);
        _segment = segment;
        const engine::Vector3 flat = Flat(at);
        for (Platform& lift : _lifts) {
            engine::Vector3 hold;
            if (LiftWants(lift, flat, at.y, now, hold)) return hold;
        }
        const engine::Vector3 target = PointAhead(segment, along, LOOK_AHEAD);
        return engine::Normalized(target - flat) * _cruise;
    }

    // Waits at the edge for the platform, rides it across, and only then rolls on.
    bool LiftWants(Platform& lift, const engine::Vector3& at, float height, float now,
                   engine::Vector3& velocity) {
        const engine::Vector3 pos = lift.body->transform()->position();
        const engine::Vector3 flatPos = Flat(pos);
        const engine::Vector3 near = Flat(lift.near), far = Flat(lift.far);
        const engine::Vector3 dir = engine::Normalized(far - near);
        const bool isNear = engine::Magnitude(flatPos - near) < 0.15f;
        if (isNear && !lift.wasNear) lift.arrivedAt = now;
        lift.wasNear = isNear;
        const bool isFar = engine::Magnitude(flatPos - far) < 0.15f;
        const engine::Vector3 moved = (flatPos - lift.last) / std::max(1e-4f, now - _lastTime);
        lift.last = flatPos;
        _lastTime = now;

        const engine::Vector3 rel = at - flatPos;
        const bool onBoard = std::fabs(glm::dot(rel, dir)) < 1.8f &&
                             std::fabs(glm::dot(rel, engine::Vector3(dir.z, 0.f, -dir.x))) < 1.8f &&
                             height > pos.y;
        if (onBoard) {
            if (isFar) return false;
            velocity = moved + rel * -3.f;
            return true;
        }
        // Before the gap: between 7 m short of the platform's first stop and its edge.
        const float toNear = glm::dot(near - at, dir);
        if (toNear < 1.5f || toNear > 7.f) return false;
        const float lateral = std::fabs(glm::dot(at - near, engine::Vector3(dir.z, 0.f, -dir.x)));
        if (lateral > 3.f) return false;
        if (isNear && now - lift.arrivedAt < 0.5f) {
            velocity = engine::Normalized(flatPos - at) * 5.f;
            return true;
        }
        const engine::Vector3 wait = near - dir * 3.6f;
        velocity = engine::ClampMagnitude((wait - at) * 3.f, _cruise);
        return true;
    }

    std::vector<engine::Vector3> _route;
    std::vector<Platform> _lifts;
    int _segment = -1;
    float _cruise = 6.f;
    float _lastTime = 0.f;
    bool _down = false;
    engine::Vector2 _finger{0.f};
};
