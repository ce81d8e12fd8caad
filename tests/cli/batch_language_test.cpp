// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_process.h"

#include <gtest/gtest.h>

namespace sorvane::testing {
namespace {

struct LanguageCase {
    std::vector<std::string> environment;
    const char* expected; // what standard error says of an unknown mode
};

// The messages follow LANGUAGE and the locale variables as gettext reads them; a locale this
// system has not generated still gives its language. Under C they stay the English source.
TEST(BatchLanguage, MessagesComeInTheLanguageOfTheEnvironment) {
    const LanguageCase cases[] = {
        {{"LANG=C.UTF-8", "LANGUAGE=de"},
         "sorvane-batch: unbekannter Modus paint\nWeitere Informationen mit »sorvane-batch "
         "--help«.\n"},
        {{"LANG=C.UTF-8", "LANGUAGE=fr"},
         "sorvane-batch: mode inconnu paint\nEssayez « sorvane-batch --help ».\n"},
        {{"LANG=es_ES.UTF-8"},
         "sorvane-batch: modo desconocido paint\nPruebe «sorvane-batch --help».\n"},
        {{"LANG=C", "LANGUAGE=de"},
         "sorvane-batch: unknown mode paint\nTry 'sorvane-batch --help'.\n"},
        {{"LANG=C.UTF-8", "LANGUAGE=xx"},
         "sorvane-batch: unknown mode paint\nTry 'sorvane-batch --help'.\n"},
    };
    for (const LanguageCase& language : cases) {
        std::vector<std::string> arguments{"-i"};
        arguments.insert(arguments.end(), language.environment.begin(), language.environment.end());
        arguments.insert(arguments.end(), {SORVANE_BATCH, "paint"});
        const BatchResult result = RunBatchProgram("/usr/bin/env", arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err, language.expected) << language.environment.back();
    }
}

} // namespace
} // namespace sorvane::testing
