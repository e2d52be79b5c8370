#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Graphic;

// An on/off switch. A click flips it; setting isOn to a new value fires onValueChanged.
// graphic (the check mark) is shown only while on. Calls wired on onValueChanged in scene data
// get the new value when their method takes a bool and no argument is given.
class Toggle : public Selectable {
public:
    static void Reflect(TypeBuilder<Toggle>& t);

    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnPointerClick(const PointerEventData&) override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace engine
