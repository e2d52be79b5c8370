/*
 * Keeps a UTF-8 string within a code point limit and mirrors it to a text component and a
 * placeholder. Edits go through Assign, which cuts and compares, and then ShowText; SetText fires
 * the change event last, so a listener finds the components already up to date. Typing and
 * deleting need focus, which activation takes and deactivation gives back.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFieldChecks.h"

namespace engine {

void InputField::Reflect(TypeBuilder<InputField>& t) {
    t.Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::characterLimit_, ui_checks::NotNegativeCount)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("readOnly", &InputField::readOnly);
}

// Continuation bytes in UTF-8 look like 10xxxxxx, so counting the other bytes counts code points:
// "aé" has 3 bytes and gives 2.
size_t InputField::CountCodePoints(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

size_t InputField::BytesOfFirst(std::string_view s, size_t codePoints) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Stops at the lead byte of the next code point, so a cut never splits one: "éa" with
            // 1 gives 2.
            if (seen == codePoints) return i;
            ++seen;
        }
    }
    return s.size();
}

void InputField::Awake() {
    Selectable::Awake();
    // Reflected fields are filled in directly, so the limit is applied here, without an event.
    Assign(text_);
    ShowText();
}

void InputField::SetCharacterLimit(int limit) {
    if (ui_checks::NotNegativeCount(limit)) {
        Debug::LogWarning("InputField: negative character limit; using none");
        limit = 0;
    }
    characterLimit_ = limit;
    // Lowering the limit from 5 to 3 cuts "hello" to "hel" and fires onValueChanged.
    SetText(text_);
}

bool InputField::Assign(std::string_view utf8) {
    if (characterLimit_ > 0)
        utf8 = utf8.substr(0, BytesOfFirst(utf8, static_cast<size_t>(characterLimit_)));
    if (utf8 == text_) return false;
    text_.assign(utf8);
    return true;
}

void InputField::SetText(std::string_view utf8) {
    bool changed = Assign(utf8);
    ShowText();
    if (changed) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string_view utf8) {
    Assign(utf8);
    ShowText();
}

void InputField::ShowText() {
    if (Text* t = textComponent.get()) t->SetText(text_);
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (_focused || readOnly || !IsInteractable()) return;
    _focused = true;
    EventSystem::Get().SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared first: if ClearFocus leads back here through OnDeselect, the guard returns and
    // onEndEdit fires once.
    _focused = false;
    if (EventSystem* es = EventSystem::Find()) es->ClearFocus(this);
    onEndEdit.Invoke(text_);
}

void InputField::InsertText(std::string_view utf8) {
    if (!_focused || readOnly) return;
    std::string s;
    s.reserve(utf8.size());
    for (char c : utf8)
        if (c != '\n' && c != '\r') s.push_back(c);  // one line
    if (characterLimit_ > 0) {
        // The min keeps the unsigned subtraction from wrapping when the text is over the limit.
        // With limit 5 and "abc", room is 2.
        size_t room = static_cast<size_t>(characterLimit_) -
                      std::min(CountCodePoints(text_), static_cast<size_t>(characterLimit_));
        s.resize(BytesOfFirst(s, room));
    }
    if (s.empty()) return;
    SetText(text_ + s);
}

void InputField::DeleteBackward() {
    if (!_focused || readOnly || text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, so "aé" becomes "a".
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80)
        --cut;
    SetText(std::string(text_, 0, cut));
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    // A field disabled while focused still fires onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine
