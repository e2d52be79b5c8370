/*
 * Resolves the names in a controller asset into hashes and indices. Compile fills the state hashes
 * first, because the default state and the transitions are then looked up in them through
 * FindState. It runs once, on demand, from FindState and the header's accessors. A transition that
 * cannot be resolved is logged and left out, and the others still compile.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

namespace engine {

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t) {
    t.Field("parameters", &AnimatorController::parameters)
        .Field("states", &AnimatorController::states)
        .Field("defaultState", &AnimatorController::defaultState)
        .Field("transitions", &AnimatorController::transitions);
}

int AnimatorController::FindParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int nameHash) {
    Compile();
    for (size_t i = 0; i < _stateHashes.size(); ++i)
        if (_stateHashes[i] == nameHash) return static_cast<int>(i);
    return -1;
}

void AnimatorController::Compile() {
    if (_compiled) return;
    // Set before the work starts, because FindState below calls Compile again; with the flag still
    // false that would recurse without end.
    _compiled = true;
    const std::string who = "animator controller '" + name() + "'";
    _stateHashes.clear();
    for (auto& s : states)
        _stateHashes.push_back(Animator::StringToHash(s.name));
    _defaultState = states.empty() ? -1 : 0;
    // An unknown name keeps the fallback set above: state 0, or -1 when there are no states.
    if (!defaultState.empty()) {
        int d = FindState(Animator::StringToHash(defaultState));
        if (d < 0)
            Debug::LogError(who + ": default state '" + defaultState + "' does not exist");
        else
            _defaultState = d;
    }
    _transitions.clear();
    // Any-state transitions are tried before the current state's own.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& t : transitions) {
            bool any = t.from == AnimatorStateTransition::ANY_STATE;
            // Pass 0 takes the ANY_STATE transitions and pass 1 the rest, so A -> B, AnyState ->
            // C, B -> A in the asset compiles to AnyState -> C, A -> B, B -> A.
            if (any != (pass == 0)) continue;
            const std::string what = who + ": transition '" + t.from + "' -> '" + t.to + "'";
            Transition c{};
            c.from = any ? -1 : FindState(Animator::StringToHash(t.from));
            c.to = FindState(Animator::StringToHash(t.to));
            c.hasExitTime = t.hasExitTime;
            // A negative time becomes 0, and NaN or infinity becomes 1, the end of the first pass.
            c.exitTime = std::isfinite(t.exitTime) ? std::fmax(0.f, t.exitTime) : 1.f;
            c.canTransitionToSelf = t.canTransitionToSelf;
            // For an ANY_STATE transition -1 in from is a valid value, so it counts as a failed
            // lookup only when any is false.
            if ((!any && c.from < 0) || c.to < 0) {
                Debug::LogError(what + " names a state that does not exist; dropped");
                continue;
            }
            bool ok = true;
            // One bad condition drops the whole transition; skipping just that condition would let
            // the transition fire on fewer tests than were written.
            for (auto& cond : t.conditions) {
                int p = FindParameter(cond.parameter);
                if (p < 0) {
                    Debug::LogError(what + ": no parameter '" + cond.parameter + "'; dropped");
                    ok = false;
                    break;
                }
                auto type = parameters[static_cast<size_t>(p)].type;
                bool boolish = type == AnimatorControllerParameterType::Bool ||
                               type == AnimatorControllerParameterType::Trigger;
                bool testsBool = cond.mode == AnimatorConditionMode::If ||
                                 cond.mode == AnimatorConditionMode::IfNot;
                bool equality = cond.mode == AnimatorConditionMode::Equals ||
                                cond.mode == AnimatorConditionMode::NotEqual;
                // Greater on a Float passes; Equals on a Float is refused, and so is If on an Int,
                // where boolish is false but testsBool is true.
                if (boolish != testsBool ||
                    (equality && type == AnimatorControllerParameterType::Float)) {
                    Debug::LogError(what + ": condition on '" + cond.parameter +
                                    "' does not fit its type; dropped");
                    ok = false;
                    break;
                }
                c.conditions.push_back({p, cond.mode, cond.threshold});
            }
            if (!ok) continue;
            if (!c.hasExitTime && c.conditions.empty()) {
                Debug::LogError(what + " has neither an exit time nor a condition; dropped");
                continue;
            }
            _transitions.push_back(std::move(c));
        }
    }
}

}  // namespace engine
