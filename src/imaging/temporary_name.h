// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace sorvane {

// Where a converted image lies for a moment before it replaces its source: a hidden name in
// the source's folder, "." and the source's name up to its last ".", then ".qx58_sv", "-" and
// randomPart when there is one, "." and the extension ("/a.jpg.d/b.jpg" gives
// "/a.jpg.d/.b.qx58_sv.jpg", or with randomPart "0f3a9c21" "/a.jpg.d/.b.qx58_sv-0f3a9c21.jpg").
std::string TemporaryPath(std::string_view sourcePath, std::string_view randomPart = {});

// True for a file name that TemporaryPath gives for an image with an encoder, with or without
// a random part of hexadecimal digits: one left by an interrupted run, never a source itself.
// The same name without its leading "." is one too: earlier versions left such names.
bool IsTemporaryName(std::string_view name);

} // namespace sorvane
