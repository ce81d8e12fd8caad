// SPDX-License-Identifier: GPL-3.0-or-later
// Runs in every language the tests are started in (see tests/CMakeLists.txt): the list's
// headings come translated, and its dates and sizes in the form of the locale, while under
// C and English (United States) every cell stays as the batch front end writes it.
#include "window_fixture.h"

#include <QHeaderView>
#include <QLocale>
#include <QTreeView>
#include <ctime>

namespace sorvane::ui {
namespace {

using testing::TempTree;

struct LocaleForm {
    const char* language; // QLocale's name up to the "_"
    const char* pathHeading;
    const char* modifiedHeading;
    const char* date; // 17 December 2026
    const char* size; // 12,501 KB
    const char* status;
};

// U+202F, French's group separator.
const LocaleForm kForms[] = {
    {"C", "File Path", "Modified", "12/17/26", "12,501", "Completed - 1 file"},
    {"en", "File Path", "Modified", "12/17/26", "12,501", "Completed - 1 file"},
    {"de", "Dateipfad", "Geändert", "17.12.26", "12.501", "Abgeschlossen – 1 Datei"},
    {"fr", "Chemin du fichier", "Modification", "17/12/2026", "12\u202f501", "Terminé – 1 fichier"},
    {"es", "Ruta del archivo", "Modificado", "17/12/26", "12.501", "Completado – 1 archivo"},
};

const LocaleForm* FormOfThisLocale() {
    const QString name = QLocale().name();
    for (const LocaleForm& form : kForms) {
        if (name.section('_', 0, 0) == form.language)
            return &form;
    }
    return nullptr;
}

int64_t NoonOf17December2026() {
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 11;
    noon.tm_mday = 17;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    return std::mktime(&noon);
}

TEST_F(WindowTest, TheListSpeaksTheLocaleInHeadingsDatesSizesAndStatus) {
    const LocaleForm* form = FormOfThisLocale();
    if (form == nullptr)
        GTEST_SKIP() << "no expectations for " << QLocale().name().toStdString();
    // 12,800,000 bytes are 12,501 KB as the list counts them.
    const TempTree tree{{{"photo.jpg", 12800000, NoonOf17December2026()}}};
    RunFind(tree.Root());
    const QAbstractItemModel& model = *dialog->findChild<QTreeView*>()->model();
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8(form->pathHeading));
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(),
              QString::fromUtf8(form->modifiedHeading));
    EXPECT_EQ(model.index(0, 3).data().toString(), QString::fromUtf8(form->date));
    EXPECT_EQ(model.index(0, 1).data().toString(), QString::fromUtf8(form->size));
    EXPECT_EQ(Status(), QString::fromUtf8(form->status));
}

} // namespace
} // namespace sorvane::ui
