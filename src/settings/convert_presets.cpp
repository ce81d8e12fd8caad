// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/convert_presets.h"

#include "platform/text.h"

#include <charconv>

namespace sorvane {
namespace {

// Turns Convert presets into the text of the presets file and back, and copies preset options from
// one Settings to another. When reading, ParsePresets cuts the text into lines and passes those
// that count to TakeLine, which starts a preset or changes the one started last, so an option has
// to follow its "[name]". PresetsText goes the other way and leaves out values that AtDefault
// accepts; nothing is lost by that, because a preset being read starts from default Settings.
// IsPresetField decides for reading, writing and copying alike which fields take part.
const SettingField* PresetField(std::string_view key) {
    for (const SettingField& field : SettingFields()) {
        if (field.key == key && IsPresetField(field))
            return &field;
    }
    return nullptr;
}

// A null from FieldText marks a number field, which is then read through its member pointer.
// AtDefault compares these texts, and PresetsText writes them.
std::string FieldValueText(const Settings& settings, const SettingField& field) {
    if (const std::string* text = FieldText(settings, field))
        return *text;
    return std::to_string(settings.*field.number);
}

// Sets one field from its text in the file; false when a number field's text is no number.
bool SetField(Settings& settings, const SettingField& field, std::string_view value) {
    if (std::string* text = FieldText(settings, field)) {
        *text = value;
        return true;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number must take up the whole value: "16px" stops at "p" and is refused, and so is a
    // number too large for int. The field is written only after this check, so a refused value
    // leaves it as it was.
    if (error != std::errc() || end != value.data() + value.size())
        return false;
    settings.*field.number = number;
    return true;
}

// A field that keeps a check box ("_x") holds any number but 0 for a tick, and its default
// may be such a number: a tick is as good as the default's.
bool AtDefault(const Settings& settings, const SettingField& field) {
    static const Settings defaults;
    // With a default of 1, a box holding 5 counts as at its default; PresetsText leaves it out and
    // it reads back as 1, still ticked.
    if (std::string_view(field.key).ends_with("_x"))
        return (settings.*field.number != 0) == (defaults.*field.number != 0);
    return FieldValueText(settings, field) == FieldValueText(defaults, field);
}

std::string LineProblem(size_t line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// Takes one line of the file into presets; the problem when it is wrong.
std::string TakeLine(std::string_view line, std::vector<ConvertPreset>& presets) {
    // front() and back() need a line that is not empty, which ParsePresets sees to by skipping
    // empty ones.
    if (line.front() == '[') {
        // A lone "[" ends in "[" and not "]", so it never reaches size() - 2, which would wrap
        // around. It becomes the empty name, as "[]" does, and IsPresetName refuses both.
        const std::string_view name = line.back() == ']' ? line.substr(1, line.size() - 2) : "";
        if (!IsPresetName(name))
            return "a preset's name must stand alone between [ and ]";
        for (const ConvertPreset& preset : presets) {
            if (preset.name == name)
                return "a second preset named \"" + std::string(name) + "\"";
        }
        presets.push_back({std::string(name), Settings{}});
        return {};
    }
    // The first "=" parts key from value, so a text value may hold further ones.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return "neither \"[name]\" nor \"Key=value\"";
    if (presets.empty())
        return "an option before the first \"[name]\"";
    const std::string key(TrimBlanks(line.substr(0, equals)));
    const SettingField* field = PresetField(key);
    if (field == nullptr)
        return "\"" + key + "\" is no Convert option that a preset holds";
    // A key given twice in one preset is no error: the later line replaces the earlier value.
    if (!SetField(presets.back().values, *field, TrimBlanks(line.substr(equals + 1))))
        return key + " takes a whole number";
    return {};
}

// Read by the same parser as a user's file, so each key must be a preset field and each number
// whole. An option not listed, such as the width in the print preset, stays at its default.
constexpr std::string_view kShippedText = R"presets(
[Web 1600 px]
Convert_Width_x=1
Convert_Width=1600
Convert_Height_x=1
Convert_Height=1600
Convert_Compression_x=1
Convert_Compression=18
Convert_DPI_x=1
Convert_DPI=72
Convert_Format=1
Convert_Sharpen=1

[Print 4:5 300 DPI]
Convert_Compression_x=1
Convert_Compression=5
Convert_DPI_x=1
Convert_DPI=300
Convert_Format=1
Convert_Keep_Metadata=1
Convert_Crop=4:5

[Email 1024 px]
Convert_Width_x=1
Convert_Width=1024
Convert_Height_x=1
Convert_Height=1024
Convert_Compression_x=1
Convert_Compression=25
Convert_DPI_x=1
Convert_DPI=72
Convert_Format=1
Convert_Sharpen=1
)presets";

} // namespace

bool IsPresetField(const SettingField& field) {
    const std::string_view key = field.key;
    return key.starts_with("Convert_") && key != "Convert_Output";
}

// ConvertPreset's comparison covers the whole of Settings, so fields outside the preset must hold
// defaults for two presets with equal options to be equal.
Settings PresetValuesOf(const Settings& from) {
    Settings values;
    ApplyPreset({std::string(), from}, values);
    return values;
}

void ApplyPreset(const ConvertPreset& preset, Settings& target) {
    for (const SettingField& field : SettingFields()) {
        if (!IsPresetField(field))
            continue;
        // Both sides are asked about the same field, so text found in target means text in the
        // preset too, and that result can be dereferenced unchecked.
        if (std::string* text = FieldText(target, field))
            *text = *FieldText(preset.values, field);
        else
            target.*field.number = preset.values.*field.number;
    }
}

bool IsPresetName(std::string_view name) {
    if (name.empty() || TrimBlanks(name).size() != name.size())
        return false;
    for (const char c : name) {
        // Without the cast, a platform with signed char would see the bytes of UTF-8 letters as
        // negative, below 0x20, and refuse names with accents.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

std::string PresetsText(const std::vector<ConvertPreset>& presets) {
    std::string text =
        "# Sorvane's Convert presets. \"[name]\" starts a preset; each \"Key=value\" "
        "line below it\n# sets one Convert option as config.dat names it. An "
        "option left out takes its default.\n";
    for (const ConvertPreset& preset : presets) {
        // The name is written as it is; it must pass IsPresetName for ParsePresets to read it
        // back.
        text += "\n[" + preset.name + "]\n";
        for (const SettingField& field : SettingFields()) {
            if (IsPresetField(field) && !AtDefault(preset.values, field))
                text += std::string(field.key) + "=" + FieldValueText(preset.values, field) + "\n";
        }
    }
    return text;
}

std::vector<ConvertPreset> ParsePresets(std::string_view text, std::string& problem) {
    std::vector<ConvertPreset> presets;
    size_t number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = TrimBlanks(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (line.empty() || line.front() == '#')
            continue;
        problem = TakeLine(line, presets);
        if (!problem.empty()) {
            problem = LineProblem(number, problem);
            return {};
        }
    }
    return presets;
}

const std::vector<ConvertPreset>& ShippedPresets() {
    // Parsed on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<ConvertPreset> presets = [] {
        std::string problem;
        return ParsePresets(kShippedText, problem);
    }();
    return presets;
}

} // namespace sorvane
