// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/image_facts.h"

#include <cstdint>
#include <string>

namespace sorvane {

// The most memory a decoder that holds a whole frame may take for one, and for all the
// frames of an animation: a few bytes of GIF can declare a frame of gigabytes.
constexpr int64_t kFrameBudgetBytes = int64_t{256} << 20;
constexpr int64_t kAnimationBudgetBytes = int64_t{1} << 30;

// Why the image that facts describe is not decoded at all, from its header alone; empty
// when it may be. JPEG, PNG and TIFF are drawn a strip at a time and need no budget here.
std::string DecodeBudgetProblem(const ImageFacts& facts);

} // namespace sorvane
