// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/workspace/ProjectTexts.h"

#include "engine/workspace/ConversionConstants.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace strativa {

namespace {

// The text cut into characters: one UTF-8 sequence each, or one byte where the bytes are not
// UTF-8.
std::vector<std::string_view> characters(std::string_view utf8) {
    // Works byte by byte and cannot fail: length is at least 1 on each pass, so the loop moves
    // forward, and the pieces joined in order give back the input.
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The top bits of the lead byte give the length: 0xC3 >> 5 is 0x06, so two bytes. A stray
        // continuation byte such as 0x80 matches no pattern and stands alone.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x06 ? 2
                             : (lead >> 4) == 0x0E ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
        // A sequence cut short by the end of the text is taken as one byte, which also keeps the
        // loop below from reading past the end.
        if (i + length > utf8.size()) {
            length = 1;
        }
        // Each following byte must look like 10xxxxxx. On a mismatch just the lead byte is taken,
        // so the next character is not swallowed with it.
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
                length = 1;
                break;
            }
        }
        result.push_back(utf8.substr(i, length));
        i += length;
    }
    return result;
}

// Needs a character that is not empty, which characters() guarantees.
bool isControl(std::string_view character) {
    const auto first = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) {
        return first < 0x20 || first == 0x7F;
    }
    // U+0080 to U+009F: C2 80 to C2 9F.
    return character.size() == 2 && first == 0xC2 &&
           static_cast<unsigned char>(character[1]) <= 0x9F;
}

}  // namespace

std::string WithoutControlCharacters(std::string_view utf8) {
    std::string kept;
    for (const std::string_view character : characters(utf8)) {
        if (!isControl(character)) {
            kept += character;
        }
    }
    return kept;
}

FittedText FitProjectText(const ProjectTextField& field, std::string_view utf8) {
    FittedText fitted;
    int count = 0;
    for (const std::string_view character : characters(utf8)) {
        // An allowed list holds single bytes, so a longer character fails it. NUL is ruled out
        // before strchr, which would match the list's own terminator.
        const bool allowed =
            !isControl(character) &&
            (field.allowed == nullptr || (character.size() == 1 && character[0] != '\0' &&
                                          std::strchr(field.allowed, character[0]) != nullptr));
        if (!allowed) {
            fitted.dropped = true;
            continue;
        }
        // The loop goes on past the limit so that a character the field does not take still sets
        // dropped there.
        if (count == field.maxLength) {
            fitted.cut = true;
            continue;
        }
        fitted.text += character;
        ++count;
    }
    return fitted;
}

PrefilledText PrefillProjectText(const ProjectTextField& field, std::string_view utf8) {
    const std::string label = [&field] {
        std::string text = field.label;
        while (!text.empty() && text.back() == ' ') {
            text.pop_back();
        }
        return text;
    }();
    const std::string shown = WithoutControlCharacters(utf8);
    const FittedText fitted = FitProjectText(field, utf8);
    PrefilledText prefilled;
    // Without an allowed list just control characters can be dropped; such a text is taken without
    // them and gets no note. This test comes before the cut, so "123456789012X" for the cone
    // number is left out whole.
    if (fitted.dropped && field.allowed != nullptr) {
        prefilled.note = label + " \"" + shown + "\" from the file left out: the box takes only " +
                         field.allowed;
        return prefilled;
    }
    prefilled.text = fitted.text;
    if (fitted.cut) {
        prefilled.note = label + " \"" + shown + "\" from the file cut to its first " +
                         std::to_string(field.maxLength) + " characters";
    }
    return prefilled;
}

ProjectInformation HeaderProjectTexts(const SoundingAsRead& read, Units shown) {
    ProjectInformation texts;
    texts.ProjDate = read.HeaderDate;
    texts.ProjNum = read.HeaderProjNum;
    texts.ProjTitle = read.HeaderProjTitle;
    texts.ProjLocationNo = read.HeaderLocationNo;
    texts.ProjConeNo = read.HeaderConeNo;
    double metres = 0.0;
    const std::string& level = read.HeaderGWT;
    const char* end = level.data() + level.size();
    // The number must fill the whole text: "1.5 m" stops at the space and leaves the level empty.
    // from_chars also reads "inf" and "nan", which isfinite turns away.
    if (!level.empty() && std::from_chars(level.data(), end, metres).ptr == end &&
        std::isfinite(metres)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.5g",
                      shown == Units::English ? metres * kFeetPerMetre : metres);
        texts.ProjGWT = text;
    }
    return texts;
}

}  // namespace strativa
