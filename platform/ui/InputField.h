#pragma once
#include <string>
#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Graphic;
class Text;

// A one-line text entry. A click focuses it and opens the keyboard (SDL text input on the
// windowed host); typing, backspace and enter come through the event system. A new text fires
// onValueChanged; leaving the field (enter, or a press elsewhere) fires onEndEdit.
class InputField : public Selectable {
public:
    static void Reflect(TypeBuilder<InputField>& t);

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    bool readOnly = false;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to characterLimit code points (0: no limit).
    void SetText(std::string_view utf8);
    void SetTextWithoutNotify(std::string_view utf8);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    // Keyboard input while focused.
    void InsertText(std::string_view utf8);
    void DeleteBackward();
    void Submit() { DeactivateInputField(); }

    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData&) override;
    void OnDeselect() override;

    // Code points in a UTF-8 string, and the byte length of its first n code points.
    static size_t CountCodePoints(std::string_view s);
    static size_t BytesOfFirst(std::string_view s, size_t codePoints);

private:
    bool Assign(std::string_view utf8);  // true when the text changed
    void ShowText();
    std::string text_;
    int characterLimit_ = 0;
    bool _focused = false;
};

}  // namespace engine
