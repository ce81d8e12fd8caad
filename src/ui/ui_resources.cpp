// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ui_resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitResourcesOfTheWindow() {
    Q_INIT_RESOURCE(resources);
}

namespace sorvane::ui {

void InitUiResources() {
    InitResourcesOfTheWindow();
}

} // namespace sorvane::ui
