#pragma once

#include <string>
#include <string_view>

namespace sorvane {

// Where a converted image lies for a moment before it replaces its source: the source path
// up to its last ".", then ".qx58_sv." and the extension ("/a.jpg.d/b.jpg" gives
// "/a.jpg.d/b.qx58_sv.jpg").
std::string TemporaryPath(std::string_view sourcePath);

// True for a file name that TemporaryPath gives for an image with an encoder: one left by
// an interrupted run, never a source itself.
bool IsTemporaryName(std::string_view name);

} // namespace sorvane
