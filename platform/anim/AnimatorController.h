#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorControllerParameter.h"
#include "platform/anim/AnimatorState.h"
#include "platform/anim/AnimatorStateTransition.h"
#include "platform/data/DataAsset.h"

namespace engine {

// A state machine asset shared by every animator that uses it: parameters, states (the first,
// or defaultState, is where it starts) and transitions, tried in file order with the ANY_STATE
// ones first.
class AnimatorController : public DataAsset {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::string defaultState;
    std::vector<AnimatorStateTransition> transitions;

    static void Reflect(TypeBuilder<AnimatorController>& t);

    // Resolved form, made once on first use; a bad transition is dropped with one error line.
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        bool hasExitTime;
        float exitTime;
        bool canTransitionToSelf;
        std::vector<Condition> conditions;
    };
    void Compile();
    const std::vector<Transition>& compiledTransitions() {
        Compile();
        return _transitions;
    }
    int defaultStateIndex() {
        Compile();
        return _defaultState;
    }
    const std::vector<int>& stateHashes() {
        Compile();
        return _stateHashes;
    }
    int FindState(int nameHash);
    int FindParameter(std::string_view name) const;

private:
    bool _compiled = false;
    int _defaultState = -1;
    std::vector<int> _stateHashes;
    std::vector<Transition> _transitions;
};

}  // namespace engine
