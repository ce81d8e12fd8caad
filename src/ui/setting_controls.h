// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings.h"

#include <span>
#include <string>

namespace sorvane::ui {

// How a control holds its setting: the text itself, a signed number in an edit box, a check
// state (any value but 0 checks the box) or the selected index of a list (-1: none).
enum class SettingForm { Text, Number, Check, ListIndex };

struct SettingControl {
    int id;
    SettingForm form;
    std::string Settings::*text = nullptr;
    int Settings::*number = nullptr;
};

// Every control whose value is a setting: filled from the settings when the window opens and
// copied back by the idle refresh. The folder box is not among them: its setting depends on
// the mode.
std::span<const SettingControl> SettingControls();

} // namespace sorvane::ui
