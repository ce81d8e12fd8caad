#include "imaging/convert_cells.h"

#include "platform/text.h"

namespace sorvane {
namespace {

std::string Dimensions(const ImageFacts& facts) {
    return std::to_string(facts.width) + "x" + std::to_string(facts.height);
}

// The cells of a file that stays as it was, with a note on why after its size.
ConvertCells Kept(const ConvertOutcome& outcome, StatusLight light, const char* note) {
    return {light,
            {KbText(outcome.sizeBefore) + note, Dimensions(outcome.before),
             std::to_string(outcome.before.dpi), ""}};
}

ConvertCells BeforeAndAfter(const ConvertOutcome& outcome, StatusLight light) {
    return {light,
            {KbText(outcome.sizeBefore) + " -> " + KbText(outcome.sizeAfter),
             Dimensions(outcome.before) + " -> " + Dimensions(outcome.after),
             std::to_string(outcome.before.dpi) + " -> " + std::to_string(outcome.after.dpi), ""}};
}

} // namespace

std::string KbText(int64_t bytes) {
    return FixedPoint(static_cast<double>(bytes) * 0.0009765625, 1);
}

ConvertCells CellsFor(const ConvertOutcome& outcome, bool testRun) {
    switch (outcome.result) {
    case ConvertResult::NotAnImage:
        return {StatusLight::Empty, {"Not an image", "", "", ""}};
    case ConvertResult::NoEncoder:
    case ConvertResult::Skipped:
        return Kept(outcome, StatusLight::Empty, " (Skipped)");
    case ConvertResult::EncodeFailed:
        return Kept(outcome, StatusLight::Red, " (Failed)");
    case ConvertResult::Converted:
        return BeforeAndAfter(outcome, testRun ? StatusLight::Yellow : StatusLight::Green);
    case ConvertResult::ReplaceFailed:
        return BeforeAndAfter(outcome, StatusLight::Red);
    }
    return {};
}

} // namespace sorvane
