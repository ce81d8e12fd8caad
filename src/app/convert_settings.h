// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/convert_options.h"
#include "settings/settings.h"

namespace sorvane {

// The format at an index of kOutputFormats; an index that is not in the table (a hand-edited
// config.dat) keeps each file's own format.
OutputFormat OutputFormatAt(int index);

// The choice at an index of kExistingFileChoices; an index that is not in the table skips.
ExistingFile ExistingFileAt(int index);

// Only a file written in another format beside its original leaves an original to remove: in
// its own format the new image takes the original's place, and an output folder keeps the
// originals apart.
bool MayRemoveOriginal(OutputFormat format, bool hasOutputFolder);

// The Convert options the settings hold, as the job takes them. A choice that its dialog shows
// disabled (GPS removal without metadata, removing the original where there is none to remove)
// is passed as off, whatever its box was left at.
ConvertOptions ConvertOptionsFrom(const Settings& settings);

// The numbers of the window's Convert boxes as a job takes them: a ticked box gives its number,
// an unticked one the job's default.
struct ConvertNumbers {
    int width = 0; // 0: not given
    int height = 0;
    bool exact = false; // "Dimensions (Exact)"
    int compression = 15;
    int dpi = 300;
    bool skipIfNotSmaller = false;

    bool operator==(const ConvertNumbers&) const = default;
};

ConvertNumbers ConvertNumbersFrom(const Settings& settings);

// The other way: the Convert fields of settings set so that the two functions above give back
// numbers and options (but lossyWebp, which config.dat does not keep). A number at the job's
// default leaves its box and value at their defaults, so that a preset lists only what differs.
void WriteConvertSettings(const ConvertNumbers& numbers, const ConvertOptions& options,
                          Settings& settings);

} // namespace sorvane
