// eng::InputField: a one-line or multi-line text entry. A click focuses it (it becomes the event
// system's selected object); while focused it takes the typed text from InputState, Backspace
// removes the last character, Return (single line) or a press elsewhere ends the edit. Its text is
// shown through `textComponent`, with `placeholder` shown while it is empty.
#pragma once
#include <string>

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Text;

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    std::string text;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // characters (not bytes); 0: no limit
    bool multiLine = false;

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    bool isFocused() const { return _focused; }
    // Sets the text (cut to the limit) and shows it; raises onValueChanged when it changed.
    void SetText(std::string value);
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Number of UTF-8 characters in `s`.
    static size_t CharCount(const std::string& s);

private:
    void Show();
    bool _focused = false;
};

}  // namespace eng
