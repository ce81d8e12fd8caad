// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings.h"

#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace sorvane::ui {

// Download's choices beyond the window's boxes: how transfers run, how far a crawl goes and
// what the requests send. It holds them only while open: Fill takes them from the settings,
// OK stays refused while a value is bad (the reason shows in the dialog), and the window
// writes them back with WriteTo once OK is taken.
class DownloadOptionsDialog : public QDialog {
public:
    explicit DownloadOptionsDialog(QWidget* parent = nullptr);

    void Fill(const Settings& settings);
    void WriteTo(Settings& settings) const;

    // OK: closes the dialog only when every value can be used and kept.
    void accept() override;

    QSpinBox* ParallelBox() const { return parallel_; }
    QSpinBox* RetriesBox() const { return retries_; }
    QCheckBox* SameHostBox() const { return sameHost_; }
    QSpinBox* MaxDepthBox() const { return maxDepth_; }
    QCheckBox* NoParentBox() const { return noParent_; }
    QCheckBox* IgnoreRobotsBox() const { return ignoreRobots_; }
    QLineEdit* WaitBox() const { return wait_; }
    QLineEdit* LimitRateBox() const { return limitRate_; }
    QCheckBox* MirrorBox() const { return mirror_; }
    QLineEdit* AcceptBox() const { return accept_; }
    QLineEdit* RejectBox() const { return reject_; }
    QCheckBox* KeepPagesBox() const { return keepPages_; }
    QCheckBox* FollowPagesBox() const { return followPages_; }
    QCheckBox* ContentDispositionBox() const { return contentDisposition_; }
    QCheckBox* NewerOnlyBox() const { return newerOnly_; }
    QCheckBox* RemoteTimeBox() const { return remoteTime_; }
    QLineEdit* ChecksumsBox() const { return checksums_; }
    QLineEdit* UserAgentBox() const { return userAgent_; }
    QPlainTextEdit* HeadersBox() const { return headers_; }
    QLineEdit* RefererBox() const { return referer_; }
    QLineEdit* CookieFileBox() const { return cookieFile_; }
    QPushButton* CookieBrowseButton() const { return cookieBrowse_; }
    // Why OK was refused; empty while it was not.
    QLabel* ProblemLine() const { return problem_; }

private:
    void BuildControls();
    void LayOut();
    // The extra headers box, a line each, without blank lines and the blanks around a line.
    std::vector<std::string> HeaderLines() const;
    void OnBrowseCookies();

    QSpinBox* parallel_ = nullptr;
    QSpinBox* retries_ = nullptr;
    QCheckBox* sameHost_ = nullptr;
    QSpinBox* maxDepth_ = nullptr;
    QCheckBox* noParent_ = nullptr;
    QCheckBox* ignoreRobots_ = nullptr;
    QLineEdit* wait_ = nullptr;
    QLineEdit* limitRate_ = nullptr;
    QCheckBox* mirror_ = nullptr;
    QLineEdit* accept_ = nullptr;
    QLineEdit* reject_ = nullptr;
    QCheckBox* keepPages_ = nullptr;
    QCheckBox* followPages_ = nullptr;
    QCheckBox* contentDisposition_ = nullptr;
    QCheckBox* newerOnly_ = nullptr;
    QCheckBox* remoteTime_ = nullptr;
    QLineEdit* checksums_ = nullptr;
    QLineEdit* userAgent_ = nullptr;
    QPlainTextEdit* headers_ = nullptr;
    QLineEdit* referer_ = nullptr;
    QLineEdit* cookieFile_ = nullptr;
    QPushButton* cookieBrowse_ = nullptr;
    QLabel* problem_ = nullptr;
};

} // namespace sorvane::ui
