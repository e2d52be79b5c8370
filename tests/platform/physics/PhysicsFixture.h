/*
 * Gives the physics tests a fresh engine, short builders for boxes and balls, and a component that
 * records callbacks. A test builds its scene, attaches recorders with Record, then steps the host
 * or the simulation and inspects events. Recorders made by Record append to the same list, so the
 * order of lines across objects can be checked. Log messages above plain information are gathered
 * separately in logged.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Writes every physics callback it receives as "<own name> <event> <other name>".
struct Recorder : Component {
    // Null turns the text log off, so no strings are built; the allocation tests need that. The
    // handlers and the enter fields work either way.
    std::vector<std::string>* log = nullptr;
    std::function<void(Collider*)> onTriggerEnter;
    std::function<void(const Collision&)> onCollisionEnter;
    // This and the next three fields hold data of the latest collision enter only; a further enter
    // overwrites them.
    Vector3 enterVelocity{0.f};
    ContactPoint enterContact;
    int enterContacts = 0;
    Rigidbody* enterBody = nullptr;

    void Add(const char* what, Collider* other) {
        if (log)
            log->push_back(gameObject()->name() + " " + what + " " + other->gameObject()->name());
    }
    void OnTriggerEnter(Collider* c) override {
        // Logged before the handler runs, because the handler may destroy the other object, whose
        // name is read here. It also keeps the enter line ahead of any exit the handler causes.
        Add("trigger-enter", c);
        if (onTriggerEnter) onTriggerEnter(c);
    }
    void OnTriggerStay(Collider* c) override { Add("trigger-stay", c); }
    void OnTriggerExit(Collider* c) override { Add("trigger-exit", c); }
    void OnCollisionEnter(const Collision& c) override {
        Add("enter", c.collider());
        enterVelocity = c.relativeVelocity();
        enterContacts = c.contactCount();
        // Takes the last contact, so an enter must carry at least one; a count of 0 would ask for
        // index -1.
        enterContact = c.GetContact(c.contactCount() - 1);
        enterBody = c.rigidbody();
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionStay(const Collision& c) override { Add("stay", c.collider()); }
    void OnCollisionExit(const Collision& c) override { Add("exit", c.collider()); }
};

// A fresh engine per test on a 0.02 s frame, so each frame runs exactly one fixed step.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysicsTypes();
        engine = std::make_unique<Engine>();
        host = std::make_unique<HeadlessHost>(*engine, 0.02f);
        // The sink captures this fixture, so TearDown must remove it before the fixture is gone.
        sink = Debug::AddSink([this](LogLevel l, std::string_view m) {
            if (l != LogLevel::Info) logged.emplace_back(m);
        });
    }
    void TearDown() override {
        Debug::RemoveSink(sink);
        engine.reset();
        // Layer names are static and outlive the engine, so they are reset to keep one test's
        // names out of the next.
        LayerMask::ResetNames();
    }

    // Has no Rigidbody, which makes it static. The size is the full extent: height 1 at y = -0.5
    // puts the top at y = 0.
    GameObject* StaticBox(const std::string& name, const Vector3& pos, const Vector3& size,
                          const Vector3& euler = Vector3(0.f)) {
        GameObject* go = engine->CreateGameObject(name);
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    Rigidbody* Ball(const std::string& name, const Vector3& pos, float radius = 0.5f,
                    float mass = 1.f) {
        GameObject* go = engine->CreateGameObject(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
    Recorder* Record(GameObject* go) {
        auto* r = go->AddComponent<Recorder>();
        r->log = &events;
        return r;
    }
    // Matches whole lines, so "Ball enter Zone" does not count "Ball trigger-enter Zone".
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(events.begin(), events.end(), line));
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<HeadlessHost> host;
    std::vector<std::string> events;
    std::vector<std::string> logged;
    int sink = 0;
};

}  // namespace physics_test
