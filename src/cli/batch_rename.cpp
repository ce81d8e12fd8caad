// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_commands.h"
#include "cli/batch_job.h"
#include "numbering/range_pattern.h"
#include "platform/paths.h"
#include "rename/rename_job.h"
#include "rename/undo_log.h"

#include <array>

namespace sorvane {
namespace {

// Checks the command line of rename and hands the job over to a worker. RunRename first turns the
// option words into values, and each check that fails returns a usage error before the undo log is
// opened or a job exists. The helpers above it return an absent value or a message for a wrong
// word, and RunRename words the error. What passes is gathered in RenameChoices, the parsed number
// pattern and BatchOptions, and the job's post function gives them to StartRename once RunBatchJob
// calls it.
constexpr OptionSpec kRenameOptions[] = {{"--filter", true},
                                         {"--subfolders", false},
                                         {"--lower", false},
                                         {"--upper", false},
                                         {"--case-ext", true},
                                         {"--title-case", false},
                                         {"--sentence-case", false},
                                         {"--replace", true},
                                         {"--with", true},
                                         {"--regex", false},
                                         {"--ignore-case", false},
                                         {"--number", true},
                                         {"--sort", true},
                                         {"--number-per-folder", false},
                                         {"--on-clash", true},
                                         {"--skip-hidden", false},
                                         {"--no-skip-hidden", false},
                                         {"--apply", false},
                                         {"--json", false},
                                         {"--log", true},
                                         {"--undo-log", true},
                                         {"--files-from", true},
                                         {"-0", false}};

// The entries of the window's sort-key list, in its order, then the date taken.
constexpr std::array<const char*, 6> kSortKeys = {"none",    "name",     "size",
                                                  "created", "modified", "taken"};
// The position of a word in the list is the sort key the worker receives, so "taken" must stand at
// kSortByTaken. A word added or removed without changing that constant stops the build instead of
// shifting the keys.
static_assert(kSortKeys.size() == kSortByTaken + 1);

// The key is the word's position, so "none" gives 0, "name" 1 and "taken" 5. The comparison is
// exact: "Name" matches nothing and gives an absent value, which must be told apart from the valid
// key 0.
std::optional<int> SortKeyIndex(const std::string& key) {
    for (size_t index = 0; index < kSortKeys.size(); ++index) {
        if (key == kSortKeys[index])
            return static_cast<int>(index);
    }
    return std::nullopt;
}

// The undo log may not lie where the job lists files: it would be renamed with them.
bool InsideSearchedFolder(const std::string& logFile, const BatchOptions& options) {
    // Both folders are brought to the same form first, since they are compared as text below: a
    // relative folder and an absolute log path could otherwise name the same place and not match.
    const std::string folder = AbsoluteFolderForm(options.folder);
    // The added "/.." steps from the file to the folder that holds it, so logs/undo.txt is
    // compared as logs.
    const std::string logFolder = AbsoluteFolderForm(logFile + "/..");
    // The "/" after the folder keeps a neighbour with a longer name apart: a log in /data/pics2 is
    // not inside /data/pics, though the text begins alike. Without --subfolders a log in a deeper
    // folder is accepted, because the job does not list files there.
    return logFolder == folder || (options.subfolders && logFolder.starts_with(folder + "/"));
}

// Options that only make sense with another one.
std::string MissingPartner(const CommandLine& line) {
    // Each pair is an option and the one it depends on. The pairs are tried in this order and the
    // first unmet one is reported, so --with and --sort given alone name just --replace as
    // missing.
    static constexpr std::array<std::pair<const char*, const char*>, 5> kNeeds = {{
        {"--with", "--replace"},
        {"--regex", "--replace"},
        {"--ignore-case", "--replace"},
        {"--sort", "--number"},
        {"--number-per-folder", "--number"},
    }};
    for (const auto& [option, partner] : kNeeds) {
        if (line.Has(option) && !line.Has(partner))
            return std::string("option ") + option + " needs " + partner;
    }
    return {};
}

// Leaving the option out is a valid choice and gives AsIs; an absent result means that a word was
// given which is neither lower nor upper. The words are compared exactly, so "Lower" is refused.
std::optional<ExtensionCase> ExtensionCaseOf(const CommandLine& line) {
    if (!line.Has("--case-ext"))
        return ExtensionCase::AsIs;
    const std::string value = line.Value("--case-ext");
    if (value == "lower")
        return ExtensionCase::Lower;
    if (value == "upper")
        return ExtensionCase::Upper;
    return std::nullopt;
}

// Whether a taken name becomes "name (2).ext"; absent for a word that is no choice.
std::optional<bool> SuffixesTakenNames(const CommandLine& line) {
    // An option left out counts as "fail" and so gives false, not an absent value. Callers must
    // test whether the optional holds something before they read the bool: false is a valid answer
    // here, and absent is the error.
    const std::string value = line.Has("--on-clash") ? line.Value("--on-clash") : "fail";
    if (value == "fail" || value == "suffix")
        return value == "suffix";
    return std::nullopt;
}

// Turns the flags into the worker's choices without checking them. It relies on RunRename having
// refused contradicting flags and unknown words already; were both case flags to arrive here, the
// title case would win.
RenameChoices ChoicesOf(const CommandLine& line, const RangePattern& pattern,
                        ExtensionCase extensionCase, bool suffixTakenNames) {
    return {.regex = line.Has("--regex"),
            .ignoreCase = line.Has("--ignore-case"),
            // Hidden names stay out unless asked for: a rename over a project leaves .git alone.
            .skipHidden = !line.Has("--no-skip-hidden"),
            .numberPerFolder = line.Has("--number-per-folder"),
            .numberInName = PatternNumbersNames(pattern),
            .wordCase = line.Has("--title-case")      ? WordCase::Title
                        : line.Has("--sentence-case") ? WordCase::Sentence
                                                      : WordCase::AsIs,
            .extensionCase = extensionCase,
            .suffixTakenNames = suffixTakenNames};
}

int RunRename(const CommandLine& line) {
    if (const std::string missing = MissingPartner(line); !missing.empty())
        return UsageError(missing);
    // Without --sort the key is 0, which is "none". The test below asks whether there is a key,
    // not whether it is 0, so "none" passes and an unknown word does not.
    const std::optional<int> sortKey = line.Has("--sort") ? SortKeyIndex(line.Value("--sort")) : 0;
    if (!sortKey)
        return UsageError("unknown sort key " + line.Value("--sort") +
                          " (none, name, size, created, modified or taken)");
    // Hidden names are skipped by default, so --skip-hidden changes nothing by itself; the pair is
    // refused because ChoicesOf looks at --no-skip-hidden alone and would silently drop the other
    // flag.
    if (line.Has("--skip-hidden") && line.Has("--no-skip-hidden"))
        return UsageError("options --skip-hidden and --no-skip-hidden exclude each other");
    if (line.Has("--title-case") && line.Has("--sentence-case"))
        return UsageError("options --title-case and --sentence-case exclude each other");
    const std::optional<ExtensionCase> extensionCase = ExtensionCaseOf(line);
    if (!extensionCase)
        return UsageError("unknown extension case " + line.Value("--case-ext") +
                          " (lower or upper)");
    const std::optional<bool> suffixTakenNames = SuffixesTakenNames(line);
    if (!suffixTakenNames)
        return UsageError("unknown clash choice " + line.Value("--on-clash") + " (fail or suffix)");
    // Parsed whether or not --number was given. StartRename is told separately if the option is
    // there, and ChoicesOf needs the pattern to know whether it puts numbers into names.
    const RangePattern pattern = ParseRangePattern(line.Value("--number"));
    const RenameChoices choices = ChoicesOf(line, pattern, *extensionCase, *suffixTakenNames);
    std::string problem;
    // The replacer is built here just to learn whether it can be, and is then dropped; the job
    // gets the same texts and flags again below. A bad expression thus ends as a usage error
    // before the undo log is opened or any file is touched.
    if (!ReplacerFor({.findReplace = 1,
                      .findText = line.Value("--replace"),
                      .replaceText = line.Value("--with"),
                      .regex = choices.regex,
                      .ignoreCase = choices.ignoreCase},
                     problem))
        return UsageError(problem);
    const BatchOptions options = CommonOptions(line);
    // Stays null when --undo-log is not given and is passed on like that; the journal then goes to
    // the undo history, as the usage text says.
    std::shared_ptr<UndoLog> undoLog;
    if (line.Has("--undo-log")) {
        const std::string file = line.Value("--undo-log");
        // A test run moves nothing, so there would be nothing to record. The option is refused
        // instead of ignored, so that nobody counts on a log that was not written.
        if (!options.apply)
            return UsageError("option --undo-log needs --apply");
        // Chosen files have no one folder; the list names what is renamed.
        if (file.empty() || (options.filesFrom.empty() && InsideSearchedFolder(file, options)))
            return UsageError("the undo log must lie outside the folder that is renamed");
        // Opened last, after the command line has passed the other checks, so that a refused
        // command does not touch the log file. A null result means it could not be opened, and the
        // job does not start without the log that was asked for.
        undoLog = UndoLog::Open(file);
        if (!undoLog)
            return UsageError("cannot write the undo log " + file);
    }
    BatchJob job;
    job.mode = JobMode::Rename;
    // The function captures this call's variables by reference, among them the options, the
    // pattern and the undo log. That holds because RunBatchJob is called before they go out of
    // scope; it must not be kept and called after RunRename has returned.
    job.post = [&](JobWorker& worker, const std::string& folder) {
        // The order of the arguments matters: the new text (--with) comes before the text to find
        // (--replace), both plain strings, so swapping them would compile and rename the wrong way
        // round. The folder is the one the job passes in, not the text as typed in options.folder.
        worker.StartRename(folder, options.filter, line.Has("--lower"), line.Has("--upper"),
                           line.Has("--replace"), line.Value("--with"), line.Value("--replace"),
                           line.Has("--number"), *sortKey, pattern.prefix, pattern.suffix,
                           pattern.rangeBegin, pattern.padWidth, undoLog, choices);
    };
    return RunBatchJob(options, job);
}

} // namespace

// The description is built on the first call and shared by later ones, so the reference stays
// valid until the program ends.
const SubCommand& RenameCommand() {
    static const SubCommand command{"rename",  kRenameOptions, "FOLDER", 1,
                                    RunRename, SIZE_MAX,       true};
    return command;
}

} // namespace sorvane
