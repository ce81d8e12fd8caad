// SPDX-License-Identifier: GPL-3.0-or-later
// config.dat as anyone may have edited it.
#include "fuzz_support.h"
#include "settings/download_settings.h"
#include "settings/settings_codec.h"
#include "settings/settings_fields.h"
#include "settings/settings_file.h"

using namespace sorvane;

namespace {

// A text the file can keep comes back from its token as it went in.
void TokensReadBack(std::string_view contents) {
    for (const std::string& token : SettingTokens(contents)) {
        FUZZ_PROMISE(!token.empty() && token.size() <= 250);
        const std::string text = DecodeSettingText(token);
        if (KeepsWhole(text))
            FUZZ_PROMISE(DecodeSettingText(EncodeSettingText(text)) == text);
    }
}

// Whether config.dat can keep every text of settings as it is: none holds a blank but
// spaces or a ":+:" of its own, and none equals a key (a key is found at its first token, also
// where that token is another key's value). A hand-edited file can give such texts, and the
// file's format cannot keep them.
bool KeepsEveryText(const Settings& settings) {
    for (const SettingField& field : SettingFields()) {
        const std::string* text = FieldText(settings, field);
        if (text == nullptr || text->empty())
            continue;
        if (!KeepsWhole(*text))
            return false;
        const std::string token = EncodeSettingText(*text);
        for (const SettingField& key : SettingFields()) {
            if (token == key.key)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view contents = fuzz::AsText(data, size);
    TokensReadBack(contents);
    const fuzz::MemoryFile file(contents);
    const Settings settings = LoadSettings(file.Path());
    // Whatever was read, writing it and reading that again changes nothing more.
    const std::string written = SettingsFileText(settings);
    const fuzz::MemoryFile again(written);
    const Settings reread = LoadSettings(again.Path());
    if (KeepsEveryText(settings))
        FUZZ_PROMISE(SettingsFileText(reread) == written);
    DownloadSettingsProblem(settings);
    const DownloadChoices choices = DownloadChoicesFrom(settings);
    // A hand-edited number out of its range is brought into it.
    FUZZ_PROMISE(choices.retries >= 0 && choices.retries <= 100);
    FUZZ_PROMISE(choices.parallel >= 1 && choices.parallel <= 64);
    FUZZ_PROMISE(choices.waitSeconds >= 0 && choices.waitSeconds <= kLongestWaitSeconds);
    FUZZ_PROMISE(choices.limitRate >= 0 && choices.maxDepth >= -1);
    return 0;
}
