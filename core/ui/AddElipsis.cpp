/*
 * Writes the text to the label, then shortens it when it has more code points than allowed;
 * without a label the text comes back uncut.
 */
#include "core/ui/AddElipsis.h"

#include "engine/render/Font.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"

std::string AddElipsis::AddThreeDots(const std::string& text) {
    auto* label = GetComponent<engine::Text>();
    if (!label) return text;
    label->text = text;
    int numberOfCharacters = static_cast<int>(engine::CodePointCount(label->text));
    engine::Debug::Log(label->text + "   all characters: " + std::to_string(numberOfCharacters) +
                       " visible characters: " + std::to_string(numberOfVisibleCharacters));
    if (numberOfVisibleCharacters < numberOfCharacters) {
        // A limit of 7 keeps 5 characters before the dots: "abcdefghij" becomes "abcde...". The
        // offset is taken by code point, so no multi-byte letter is split.
        size_t keep = static_cast<size_t>(std::max(0, numberOfVisibleCharacters - 2));
        label->text = label->text.substr(0, engine::CodePointOffset(label->text, keep)) + "...";
    }
    return label->text;
}
