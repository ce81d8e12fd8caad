// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/download_options_dialog.h"

#include "settings/download_settings.h"
#include "ui/label_for.h"
#include "ui/options_dialog_parts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace sorvane::ui {
namespace {

// Shows Download's further options as a form and moves them between the settings and the controls.
// The constructor builds the widgets first and then lays them out, since the layout needs them to
// exist. After that Fill loads the values, the user edits them, and accept tests them on a scratch
// copy before it lets the dialog close. WriteTo serves both that test and the caller's final copy,
// so what was checked is what gets stored. The extra headers are edited one per line but stored as
// a single string, with HeaderLines as the common way to read the box.
QSpinBox* NumberBox(int lowest, int highest, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(lowest, highest);
    return box;
}

} // namespace

// The controls start without values from the settings, so the caller has to call Fill before
// showing the dialog. BuildControls must stay ahead of LayOut and the connect call, because the
// widget pointers are null until it has run.
DownloadOptionsDialog::DownloadOptionsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Download options");
    BuildControls();
    LayOut();
    connect(cookieBrowse_, &QPushButton::clicked, this, &DownloadOptionsDialog::OnBrowseCookies);
}

// Creates each control with the dialog as its parent, so Qt deletes them along with it and the raw
// pointers need no cleanup. The letters marked with & here and in LayOut are all different. Keep
// it so when adding a control, because Qt only moves the focus between controls that share a
// letter instead of activating one.
void DownloadOptionsDialog::BuildControls() {
    parallel_ = NumberBox(1, 64, this);
    parallel_->setToolTip("Transfers at once, and at most this many to one host");
    retries_ = NumberBox(0, 100, this);
    retries_->setToolTip("Further tries of a transfer that failed for a passing reason, such as "
                         "a refused connection, a timeout or HTTP 503; the wait before each "
                         "doubles from 1 second");
    wait_ = HintedTextBox("None", "Seconds between two requests to one host, such as 0.5", this);
    limitRate_ = HintedTextBox("No limit", "Bytes per second: 500K, 1.5M, 2G or a number", this);
    sameHost_ = new QCheckBox("Stay on the start address's &host", this);
    // The lowest value, -1, stands for no limit. Qt shows the special text in place of a spin
    // box's minimum, so the range has to keep starting at -1 for "No limit" to appear at the right
    // value. A depth of 0 is an ordinary number here.
    maxDepth_ = NumberBox(-1, 1000000, this);
    maxDepth_->setSpecialValueText("No limit");
    maxDepth_->setToolTip("How many links away from the typed address a crawl goes");
    noParent_ = new QCheckBox("Only below the start address's &folder", this);
    ignoreRobots_ = new QCheckBox("&Ignore robots.txt", this);
    ignoreRobots_->setToolTip("robots.txt applies only to links the crawl finds, never to the "
                              "addresses typed");
    mirror_ = new QCheckBox("&Keep the address's folders", this);
    mirror_->setToolTip("http://host/a/b/c.jpg is saved as a/b/c.jpg in the save folder");
    accept_ = HintedTextBox("Any",
                            "Keep only files with these extensions, such as jpg,png; pages are "
                            "still read for their links",
                            this);
    reject_ = HintedTextBox("None", "Leave out files with these extensions, such as gif", this);
    keepPages_ = new QCheckBox("Keep the p&ages read for links", this);
    keepPages_->setToolTip("With files to keep or leave out: keep the pages too");
    followPages_ = new QCheckBox("F&ollow links to pages", this);
    followPages_->setToolTip("Without files to keep or leave out: follow and keep .html and .htm "
                             "links besides those the filter chooses");
    contentDisposition_ = new QCheckBox("Name files as the ser&ver names them", this);
    contentDisposition_->setToolTip("The name in the server's Content-Disposition, when it "
                                    "can be saved here; else the address's name");
    newerOnly_ = new QCheckBox("Onl&y fetch files that changed on the server", this);
    newerOnly_->setToolTip("A file already in the folder is asked for with If-Modified-Since "
                           "and replaced only when the server has a newer one, whatever "
                           "Overwrite says");
    remoteTime_ = new QCheckBox("Give files the server's &modification time", this);
    remoteTime_->setToolTip("The Last-Modified time the server names, in place of the time of "
                            "saving");
    checksums_ = HintedTextBox("None",
                               "A SHA256SUMS list, an address or a file: a file whose SHA-256 "
                               "differs is removed and its row turns red",
                               this);
    userAgent_ =
        HintedTextBox("The program's own", "The name the requests give for the program", this);
    headers_ = new QPlainTextEdit(this);
    // Tab moves on to the next control, as in the other boxes, instead of putting a tab character
    // into a header.
    headers_->setTabChangesFocus(true);
    headers_->setToolTip("Sent with every request, such as Accept-Language: de");
    // Room for three lines; more scroll.
    headers_->setFixedHeight(headers_->fontMetrics().lineSpacing() * 4);
    referer_ = HintedTextBox("None", "The address the requests say they come from", this);
    cookieFile_ =
        HintedTextBox("None", "Cookies to send, from a file in the Netscape format", this);
    cookieBrowse_ = new QPushButton("&Browse...", this);
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter pressed in a text
    // box could open the file chooser instead of reaching OK.
    cookieBrowse_->setAutoDefault(false);
    problem_ = NewProblemLine(this);
}

// Sorts the controls into four titled groups and hands those to LayOutOptionGroups together with
// the problem line. A control created in BuildControls but not added to a row here would still be
// a child of the dialog, drawn at its top left corner outside any layout.
void DownloadOptionsDialog::LayOut() {
    auto* transfers = new QGroupBox("Transfers", this);
    auto* transferForm = new QFormLayout(transfers);
    transferForm->addRow(LabelFor("&Parallel transfers", "Parallel transfers", parallel_, this),
                         parallel_);
    transferForm->addRow(LabelFor("Re&tries", "Retries", retries_, this), retries_);
    transferForm->addRow(LabelFor("&Wait between requests to one host (seconds)",
                                  "Wait between requests to one host (seconds)", wait_, this),
                         wait_);
    transferForm->addRow(
        LabelFor("&Limit each transfer to", "Limit each transfer to", limitRate_, this),
        limitRate_);

    auto* crawl = new QGroupBox("Links followed with Recurse links", this);
    auto* crawlForm = new QFormLayout(crawl);
    crawlForm->addRow(sameHost_);
    crawlForm->addRow(LabelFor("No &deeper than", "No deeper than", maxDepth_, this), maxDepth_);
    // A check box carries its own text, so it is added without a label and takes the full width of
    // the form.
    for (QCheckBox* box : {noParent_, ignoreRobots_, mirror_})
        crawlForm->addRow(box);
    crawlForm->addRow(
        LabelFor("Keep only files e&nding in", "Keep only files ending in", accept_, this),
        accept_);
    crawlForm->addRow(
        LabelFor("Leave out files endin&g in", "Leave out files ending in", reject_, this),
        reject_);
    for (QCheckBox* box : {keepPages_, followPages_})
        crawlForm->addRow(box);

    auto* requests = new QGroupBox("Requests", this);
    auto* requestForm = new QFormLayout(requests);
    requestForm->addRow(LabelFor("&User agent", "User agent", userAgent_, this), userAgent_);
    requestForm->addRow(
        LabelFor("&Extra headers (one per line)", "Extra headers (one per line)", headers_, this),
        headers_);
    requestForm->addRow(LabelFor("&Referer", "Referer", referer_, this), referer_);
    auto* cookieRow = new QHBoxLayout;
    // The stretch of 1 gives the spare width to the path, while the button keeps its natural size.
    cookieRow->addWidget(cookieFile_, 1);
    cookieRow->addWidget(cookieBrowse_);
    requestForm->addRow(LabelFor("&Cookie file", "Cookie file", cookieFile_, this), cookieRow);

    auto* saving = new QGroupBox("Saved files", this);
    auto* savingForm = new QFormLayout(saving);
    for (QCheckBox* box : {contentDisposition_, newerOnly_, remoteTime_})
        savingForm->addRow(box);
    savingForm->addRow(LabelFor("&SHA256SUMS list", "SHA256SUMS list", checksums_, this),
                       checksums_);

    LayOutOptionGroups(this, {transfers, crawl, saving, requests}, problem_);
    // The text boxes want room for an address or a user agent.
    userAgent_->setMinimumWidth(userAgent_->fontMetrics().averageCharWidth() * 40);
}

// Sets every control from the settings, so values left from an earlier use of the dialog do not
// linger. The spin boxes clamp what they are given: a stored Download_Parallel of 200 shows as 64,
// and WriteTo then hands back 64. A new option needs a line here and its counterpart in WriteTo,
// or it is lost between openings.
void DownloadOptionsDialog::Fill(const Settings& settings) {
    parallel_->setValue(settings.Download_Parallel);
    retries_->setValue(settings.Download_Retries);
    wait_->setText(QString::fromStdString(settings.Download_Wait));
    limitRate_->setText(QString::fromStdString(settings.Download_Limit_Rate));
    sameHost_->setChecked(settings.Download_Same_Host != 0);
    // Any negative depth, such as -5, is shown as -1 and so reads "No limit".
    maxDepth_->setValue(std::max(settings.Download_Max_Depth, -1));
    noParent_->setChecked(settings.Download_No_Parent != 0);
    ignoreRobots_->setChecked(settings.Download_Ignore_Robots != 0);
    mirror_->setChecked(settings.Download_Mirror != 0);
    accept_->setText(QString::fromStdString(settings.Download_Accept));
    reject_->setText(QString::fromStdString(settings.Download_Reject));
    keepPages_->setChecked(settings.Download_Keep_Pages != 0);
    followPages_->setChecked(settings.Download_Follow_Pages != 0);
    contentDisposition_->setChecked(settings.Download_Content_Disposition != 0);
    newerOnly_->setChecked(settings.Download_Newer_Only != 0);
    remoteTime_->setChecked(settings.Download_Remote_Time != 0);
    checksums_->setText(QString::fromStdString(settings.Download_Checksums));
    userAgent_->setText(QString::fromStdString(settings.Download_User_Agent));
    // Undoes the joining that WriteTo does: the one stored string becomes one header per line for
    // editing.
    QStringList lines;
    for (const std::string& line : SplitHeaderLines(settings.Download_Headers))
        lines << QString::fromStdString(line);
    headers_->setPlainText(lines.join('\n'));
    referer_->setText(QString::fromStdString(settings.Download_Referer));
    cookieFile_->setText(QString::fromStdString(settings.Download_Cookies));
}

// Copies the controls into the given settings without checking them; accept does the checking.
// Only the Download fields named here change, so the caller can pass its full settings and keep
// the rest. Check boxes are stored as 1 or 0, and the single-line texts lose the blanks around
// them.
void DownloadOptionsDialog::WriteTo(Settings& settings) const {
    settings.Download_Parallel = parallel_->value();
    settings.Download_Retries = retries_->value();
    settings.Download_Wait = TrimmedText(wait_);
    settings.Download_Limit_Rate = TrimmedText(limitRate_);
    settings.Download_Same_Host = sameHost_->isChecked() ? 1 : 0;
    settings.Download_Max_Depth = maxDepth_->value();
    settings.Download_No_Parent = noParent_->isChecked() ? 1 : 0;
    settings.Download_Ignore_Robots = ignoreRobots_->isChecked() ? 1 : 0;
    settings.Download_Mirror = mirror_->isChecked() ? 1 : 0;
    settings.Download_Accept = TrimmedText(accept_);
    settings.Download_Reject = TrimmedText(reject_);
    settings.Download_Keep_Pages = keepPages_->isChecked() ? 1 : 0;
    settings.Download_Follow_Pages = followPages_->isChecked() ? 1 : 0;
    settings.Download_Content_Disposition = contentDisposition_->isChecked() ? 1 : 0;
    settings.Download_Newer_Only = newerOnly_->isChecked() ? 1 : 0;
    settings.Download_Remote_Time = remoteTime_->isChecked() ? 1 : 0;
    settings.Download_Checksums = TrimmedText(checksums_);
    settings.Download_User_Agent = TrimmedText(userAgent_);
    // Goes through HeaderLines so that blank lines in the box are not stored.
    settings.Download_Headers = JoinHeaderLines(HeaderLines());
    settings.Download_Referer = TrimmedText(referer_);
    settings.Download_Cookies = TrimmedText(cookieFile_);
}

// Runs on OK and returns early at the first problem found, which leaves the dialog open with the
// user's entries untouched. The headers are tested first, then the rest of the values together.
void DownloadOptionsDialog::accept() {
    // The headers are tested while they are still separate lines, because WriteTo joins them into
    // one string. An empty result means there is nothing to complain about.
    if (const std::string problem = HeaderLinesProblem(HeaderLines()); !problem.empty())
        return ShowProblem(problem_, problem, headers_);
    // A scratch copy takes the values, so the program's own settings stay unchanged if the check
    // fails or the user cancels afterwards.
    Settings chosen;
    WriteTo(chosen);
    if (const std::optional<SettingProblem> problem = DownloadSettingsProblem(chosen)) {
        // Ties the key of the refused setting to the box it was typed in. Spin boxes and check
        // boxes have no entry, since their ranges and ticks already limit what they can hold. A
        // new text box whose setting can be refused needs its own pair here.
        return ShowProblemOf(problem_, problem->key, problem->message,
                             {
                                 {"Download_Wait", wait_},
                                 {"Download_Limit_Rate", limitRate_},
                                 {"Download_Accept", accept_},
                                 {"Download_Reject", reject_},
                                 {"Download_User_Agent", userAgent_},
                                 {"Download_Headers", headers_},
                                 {"Download_Referer", referer_},
                                 {"Download_Cookies", cookieFile_},
                                 {"Download_Checksums", checksums_},
                             });
    }
    // The base class closes the dialog with the accepted result, which is how the caller learns
    // that it may call WriteTo.
    QDialog::accept();
}

// Both the check in accept and the storing in WriteTo read the box through here, so they see the
// same lines. Text of "Accept-Language: de", an empty line and "  X-Test: 1 " gives two entries,
// the second being "X-Test: 1".
std::vector<std::string> DownloadOptionsDialog::HeaderLines() const {
    std::vector<std::string> lines;
    for (const QString& line : headers_->toPlainText().split('\n')) {
        if (const QString trimmed = line.trimmed(); !trimmed.isEmpty())
            lines.push_back(trimmed.toStdString());
    }
    return lines;
}

// The chooser opens at the path already in the box. Cancelling gives an empty string, and the box
// then keeps what it had.
void DownloadOptionsDialog::OnBrowseCookies() {
    const QString chosen =
        QFileDialog::getOpenFileName(this, "Cookie file", cookieFile_->text().trimmed());
    if (!chosen.isEmpty())
        cookieFile_->setText(chosen);
}

} // namespace sorvane::ui
