#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/AnimatorUpdateMode.h"
#include "platform/core/Component.h"

namespace engine {

struct AnimatedFloatProperty;

// Runs a controller on its object: parameters set by game code, transitions checked and the
// current clip applied once a frame, after Update. Parameters are best addressed by hashes made
// once (StringToHash); the name overloads hash on each call. Clip events call the methods of
// that name on the animator's object, or else on its nearest ancestor that has one. Switching an
// animator off puts what its clips move back to the pose it had when first bound.
class Animator : public Component {
public:
    Ref<AnimatorController> controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1.f;  // multiplies every state's speed; below 0 counts as 0

    static void Reflect(TypeBuilder<Animator>& t);
    // FNV-1a of the name: stable across runs, usable in constant expressions.
    static constexpr int StringToHash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name)
            h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
        return static_cast<int>(h);
    }

    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id);
    bool GetBool(std::string_view name) { return GetBool(StringToHash(name)); }
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id);
    int GetInteger(std::string_view name) { return GetInteger(StringToHash(name)); }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id);
    float GetFloat(std::string_view name) { return GetFloat(StringToHash(name)); }
    bool HasParameter(int id);

    // Jumps to a state at once (no transition), at a normalized time.
    void Play(int stateNameHash, float normalizedTime = 0.f);
    void Play(std::string_view stateName, float normalizedTime = 0.f) {
        Play(StringToHash(stateName), normalizedTime);
    }
    AnimatorStateInfo GetCurrentStateInfo();
    bool IsInState(std::string_view stateName) {
        return GetCurrentStateInfo().nameHash == StringToHash(stateName);
    }
    // Forgets the bound targets (after the hierarchy under the animator changed).
    void Rebind();

    // One step of the state machine by deltaTime (before speed); the frame loop calls it.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    ~Animator() override;

    int _systemIndex = -1;  // slot in the animator list

private:
    struct Param {
        int hash;
        AnimatorControllerParameterType type;
        float f;
        int i;
        bool b;
    };
    struct Channel {
        const ClipCurve* curve;
        int target;  // transform target, or -1
        int axis;    // 0..2 inside the target's vector
        int vector;  // 0 position, 1 euler, 2 scale, 3 active, 4 float property
        Ref<GameObject> object;
        Ref<Component> component;
        const AnimatedFloatProperty* property;
    };
    struct TransformTarget {
        Ref<Transform> transform;
        Vector3 values[3];
        uint8_t masks[3];
    };
    struct EventReceiver {
        Ref<Component> component;
        const std::function<void(Object*)>* method;
    };
    // A transform's local values on the axes some clip animates, taken when first bound.
    struct RestPose {
        Ref<Transform> transform;
        Vector3 values[3];
        uint8_t masks[3];
    };
    struct StateBinding {
        bool bound = false;
        AnimationClip* clip = nullptr;
        std::vector<Channel> channels;
        std::vector<TransformTarget> targets;
        std::vector<std::vector<EventReceiver>> receivers;  // per clip event
    };

    bool EnsureReady();
    Param* FindParam(int id, AnimatorControllerParameterType want, const char* what);
    void ResetToDefaults();
    void Enter(int state, float time);
    StateBinding& Bind(int state);
    float StateLength(int state);
    bool FireEvents(StateBinding& b, float from, float to, bool inclusiveStart);
    bool TryTransition(float n0, float n1, bool inclusiveStart);
    void Apply(StateBinding& b, float time);
    void WarnOnce(const std::string& line);
    void RememberRestPose(Transform* tr, int vector, int axis);

    AnimatorController* _boundController = nullptr;
    std::vector<Param> _params;
    std::vector<StateBinding> _bindings;
    std::vector<RestPose> _restPoses;
    int _state = -1;
    float _time = 0.f;
    bool _fresh = true;  // events at the state's very start still to fire
    uint32_t _enterSerial = 0;
    bool _wasDisabled = false;
    bool _warned = false;
};

}  // namespace engine
