// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace sorvane::ui {

// Registers the icons compiled into the window's library; a static library's resources are
// not registered by themselves.
void InitUiResources();

} // namespace sorvane::ui
