// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/convert_cells.h"

#include "platform/text.h"

#include <utility>

namespace sorvane {
namespace {

// Turns the outcome of one conversion into its row's light, status, reason and four column texts.
// CellsFor chooses by result: a file left alone shows its old values with a note, while one whose
// new image was measured shows old and new side by side. The last column stays empty.
std::string Dimensions(const ImageFacts& facts) {
    return std::to_string(facts.width) + "x" + std::to_string(facts.height);
}

// The cells of a file that stays as it was, with a note on why after its size.
ConvertCells Kept(const ConvertOutcome& outcome, RowOutcome row, const char* note) {
    return {std::move(row),
            {KbText(outcome.sizeBefore) + note, Dimensions(outcome.before),
             std::to_string(outcome.before.dpi), ""}};
}

ConvertCells BeforeAndAfter(const ConvertOutcome& outcome, RowOutcome row) {
    return {std::move(row),
            {KbText(outcome.sizeBefore) + " -> " + KbText(outcome.sizeAfter),
             Dimensions(outcome.before) + " -> " + Dimensions(outcome.after),
             std::to_string(outcome.before.dpi) + " -> " + std::to_string(outcome.after.dpi), ""}};
}

} // namespace

// The factor is 1/1024, so 1536 bytes become 1.5.
std::string KbText(int64_t bytes) {
    return FixedPoint(static_cast<double>(bytes) * 0.0009765625, 1);
}

ConvertCells CellsFor(const ConvertOutcome& outcome, bool testRun) {
    const RowOutcome skipped{StatusLight::Empty, RowStatus::Skipped, outcome.reason};
    const RowOutcome failed{StatusLight::Red, RowStatus::Failed, outcome.reason};
    switch (outcome.result) {
    case ConvertResult::NotAnImage:
        return {skipped, {"Not an image", "", "", ""}};
    // The source's facts were read before either result was set, so its size and dimensions can be
    // shown.
    case ConvertResult::NoEncoder:
    case ConvertResult::Skipped:
        return Kept(outcome, skipped, " (Skipped)");
    case ConvertResult::EncodeFailed:
        return Kept(outcome, failed, " (Failed)");
    case ConvertResult::Converted:
        // A reason here says under which other name the new image goes.
        return BeforeAndAfter(
            outcome, testRun ? RowOutcome{StatusLight::Yellow, RowStatus::Preview, outcome.reason}
                             : RowOutcome{StatusLight::Green, RowStatus::Done, outcome.reason});
    // The new image was written and measured before it failed to take its place, so both sets of
    // values exist; the red light tells this row from a converted one.
    case ConvertResult::ReplaceFailed:
        return BeforeAndAfter(outcome, failed);
    }
    // Reached only if result holds none of the enumerators, since each case above returns.
    return {};
}

} // namespace sorvane
