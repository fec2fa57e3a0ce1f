#include "engine/ui/InputField.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/InputState.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace eng {

ENG_COMPONENT(InputField, "InputField") {
    RegisterSelectableFields<InputField>(r);
    r.Field("text", &InputField::text)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("multiLine", &InputField::multiLine);
}

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// `s` cut to at most `limit` UTF-8 characters (never inside a character).
std::string CutTo(const std::string& s, size_t limit) {
    // Counts lead bytes and cuts just before the one that would exceed the limit: "aéb" is 4
    // bytes, and limit 2 keeps the first 3.
    size_t chars = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        if (chars == limit) return s.substr(0, i);
        ++chars;
    }
    return s;
}
}  // namespace

size_t InputField::CharCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

void InputField::SetText(std::string value) {
    if (characterLimit > 0) value = CutTo(value, static_cast<size_t>(characterLimit));
    // Compared after the cut, so typing into a full field leaves the text equal and raises no
    // signal.
    if (value == text) {
        Show();
        return;
    }
    text = std::move(value);
    Show();
    onValueChanged(text);
}

void InputField::Show() {
    if (Text* t = textComponent.get()) t->text = text;
    if (Graphic* p = placeholder.get()) p->SetEnabled(text.empty() && !_focused);
}

void InputField::Start() { Show(); }

void InputField::ActivateInputField() {
    if (!CanInteract()) return;
    if (EventSystem* es = hasEngine() ? EventSystem::Of(engine()) : nullptr) es->SetSelected(sceneObject());
    else OnSelect();
}

void InputField::DeactivateInputField() {
    EventSystem* es = hasEngine() ? EventSystem::Of(engine()) : nullptr;
    if (es && es->selected() == sceneObject()) es->SetSelected(nullptr);
    else OnDeselect();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
    if (!CanInteract()) return;
    _focused = true;
    Show();
}

void InputField::OnDeselect() {
    // The guard, with the flag cleared before the signal, raises onEndEdit once per focus, even if
    // a handler deactivates the field again.
    if (!_focused) return;
    _focused = false;
    Show();
    onEndEdit(text);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (_focused) DeactivateInputField();
}

void InputField::Update() {
    if (!_focused) return;
    InputState* in = InputState::Of(engine());
    if (!in) return;
    std::string value = text;
    if (in->GetKeyDown(KeyCode::Backspace) && !value.empty()) {
        size_t i = value.size() - 1;
        while (i > 0 && IsContinuation(static_cast<unsigned char>(value[i]))) --i;
        value.erase(i);
    }
    for (char c : in->textInput())
        if (c != '\n' || multiLine) value += c;
    if (multiLine && in->GetKeyDown(KeyCode::Return)) value += '\n';
    SetText(std::move(value));
    if (!multiLine && in->GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

}  // namespace eng
